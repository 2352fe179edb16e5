/*
 * Keeps a multileader's annotative flag behind the read and write guards, and registers the class
 * under OdDbEntity.
 */
#include "db/objects/OdDbMLeader.h"

#include "db/core/OdDbClassRegistration.h"

OD_RX_DEFINE_CLASS(OdDbMLeader, OdDbEntity)

OdDbMLeader::OdDbMLeader() : OdDbEntity(new OdDbMLeaderImpl) {}

OdSmartPtr<OdDbMLeader> OdDbMLeader::createObject()
{
    return odDbCreateObject<OdDbMLeader>();
}

bool OdDbMLeader::annotativeFlag() const
{
    assertReadEnabled();
    return mleaderImpl()->m_bAnnotative != 0;
}

void OdDbMLeader::setAnnotativeFlag(bool bAnnotative)
{
    assertWriteEnabled();
    // Stored as a byte of 0 or 1; the getter takes any non-zero byte as true.
    mleaderImpl()->m_bAnnotative = bAnnotative ? 1 : 0;
}

void OdDbMLeader::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbMLeader", OdDbEntity::desc(), &odDbNewInstance<OdDbMLeader>);
}

void OdDbMLeader::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}
