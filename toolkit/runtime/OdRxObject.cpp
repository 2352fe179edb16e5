/*
 * Gives the root class its default behaviour and its description. A query climbs the hierarchy: a
 * class defined with OD_RX_DEFINE_CLASS tries odrxOwnExtension with its own description, then
 * hands over to its parent, until OdRxObject's version ends the search. Cloning goes through the
 * class description instead, which makes a new object that copyFrom then fills.
 */
#include "runtime/OdRxObject.h"

#include "runtime/OdError.h"
#include "runtime/OdRxClassImpl.h"
#include "runtime/OdRxObjectImpl.h"

void (*odrxDestroyHook)(OdRxObject* pObject) = nullptr;

namespace {

// The description of OdRxObject: a static object with the extension list of a
// description and fixed answers for everything else.
class RxClass : public OdRxClassProtocolExtImpl {
public:
    ~RxClass() override { clearExtensions(); }
    OdRxObjectPtr create() const override { return OdRxObjectPtr(); }
    OdString appName() const override { return OdString(); }
    OdUInt32 classData() const override { return 0; }
    OdString dxfName() const override { return OdString(); }
    OdString name() const override { return OdString(u"OdRxObject"); }
    OdUInt32 classVersion(OdUInt32* pMaintenanceVersion) const override
    {
        if (pMaintenanceVersion)
            *pMaintenanceVersion = 0;
        return 0;
    }
    OdUInt32 proxyFlags() const override { return 0; }
    // The root has no parent to walk to, so it is derived from itself alone.
    bool isDerivedFrom(const OdRxClass* pClass) const override { return pClass == this; }
    OdRxClass* parent() const override { return nullptr; }
    OdRxModule* module() const override { return nullptr; }
    OdPseudoConstructorType constructor() const override { return nullptr; }
    void setConstructor(OdPseudoConstructorType) override { throw OdError(eNotApplicable); }
    OdUInt32 customFlags() const override { return 0; }
};

OdStaticRxObject<RxClass>& rxObjectClass()
{
    // Built on first use, so that descriptions are usable from other static
    // initialisers whatever the link order.
    static OdStaticRxObject<RxClass> description;
    return description;
}

}  // namespace

OdRxObject::~OdRxObject()
{
    // By now the derived parts are destroyed, so a hook can use the address to identify the object
    // but can't reach the derived class's methods or data.
    if (odrxDestroyHook)
        odrxDestroyHook(this);
}

OdRxClass* OdRxObject::desc()
{
    return &rxObjectClass();
}

OdRxObjectPtr OdRxObject::cast(const OdRxObject* pObject)
{
    return OdRxObjectPtr(const_cast<OdRxObject*>(pObject));
}

OdRxObjectPtr odrxOwnExtension(const OdRxObject* pThis, const OdRxClass* pOwnDesc, const OdRxClass* pProtocolClass)
{
    // This test has to come first: the description of an unregistered class is null too and would
    // match a null protocol class below.
    if (!pProtocolClass)
        return OdRxObjectPtr();
    if (pProtocolClass == pOwnDesc)
        return OdRxObjectPtr(const_cast<OdRxObject*>(pThis));
    if (pOwnDesc)
        return pOwnDesc->getExtension(pProtocolClass);
    return OdRxObjectPtr();
}

OdRxObjectPtr OdRxObject::queryExtension(const OdRxClass* pProtocolClass) const
{
    return odrxOwnExtension(this, desc(), pProtocolClass);
}

OdRxObjectPtr OdRxObject::requireExtension(const OdRxClass* pProtocolClass) const
{
    if (!pProtocolClass)
        throw OdError(eInvalidInput);
    OdRxObjectPtr pResult = queryExtension(pProtocolClass);
    // rxClass is virtual, so the error carries the description of the object's actual class, not
    // the root's.
    if (!pResult)
        throw OdError_NotThatKindOfClass(rxClass(), pProtocolClass);
    return pResult;
}

OdRxClass* OdRxObject::rxClass() const
{
    return desc();
}

OdRxObjectPtr OdRxObject::clone() const
{
    OdRxClass* pClass = rxClass();
    // A class that uses the macros has a null description until it is registered, and without one
    // nothing can make the new object.
    if (!pClass)
        throw OdError(eNotApplicable);
    // The class may answer with null, as OdRxObject's own description does; clone then gives null
    // without copying.
    OdRxObjectPtr pClone = pClass->create();
    if (pClone)
        pClone->copyFrom(this);  // a throw releases the new object on the way out
    return pClone;
}

void OdRxObject::copyFrom(const OdRxObject*)
{
    throw OdError(eNotApplicable);
}

OdRx::Ordering OdRxObject::compareOrder(const OdRxObject*) const
{
    return OdRx::kNotOrderable;
}

bool OdRxObject::isEqualTo(const OdRxObject* pOther) const
{
    return pOther == this;
}

// ---- OdRxClass ----

OdRxClass* OdRxClass::g_pDesc = nullptr;

OdRxObjectPtr OdRxClass::queryExtension(const OdRxClass* pProtocolClass) const
{
    // Same steps as OD_RX_DEFINE_CLASS. While g_pDesc is null this one finds nothing and the base
    // class answers.
    OdRxObjectPtr pResult = odrxOwnExtension(this, g_pDesc, pProtocolClass);
    if (pResult)
        return pResult;
    return OdRxObject::queryExtension(pProtocolClass);
}
