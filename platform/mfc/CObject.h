// CObject: the root of the framework's classes with run-time class information, and the macros
// that give a class that information (dynamic), a factory (dynamically creatable) and an archive
// form (serial). Objects are not copyable through CObject; a derived class may define its own copy.
#pragma once

#include "CRuntimeClass.h"

// GetRuntimeClass is the virtual that IsKindOf and IsSerializable build on, so a class without the
// macros below answers as its nearest base that has them.
class CObject {
public:
    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject() = default;

    BOOL IsSerializable() const;
    BOOL IsKindOf(const CRuntimeClass* pClass) const;

    // Writes or reads the object's own data; CObject has none.
    virtual void Serialize(CArchive& ar);
    virtual void AssertValid() const {}

    static CRuntimeClass classCObject;
    static CRuntimeClass* GetThisClass() { return &classCObject; }

protected:
    CObject() = default;

private:
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
};

// The name is pasted into a token, so it must be unqualified: CMenu gives &CMenu::classCMenu.
#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

// Leaves the access at public, so members declared after it need their own access label.
#define DECLARE_DYNAMIC(class_name)                     \
public:                                                 \
    static CRuntimeClass class##class_name;             \
    static CRuntimeClass* GetThisClass() { return &class##class_name; } \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name)       \
    static CObject* CreateObject();

#define DECLARE_SERIAL(class_name)  \
    DECLARE_DYNCREATE(class_name)   \
    friend CArchive& AFXAPI operator>>(CArchive& ar, class_name*& pOb);

// The initialisers follow the field order of CRuntimeClass; the last one, the list link, stays
// null until AfxClassInit sets it. The class name as spelled here is what archives store.
#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)                              \
    CRuntimeClass class_name::class##class_name = {#class_name, static_cast<int>(sizeof(class class_name)), \
                                                   wSchema, pfnNew, RUNTIME_CLASS(base_class_name), nullptr}; \
    CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

// Schema 0xFFFF is the value IsSerializable takes as "not serial"; the null factory means no
// creation by class.
#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

// The factory uses plain new, so the class needs a default constructor and cannot be abstract.
#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                  \
    CObject* class_name::CreateObject() { return new class_name; } \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

// The static object registers the class so that CRuntimeClass::FromName can find it when an
// archive names it. The extraction operator passes the expected class to ReadObject before casting
// down to it.
#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                                        \
    CObject* class_name::CreateObject() { return new class_name; }                             \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject)            \
    static AFX_CLASSINIT afx_init_##class_name(RUNTIME_CLASS(class_name));                            \
    [[maybe_unused]] CArchive& AFXAPI operator>>(CArchive& ar, class_name*& pOb) {                    \
        pOb = static_cast<class_name*>(ar.ReadObject(RUNTIME_CLASS(class_name)));                    \
        return ar;                                                                                    \
    }
