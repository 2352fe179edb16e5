#pragma once
// OdGiLayerTraitsTaker: what a layer writes its traits into while a vectorizer
// loads them. It keeps what the layer sets as its OdGiLayerTraitsData part and
// holds a back pointer to the vectorizer it works for (not owned). The layer's
// draw passes get the taker's draw faces: their traits setters store the layer's
// colour, lineweight, plot style, material and transparency, every other question
// goes to the vectorizer, and geometry is dropped. It lives inside its owner:
// reference counting does nothing.

#include "gi/vectorizer/OdGiLayerTraitsData.h"
#include "gi/vectorizer/OdGiWorldDrawImpl.h"
#include "runtime/OdGiDrawableTraits.h"

class OdGiBaseVectorizer;
class OdGiLayerTraitsTaker;

// The world-draw, world-geometry, sub-entity-traits and viewport-draw faces of a
// layer traits taker.
class OdGiLayerTraitsTakerFaces : public OdGiWorldDrawImpl, public OdGiViewportDraw {
public:
    explicit OdGiLayerTraitsTakerFaces(OdGiLayerTraitsTaker& taker) : m_taker(taker) {}

    void addRef() override {}
    void release() override {}
    OdRxObjectPtr queryExtension(const OdRxClass* pProtocolClass) const override;
    OdRxClass* rxClass() const override;

    OdInt32 regenerationKind() const override;
    bool regenAbort() const override;
    OdGiSubEntityTraits& subEntityTraits() const override;
    OdGiContext* giContext() const override;
    OdUInt32 numericSetting() const override;
    const OdGiViewport* viewport() const override;
    void getModelTransform(OdGeMatrix3d& xfm) const override;
    void getModelTransformInverse(OdGeMatrix3d& xfm) const override;

    // Stored as the layer's traits.
    void setColor(OdUInt16 color) override;
    void setTrueColor(const OdCmEntityColor& color) override;
    void setLineWeight(OdInt32 lineWeight) override;
    void setPlotStyleName(OdInt32 plotStyleNameType, OdDbStub* plotStyleNameId) override;
    void setMaterial(OdDbStub* materialId) override;
    void setTransparency(OdUInt32 transparency) override;
    // Read back from the layer's traits.
    OdUInt16 color() const override;
    OdCmEntityColor trueColor() const override;
    OdInt32 lineWeight() const override;
    OdInt32 plotStyleNameType() const override;
    OdDbStub* plotStyleNameId() const override;
    OdUInt32 transparency() const override;
    // The vectorizer's.
    OdDbStub* layer() const override;
    OdInt32 fillType() const override;
    double lineTypeScale() const override;
    double thickness() const override;
    OdDbStub* material() const override;
    const OdGiMapper* mapper() const override;
    OdDbStub* visualStyle() const override;
    bool selectionGeom() const override;
    OdUInt32 shadowFlags() const override;
    bool sectionable() const override;
    OdUInt8 selectionFlags() const override;
    OdCmEntityColor secondaryTrueColor() const override;
    const OdGiLineStyleModifiersData* lineStyleModifiers() const override;

private:
    OdGiBaseVectorizer& owner() const;

    OdGiLayerTraitsTaker& m_taker;
};

class OdGiLayerTraitsTaker : public OdGiLayerTraits, public OdGiLayerTraitsData {
public:
    OdGiLayerTraitsTaker() : m_faces(*this) {}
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

    // The faces the layer's draw passes are handed (owner set first).
    OdGiWorldDraw& worldDraw() { return m_faces; }
    OdGiViewportDraw& viewportDraw() { return m_faces; }

private:
    OdGiBaseVectorizer* m_pOwner = nullptr;
    OdGiLayerTraitsTakerFaces m_faces;
};
