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
#include "runtime/OdGiGeometry.h"

class OdGiBaseVectorizer;
class OdGiLayerTraitsTaker;

// The viewport-geometry face of a layer traits taker: the model transforms are those of
// the taker's world geometry (the vectorizer's); every primitive is ignored.
class OdGiLayerTraitsTakerViewportGeometry : public OdGiViewportGeometry {
public:
    explicit OdGiLayerTraitsTakerViewportGeometry(const OdGiWorldGeometry& worldGeometry)
        : m_worldGeometry(worldGeometry)
    {
    }

    void addRef() override {}
    void release() override {}

    void getModelTransform(OdGeMatrix3d& xfm) const override;
    void getModelTransformInverse(OdGeMatrix3d& xfm) const override;

    using OdGiGeometry::pushClipBoundary;
    void pushModelTransform(const OdGeMatrix3d&) override {}
    void pushModelTransform(const OdGeVector3d&) override {}
    void popModelTransform() override {}
    void circle(const OdGePoint3d&, const OdGePoint3d&, const OdGePoint3d&) override {}
    void circle(const OdGePoint3d&, double, const OdGeVector3d&) override {}
    void circularArc(const OdGePoint3d&, const OdGePoint3d&, const OdGePoint3d&, OdInt32) override {}
    void circularArc(const OdGePoint3d&, double, const OdGeVector3d&, const OdGeVector3d&, double,
                     OdInt32) override
    {
    }
    void polyline(OdInt32, const OdGePoint3d*, const OdGeVector3d*, OdInt32) override {}
    void polygon(OdInt32, const OdGePoint3d*) override {}
    void mesh(OdInt32, OdInt32, const OdGePoint3d*, const OdGiEdgeData*, const OdGiFaceData*,
              const OdGiVertexData*) override
    {
    }
    void shell(OdInt32, const OdGePoint3d*, OdInt32, const OdInt32*, const OdGiEdgeData*, const OdGiFaceData*,
               const OdGiVertexData*) override
    {
    }
    void text(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdChar*, OdInt32, bool,
              const OdGiTextStyleData*) override
    {
    }
    void text(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, double, double, double,
              const OdString&) override
    {
    }
    void xline(const OdGePoint3d&, const OdGePoint3d&) override {}
    void ray(const OdGePoint3d&, const OdGePoint3d&) override {}
    void ellipArc(const OdGeEllipArc3d&, const OdGePoint3d*, OdInt32) override {}
    void draw(const OdGiDrawable*) override {}
    void pushClipBoundary(OdGiClipBoundaryData*) override {}
    void popClipBoundary() override {}
    bool rasterImage(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdGiRasterImage*,
                     const OdGePoint2d*, OdUInt32, bool) override
    {
        return false;
    }

private:
    const OdGiWorldGeometry& m_worldGeometry;
};

// The world-draw, world-geometry, sub-entity-traits and viewport-draw faces of a
// layer traits taker, and its viewport-geometry face.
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
    // The taker's viewport-geometry face.
    OdGiViewportGeometry* viewportGeometry() const override;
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
    // Answered through a const face: it changes nothing of the taker.
    mutable OdGiLayerTraitsTakerViewportGeometry m_viewportGeometry{*this};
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
