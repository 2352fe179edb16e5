/*
 * Moves material properties between callers and the OdDbMaterialImpl that the constructor
 * allocates. Records are copied whole in both directions, so a caller never holds a reference into
 * the material. The class must be registered through rxInit before createObject can make an
 * instance.
 */
#include "db/objects/OdDbMaterial.h"

#include "db/core/OdDbClassRegistration.h"

OD_RX_DEFINE_CLASS(OdDbMaterial, OdDbObject)

OdDbMaterial::OdDbMaterial() : OdDbObject(new OdDbMaterialImpl) {}

OdSmartPtr<OdDbMaterial> OdDbMaterial::createObject()
{
    return odDbCreateObject<OdDbMaterial>();
}

OdString OdDbMaterial::name() const
{
    assertReadEnabled();
    return materialImpl()->m_name;
}

void OdDbMaterial::setName(const OdString& name)
{
    assertWriteEnabled();
    materialImpl()->m_name = name;
}

void OdDbMaterial::setAmbient(const OdGiMaterialColorRecord& color)
{
    assertWriteEnabled();
    materialImpl()->m_ambient = color;
}

void OdDbMaterial::ambient(OdGiMaterialColorRecord& color) const
{
    assertReadEnabled();
    color = materialImpl()->m_ambient;
}

// Colour and map are replaced together; to change one of them, read both with diffuse() and pass
// the other back.
void OdDbMaterial::setDiffuse(const OdGiMaterialColorRecord& color, const OdGiMaterialMapRecord& map)
{
    assertWriteEnabled();
    materialImpl()->m_diffuse = color;
    materialImpl()->m_diffuseMap = map;
}

void OdDbMaterial::diffuse(OdGiMaterialColorRecord& color, OdGiMaterialMapRecord& map) const
{
    assertReadEnabled();
    color = materialImpl()->m_diffuse;
    map = materialImpl()->m_diffuseMap;
}

void OdDbMaterial::setSelfIllumination(const OdGiMaterialColorRecord& color, const OdGiMaterialMapRecord& map)
{
    assertWriteEnabled();
    materialImpl()->m_selfIllumination = color;
    materialImpl()->m_selfIlluminationMap = map;
}

void OdDbMaterial::selfIllumination(OdGiMaterialColorRecord& color, OdGiMaterialMapRecord& map) const
{
    assertReadEnabled();
    color = materialImpl()->m_selfIllumination;
    map = materialImpl()->m_selfIlluminationMap;
}

// The gloss factor is stored as given, with no range check or clamping.
void OdDbMaterial::setSpecular(const OdGiMaterialColorRecord& color, const OdGiMaterialMapRecord& map, double gloss)
{
    assertWriteEnabled();
    materialImpl()->m_specular = color;
    materialImpl()->m_specularMap = map;
    materialImpl()->m_gloss = gloss;
}

// The guard runs before the three outputs are written, so a refused read leaves the caller's
// values as they were.
void OdDbMaterial::specular(OdGiMaterialColorRecord& color, OdGiMaterialMapRecord& map, double& gloss) const
{
    assertReadEnabled();
    color = materialImpl()->m_specular;
    map = materialImpl()->m_specularMap;
    gloss = materialImpl()->m_gloss;
}

void OdDbMaterial::rxInit()
{
    // The instance function passed here is what lets a material be created from its class
    // description; the parent's description is read now, so OdDbObject must already be registered.
    odDbRegisterClass(g_pDesc, u"OdDbMaterial", OdDbObject::desc(), &odDbNewInstance<OdDbMaterial>);
}

void OdDbMaterial::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}
