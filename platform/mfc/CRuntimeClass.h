// Run-time class information: the class name, its base, its serial schema and a factory.
// One static instance per class (made by the DECLARE_/IMPLEMENT_ macros of CObject.h); serial
// classes are also registered in a process-wide list so that archives can find them by name.
// A schema of 0xFFFF marks a class that cannot be serialised; VERSIONABLE_SCHEMA marks a class
// that reads older schemas itself (CArchive::GetObjectSchema tells it which one it is reading).
#pragma once

#include "AfxTypes.h"

#define VERSIONABLE_SCHEMA (0x80000000)

struct CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;
    CObject* (*m_pfnCreateObject)();
    CRuntimeClass* m_pBaseClass;
    CRuntimeClass* m_pNextClass;  // registered serial classes

    // A new object of this class, or null when the class has no factory. Inline, as both are
    // asked for every object an archive reads.
    CObject* CreateObject() { return m_pfnCreateObject != nullptr ? (*m_pfnCreateObject)() : nullptr; }
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
        for (const CRuntimeClass* c = this; c != nullptr; c = c->m_pBaseClass) {
            if (c == pBaseClass) return TRUE;
        }
        return FALSE;
    }

    // Registered class of that name, or null.
    static CRuntimeClass* FromName(LPCSTR lpszClassName);
    static CObject* CreateObject(LPCSTR lpszClassName);

    // The archive form of a class: schema word, name length word, name bytes.
    void Store(CArchive& ar) const;
    // Reads that form; null when no registered class has the name.
    static CRuntimeClass* Load(CArchive& ar, UINT* pwSchemaNum);
};

// Registers a serial class for look-up by name; made by IMPLEMENT_SERIAL as a static object.
void AFXAPI AfxClassInit(CRuntimeClass* pNewClass);
struct AFX_CLASSINIT {
    explicit AFX_CLASSINIT(CRuntimeClass* pNewClass) { AfxClassInit(pNewClass); }
};
