#include "db/core/OdDbObject.h"

#include "db/core/OdDbClassRegistration.h"
#include "db/core/OdDbStub.h"
#include "runtime/OdRxClass.h"

OD_RX_DEFINE_CLASS(OdDbObject, OdRxObject)

OdDb::OpenMode OdDbObjectImpl::openMode() const
{
    if (flagsSet(kOpenForWrite))
        return OdDb::kForWrite;
    if (flagsSet(kOpenForRead))
        return OdDb::kForRead;
    if (flagsSet(kOpenForNotify))
        return OdDb::kForNotify;
    return OdDb::kNotOpen;
}

int OdDbObjectImpl::setOpenMode(OdDb::OpenMode mode)
{
    switch (mode) {
    case OdDb::kForRead:
        m_flags |= kOpenForRead;
        break;
    case OdDb::kForWrite:
        m_flags |= kOpenForWrite | kOpenForRead;
        break;
    case OdDb::kForNotify:
        m_flags |= kOpenForNotify | kOpenForWrite | kOpenForRead;
        break;
    case OdDb::kNotOpen:
        m_flags &= ~OdUInt32(kOpenBits);
        break;
    }
    return int(mode) + 1;
}

OdDbObject::OdDbObject(OdDbObjectImpl* pImpl) : m_pImpl(pImpl ? pImpl : new OdDbObjectImpl) {}

OdDbObject::~OdDbObject()
{
    delete m_pImpl;
}

OdDbObjectId OdDbObject::ownerId() const
{
    const OdDbStub* pStub = m_pImpl->m_id.stub();
    return pStub ? pStub->owner() : OdDbObjectId();
}

void OdDbObject::setOwnerId(const OdDbObjectId& owner)
{
    if (OdDbStub* pStub = m_pImpl->m_id.stub())
        pStub->setOwner(owner);
}

OdResult OdDbObject::subOpen(OdDb::OpenMode)
{
    return eOk;
}

OdResult OdDbObject::subClose()
{
    return eOk;
}

OdResult OdDbObject::subErase(bool)
{
    return eOk;
}

void OdDbObject::dwgOutFields(OdDbDwgFiler*) const {}

OdResult OdDbObject::dwgInFields(OdDbDwgFiler*)
{
    return eOk;
}

void OdDbObject::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbObject", OdRxObject::desc());
}

void OdDbObject::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}

// ---- OdDbObjectOverrule ----

OdDbObjectOverrule* OdDbObjectOverrule::applicable(const OdDbObject* pObject)
{
    return dynamic_cast<OdDbObjectOverrule*>(findApplicableOverrule(pObject, kListIndex));
}

OdDbObjectOverrule* OdDbObjectOverrule::nextApplicable(const OdDbObject* pSubject) const
{
    if (!isOverruling())
        return nullptr;
    return dynamic_cast<OdDbObjectOverrule*>(odrxFirstApplicableOverrule(nextNode(), pSubject));
}

OdResult OdDbObjectOverrule::open(OdDbObject* pSubject, OdDb::OpenMode mode)
{
    if (OdDbObjectOverrule* pNext = nextApplicable(pSubject))
        return pNext->open(pSubject, mode);
    return pSubject->subOpen(mode);
}

OdResult OdDbObjectOverrule::close(OdDbObject* pSubject)
{
    if (OdDbObjectOverrule* pNext = nextApplicable(pSubject))
        return pNext->close(pSubject);
    return pSubject->subClose();
}

OdResult OdDbObjectOverrule::erase(OdDbObject* pSubject, bool erasing)
{
    if (OdDbObjectOverrule* pNext = nextApplicable(pSubject))
        return pNext->erase(pSubject, erasing);
    return pSubject->subErase(erasing);
}
