#include "CObject.h"

#include "CArchive.h"
#include "CArchiveException.h"

#include <cstring>

CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFF, nullptr, nullptr,
                                       nullptr};

CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }

BOOL CObject::IsSerializable() const { return GetRuntimeClass()->m_wSchema != 0xFFFF; }

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const { return GetRuntimeClass()->IsDerivedFrom(pClass); }

void CObject::Serialize(CArchive&) {}

namespace {

// Head of the registered serial classes. Constant-initialised, so registration from static
// objects of any translation unit finds it ready.
CRuntimeClass* g_firstClass = nullptr;

// Longest class name an archive may name; longer names are no class of ours.
constexpr WORD kMaxClassName = 64;

}  // namespace

void AFXAPI AfxClassInit(CRuntimeClass* pNewClass) {
    pNewClass->m_pNextClass = g_firstClass;
    g_firstClass = pNewClass;
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR lpszClassName) {
    if (lpszClassName == nullptr) return nullptr;
    for (CRuntimeClass* c = g_firstClass; c != nullptr; c = c->m_pNextClass) {
        if (std::strcmp(c->m_lpszClassName, lpszClassName) == 0) return c;
    }
    return nullptr;
}

CObject* CRuntimeClass::CreateObject(LPCSTR lpszClassName) {
    CRuntimeClass* c = FromName(lpszClassName);
    return c != nullptr ? c->CreateObject() : nullptr;
}

void CRuntimeClass::Store(CArchive& ar) const {
    const WORD nLen = static_cast<WORD>(std::strlen(m_lpszClassName));
    // Only the low word of the schema goes to the archive; the versionable bit is the reader's own.
    ar << static_cast<WORD>(m_wSchema) << nLen;
    ar.Write(m_lpszClassName, nLen);
}

CRuntimeClass* CRuntimeClass::Load(CArchive& ar, UINT* pwSchemaNum) {
    WORD wSchema = 0;
    WORD nLen = 0;
    ar >> wSchema >> nLen;
    *pwSchemaNum = wSchema;
    if (nLen >= kMaxClassName) return nullptr;
    char szClassName[kMaxClassName];
    if (ar.Read(szClassName, nLen) != nLen) AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
    szClassName[nLen] = '\0';
    if (std::strlen(szClassName) != nLen) return nullptr;  // an embedded null names no class
    return FromName(szClassName);
}
