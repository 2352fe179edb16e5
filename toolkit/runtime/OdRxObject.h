#pragma once
// OdRxObject: the base of every toolkit object.
//
// An object is reference counted (the counting is supplied by OdRxObjectImpl for
// heap objects and OdStaticRxObject for singletons), knows its class description
// (OdRxClass), can be asked for another interface of itself or for a protocol
// extension registered on its class, and can be cloned through its class.
// Functions that hand out an object give it with one reference already counted
// (a smart pointer holding it).

#include "runtime/OdSmartPtr.h"
#include "runtime/OdaCommon.h"

class OdRxObject;
class OdRxClass;
typedef OdSmartPtr<OdRxObject> OdRxObjectPtr;
typedef OdSmartPtr<OdRxClass> OdRxClassPtr;

namespace OdRx {
enum Ordering { kLessThan = -1, kEqual = 0, kGreaterThan = 1, kNotOrderable = 2 };
}

// Called by the destructor of every toolkit object when set (tools that track
// object lifetimes set it; nothing does by default).
extern void (*odrxDestroyHook)(OdRxObject* pObject);

class OdRxObject {
public:
    OdRxObject() = default;
    OdRxObject(const OdRxObject&) = default;
    OdRxObject& operator=(const OdRxObject&) = default;
    virtual ~OdRxObject();

    // The object itself (one reference added) when asked for OdRxObject's
    // description; else the extension registered on that description, or null.
    virtual OdRxObjectPtr queryExtension(const OdRxClass* pProtocolClass) const;
    // queryExtension that throws: eInvalidInput for a null class,
    // OdError_NotThatKindOfClass when the object has no such interface.
    virtual OdRxObjectPtr requireExtension(const OdRxClass* pProtocolClass) const;
    virtual OdRxClass* rxClass() const;
    virtual void addRef() = 0;
    virtual void release() = 0;
    virtual OdInt32 refCount() const { return 1; }
    // A new object of this class (made by the class) given this object's contents.
    virtual OdRxObjectPtr clone() const;
    // Not supported by the base: throws eNotApplicable.
    virtual void copyFrom(const OdRxObject* pSource);
    virtual OdRx::Ordering compareOrder(const OdRxObject* pOther) const;
    virtual bool isEqualTo(const OdRxObject* pOther) const;

    // The description of OdRxObject, a static object.
    static OdRxClass* desc();
    // The object as an OdRxObject (reference added), or null for null.
    static OdRxObjectPtr cast(const OdRxObject* pObject);
};

// Declares the class-description members of a toolkit class: its description
// pointer (null until the class is registered), rxClass, queryExtension following
// the toolkit pattern, and two casts: query never throws (null when the object is
// not of the class; a class without a description is checked with dynamic_cast),
// cast is query by another name. OD_RX_DECLARE_CHECKED_CLASS makes cast the
// throwing form instead (OdError_NotThatKindOfClass for an object of another class).
#define OD_RX_DECLARE_MEMBERS(ClassName)                                                 \
public:                                                                                  \
    static OdRxClass* g_pDesc;                                                           \
    static OdRxClass* desc() { return g_pDesc; }                                         \
    OdRxClass* rxClass() const override { return g_pDesc; }                              \
    OdRxObjectPtr queryExtension(const OdRxClass* pProtocolClass) const override;        \
    static OdSmartPtr<ClassName> query(const OdRxObject* pObject)                        \
    {                                                                                    \
        if (!pObject)                                                                    \
            return OdSmartPtr<ClassName>();                                              \
        if (!desc())                                                                     \
            return OdSmartPtr<ClassName>(dynamic_cast<ClassName*>(const_cast<OdRxObject*>(pObject))); \
        OdRxObjectPtr p = pObject->queryExtension(desc());                               \
        return OdSmartPtr<ClassName>(static_cast<ClassName*>(p.detach()), kOdRxObjAttach); \
    }

#define OD_RX_DECLARE_CLASS(ClassName)                                                   \
    OD_RX_DECLARE_MEMBERS(ClassName)                                                     \
    static OdSmartPtr<ClassName> cast(const OdRxObject* pObject) { return query(pObject); }

#define OD_RX_DECLARE_CHECKED_CLASS(ClassName)                                           \
    OD_RX_DECLARE_MEMBERS(ClassName)                                                     \
    static OdSmartPtr<ClassName> cast(const OdRxObject* pObject)                         \
    {                                                                                    \
        return OdSmartPtr<ClassName>(const_cast<OdRxObject*>(pObject));                  \
    }

// The first steps of the toolkit's queryExtension pattern: the object itself (one
// reference added) when asked for its own description, else the description's
// extension for the protocol, else null (a null protocol class gives null).
OdRxObjectPtr odrxOwnExtension(const OdRxObject* pThis, const OdRxClass* pOwnDesc,
                               const OdRxClass* pProtocolClass);

// Defines what OD_RX_DECLARE_CLASS declares: asked for its own description the
// object gives itself; else its description's extension for the protocol; else
// whatever the parent class's queryExtension gives.
#define OD_RX_DEFINE_CLASS(ClassName, ParentName)                                        \
    OdRxClass* ClassName::g_pDesc = nullptr;                                             \
    OdRxObjectPtr ClassName::queryExtension(const OdRxClass* pProtocolClass) const       \
    {                                                                                    \
        OdRxObjectPtr pResult = odrxOwnExtension(this, g_pDesc, pProtocolClass);         \
        if (pResult)                                                                     \
            return pResult;                                                              \
        return ParentName::queryExtension(pProtocolClass);                               \
    }
