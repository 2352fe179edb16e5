/*
 * Keeps the image-frame setting in the object's implementation and puts the open-mode guards in
 * front of it. rxInit has to run before createObject can make an object, and rxUninit ends that
 * again.
 */
#include "db/objects/OdDbRasterVariables.h"

#include "db/core/OdDbClassRegistration.h"

OD_RX_DEFINE_CLASS(OdDbRasterVariables, OdDbObject)

OdDbRasterVariables::OdDbRasterVariables() : OdDbObject(new OdDbRasterVariablesImpl) {}

OdSmartPtr<OdDbRasterVariables> OdDbRasterVariables::createObject()
{
    return odDbCreateObject<OdDbRasterVariables>();
}

OdInt16 OdDbRasterVariables::imageFrame() const
{
    assertReadEnabled();
    return varsImpl()->m_imageFrame;
}

void OdDbRasterVariables::setImageFrame(OdInt16 frame)
{
    assertWriteEnabled();
    varsImpl()->m_imageFrame = frame;
}

void OdDbRasterVariables::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbRasterVariables", OdDbObject::desc(), &odDbNewInstance<OdDbRasterVariables>);
}

void OdDbRasterVariables::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}
