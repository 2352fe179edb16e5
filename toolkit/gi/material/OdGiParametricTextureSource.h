#pragma once
// Procedural textures described by their parameters alone, as the graphics cache
// stores them. Each reports its kind: kTwoColors keeps two (colour, number)
// pairs, kOneColor the first pair only, kVariant one variant value (a table of
// named values, for instance). The three concrete classes are data holders made
// through their run-time classes; two descriptions stand for the same texture
// when they are of one kind with equal parameters.

#include "gi/material/OdGiMaterialTraitsData.h"
#include "gi/material/OdGiProceduralGenerator.h"
#include "gi/traits/OdGiVariant.h"

class OdGiParametricTextureSource : public OdGiProceduralTextureSource {
    OD_RX_DECLARE_CLASS(OdGiParametricTextureSource)
    // Registers the interface and the three kinds (OdError 313 when registered;
    // unregistering what is not registered: 255).
    static void rxInit();
    static void rxUninit();

    enum Kind : OdInt32 { kTwoColors = 0, kOneColor = 1, kVariant = 2 };

    virtual OdInt32 parametricKind() const = 0;
    virtual void setFirstColor(const OdGiMaterialColorRecord& color, double value) = 0;
    virtual void firstColor(OdGiMaterialColorRecord& color, double& value) const = 0;
    virtual void setSecondColor(const OdGiMaterialColorRecord& color, double value) = 0;
    virtual void secondColor(OdGiMaterialColorRecord& color, double& value) const = 0;
    // A copy of the value is kept; null for none.
    virtual void setParameters(const OdGiVariant* pValue) = 0;
    virtual const OdGiVariant* parameters() const = 0;

    // A new description of the kind through its class (255 while it is not
    // registered); a kind outside the three gives null.
    static OdSmartPtr<OdGiParametricTextureSource> createOfKind(OdInt32 kind);
};
typedef OdSmartPtr<OdGiParametricTextureSource> OdGiParametricTextureSourcePtr;

// The parameters and their comparison, shared by the three kinds.
class OdGiParametricTextureImpl : public OdGiParametricTextureSource {
public:
    void setFirstColor(const OdGiMaterialColorRecord& color, double value) override;
    void firstColor(OdGiMaterialColorRecord& color, double& value) const override;
    void setSecondColor(const OdGiMaterialColorRecord& color, double value) override;
    void secondColor(OdGiMaterialColorRecord& color, double& value) const override;
    void setParameters(const OdGiVariant* pValue) override;
    const OdGiVariant* parameters() const override { return m_pParameters.get(); }
    bool sameTexture(const OdGiTextureSource* pOther) const override;

private:
    OdGiMaterialColorRecord m_colors[2];
    double m_values[2] = {0.0, 0.0};
    OdGiVariantPtr m_pParameters;
};

class OdGiTwoColorTextureSource : public OdGiParametricTextureImpl {
    OD_RX_DECLARE_CLASS(OdGiTwoColorTextureSource)
    OdInt32 parametricKind() const override { return kTwoColors; }
};

class OdGiOneColorTextureSource : public OdGiParametricTextureImpl {
    OD_RX_DECLARE_CLASS(OdGiOneColorTextureSource)
    OdInt32 parametricKind() const override { return kOneColor; }
};

class OdGiVariantTextureSource : public OdGiParametricTextureImpl {
    OD_RX_DECLARE_CLASS(OdGiVariantTextureSource)
    OdInt32 parametricKind() const override { return kVariant; }
};
