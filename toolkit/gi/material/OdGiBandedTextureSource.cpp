/*
 * Registers the two texture descriptions as classes under OdGiProceduralTextureSource, with a null
 * creation function because both are abstract: the objects come from classes that implement them.
 */
#include "gi/material/OdGiBandedTextureSource.h"

#include "gi/conveyor/OdGiNodeClass.h"

OD_RX_DEFINE_CLASS(OdGiBandedTextureSource, OdGiProceduralTextureSource)
OD_RX_DEFINE_CLASS(OdGiVeinedTextureSource, OdGiProceduralTextureSource)

void OdGiBandedTextureSource::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGiBandedTextureSource", OdGiProceduralTextureSource::desc(), nullptr);
}

void OdGiBandedTextureSource::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

void OdGiVeinedTextureSource::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGiVeinedTextureSource", OdGiProceduralTextureSource::desc(), nullptr);
}

void OdGiVeinedTextureSource::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}
