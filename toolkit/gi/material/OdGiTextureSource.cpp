/*
 * Registers three texture description classes, each rxInit passing its parent's class, and creates
 * descriptions of file textures. All three register with a null pseudo-constructor, so createNamed
 * works only once an implementer has installed one on the file class.
 */
#include "gi/material/OdGiTextureSource.h"

#include "gi/conveyor/OdGiNodeClass.h"

OD_RX_DEFINE_CLASS(OdGiTextureSource, OdRxObject)
OD_RX_DEFINE_CLASS(OdGiImageTextureSource, OdGiTextureSource)
OD_RX_DEFINE_CLASS(OdGiFileTextureSource, OdGiImageTextureSource)

void OdGiTextureSource::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGiTextureSource", OdRxObject::desc(), nullptr);
}

void OdGiTextureSource::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

void OdGiImageTextureSource::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGiImageTextureSource", OdGiTextureSource::desc(), nullptr);
}

void OdGiImageTextureSource::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

void OdGiFileTextureSource::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGiFileTextureSource", OdGiImageTextureSource::desc(), nullptr);
}

void OdGiFileTextureSource::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

OdGiTextureSourcePtr OdGiFileTextureSource::createNamed(const OdString& fileName)
{
    OdGiFileTextureSourcePtr pFile = odgiCreateNode<OdGiFileTextureSource>();
    pFile->setFileName(fileName);
    // The caller gets the base pointer type, but the object has already been given its file name
    // through the derived interface.
    return OdGiTextureSourcePtr(pFile.get());
}
