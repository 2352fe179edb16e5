// CArchive: the framework's binary serialisation over a CFile, buffered. The conventions:
//  - numbers little-endian, at their natural width (short 2, int 4, long/LONGLONG 8, float 4,
//    double 8 bytes);
//  - WriteObject: a 16-bit tag. 0 is a null pointer; 0xFFFF is a new class record (schema word,
//    name length word, name) followed by the object's own data; 0x8000|n is a reference to the
//    class with map index n followed by the object's data; n alone (below 0x7FFF) is a reference
//    to an object already written. Classes and objects share one index sequence, starting at 1.
//    Index 0x7FFF and above: the tag 0x7FFF and then a 32-bit index (0x80000000|n for a class);
//  - WriteCount: a 16-bit count, or 0xFFFF and a 32-bit count (0xFFFFFFFF and 64-bit beyond).
// Reading trusts nothing: a stream that ends early raises CArchiveException::endOfFile, an
// unknown class or an object of an unexpected class badClass, a schema the class does not read
// badSchema, an index out of range badIndex. An object being read when its data fails is deleted.
// The archive neither owns the file nor the objects it reads: what was read belongs to whoever
// holds it. Streams should first hold each object where it is owned (later mentions are
// back-references), so that after a failed load deleting what the owners hold frees everything.
#pragma once

#include "CObject.h"
#include "CString.h"
#include "PointerIndexMap.h"
#include "Prefetch.h"

#include <cstring>
#include <unordered_map>
#include <vector>

class CArchive {
public:
    enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };

    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = nullptr);
    // Closes the archive (flushing a storing one) unless it was closed or aborted already.
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    BOOL IsByteSwapping() const { return FALSE; }
    BOOL IsBufferEmpty() const { return m_nBufCur == m_nBufMax; }
    CFile* GetFile() const { return m_pFile; }

    // The schema of the object being read, once: later calls give (UINT)-1.
    UINT GetObjectSchema();
    void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }

    // Raw blocks. Read returns the number of bytes read, fewer at the end of the stream.
    UINT Read(void* lpBuf, UINT nMax);
    // Reads exactly nCount bytes or raises endOfFile.
    void EnsureRead(void* lpBuf, UINT nCount);
    // Loading: the next nCount bytes where they lie in the buffer, or null when it holds fewer (or
    // the archive stores). Nothing is taken until TakeBuffered, so a reader can look first and
    // take its general path when the bytes are not all there.
    const BYTE* PeekBuffered(size_t nCount) const {
        return IsLoading() && m_nBufMax - m_nBufCur >= nCount ? m_pLoad + m_nBufCur : nullptr;
    }
    // Takes nCount bytes that PeekBuffered gave.
    void TakeBuffered(size_t nCount) { m_nBufCur += nCount; }
    // Storing: room for the next nCount bytes in the buffer, or null when it has less (or the
    // archive loads). Nothing is written until CommitBuffered, so a writer can fill the bytes in
    // place and take its general path when there is no room.
    BYTE* ReserveBuffered(size_t nCount) {
        return IsStoring() && m_pFile != nullptr && m_nStoreMax - m_nBufCur >= nCount ? m_pStore + m_nBufCur : nullptr;
    }
    // Writes the nCount bytes filled in at ReserveBuffered's place.
    void CommitBuffered(size_t nCount) { m_nBufCur += nCount; }
    void Write(const void* lpBuf, UINT nMax);
    // Storing: writes the buffer to the file. Loading: gives unread buffered bytes back to the file.
    void Flush();
    void Close();
    // Ends the archive without writing what is buffered.
    void Abort();

    // Lines of text; ReadString(CString&) drops the line end, FALSE at the end of the stream.
    void WriteString(LPCSTR lpsz);
    LPSTR ReadString(LPSTR lpsz, UINT nMax);
    BOOL ReadString(CString& rString);

    CArchive& operator<<(char v) { return WriteValue(v); }
    CArchive& operator<<(signed char v) { return WriteValue(v); }
    CArchive& operator<<(unsigned char v) { return WriteValue(v); }
    CArchive& operator<<(short v) { return WriteValue(v); }
    CArchive& operator<<(unsigned short v) { return WriteValue(v); }
    CArchive& operator<<(wchar_t v) { return WriteValue(v); }
    CArchive& operator<<(int v) { return WriteValue(v); }
    CArchive& operator<<(unsigned int v) { return WriteValue(v); }
    CArchive& operator<<(long v) { return WriteValue(v); }
    CArchive& operator<<(unsigned long v) { return WriteValue(v); }
    CArchive& operator<<(long long v) { return WriteValue(v); }
    CArchive& operator<<(unsigned long long v) { return WriteValue(v); }
    CArchive& operator<<(float v) { return WriteValue(v); }
    CArchive& operator<<(double v) { return WriteValue(v); }

    CArchive& operator>>(char& v) { return ReadValue(v); }
    CArchive& operator>>(signed char& v) { return ReadValue(v); }
    CArchive& operator>>(unsigned char& v) { return ReadValue(v); }
    CArchive& operator>>(short& v) { return ReadValue(v); }
    CArchive& operator>>(unsigned short& v) { return ReadValue(v); }
    CArchive& operator>>(wchar_t& v) { return ReadValue(v); }
    CArchive& operator>>(int& v) { return ReadValue(v); }
    CArchive& operator>>(unsigned int& v) { return ReadValue(v); }
    CArchive& operator>>(long& v) { return ReadValue(v); }
    CArchive& operator>>(unsigned long& v) { return ReadValue(v); }
    CArchive& operator>>(long long& v) { return ReadValue(v); }
    CArchive& operator>>(unsigned long long& v) { return ReadValue(v); }
    CArchive& operator>>(float& v) { return ReadValue(v); }
    CArchive& operator>>(double& v) { return ReadValue(v); }

    // Objects. ReadObject with a class checks that the object read is of that class or derived.
    // A null pointer (tag 0), the most common object read, is taken straight from the buffer.
    CObject* ReadObject(const CRuntimeClass* pClass) {
        if (const BYTE* tag = PeekBuffered(sizeof(WORD)); tag != nullptr && tag[0] == 0 && tag[1] == 0) {
            TakeBuffered(sizeof(WORD));
            return nullptr;
        }
        return ReadTaggedObject(pClass);
    }
    void WriteObject(const CObject* pOb);
    // Storing: starts loading the object, and its entry in the object map, for an object written
    // soon, for a caller that writes many objects in a row (a million objects and their map miss
    // the cache each time otherwise).
    void WillWriteObject(const CObject* pOb) const {
        if (!IsStoring() || pOb == nullptr) return;
        m_storeMap.Prefetch(pOb);
        PrefetchLine(pOb);
    }
    // Gives an object a map index without writing it, so that later writes refer to it.
    void MapObject(const CObject* pOb);
    // Loading: a mark of how far the object map has grown, and whether an object entered the map
    // after a mark (it was made by a read since then; a reference to it names it again).
    size_t GetLoadMark() const { return m_loadArray.size(); }
    bool IsLoadedSince(size_t mark, const CObject* pOb) const;

    void WriteClass(const CRuntimeClass* pClassRef);
    // Reads a class tag; with pObTag given, an object tag is returned there (and null returned).
    CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = nullptr, UINT* pSchema = nullptr,
                             DWORD* pObTag = nullptr);
    void SerializeClass(const CRuntimeClass* pClassRef);

    // Tuning of the object maps: a storing archive makes room for nHashSize objects at once, a
    // loading one for nGrowBy more (within what the bytes left could hold); both grow past that.
    void SetStoreParams(UINT nHashSize = 2053, UINT nBlockSize = 128);
    void SetLoadParams(UINT nGrowBy = 1024);

    DWORD_PTR ReadCount();
    void WriteCount(DWORD_PTR dwCount);

    CDocument* m_pDocument = nullptr;
    CString m_strFileName;
    // What a layer above makes of m_pDocument (the document as one of that layer's classes),
    // worked out once for the archive, not for every record that asks: it holds while m_pDocument
    // is still m_pViewedDocument.
    mutable const CDocument* m_pViewedDocument = nullptr;
    mutable const void* m_pDocumentView = nullptr;

private:
    struct LoadEntry {
        void* p;
        bool isClass;
    };

    // Values that fit what is left of the buffer go straight in or out of it; the rest take the
    // general path, which also raises the errors.
    template <typename T>
    CArchive& WriteValue(T v) {
        if (IsStoring() && m_pFile != nullptr && m_nStoreMax - m_nBufCur >= sizeof(T)) {
            std::memcpy(m_pStore + m_nBufCur, &v, sizeof(T));
            m_nBufCur += sizeof(T);
            return *this;
        }
        Write(&v, sizeof(v));
        return *this;
    }
    template <typename T>
    CArchive& ReadValue(T& v) {
        if (IsLoading() && m_nBufMax - m_nBufCur >= sizeof(T)) {
            std::memcpy(&v, m_pLoad + m_nBufCur, sizeof(T));
            m_nBufCur += sizeof(T);
            return *this;
        }
        EnsureRead(&v, sizeof(v));
        return *this;
    }
    void CheckStoring() const {
        if (!IsStoring()) ThrowReadOnly();
    }
    void CheckLoading() const {
        if (!IsLoading()) ThrowWriteOnly();
    }
    [[noreturn]] void ThrowReadOnly() const;
    [[noreturn]] void ThrowWriteOnly() const;
    // The most objects and classes one archive maps.
    static constexpr DWORD nMaxMapCount = 0x3FFFFFFE;
    void CheckCount() const {
        if (m_nMapCount >= nMaxMapCount) ThrowMapFull();
    }
    [[noreturn]] void ThrowMapFull() const;
    CObject* ReadTaggedObject(const CRuntimeClass* pClassRefRequested);
    void FillBuffer();
    void OpenStoreRoom();

    CFile* m_pFile;
    UINT m_nMode;
    std::vector<BYTE> m_buffer;
    // Loading: the bytes read ahead, in m_buffer or, from a plain memory file, where they lie in
    // the file's own memory (read whole at the first fill, without a copy).
    const BYTE* m_pLoad;
    // Storing: where the bytes go, in m_buffer or, for a plain memory file, straight into the
    // file's own memory past its end (added to the file at each flush, without a copy); room
    // for m_nStoreMax bytes there. A flush gives up the room in the file, since whoever asked
    // for it may go on to write to the file itself.
    BYTE* m_pStore;
    size_t m_nStoreMax = 0;
    bool m_bStoreInFile = false;
    bool m_bPlainMemFile = false;
    size_t m_nBufCur = 0;  // next byte to read or write
    size_t m_nBufMax = 0;  // loading: end of the bytes read into the buffer
    UINT m_nObjectSchema = static_cast<UINT>(-1);
    DWORD m_nMapCount = 1;  // index 0 is the null pointer
    PointerIndexMap m_storeMap;
    std::vector<LoadEntry> m_loadArray;
    std::unordered_map<const CRuntimeClass*, UINT> m_schemaMap;  // versionable classes read with another schema
    // The last class a tag named that was found to derive from the class asked for: a drawing
    // asks for shapes of a handful of classes many times over, one after the other.
    const CRuntimeClass* m_pCheckedClass = nullptr;
    const CRuntimeClass* m_pCheckedRequest = nullptr;
};

inline CArchive& AFXAPI operator<<(CArchive& ar, const CObject* pOb) {
    ar.WriteObject(pOb);
    return ar;
}
inline CArchive& AFXAPI operator>>(CArchive& ar, CObject*& pOb) {
    pOb = ar.ReadObject(nullptr);
    return ar;
}
inline CArchive& AFXAPI operator>>(CArchive& ar, const CObject*& pOb) {
    pOb = ar.ReadObject(nullptr);
    return ar;
}

// An empty string, the most common one in a drawing, is its one zero length byte: taken here,
// without a call, when the buffer holds it.
inline CArchive& AFXAPI operator>>(CArchive& ar, CString& string) {
    if (const BYTE* next = ar.PeekBuffered(1); next != nullptr && *next == 0) {
        ar.TakeBuffered(1);
        string.Empty();
        return ar;
    }
    ReadArchivedString(ar, string);
    return ar;
}

// Win32 structures as their 32-bit members in order.
CArchive& AFXAPI operator<<(CArchive& ar, SIZE size);
CArchive& AFXAPI operator<<(CArchive& ar, POINT point);
CArchive& AFXAPI operator<<(CArchive& ar, const RECT& rect);
CArchive& AFXAPI operator>>(CArchive& ar, SIZE& size);
CArchive& AFXAPI operator>>(CArchive& ar, POINT& point);
CArchive& AFXAPI operator>>(CArchive& ar, RECT& rect);
