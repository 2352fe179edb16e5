#include "CArchive.h"

#include "CArchiveException.h"
#include "CFile.h"
#include "CMemFile.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <typeinfo>

static_assert(std::endian::native == std::endian::little, "archives are little-endian, as is the host");

namespace {

constexpr WORD wNullTag = 0;
constexpr WORD wNewClassTag = 0xFFFF;
constexpr WORD wClassTag = 0x8000;
constexpr WORD wBigObjectTag = 0x7FFF;
constexpr DWORD dwBigClassTag = 0x80000000;

constexpr int kMinBuffer = 128;

}  // namespace

CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void*)
    : m_pFile(pFile),
      m_nMode(nMode),
      m_buffer(static_cast<size_t>(std::max(nBufSize, kMinBuffer))),
      m_pLoad(m_buffer.data()),
      m_pStore(m_buffer.data()) {
    if (m_pFile != nullptr) {
        m_strFileName = m_pFile->GetFilePath();
        // A memory file of its own class (not one whose reads or writes a subclass changes) is
        // read and written where its bytes lie.
        m_bPlainMemFile = typeid(*m_pFile) == typeid(CMemFile);
    }
    // A plain memory file's room is opened at the first write.
    if (IsStoring() && !m_bPlainMemFile) m_nStoreMax = m_buffer.size();
    m_loadArray.push_back({nullptr, false});
}

CArchive::~CArchive() {
    if (m_pFile == nullptr) return;
    if (m_nMode & bNoFlushOnDelete) {
        Abort();
        return;
    }
    try {
        Close();
    } catch (CException* e) {
        // A destructor cannot report; callers that care close the archive themselves.
        e->Delete();
        m_pFile = nullptr;
    }
}

UINT CArchive::GetObjectSchema() {
    const UINT n = m_nObjectSchema;
    m_nObjectSchema = static_cast<UINT>(-1);
    return n;
}

void CArchive::ThrowReadOnly() const {
    AfxThrowArchiveException(CArchiveException::readOnly, m_strFileName);
}

void CArchive::ThrowWriteOnly() const {
    AfxThrowArchiveException(CArchiveException::writeOnly, m_strFileName);
}

void CArchive::ThrowMapFull() const { AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName); }

void CArchive::FillBuffer() {
    m_nBufCur = 0;
    // A snapshot is not copied through the buffer a few kilobytes at a time. Flush gives back
    // what was not read, as for a buffer.
    if (m_bPlainMemFile) {
        m_pLoad = static_cast<CMemFile*>(m_pFile)->ReadInPlace(~SIZE_T{0}, m_nBufMax);
        return;
    }
    m_pLoad = m_buffer.data();
    m_nBufMax = m_pFile->Read(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
}

UINT CArchive::Read(void* lpBuf, UINT nMax) {
    CheckLoading();
    BYTE* out = static_cast<BYTE*>(lpBuf);
    UINT done = 0;
    while (done < nMax) {
        if (m_nBufCur < m_nBufMax) {
            const size_t n = std::min<size_t>(nMax - done, m_nBufMax - m_nBufCur);
            std::memcpy(out + done, m_pLoad + m_nBufCur, n);
            m_nBufCur += n;
            done += static_cast<UINT>(n);
            continue;
        }
        if (m_pFile == nullptr) break;
        if (nMax - done >= m_buffer.size()) {
            // Large blocks go straight from the file.
            const UINT got = m_pFile->Read(out + done, nMax - done);
            if (got == 0) break;
            done += got;
            continue;
        }
        FillBuffer();
        if (m_nBufMax == 0) break;
    }
    return done;
}

void CArchive::EnsureRead(void* lpBuf, UINT nCount) {
    if (Read(lpBuf, nCount) != nCount) AfxThrowArchiveException(CArchiveException::endOfFile, m_strFileName);
}

void CArchive::Write(const void* lpBuf, UINT nMax) {
    CheckStoring();
    if (nMax == 0) return;
    if (m_pFile == nullptr) AfxThrowArchiveException(CArchiveException::genericException, m_strFileName);
    if (m_nBufCur + nMax > m_nStoreMax) {
        Flush();
        if (nMax >= m_buffer.size()) {
            m_pFile->Write(lpBuf, nMax);
            return;
        }
        OpenStoreRoom();
    }
    std::memcpy(m_pStore + m_nBufCur, lpBuf, nMax);
    m_nBufCur += nMax;
}

void CArchive::OpenStoreRoom() {
    // A snapshot's bytes are written once, where they stay, not into the buffer and then copied
    // into the file a few kilobytes at a time. The file grows as for any write, at least by the
    // buffer's size; one that cannot (a buffer of fixed size, or one written inside) takes the
    // buffer, and its write raises the file's errors as ever.
    if (m_bPlainMemFile) {
        SIZE_T room = 0;
        if (BYTE* at = static_cast<CMemFile*>(m_pFile)->WriteInPlace(m_buffer.size(), room); at != nullptr) {
            m_pStore = at;
            m_nStoreMax = room;
            m_bStoreInFile = true;
            return;
        }
    }
    m_pStore = m_buffer.data();
    m_nStoreMax = m_buffer.size();
    m_bStoreInFile = false;
}

void CArchive::Flush() {
    if (m_pFile == nullptr) return;
    if (IsLoading()) {
        if (m_nBufMax > m_nBufCur) m_pFile->Seek(-static_cast<LONGLONG>(m_nBufMax - m_nBufCur), CFile::current);
        m_nBufCur = m_nBufMax = 0;
    } else {
        const size_t n = m_nBufCur;
        m_nBufCur = 0;
        if (m_bStoreInFile) {
            m_bStoreInFile = false;
            m_nStoreMax = 0;
            m_pStore = m_buffer.data();
            static_cast<CMemFile*>(m_pFile)->CommitInPlace(n);
        } else if (n != 0) {
            m_pFile->Write(m_buffer.data(), static_cast<UINT>(n));
        }
    }
}

void CArchive::Close() {
    Flush();
    m_pFile = nullptr;
}

void CArchive::Abort() {
    m_nBufCur = m_nBufMax = 0;
    m_pFile = nullptr;
}

void CArchive::WriteString(LPCSTR lpsz) {
    if (lpsz != nullptr) Write(lpsz, static_cast<UINT>(std::strlen(lpsz)));
}

LPSTR CArchive::ReadString(LPSTR lpsz, UINT nMax) {
    if (lpsz == nullptr || nMax == 0) return nullptr;
    UINT n = 0;
    char ch = 0;
    while (n + 1 < nMax && Read(&ch, 1) == 1) {
        if (ch == '\r') continue;
        lpsz[n++] = ch;
        if (ch == '\n') break;
    }
    lpsz[n] = '\0';
    return n == 0 ? nullptr : lpsz;
}

BOOL CArchive::ReadString(CString& rString) {
    rString.Empty();
    char ch = 0;
    bool any = false;
    while (Read(&ch, 1) == 1) {
        any = true;
        if (ch == '\n') break;
        if (ch != '\r') rString += ch;
    }
    return any;
}

void CArchive::WriteClass(const CRuntimeClass* pClassRef) {
    CheckStoring();
    // A class without a schema has no archive form; writing it would make an unreadable stream.
    if (pClassRef == nullptr || pClassRef->m_wSchema == 0xFFFF) AfxThrowNotSupportedException();
    const PointerIndexMap::Place place = m_storeMap.Locate(pClassRef);
    if (place.found != nullptr) {
        const DWORD index = *place.found;
        if (index < wBigObjectTag) {
            *this << static_cast<WORD>(wClassTag | index);
        } else {
            *this << wBigObjectTag << static_cast<DWORD>(dwBigClassTag | index);
        }
        return;
    }
    *this << wNewClassTag;
    pClassRef->Store(*this);
    CheckCount();
    m_storeMap.InsertAt(place, pClassRef, m_nMapCount++);
}

void CArchive::WriteObject(const CObject* pOb) {
    CheckStoring();
    if (pOb == nullptr) {
        *this << wNullTag;
        return;
    }
    // One search of the map for a new object: the place found is where it is entered after its
    // class, which takes its own index first (a class new to the archive makes the map search
    // again).
    const PointerIndexMap::Place place = m_storeMap.Locate(pOb);
    if (place.found != nullptr) {
        const DWORD index = *place.found;
        if (index < wBigObjectTag) {
            *this << static_cast<WORD>(index);
        } else {
            *this << wBigObjectTag << index;
        }
        return;
    }
    WriteClass(pOb->GetRuntimeClass());
    CheckCount();
    m_storeMap.InsertAt(place, pOb, m_nMapCount++);
    const_cast<CObject*>(pOb)->Serialize(*this);
}

void CArchive::MapObject(const CObject* pOb) {
    CheckCount();
    if (IsStoring()) {
        if (pOb == nullptr) return;
        const PointerIndexMap::Place place = m_storeMap.Locate(pOb);
        if (place.found == nullptr) m_storeMap.InsertAt(place, pOb, m_nMapCount++);
    } else {
        m_loadArray.push_back({const_cast<CObject*>(pOb), false});
        ++m_nMapCount;
    }
}

CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag) {
    CheckLoading();
    WORD wTag = 0;
    *this >> wTag;
    DWORD obTag = 0;
    if (wTag == wBigObjectTag) {
        *this >> obTag;
    } else {
        obTag = (static_cast<DWORD>(wTag & wClassTag) << 16) | (wTag & ~wClassTag);
    }
    if (!(obTag & dwBigClassTag)) {
        // An object reference where a class was required.
        if (pObTag == nullptr) AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
        *pObTag = obTag;
        return nullptr;
    }

    CRuntimeClass* pClassRef = nullptr;
    UINT nSchema = 0;
    if (wTag == wNewClassTag) {
        pClassRef = CRuntimeClass::Load(*this, &nSchema);
        if (pClassRef == nullptr) AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);
        if ((pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA) != nSchema) {
            if (!(pClassRef->m_wSchema & VERSIONABLE_SCHEMA)) {
                AfxThrowArchiveException(CArchiveException::badSchema, m_strFileName);
            }
            // A versionable class reads the stored schema itself, for every object of this class.
            m_schemaMap[pClassRef] = nSchema;
        }
        CheckCount();
        m_loadArray.push_back({pClassRef, true});
        ++m_nMapCount;
    } else {
        const DWORD index = obTag & ~dwBigClassTag;
        if (index == 0 || index >= m_loadArray.size() || !m_loadArray[index].isClass) {
            AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
        }
        pClassRef = static_cast<CRuntimeClass*>(m_loadArray[index].p);
        nSchema = pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA;
        // Asked for every object read: most streams hold no class of another schema.
        if (!m_schemaMap.empty()) {
            const auto it = m_schemaMap.find(pClassRef);
            if (it != m_schemaMap.end()) nSchema = it->second;
        }
    }

    if (pClassRefRequested != nullptr && !pClassRef->IsDerivedFrom(pClassRefRequested)) {
        AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);
    }
    if (pSchema != nullptr) *pSchema = nSchema;
    if (pObTag != nullptr) *pObTag = obTag;
    return pClassRef;
}

void CArchive::SerializeClass(const CRuntimeClass* pClassRef) {
    if (IsStoring()) {
        WriteClass(pClassRef);
    } else {
        ReadClass(pClassRef, &m_nObjectSchema);
    }
}

CObject* CArchive::ReadTaggedObject(const CRuntimeClass* pClassRefRequested) {
    CheckLoading();
    CRuntimeClass* pClassRef = nullptr;
    UINT nSchema = 0;
    // A class read before, the tag of most objects, is taken straight from the buffer while every
    // class has its own schema; the other tags, and damaged ones, take ReadClass.
    if (const BYTE* tag = PeekBuffered(sizeof(WORD)); tag != nullptr && m_schemaMap.empty()) {
        const WORD wTag = static_cast<WORD>(tag[0] | (tag[1] << 8));
        const WORD index = wTag & ~wClassTag;
        if ((wTag & wClassTag) != 0 && wTag != wNewClassTag && index != 0 && index < m_loadArray.size() &&
            m_loadArray[index].isClass) {
            TakeBuffered(sizeof(WORD));
            pClassRef = static_cast<CRuntimeClass*>(m_loadArray[index].p);
            nSchema = pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA;
            if (pClassRefRequested != nullptr &&
                (pClassRef != m_pCheckedClass || pClassRefRequested != m_pCheckedRequest)) {
                if (!pClassRef->IsDerivedFrom(pClassRefRequested)) {
                    AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);
                }
                m_pCheckedClass = pClassRef;
                m_pCheckedRequest = pClassRefRequested;
            }
        }
    }
    DWORD obTag = 0;
    if (pClassRef == nullptr) pClassRef = ReadClass(pClassRefRequested, &nSchema, &obTag);
    if (pClassRef == nullptr) {
        if (obTag >= m_loadArray.size() || m_loadArray[obTag].isClass) {
            AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
        }
        CObject* pOb = static_cast<CObject*>(m_loadArray[obTag].p);
        if (pOb != nullptr && pClassRefRequested != nullptr && !pOb->IsKindOf(pClassRefRequested)) {
            AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);
        }
        return pOb;
    }

    CObject* pOb = pClassRef->CreateObject();
    if (pOb == nullptr) AfxThrowMemoryException();
    const size_t slot = m_loadArray.size();
    try {
        CheckCount();
        // Mapped before its data is read, so that objects inside may refer back to it.
        m_loadArray.push_back({pOb, false});
        ++m_nMapCount;
    } catch (...) {
        delete pOb;
        throw;
    }
    const UINT nSchemaSave = m_nObjectSchema;
    m_nObjectSchema = nSchema;
    try {
        pOb->Serialize(*this);
    } catch (...) {
        m_nObjectSchema = nSchemaSave;
        m_loadArray[slot].p = nullptr;
        delete pOb;
        throw;
    }
    m_nObjectSchema = nSchemaSave;
    return pOb;
}

void CArchive::SetStoreParams(UINT nHashSize, UINT) {
    if (IsStoring()) m_storeMap.Reserve(nHashSize);
}

void CArchive::SetLoadParams(UINT nGrowBy) {
    if (!IsLoading() || m_pFile == nullptr) return;
    // The count comes from the stream: no more room than the bytes left could fill, at two bytes
    // (the smallest tag) an object.
    const ULONGLONG length = m_pFile->GetLength();
    const ULONGLONG position = m_pFile->GetPosition();
    const ULONGLONG left = (length > position ? length - position : 0) + (m_nBufMax - m_nBufCur);
    const size_t more = static_cast<size_t>(std::min<ULONGLONG>(nGrowBy, left / 2));
    m_loadArray.reserve(m_loadArray.size() + more);
}

DWORD_PTR CArchive::ReadCount() {
    WORD wCount = 0;
    *this >> wCount;
    if (wCount != 0xFFFF) return wCount;
    DWORD dwCount = 0;
    *this >> dwCount;
    if (dwCount != 0xFFFFFFFF) return dwCount;
    ULONGLONG qwCount = 0;
    *this >> qwCount;
    return static_cast<DWORD_PTR>(qwCount);
}

void CArchive::WriteCount(DWORD_PTR dwCount) {
    if (dwCount < 0xFFFF) {
        *this << static_cast<WORD>(dwCount);
        return;
    }
    *this << static_cast<WORD>(0xFFFF);
    if (dwCount < 0xFFFFFFFF) {
        *this << static_cast<DWORD>(dwCount);
        return;
    }
    *this << static_cast<DWORD>(0xFFFFFFFF) << static_cast<ULONGLONG>(dwCount);
}

CArchive& AFXAPI operator<<(CArchive& ar, SIZE size) { return ar << size.cx << size.cy; }
CArchive& AFXAPI operator<<(CArchive& ar, POINT point) { return ar << point.x << point.y; }
CArchive& AFXAPI operator<<(CArchive& ar, const RECT& rect) {
    return ar << rect.left << rect.top << rect.right << rect.bottom;
}
CArchive& AFXAPI operator>>(CArchive& ar, SIZE& size) { return ar >> size.cx >> size.cy; }
CArchive& AFXAPI operator>>(CArchive& ar, POINT& point) { return ar >> point.x >> point.y; }
CArchive& AFXAPI operator>>(CArchive& ar, RECT& rect) {
    return ar >> rect.left >> rect.top >> rect.right >> rect.bottom;
}

bool CArchive::IsLoadedSince(size_t mark, const CObject* pOb) const {
    if (pOb == nullptr) return false;
    for (size_t i = mark; i < m_loadArray.size(); ++i) {
        if (!m_loadArray[i].isClass && m_loadArray[i].p == pOb) return true;
    }
    return false;
}
