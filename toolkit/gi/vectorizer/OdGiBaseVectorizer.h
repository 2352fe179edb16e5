#pragma once
// OdGiBaseVectorizer: where a drawable's geometry enters the graphics pipeline.
// One object presents, in this order, a world draw with its geometry and sub-entity
// traits (from OdGiWorldDrawImpl), a viewport draw with its geometry, the draw
// context the conveyor nodes ask (OdGiConveyorContext) and the world deviation.
// Reference counting is left to the concrete class.
//
// Conveyor (built by the constructor, OdGiBaseVectorizerDraw.cpp): geometry in
// model coordinates enters the model entry and flows through the model-to-view
// node (model transforms, view, clip stages, eye-to-output) to the exit; geometry
// in eye coordinates enters the eye entry and takes the node's eye path; geometry
// in output coordinates enters the output entry and passes the output transform.
// What a derived class joins to exitOutput receives all three. The model
// transforms are the node's: a pop with nothing pushed throws as the node does.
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
//
// Nested drawables (OdGiBaseVectorizerNesting.cpp): draw pushes a description of
// the drawable onto the chain, runs its passes and restores the chain, the
// selection marker, the vectorize flags it changed and, for the contents of a
// block, the traits and the mapper and modifier buffers, also when a pass throws.

#include "gi/conveyor/OdGiConveyorConnector.h"
#include "gi/conveyor/OdGiConveyorContext.h"
#include "gi/conveyor/OdGiModelToViewProc.h"
#include "gi/conveyor/OdGiXform.h"
#include "gi/material/OdGiMapper.h"
#include "gi/vectorizer/OdGiLayerTraitsTaker.h"
#include "gi/vectorizer/OdGiMaterialTraitsTaker.h"
#include "gi/vectorizer/OdGiTraitsCache.h"
#include "gi/vectorizer/OdGiWorldDrawImpl.h"
#include "ge/OdGeVector3d.h"
#include "runtime/OdGiTextStyleData.h"

// The viewport draw as the vectorizer presents it.
class OdGiViewportDraw_ : public OdGiViewportDraw {};

class OdGiBaseVectorizer : public OdGiWorldDrawImpl,
                           public OdGiViewportDraw_,
                           public OdGiViewportGeometry,
                           public OdGiConveyorContext,
                           public OdGiDeviation {
public:
    // Builds the conveyor; OdError 255 when the model-to-view or the transform
    // node class is not registered (nothing is kept then).
    OdGiBaseVectorizer();
    ~OdGiBaseVectorizer() override;

    // Every face answers through this one: the traits, world-draw, viewport-draw,
    // world-geometry and viewport-geometry faces for their classes; else null.
    OdRxObjectPtr queryExtension(const OdRxClass* pProtocolClass) const override;
    OdRxClass* rxClass() const override;

    // The queries of both draw faces.
    OdInt32 regenerationKind() const override;
    // The graphics context's answer.
    bool regenAbort() const override;
    OdGiSubEntityTraits& subEntityTraits() const override;
    OdGiContext* giContext() const override;
    bool dragMode() const override { return false; }
    // The draw faces' and the deviation face's answer: 0.
    double deviation(OdUInt32 deviationType, const OdGePoint3d& point) const override;
    OdUInt32 numericSetting() const override;
    // The innermost description, with the current selection marker written into it.
    const OdGiLocalDrawableDesc* currentDrawableDesc() override;
    OdGiViewportGeometry* viewportGeometry() const override;
    const OdGiViewport* viewport() const override;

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
    // Drawable flags (the answer of a drawable's attribute pass) acted on here.
    enum DrawableFlags : OdUInt32 {
        kDrawableHiddenExempt = 0x2,
        // Also: the drawable's contents take it as their enclosing block.
        kDrawableBlock = 0x4,
        kDrawableOnlyWithOutlines = 0x10,
        // Copied up to the enclosing drawable.
        kDrawableUpFlag = 0x100,
        kDrawableAsksForcedByLayer = 0x2000,
        // flags & kDrawableBlockMask == kDrawableBlockMask: contents drawn with kDrawingBlockContents.
        kDrawableBlockMask = 0x85,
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

    // World and viewport geometry (OdGiBaseVectorizerDraw.cpp). Each drawing
    // operation sends nothing while the drawable is not effectively visible or
    // drawing is aborted, else calls onTraitsModified and sends one primitive.
    void getModelTransform(OdGeMatrix3d& xfm) const override;
    void getModelTransformInverse(OdGeMatrix3d& xfm) const override;
    void pushModelTransform(const OdGeMatrix3d& xfm) override;
    void pushModelTransform(const OdGeVector3d& normal) override;
    void popModelTransform() override;
    void circle(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third) override;
    void circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal) override;
    void circularArc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                     OdInt32 arcType) override;
    void circularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                     const OdGeVector3d& startVector, double sweepAngle, OdInt32 arcType) override;
    // With kSegmentMarkers and a positive base marker, one two-point polyline per
    // segment, each after setting its marker (base + segment index).
    void polyline(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* pNormal,
                  OdInt32 baseMarker) override;
    void polygon(OdInt32 count, const OdGePoint3d* points) override;
    void pline(const OdGiPolyline& polyline, OdUInt32 fromIndex, OdUInt32 toIndex) override;
    void mesh(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertices, const OdGiEdgeData* pEdgeData,
              const OdGiFaceData* pFaceData, const OdGiVertexData* pVertexData) override;
    void shell(OdInt32 vertexCount, const OdGePoint3d* vertices, OdInt32 faceListSize, const OdInt32* faceList,
               const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData,
               const OdGiVertexData* pVertexData) override;
    // Text goes to the model entry, whatever entry the world geometry uses.
    void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
              const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyleData* pStyle) override;
    void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
              double height, double widthFactor, double obliquingAngle, const OdString& msg) override;
    void xline(const OdGePoint3d& first, const OdGePoint3d& second) override;
    void ray(const OdGePoint3d& base, const OdGePoint3d& through) override;
    void nurbs(const OdGeNurbCurve3d& curve) override;
    void ellipArc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPoints, OdInt32 arcType) override;
    void draw(const OdGiDrawable* pDrawable) override;
    // A loop outline whose counts need more points than it holds throws OdError 5
    // (eInvalidInput) before anything is drawn or pushed.
    void pushClipBoundary(OdGiClipBoundaryData* pBoundary, const OdGiClipBoundaryOutline* pOutline) override;
    void pushClipBoundary(OdGiClipBoundaryData* pBoundary) override;
    void popClipBoundary() override;
    void worldLine(const OdGePoint3d points[2]) override;
    void image(const OdGiImageBGRA32* pImage, const OdGePoint3d& origin, const OdGeVector3d& u,
               const OdGeVector3d& v, OdInt32 transparencyMode) override;
    void polypoint(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* pNormals,
                   const OdInt32* pMarkers) override;
    void polypoint(OdInt32 count, const OdGePoint3d* points, const OdCmEntityColor* pColors,
                   const OdGeVector3d* pNormals, const OdInt32* pMarkers) override;
    void pointRow(OdInt32 count, const OdGePoint3d& start, const OdGeVector3d& step) override;
    void setExtents(const OdGePoint3d* newExtents) override;
    void startAutoSelectionMarkers() override;
    void eyePolyline(OdInt32 count, const OdGePoint3d* points) override;
    void eyePolygon(OdInt32 count, const OdGePoint3d* points) override;
    void outputPolyline(OdInt32 count, const OdGePoint3d* points) override;
    void outputPolygon(OdInt32 count, const OdGePoint3d* points) override;
    void viewportRasterImage(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                             const OdGiRasterImage* pImage, const OdGePoint2d* pBoundary, OdUInt32 boundaryCount,
                             bool transparent, double brightness, double contrast, double fade) override;
    void viewportMetafile(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                          const OdRxObject* pMetafile, bool dcAligned, bool allowClipping) override;

    // Sub-entity traits setters: each compares and marks its bit when the value
    // really changes.
    void setColor(OdUInt16 color) override;
    void setTrueColor(const OdCmEntityColor& color) override;
    void setLayer(OdDbStub* layerId) override;
    void setLineType(OdDbStub* lineTypeId) override;
    // Ignored while automatic selection markers are on.
    void setSelectionMarker(OdInt32 marker) override;
    void setFillType(OdInt32 fillType) override;
    // Kept by the graphics-system vectorizers; nothing here.
    void setFillPlane(const OdGeVector3d* pNormal) override;
    bool fillPlane(OdGeVector3d& normal) override;
    void setLineWeight(OdInt32 lineWeight) override;
    void setLineTypeScale(double lineTypeScale) override;
    void setThickness(double thickness) override;
    void setPlotStyleName(OdInt32 plotStyleNameType, OdDbStub* plotStyleNameId) override;
    void setMaterial(OdDbStub* materialId) override;
    // A mapper given is copied into the current mapper buffer, which the traits
    // then point at.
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
    // As setMapper, into the current modifiers buffer.
    void setLineStyleModifiers(const OdGiLineStyleModifiersData* pModifiers) override;

    // Conveyor context.
    // The traits after resolution, brought up to date.
    const OdGiSubEntityTraitsData& effectiveTraits() const override;
    void setEffectiveTraits(const OdGiSubEntityTraitsData& traits, OdInt32 selectionMarker) override;
    // False when a hidden bit of the effective traits is set that the vectorize
    // flags do not show (0x4 shows bit 0x1, 0x8 shows bit 0x2).
    bool effectivelyVisible() const override;
    const OdGiLocalDrawableDesc* currentDrawableDesc() const override { return m_pCurrentDrawable; }
    // The head of the chain of descriptions, for a description pushed from outside.
    OdGiLocalDrawableDesc*& drawableDescHead() { return m_pCurrentDrawable; }
    const OdGiDrawable* currentDrawable() const override;
    // The static dummy viewport.
    const OdGiViewport* giViewport() const override;
    OdGsView* view() const override { return nullptr; }
    void onTraitsModified() override {}
    const OdGiLocalDrawableDesc* currentDrawableDescMarked() override;
    const OdGiDeviation& deviation() const override { return *this; }
    const OdGiDeviation& modelDeviation() const override;
    const OdGiDeviation& eyeDeviation() const override;
    OdUInt32 drawContextFlags() const override { return m_drawContextFlags; }

    // The vectorizer's own operations.
    void setContext(OdGiContext* pContext) { OdGiWorldDrawImpl::setContext(pContext); }
    // Opens the layer through the graphics context, lets it write its traits into
    // the layer traits taker and draw through the taker's draw faces; answers the
    // layer's id. A layer that cannot be opened leaves the fallback values of a
    // new record and answers null.
    virtual OdDbStub* loadLayerTraits(OdDbStub* layerId);
    virtual const OdGiLayerTraitsData& layerTraitsData() const { return m_layerTraitsTaker; }
    // Whether the layer loaded with the key is shown; always in the base class.
    virtual bool isLayerVisible(OdDbStub* layerKey) const;
    virtual void setTraitsChanged(OdUInt32 mask, bool bChanged);
    virtual void setAllTraitsChanged() { m_traitsChanged = kAllTraitsChanged; }
    OdUInt32 traitsChanged() const { return m_traitsChanged; }
    // Resolves the record by block (pByBlock null: not inside a block) and by layer.
    virtual void affectTraits(const OdGiSubEntityTraitsData* pByBlock, OdGiSubEntityTraitsData& traits);
    virtual double viewDependentValue() const { return 0.0; }
    virtual void replaceSelectionMarker(OdInt32 marker);
    // Where a derived class joins what follows the conveyor.
    virtual OdGiConveyorOutput& exitOutput() { return m_exit; }
    // Clears the layer, material and drawable state for a new pass and sets the
    // draw context flags 0xF; endVectorization drops the material cache.
    virtual void beginVectorization();
    virtual void endVectorization();
    virtual void drawableNotice(OdRxObject*) {}
    virtual bool drawableQuery(OdRxObject*) { return false; }
    // The drawable's attribute pass into the traits face; the first after a
    // drawable with flag 0x4 (or a new vectorizer) starts from the default record,
    // others only undo what a previous drawable may have left.
    virtual OdUInt32 setAttributes(const OdGiDrawable* pDrawable);
    // The drawable's world pass; its viewport pass when the world pass answers
    // false and kSkipViewportPass is clear. Answers the world pass's result.
    virtual bool doDraw(OdUInt32 drawableFlags, const OdGiDrawable* pDrawable);

    // Whether a drawable with these flags is drawn, given the effective traits.
    bool needsDrawing(OdUInt32 drawableFlags) const;
    // Loads the record's layer when it changed and sets the record's hidden bits
    // from the layer's flags.
    void updateLayerTraits(OdGiSubEntityTraitsData& traits);
    // Classifies the material as the by-block material, the by-layer material or
    // neither (materialFlags).
    void updateMaterialFlags(OdDbStub* materialId);
    void setFlagBits(OdUInt32 mask, bool bSet);
    // Copies the record into the material cache's current record when the id is
    // another than the last one, or when forced.
    void setCurrentMaterialTraits(OdDbStub* materialId, const OdGiMaterialTraitsData& traits, bool bForce);
    const OdGiMaterialTraitsData& currentMaterialTraits() const { return m_materialCache.currentRecord(); }
    OdInt32 selectionMarker() const { return m_selectionMarker; }
    OdInt32 previousSelectionMarker() const { return m_previousSelectionMarker; }
    // The output path and the eye path end in the same coordinates.
    void setEyeToOutputTransform(const OdGeMatrix3d& xfm);
    const OdGeMatrix3d& eyeToOutputTransform() const;
    bool hasClipStages() const;
    // From the coordinates drawn in now to world coordinates.
    const OdGeMatrix3d& modelToWorldTransform() const;

    // The enclosing block's traits while its contents are drawn; null at top level.
    void setByBlockTraits(const OdGiSubEntityTraitsData* pByBlock) { m_pByBlockTraits = pByBlock; }
    const OdGiSubEntityTraitsData* byBlockTraits() const { return m_pByBlockTraits; }
    // The next primitive loads its layer's traits again, whatever layer came before.
    void forgetLayerTraits() { m_layerTraitsId = nullptr; }
    // The object only while its record is still the by-block traits in force.
    OdGiSubEntityTraits* byBlockTraitsObject() const override
    {
        return m_pByBlockTraits && m_pByBlockTraits == m_pByBlockObjectData ? m_pByBlockTraitsObject : nullptr;
    }
    void setByBlockTraitsObject(OdGiSubEntityTraits* pTraits, const OdGiSubEntityTraitsData* pTraitsData) override
    {
        m_pByBlockTraitsObject = pTraits;
        m_pByBlockObjectData = pTraitsData;
        m_pByBlockTraits = pTraitsData;
    }
    void setResetTraitsPending(bool bPending) { m_bResetTraitsPending = bPending; }
    OdUInt32 vectorizeFlags() const { return m_vectorizeFlags; }
    void setVectorizeFlags(OdUInt32 flags) { m_vectorizeFlags = flags; }
    OdUInt32 drawableFlags() const { return m_drawableFlags; }
    OdUInt32 materialFlags() const { return m_materialFlags; }
    OdDbStub* layerKey() const { return m_layerKey; }
    const OdGiMaterialTraitsCache& materialCache() const { return m_materialCache; }
    OdGiModelToViewProc& modelToView() const { return *m_pModelToView; }
    OdGiConveyorConnector& modelEntry() { return m_modelEntry; }
    OdGiConveyorConnector& eyeEntry() { return m_eyeEntry; }
    OdGiConveyorEntryPoint& outputEntry() { return m_outputEntry; }
    // Derived classes may point the world geometry at a connector of their own.
    void setCurrentModelEntry(OdGiConveyorConnector* pEntry) { m_pCurrentModelEntry = pEntry ? pEntry : &m_modelEntry; }
    // Where world geometry goes: the current model entry's destination.
    OdGiConveyorGeometry& worldDestination() { return m_pCurrentModelEntry->destGeometry(); }

private:
    // Whether a primitive is to be sent now; calls onTraitsModified when it is.
    bool startPrimitive();
    // The extrusion for the effective thickness along the normal, or null.
    const OdGeVector3d* extrusionAlong(const OdGeVector3d& normal);
    // The extrusion for the plane through three points, or null.
    const OdGeVector3d* extrusionThrough(const OdGePoint3d& first, const OdGePoint3d& second,
                                         const OdGePoint3d& third);
    void sendText(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& u,
                  const OdGeVector3d& v, const OdChar* msg, OdInt32 length, bool raw);
    void drawBoundaryOutline(const OdGiClipBoundaryData& boundary, const OdGiClipBoundaryOutline* pOutline);
    void linkModelToView(bool bLink);
    // Attribute pass and draw of a nested drawable; answer its drawable flags.
    OdUInt32 drawNested(const OdGiDrawable* pDrawable, OdGiLocalDrawableDesc& desc);
    OdUInt32 drawBlockContents(const OdGiDrawable* pDrawable, OdGiLocalDrawableDesc& desc);

    OdDbStub* m_layerTraitsId = nullptr;
    OdGiLayerTraitsTaker m_layerTraitsTaker;
    OdDbStub* m_materialId = nullptr;
    OdDbStub* m_byLayerMaterialId = nullptr;
    OdDbStub* m_byBlockMaterialId = nullptr;
    OdUInt32 m_materialFlags = 0;
    OdGiMaterialTraitsCache m_materialCache;
    OdDbStub* m_materialTraitsId = nullptr;
    OdDbStub* m_layerKey = nullptr;
    OdInt32 m_selectionMarker = 0;
    OdInt32 m_previousSelectionMarker = 0;
    OdGiMapper m_defaultMapper;
    OdGiMapper* m_pCurrentMapper = &m_defaultMapper;
    OdGiLineStyleModifiersData m_defaultLineStyleModifiers;
    OdGiLineStyleModifiersData* m_pCurrentLineStyleModifiers = &m_defaultLineStyleModifiers;
    OdGiConveyorEntryPoint m_outputEntry;
    OdGiTextStyleData m_textStyle;
    OdGeVector3d m_scratchExtrusion;
    OdGiXformPtr m_pOutputXform;
    bool m_bResetTraitsPending = true;
    mutable OdUInt32 m_traitsChanged = kAllTraitsChanged;
    OdGiConveyorConnector m_eyeEntry;
    OdGiConveyorConnector m_modelEntry;
    OdGiConveyorConnector* m_pCurrentModelEntry = &m_modelEntry;
    OdGiModelToViewProcPtr m_pModelToView;
    OdGiConveyorConnector m_exit;
    OdGiLocalDrawableDesc* m_pCurrentDrawable = nullptr;
    OdUInt32 m_drawableFlags = 0;
    OdUInt32 m_vectorizeFlags = kSkipViewportPass;
    OdUInt32 m_drawContextFlags = 0;
    const OdGiSubEntityTraitsData* m_pByBlockTraits = nullptr;
    OdGiSubEntityTraits* m_pByBlockTraitsObject = nullptr;
    const OdGiSubEntityTraitsData* m_pByBlockObjectData = nullptr;
    mutable OdGiSubEntityTraitsData m_effectiveTraits;
};
