#pragma once
// OdGiBaseVectorizerImpl: the base vectorizer bound to one graphics-system view.
//
// It answers every viewport question from the bound view (OdGiViewport) and records,
// in dependencyFlags, which view properties the geometry produced since the last
// reset depends on. Its conveyor adds to the base's a linetype branch in eye
// coordinates and a clipped entry for infinite lines:
//
//   model space, no linetype:  model entry -> model-to-view (model input) -> exit -> embranchment
//   model space, linetyped:    linetypeEntry -> eyeTransform -> linetype redirector -> eye entry
//                              -> model-to-view (eye input) -> exit -> embranchment
//   infinite lines (eye):      eyeEntryPoint -> ortho clipper -> linetype redirector -> ...
//
// A device joins the embranchment's outputs. The model entry of each primitive is
// chosen just before it is sent (onTraitsModified). Plot styles are looked up through
// the graphics context (OdGsPlotStyleCache) and turned into effective colour, fill and
// lineweight on the device's palette (OdGsPlotStyleColors).
//
// Every query assumes a bound view (setUp); the constructor raises OdError 255 when a
// node class of the chain is not registered, with nothing kept. Reference counting is
// left to the concrete class.

#include "gi/clip/OdGiOrthoClipper.h"
#include "gi/conveyor/OdGiConveyorEmbranchment.h"
#include "gi/linetype/OdGiLinetypeRedir.h"
#include "gi/plotgen/PlotStyleData.h"
#include "gi/vectorizer/OdGiBaseVectorizer.h"
#include "gs/view/OdGsPlotStyleCache.h"
#include "runtime/OdGiCommonDraw.h"

class OdGsViewImpl;

class OdGiBaseVectorizerImpl : public OdGiViewport, public OdGiBaseVectorizer {
public:
    // Bits of dependencyFlags: the view properties the geometry depends on.
    enum Dependency : OdUInt32 {
        kDepClientViewWord = 0x1,
        kDepRegenKind = 0x2,
        kDepRenderMode = 0x4,
        kDepTransforms = 0x8,
        kDepPerspective = 0x10,
        kDepDeviation = 0x40,   // << deviation type (0 to 4)
        kDepEyeLocation = 0x800,
        kDepEyeTarget = 0x1000,
        kDepEyeUpVector = 0x2000,
        kDepEyeDirection = 0x4000,
        kDepPixelDensity = 0x8000,
        kDepClipDistances = 0x10000,
        kDepFrozenLayer = 0x20000,
        kDepLinetype = 0x40000,
        kDepSectionFlag = 0x100000,
        kDepModelTransform = 0x200000,
        kDepInfiniteLine = 0x400000,
        kDepSectionable = 0x800000,
        kDepStateBit26 = 0x4000000,
    };
    // Bits of the state-flags word read or written here.
    enum StateFlags : OdUInt32 {
        kStateBound = 0x1,
        kStateCacheNode = 0x4,
        kStateFillPlaneOff = 0x10,
        kStateLinetypeLayerOnly = 0x80,
        kStateFillPlane = 0x100,
        kStateNoLinetype = 0x200,
        kStateNodeDisplayed = 0x400,
        kStateHighlighted = 0x800,
        kStateNeverAbort = 0x1000,
        kStatePlotStyles = 0x2000,
        kStateChildAbort = 0x4000,
        kStateSkipRegenCheck = 0x8000,
        kStateOutputDiverted = 0x20000,
        kStateOutputDetached = 0x40000,
        kStateEyeTransformStale = 0x80000,
        kStateExtentsPass = 0x100000,
        kStateLiveSection = 0x400000,
        kStateSectionFill = 0x800000,
        kStateRecordHistory = 0x1000000,
        kStateDeviceBit11 = 0x2000000,
        kStateDeviceBit12 = 0x4000000,
    };

    // Builds the chain; OdError 255 when a node class is missing.
    OdGiBaseVectorizerImpl();
    ~OdGiBaseVectorizerImpl() override;
    OdGiBaseVectorizerImpl(const OdGiBaseVectorizerImpl&) = delete;
    OdGiBaseVectorizerImpl& operator=(const OdGiBaseVectorizerImpl&) = delete;

    // Both object faces answer as the vectorizer does.
    OdRxObjectPtr queryExtension(const OdRxClass* pProtocolClass) const override;
    OdRxClass* rxClass() const override;

    // OdGiViewport, answered from the bound view.
    OdGeMatrix3d getModelToEyeTransform() const override;
    OdGeMatrix3d getEyeToModelTransform() const override;
    OdGeMatrix3d getWorldToEyeTransform() const override;
    OdGeMatrix3d getEyeToWorldTransform() const override;
    bool perspectiveEnabled() const override;
    bool projectPerspective(OdGePoint3d& point) const override;
    bool unprojectPerspective(OdGePoint3d& point) const override;
    void pixelDensity(const OdGePoint3d& point, OdGeVector2d& density, bool bUsePerspective) const override;
    OdGePoint3d eyeLocation() const override;
    OdGePoint3d eyeTarget() const override;
    OdGeVector3d eyeUpVector() const override;
    OdGeVector3d viewDirection() const override;
    OdInt32 viewportSerial() const override;
    OdInt32 clientWindowNumber() const override;
    void viewportDeviceCorners(OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) const override;
    bool clipDistances(bool& bFrontOn, bool& bBackOn, double& front, double& back) const override;
    double linetypeScaleFactor() const override;
    double linetypeGenerationThreshold() const override;
    // False for a frozen layer (dependency bit 0x20000 set), true clears that bit.
    bool layerShown(OdDbStub* layerId) const override;
    const OdRxObject* clientViewportObject() const override;

    // Binds the view and resets the per-view state.
    virtual void setUp(OdGsViewImpl& view);
    OdGsViewImpl* boundView() const { return m_pView; }
    // Prepares the chain for the bound view / detaches what beginView attached.
    virtual void beginView();
    virtual void endView();

    // Base vectorizer operations answered from the view.
    OdInt32 regenerationKind() const override;
    double deviation(OdUInt32 deviationType, const OdGePoint3d& point) const override;
    void affectTraits(const OdGiSubEntityTraitsData* pByBlock, OdGiSubEntityTraitsData& traits) override;
    const OdGiViewport* viewport() const override { return this; }
    const OdGiViewport* giViewport() const override { return this; }
    OdGsView* view() const override;
    // Chooses the model entry for the next primitive (beforeGeometry).
    void onTraitsModified() override;
    OdInt32 renderMode() const;
    OdInt32 renderModeClass() const { return m_renderModeClass; }
    bool viewportIdInUse(OdUInt32 id) const;
    OdDbStub* clientViewWord() const;
    void currentModelTransform(OdGeMatrix3d& xfm) const;

    // World geometry: transforms keep the eye transform in step; the model-transform
    // queries record their dependency while draw-flag bit 0x2 is clear.
    void getModelTransform(OdGeMatrix3d& xfm) const override;
    void getModelTransformInverse(OdGeMatrix3d& xfm) const override;
    void pushModelTransform(const OdGeMatrix3d& xfm) override;
    void pushModelTransform(const OdGeVector3d& normal) override;
    void popModelTransform() override;
    void mesh(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertices, const OdGiEdgeData* pEdgeData,
              const OdGiFaceData* pFaceData, const OdGiVertexData* pVertexData) override;
    void shell(OdInt32 vertexCount, const OdGePoint3d* vertices, OdInt32 faceListSize, const OdInt32* faceList,
               const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData,
               const OdGiVertexData* pVertexData) override;
    void xline(const OdGePoint3d& first, const OdGePoint3d& second) override;
    void ray(const OdGePoint3d& base, const OdGePoint3d& through) override;
    // A drawable's declared box (minimum, maximum) goes to the model entry as an
    // extents notice that follows the transforms.
    void setExtents(const OdGePoint3d* newExtents) override;
    void setFillType(OdInt32 fillType) override;
    void setFillPlane(const OdGeVector3d* pNormal) override;
    bool fillPlane(OdGeVector3d& normal) override;

    // Plot styles: the record for the current traits, and what it makes of them on the
    // device (colour conversion errors: OdError 145 for an index above 255,
    // OdError_InvalidIndex beyond the device palette or for an empty palette).
    const PlotStyleData& plotStyle();
    const PlotStyleData& effectivePlotStyle();
    OdUInt32 plotStyleMode() const { return m_plotStyleMode; }
    PlotStyleData& currentPlotStyle() { return m_plotStyleCache.currentRecord(); }

    // Stores the live section; with bUseMap the section-geometry map becomes the
    // device's, else it is released.
    void setLiveSection(OdRxObject* pSection, bool bUseMap);
    OdRxObject* liveSection() const { return m_pLiveSection.get(); }
    OdRxObject* sectionGeometryMap() const { return m_pSectionMap.get(); }

    OdUInt32 dependencyFlags() const { return m_dependencyFlags; }
    void setDependencyFlags(OdUInt32 flags) { m_dependencyFlags = flags; }
    OdUInt32 stateFlags() const { return m_stateFlags; }
    void setStateFlags(OdUInt32 flags) { m_stateFlags = flags; }
    void setStateFlag(OdUInt32 flag, bool bOn) { m_stateFlags = bOn ? (m_stateFlags | flag) : (m_stateFlags & ~flag); }
    bool hasStateFlag(OdUInt32 flag) const { return (m_stateFlags & flag) != 0; }

    OdGiConveyorEmbranchment& embranchment() const { return *m_pEmbranchment; }
    OdGiLinetypeRedir& linetypeRedirector() const { return *m_pLinetypeRedir; }
    OdGiOrthoClipper& orthoClipper() const { return *m_pOrthoClipper; }
    OdGiConveyorEntryPoint& eyeEntryPoint() { return m_eyeEntryPoint; }
    OdGiConveyorConnector& linetypeEntry() { return m_linetypeEntry; }
    // Whether geometry skips the linetype branch now.
    bool bypassesLinetype();

    // Puts the state flags back as they were when it goes.
    class StateSaver {
    public:
        explicit StateSaver(OdGiBaseVectorizerImpl& v) : m_v(v), m_saved(v.m_stateFlags) {}
        ~StateSaver() { m_v.m_stateFlags = m_saved; }
        StateSaver(const StateSaver&) = delete;
        StateSaver& operator=(const StateSaver&) = delete;

    private:
        OdGiBaseVectorizerImpl& m_v;
        OdUInt32 m_saved;
    };

protected:
    void recordDependency(OdUInt32 bits) const { m_dependencyFlags |= bits; }
    // The view as a vectorizing view; the bound one.
    OdGsViewImpl& boundViewRef() const { return *m_pView; }
    // Copies the model-to-view node's model-to-eye matrix into the eye transform.
    void syncEyeTransform();
    void setClipBox();

    OdUInt32 m_sectionTransparency[2] = {};

private:
    mutable OdUInt32 m_dependencyFlags = 0;
    OdGeVector3d m_fillPlaneNormal;
    OdUInt32 m_plotStyleMode = 0;
    OdGsPlotStyleCache m_plotStyleCache;
    OdInt32 m_renderModeClass = 3;
    OdGiOrthoClipperPtr m_pOrthoClipper;
    OdGiConveyorEntryPoint m_eyeEntryPoint;
    OdGiLinetypeRedirPtr m_pLinetypeRedir;
    OdGiConveyorEmbranchmentPtr m_pEmbranchment;
    OdRxObjectPtr m_pReservedSection;
    OdRxObjectPtr m_pLiveSection;
    OdRxObjectPtr m_pSectionMap;
    OdGsViewImpl* m_pView = nullptr;
    OdGiXformPtr m_pEyeTransform;
    OdGiConveyorConnector m_linetypeEntry;
    PlotStyleData m_effectivePlotStyle;
    OdUInt32 m_stateFlags = 0;
    OdArray<double> m_fixedDeviations;
};
