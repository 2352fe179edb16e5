#pragma once
// OdDbMaterial: a named material kept in the database's "ACAD_MATERIAL"
// dictionary: its name and the colour records and maps a renderer reads of it:
// an ambient colour; a diffuse colour and map; a self-illumination colour and
// map; a specular colour, map and gloss factor. A new material holds the
// records' own defaults (true colour black, factor 1.0, file maps without a
// file) and gloss 0.5. Getters begin with the read guard, setters with the
// write guard.

#include "db/core/OdDbObject.h"
#include "gi/material/OdGiMaterialTraitsData.h"
#include "runtime/OdString.h"

class OdDbMaterialImpl : public OdDbObjectImpl {
public:
    OdString m_name;
    OdGiMaterialColorRecord m_ambient;
    OdGiMaterialColorRecord m_diffuse;
    OdGiMaterialMapRecord m_diffuseMap;
    OdGiMaterialColorRecord m_selfIllumination;
    OdGiMaterialMapRecord m_selfIlluminationMap;
    OdGiMaterialColorRecord m_specular;
    OdGiMaterialMapRecord m_specularMap;
    double m_gloss = 0.5;
};

class OdDbMaterial : public OdDbObject {
    OD_RX_DECLARE_CLASS(OdDbMaterial)

    // A new material; OdError 255 while the class is not registered.
    static OdSmartPtr<OdDbMaterial> createObject();

    OdString name() const;
    void setName(const OdString& name);
    void setAmbient(const OdGiMaterialColorRecord& color);
    void ambient(OdGiMaterialColorRecord& color) const;
    void setDiffuse(const OdGiMaterialColorRecord& color, const OdGiMaterialMapRecord& map);
    void diffuse(OdGiMaterialColorRecord& color, OdGiMaterialMapRecord& map) const;
    void setSelfIllumination(const OdGiMaterialColorRecord& color, const OdGiMaterialMapRecord& map);
    void selfIllumination(OdGiMaterialColorRecord& color, OdGiMaterialMapRecord& map) const;
    void setSpecular(const OdGiMaterialColorRecord& color, const OdGiMaterialMapRecord& map, double gloss);
    void specular(OdGiMaterialColorRecord& color, OdGiMaterialMapRecord& map, double& gloss) const;

    static void rxInit();
    static void rxUninit();

protected:
    OdDbMaterial();

private:
    OdDbMaterialImpl* materialImpl() const { return static_cast<OdDbMaterialImpl*>(impl()); }
};
typedef OdSmartPtr<OdDbMaterial> OdDbMaterialPtr;
