#pragma once
// OdGiLayerTraitsTaker: what a layer writes its traits into while a vectorizer
// loads them. It keeps what the layer sets as its OdGiLayerTraitsData part and
// holds a back pointer to the vectorizer it works for (not owned). It lives inside
// its owner: reference counting does nothing.

#include "gi/vectorizer/OdGiLayerTraitsData.h"
#include "runtime/OdGiDrawableTraits.h"

class OdGiBaseVectorizer;

class OdGiLayerTraitsTaker : public OdGiLayerTraits, public OdGiLayerTraitsData {
public:
    OdGiLayerTraitsTaker() = default;
    OdGiLayerTraitsTaker(const OdGiLayerTraitsTaker&) = delete;
    OdGiLayerTraitsTaker& operator=(const OdGiLayerTraitsTaker&) = delete;

    void addRef() override {}
    void release() override {}

    void setOwner(OdGiBaseVectorizer* pOwner) { m_pOwner = pOwner; }
    OdGiBaseVectorizer* owner() const { return m_pOwner; }
    // Back to the values of a new record.
    void resetTraits() { static_cast<OdGiLayerTraitsData&>(*this) = OdGiLayerTraitsData(); }
    const OdGiLayerTraitsData& traitsData() const { return *this; }

    // An indexed colour (256 by layer, 0 by block are stored as such).
    void setColor(OdUInt16 colorIndex) { color.setColorIndex(OdInt16(colorIndex)); }
    void setTrueColor(const OdCmEntityColor& trueColor) { color = trueColor; }
    void setLineWeight(OdInt32 code) { lineWeight = code; }
    void setLineType(OdDbStub* lineTypeId) { lineType = lineTypeId; }
    // The kind and the id go together.
    void setPlotStyleName(OdUInt32 kind, OdDbStub* id)
    {
        plotStyleNameType = kind;
        plotStyleNameId = id;
    }
    void setMaterial(OdDbStub* materialId) { material = materialId; }
    void setTransparency(OdUInt32 value) { transparency = value; }

    OdCmEntityColor trueColor() const { return color; }
    OdUInt32 layerFlags() const { return flags; }

private:
    OdGiBaseVectorizer* m_pOwner = nullptr;
};
