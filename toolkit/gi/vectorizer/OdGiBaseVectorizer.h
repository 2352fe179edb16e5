#pragma once
// OdGiBaseVectorizer: where a drawable's geometry enters the graphics pipeline.
// One object presents a world draw (with its geometry and sub-entity traits, from
// OdGiWorldDrawImpl) and a viewport draw; both draw faces answer the common
// queries alike. Model transforms nest on the vectorizer's own stack; a pop with
// nothing pushed does nothing. Reference counting is left to the concrete class.
//
// Traits tracking (OdGiBaseVectorizerChanges.cpp): the sub-entity traits setters
// store what a drawable sets and mark, one bit per trait, what really changed;
// effectiveTraits resolves lazily, and only when a trait other than draw flags,
// selection geometry, shadow flags, sectionable or selection flags changed.
//
// Traits resolution (OdGiBaseVectorizerTraits.cpp): a traits record is resolved
// against the enclosing block's traits (by block) and the traits of its layer (by
// layer), which are loaded once per change of layer through the graphics context.
// Materials are classified once: the first material answering by layer and the
// first answering by block are remembered, so that later comparisons open nothing.

#include "gi/vectorizer/OdGiLayerTraitsTaker.h"
#include "gi/vectorizer/OdGiTransformStack.h"
#include "gi/vectorizer/OdGiWorldDrawImpl.h"

// The viewport draw as the vectorizer presents it.
class OdGiViewportDraw_ : public OdGiViewportDraw {};

class OdGiBaseVectorizer : public OdGiWorldDrawImpl, public OdGiViewportDraw_ {
public:
    // Answers for the world-draw faces and the viewport-draw face; else null.
    OdRxObjectPtr queryExtension(const OdRxClass* pProtocolClass) const override;
    OdRxClass* rxClass() const override;

    // The common queries of both draw faces.
    OdInt32 regenerationKind() const override;
    bool regenAbort() const override;
    OdGiSubEntityTraits& subEntityTraits() const override;
    OdGiContext* giContext() const override;

    void pushModelTransform(const OdGeMatrix3d& xfm) override;
    void pushModelTransform(const OdGeVector3d& normal) override;
    void popModelTransform() override;
    // From the coordinates drawn in now to world coordinates.
    const OdGeMatrix3d& modelToWorldTransform() const { return m_modelTransforms.modelToWorld(); }

    // The text vectors of a text drawn along direction in the plane of normal:
    // u along the baseline and v upwards, scaled to the height and width factor,
    // mirrored as asked, and v sheared by the obliquing angle (angles beyond 85
    // degrees either way give no shear). A height of (nearly) 0 becomes 1.1e-10
    // with width factor 1; a width factor of (nearly) 0 becomes 1.
    static void textVectors(const OdGeVector3d& normal, const OdGeVector3d& direction, double height,
                            double widthFactor, double obliquingAngle, bool mirrorX, bool mirrorY, OdGeVector3d& u,
                            OdGeVector3d& v);

    // Bits of vectorizeFlags that the base class acts on.
    enum VectorizeFlags : OdUInt32 {
        kSkipViewportPass = 0x1,
        kDrawBoundaryOutlines = 0x2,
        kShowHidden = 0x4,
        kShowHiddenSecond = 0x8,
        kDrawingBlockContents = 0x10,
        kBlockExemptOnlyByFlag2 = 0x20,
        kAutoSelectionMarkers = 0x40,
        kForceByLayer = 0x80,
        kSegmentMarkers = 0x100,
    };
    // Bits of materialFlags.
    enum MaterialFlags : OdUInt32 {
        kByBlockMaterial = 0x8000,
        kByLayerMaterial = 0x10000,
    };

    // Bits of traitsChanged, one per trait.
    enum TraitsChanged : OdUInt32 {
        kColorChanged = 0x1,
        kLayerChanged = 0x2,
        kLineTypeChanged = 0x4,
        kFillTypeChanged = 0x8,
        kLineWeightChanged = 0x10,
        kLineTypeScaleChanged = 0x20,
        kThicknessChanged = 0x40,
        kPlotStyleChanged = 0x80,
        kMaterialChanged = 0x100,
        kMapperChanged = 0x200,
        kVisualStyleChanged = 0x400,
        kTransparencyChanged = 0x800,
        kDrawFlagsChanged = 0x1000,
        kSelectionGeomChanged = 0x2000,
        kShadowFlagsChanged = 0x4000,
        kSectionableChanged = 0x8000,
        kSelectionFlagsChanged = 0x10000,
        kSecondaryColorChanged = 0x20000,
        kLineStyleModifiersChanged = 0x40000,
        kAllTraitsChanged = 0xFFFFF,
        // Copied into the effective traits without a resolution.
        kCopiedTraits = 0x1F000,
    };

    // Sub-entity traits setters: each compares and marks its bit when the value
    // really changes.
    void setColor(OdUInt16 color) override;
    void setTrueColor(const OdCmEntityColor& color) override;
    void setLayer(OdDbStub* layerId) override;
    void setLineType(OdDbStub* lineTypeId) override;
    void setFillType(OdInt32 fillType) override;
    void setLineWeight(OdInt32 lineWeight) override;
    void setLineTypeScale(double lineTypeScale) override;
    void setThickness(double thickness) override;
    void setPlotStyleName(OdInt32 plotStyleNameType, OdDbStub* plotStyleNameId) override;
    void setMaterial(OdDbStub* materialId) override;
    void setMapper(const OdGiMapper* pMapper) override;
    void setVisualStyle(OdDbStub* visualStyleId) override;
    void setTransparency(OdUInt32 transparency) override;
    // Stored whenever it differs; marked only when a bit outside 0x90000 differs.
    void setDrawFlags(OdUInt32 drawFlags) override;
    void setSelectionGeom(bool bSelectionFlag) override;
    void setShadowFlags(OdUInt32 shadowFlags) override;
    void setSectionable(bool bSectionableFlag) override;
    void setSelectionFlags(OdUInt8 selectionFlags) override;
    void setSecondaryTrueColor(const OdCmEntityColor& color) override;
    void setLineStyleModifiers(const OdGiLineStyleModifiersData* pModifiers) override;

    virtual void setTraitsChanged(OdUInt32 mask, bool bChanged);
    virtual void setAllTraitsChanged() { m_traitsChanged = kAllTraitsChanged; }
    OdUInt32 traitsChanged() const { return m_traitsChanged; }
    // The traits after resolution, brought up to date.
    const OdGiSubEntityTraitsData& effectiveTraits() const;
    // The drawable's attribute pass into the traits face; the first after a
    // drawable with flag 0x4 (or a new vectorizer) starts from the default record,
    // others only undo what a previous drawable may have left.
    virtual OdUInt32 setAttributes(const OdGiDrawable* pDrawable);
    // Whether a drawable with these flags is drawn, given the effective traits.
    bool needsDrawing(OdUInt32 drawableFlags) const;
    // The enclosing block's traits while its contents are drawn; null at top level.
    void setByBlockTraits(const OdGiSubEntityTraitsData* pByBlock) { m_pByBlockTraits = pByBlock; }
    void setResetTraitsPending(bool bPending) { m_bResetTraitsPending = bPending; }

    OdUInt32 vectorizeFlags() const { return m_vectorizeFlags; }
    void setVectorizeFlags(OdUInt32 flags) { m_vectorizeFlags = flags; }

    // Opens the layer through the graphics context and lets it write its traits
    // into the layer traits taker; answers the layer's id. A layer that cannot be
    // opened leaves the fallback values of a new record and answers null.
    virtual OdDbStub* loadLayerTraits(OdDbStub* layerId);
    virtual const OdGiLayerTraitsData& layerTraitsData() const { return m_layerTraitsTaker; }
    // Whether the layer loaded with the key is shown; always in the base class.
    virtual bool isLayerVisible(OdDbStub* layerKey) const;
    // Resolves the record by block (pByBlock null: not inside a block) and by layer.
    virtual void affectTraits(const OdGiSubEntityTraitsData* pByBlock, OdGiSubEntityTraitsData& traits);
    // Loads the record's layer when it changed and sets the record's hidden bits
    // from the layer's flags.
    void updateLayerTraits(OdGiSubEntityTraitsData& traits);
    // Classifies the material as the by-block material, the by-layer material or
    // neither (materialFlags).
    void updateMaterialFlags(OdDbStub* materialId);
    OdUInt32 materialFlags() const { return m_materialFlags; }
    OdDbStub* layerKey() const { return m_layerKey; }

private:
    OdGiTransformStack m_modelTransforms;
    OdDbStub* m_layerTraitsId = nullptr;
    OdGiLayerTraitsTaker m_layerTraitsTaker;
    OdDbStub* m_materialId = nullptr;
    OdDbStub* m_byLayerMaterialId = nullptr;
    OdDbStub* m_byBlockMaterialId = nullptr;
    OdUInt32 m_materialFlags = 0;
    OdDbStub* m_layerKey = nullptr;
    OdUInt32 m_vectorizeFlags = kSkipViewportPass;
    mutable OdUInt32 m_traitsChanged = kAllTraitsChanged;
    mutable OdGiSubEntityTraitsData m_effectiveTraits;
    const OdGiSubEntityTraitsData* m_pByBlockTraits = nullptr;
    bool m_bResetTraitsPending = true;
};
