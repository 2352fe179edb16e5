#pragma once
// OdGsBaseVectorizer: the vectorizer the graphics system runs over one view. It walks
// the view's root drawables (display), regenerating cached ones through their nodes
// and drawing or playing the others, draws the viewport frame, measures the view's
// contents (computeExtents, eyeExtents), records the transform and clip stack while a
// drawable is cached, and fixes when a device's metafile operations are called:
// createMetafile, beginRecording, endRecording and playMetafile do nothing here; a
// device's own vectorizer records and plays.
//
// A drawable that throws while it is drawn is reported through onDrawableError (with
// its id) and drawing goes on with the next one; the class keeps the count and the
// last few reports of the current update so that a failure stays observable. Every
// flag an operation changes for a drawable or a pass is put back by a scoped saver,
// on the error path too.
//
// The constructor raises OdError 255 when "OdGsExtAccum" or a node class of the chain
// is not registered, with nothing kept.

#include "gs/cache/OdGsEntityNode.h"
#include "gs/cache/OdGsExtAccum.h"
#include "gs/cache/OdGsUpdateState.h"
#include "gs/view/OdGiBaseVectorizerImpl.h"
#include "gs/view/OdGsUpdateTarget.h"
#include "gs/view/OdGsViewVectorizer.h"
#include "gs/cache/TransformClipHistory.h"
#include "runtime/OdError.h"

#include <deque>
#include <memory>

class OdGsHighlightMarkerSet;
class OdGsModel;
class OdGsBackgroundCallback;
class OdGsContainerNode;
class OdGsLayerNode;
class OdGsMaterialNode;
class OdGsNode;
class OdSiSelectVisitor;
class LayerEntry;
struct OdGiSectionGeometry;
namespace gs_output_scopes {
class OutputSplice;
}
struct RootDrawable;

class OdGsBaseVectorizer : public OdGiBaseVectorizerImpl, public OdGsViewVectorizer {
public:
    // One reported drawable error.
    struct DrawableError {
        OdResult code;
        OdString message;
        OdDbStub* drawableId;
    };
    static constexpr std::size_t kKeptErrors = 8;
    // The render mode of a model that does not override the view's.
    static constexpr OdInt32 kNoRenderModeOverride = 7;
    // Bits of the options word.
    enum Options : OdUInt32 {
        kOptionLiveSections = 0x2,
        kOptionNestedSelection = 0x4,
        kOptionNoLayerSplit = 0x10,
    };

    OdGsBaseVectorizer();
    ~OdGsBaseVectorizer() override;

    // The view-vectorizer interface.
    void setUp(OdGsViewImpl& view) override;
    void beginView() override;
    // beforeDisplay, display (with update), then the viewport frame.
    void updateView() override;
    void endView() override;
    bool abortRequested() override { return regenAbort(); }
    // The selection pass: the view's root drawables are drawn into a selection
    // conveyor built for the view, cached containers through their spatial index, and
    // its select proc tells the reactor what the device points hit. Every connection,
    // flag and matrix changed for the pass is put back, on the error path too.
    void select(const OdGePoint2d* pPoints, int numPoints, OdGsSelectionReactor* pReactor, OdInt32 mode) override;
    // The eye-space box of what the view shows; false when it shows nothing. The chain
    // output, the state flags and the clipper's source are put back in every case.
    bool eyeExtents(OdGeBoundBlock3d& extents) override;
    OdUInt32 threadIndex() const override { return m_threadIndex; }
    void setThreadIndex(OdUInt32 index) override { m_threadIndex = index; }
    OdGeMatrix3d eyeToWorldMatrix() const override { return modelToView().eyeToWorldTransform(); }
    OdGiContext* drawContext() const override { return giContext(); }

    // The metafile protocol: trivial here, a device's vectorizer records and plays.
    virtual void createMetafile(OdRxObjectPtr& pMetafile) { pMetafile.release(); }
    virtual void beginRecording(OdRxObject*) { m_bRecordingActive = false; }
    virtual void endRecording(OdRxObject*) {}
    virtual void playMetafile(const OdRxObject*) {}
    virtual void beforeDisplay() {}
    // 53: whether the extents output differs from the chain output.
    virtual bool hasSeparateOutputs() const { return false; }
    // 55, 56: the transform a device's vectorizer plays its metafiles with; nothing
    // and the identity here.
    virtual void setPlayTransform(const OdGeMatrix3d&) {}
    virtual OdGeMatrix3d playTransform() const { return OdGeMatrix3d(); }
    // 57: a drawable failed; keeps the report (see drawableErrors).
    virtual void onDrawableError(const OdError& error, OdDbStub* drawableId);

    bool hasViewportClip() const;
    // Whether the view's cached geometry is current: false with state-flag 0x8000 or
    // when a model of the view must regenerate it.
    virtual bool isViewValid();
    virtual void drawViewportFrame();
    // Walks the view's root drawables in order.
    virtual void display(bool bUpdate);
    // Measures the view's root drawables into the view's scene extents. OdError 255
    // when "OdGsExtAccum" is not registered.
    virtual void computeExtents(bool bUpdate);
    void setStyleObject(OdRxObject* pStyle) { m_pCurrentStyleObject = pStyle; }
    OdRxObject* currentStyleObject() const { return m_pCurrentStyleObject; }
    OdGsModel* currentModel() const { return m_pCurrentModel; }

    // The conveyor's ends a device joins.
    OdGiConveyorOutput& chainOutput() { return embranchment().output(); }
    OdGiConveyorOutput& secondOutput() { return embranchment().secondOutput(); }

    // Errors reported in the current update (cleared as an update starts).
    std::size_t drawableErrorCount() const { return m_nDrawableErrors; }
    const std::deque<DrawableError>& drawableErrors() const { return m_lastErrors; }

    // Section fill transparencies from percentages: 0x2000000 | alpha with
    // alpha = (100 - p) * 0.01 * 255, truncated and kept within 0 to 255.
    static OdUInt32 sectionTransparency(double percent);
    void setSectionTransparencies(double first, double second);
    OdUInt32 sectionTransparencyWord(int which) const { return m_sectionTransparency[which & 1]; }

    // The transform and clip history of the drawable being cached (null when none).
    const TransformClipHistory* stackHistory() const { return m_pStackHistory.get(); }
    void setRecordingHistory(bool bOn);
    bool isRecordingHistory() const { return hasStateFlag(kStateRecordHistory); }
    // Hands the recorded steps over to an update level, and takes a level's back.
    std::unique_ptr<TransformClipHistory> takeStackHistory() { return std::move(m_pStackHistory); }
    void setStackHistory(std::unique_ptr<TransformClipHistory> pHistory) { m_pStackHistory = std::move(pHistory); }
    // Set when an update level with traits of its own is left (0: its first traits,
    // 1: its second), read when the next level takes the vectorizer's traits.
    OdUInt8& traitsChangeMark(int which) { return m_traitsChangeMarks[which & 1]; }
    // Gives an update level the traits in force. A root level takes the effective
    // traits and the current model transform. A child level takes the effective traits
    // only when the first mark is set (else it shares its parent's), the sub-entity
    // traits record as its second traits, shared with its parent instead while the
    // second mark is clear. Either takes the fill plane as its point when one is set.
    // Both marks are then cleared.
    void giveTraitsTo(OdGsUpdateState& state);
    void setCurrentUpdateState(OdGsUpdateState* pState) { m_pCurrentUpdateState = pState; }
    OdGsUpdateState* currentUpdateState() const { return m_pCurrentUpdateState; }
    void setUpdateTarget(OdGsUpdateTarget* pTarget) { m_pUpdateTarget = pTarget; }
    // The entity metafile a node records into while it is regenerated (null when
    // none): recording starts at its first entry and moves on as the layer changes.
    void setRecordingMetafile(OdGsEntityNode::Metafile* pMetafile);
    LayerEntry* recordingEntry() const { return m_pRecordingEntry; }
    OdGsLayerNode* currentLayerNode() const { return m_pCurrentLayerNode; }
    // With a current model the layer's node gives the layer traits (setCurrentLayer,
    // currentLayerTraits); without one, the base vectorizer reads the layer itself.
    OdDbStub* loadLayerTraits(OdDbStub* layerId) override;
    const OdGiLayerTraitsData& layerTraitsData() const override;
    // 43: the model's material cache found the geometry's material; nothing here.
    virtual void onMaterialChanged(OdDbStub*, OdGsMaterialNode*) {}
    OdUInt32 options() const { return m_options; }
    void setOptions(OdUInt32 options) { m_options = options; }
    bool nestedSelection() const { return m_bNestedSelection; }
    // The lock record of the current update level, when drawing runs inside an update
    // of a cached container; null otherwise.
    OdGsUpdateLockRecord* updateLockRecord() const;
    // The linetype branch's analytic arcs and curves: set on both linetypers, read
    // from the active one.
    void setAnalyticLinetypeArcs(bool bOn) { linetypeRedirector().setAnalyticArcs(bOn); }
    bool analyticLinetypeArcs() const { return linetypeRedirector().analyticArcs(); }
    void setAnalyticLinetypeCurves(bool bOn) { linetypeRedirector().setAnalyticCurves(bOn); }
    bool analyticLinetypeCurves() const { return linetypeRedirector().analyticCurves(); }
    // Lets the view's property objects draw through this vectorizer; false when the
    // view has none.
    bool displayViewProperties(OdGsBackgroundCallback* pCallback, OdUInt32 flags);
    // Gives the view the visual style, then lets its visual-style properties hand the
    // style to this vectorizer.
    void displayVisualStyleObject(OdDbStub* visualStyleId);

    // Takes up drawing at an update level coming from another (null: from none): its
    // traits, its drawable and the selection marker its children start from.
    void resumeFrom(OdGsUpdateState& state, OdGsUpdateState* pPrevious);
    // Joins a node's input to the conveyor's ends; unspliceOutputs gives the ends back
    // the destinations they had.
    void spliceOutputs(OdGiConveyorNode& node);
    void unspliceOutputs();
    // Vectorizes one node as a worker's job: its geometry goes out in world
    // coordinates and its box widens the view's scene extents.
    void vectorizeNode(OdGsNode& node);
    OdUInt32 nodeStepWord() const { return m_nodeStepWord; }

    // Draws a section geometry record: its cut, then (as the current model's section
    // style allows) its fill in the section transparencies, its outline and the rest.
    void drawSectionRecord(const OdGiSectionGeometry& record);
    // The kind of play (1 to 3) while an entity node plays its layer entries, for a
    // device's playMetafile to read; 0 otherwise.
    OdUInt32 playKind() const { return m_playKind; }
    void setPlayKind(OdUInt32 kind) { m_playKind = kind; }
    // The markers to highlight while the current node is regenerated (one reference
    // held; null when none).
    OdGsHighlightMarkerSet* highlightMarkers() const { return m_pHighlightMarkers; }
    void setHighlightMarkers(OdGsHighlightMarkerSet* pMarkers);
    // The update-target step after a drawable: the target hears that the drawable is
    // done, and a child's stop request on the current description becomes the
    // vectorizer's abort request.
    virtual void onDrawableComplete();
    // Asks the reactor once, with an empty description, whether it takes paths:
    // true (the pass marks segments and hides nothing behind extents) unless it
    // answers that it does not, or when it throws.
    bool probeSelectionReactor(OdGsSelectionReactor& reactor);

    // Overrides of the base vectorizer.
    bool regenAbort() const override;
    // drawDrawable: the draw step of every drawable, nested ones too.
    bool doDraw(OdUInt32 drawableFlags, const OdGiDrawable* pDrawable) override;
    void setSelectionMarker(OdInt32 marker) override;
    void pushModelTransform(const OdGeMatrix3d& xfm) override;
    void pushModelTransform(const OdGeVector3d& normal) override;
    void popModelTransform() override;
    void pushClipBoundary(OdGiClipBoundaryData* pBoundary, const OdGiClipBoundaryOutline* pOutline) override;
    void pushClipBoundary(OdGiClipBoundaryData* pBoundary) override;
    void popClipBoundary() override;
    void setTraitsChanged(OdUInt32 mask, bool bChanged) override;
    void setAllTraitsChanged() override;
    // prepareGeometry, before each primitive: the model entry, then the output of
    // selection-only geometry diverted to nothing (put back after the drawable).
    void onTraitsModified() override;

protected:
    // Draws one root drawable that has no cache node: plays its cached data once, else
    // opens and draws it. Errors are reported and swallowed.
    void displayEntry(RootDrawable& entry);
    // Node operation 16 as an update runs it: a container update record for the node
    // and the view, and this vectorizer's context over it, for the node's own update.
    void updateNode(OdGsNode& node);
    // Draws the drawable through the world geometry, reporting what it throws.
    void drawReported(const OdGiDrawable* pDrawable);
    // The device's style object (none without a device), made current when it differs.
    void useDeviceStyleObject();
    // Pushes the view's clip boundary; answers whether one was pushed.
    bool pushViewClip();
    void measureEntry(RootDrawable& entry, bool bUpdate);
    // The node path of computeExtents, and the extents of a node's children.
    void measureNode(RootDrawable& entry, OdGsNode& node, bool bUpdate, OdUInt32 localId);
    void measureChildren(OdGsNode& node, OdUInt32 localId);
    // The loop of the selection pass over the view's root drawables, and the
    // selection in one cached container through its spatial index (points in eye
    // coordinates); a container that keeps no index is drawn whole.
    void selectRootDrawables(OdSiSelectVisitor& visitor, const OdGePoint2d* pPoints, OdInt32 count);
    void selectContainer(OdGsContainerNode& node, RootDrawable& entry, OdSiSelectVisitor& visitor,
                         const OdGePoint2d* pPoints, OdInt32 count);
    void sendFrameLoop(const OdGePoint3d* pPoints, OdInt32 count);
    // Whether the drawable needs the extra pass (draw flag 0x20000); never here.
    virtual bool needsExtraPass() const { return false; }
    // Cuts the drawable by the live section; answers whether it took the drawable
    // over, bAnswer then being drawDrawable's answer.
    bool drawLiveSection(const OdGiDrawable* pDrawable, bool& bAnswer);
    void drawSectionGroup(const OdArray<OdRxObjectPtr>& group);
    // Opens the section designated for a top-level drawable as the live section;
    // answers whether it did.
    bool startDesignatedSection(const OdGiLocalDrawableDesc& desc);
    // After a drawable: the update target is told, the diversions of the
    // primitives' preparation are undone.
    void finishDrawable(OdUInt32 savedState, bool bTopLevel);
    // Makes the model current; another model's layer node and traits are let go.
    void enterModel(OdGsModel* pModel);
    // A device that drops what it recorded sets this before its endRecording returns.
    void setRecordingActive(bool bActive) { m_bRecordingActive = bActive; }
    bool isLayerOffForView(const OdGsLayerNode& node) const;
    // Moves recording on to an entry for the layer (starting its recording unless
    // bRecord is clear).
    void switchLayerEntry(OdGsLayerNode* pLayerNode, bool bRecord);
    // Before a primitive of a model: the layer's entry and the material's node.
    void prepareModelGeometry(const OdGiSubEntityTraitsData& traits);
    // Whether the primitive about to go out belongs to a highlighted sub-entity.
    bool isHighlightedGeometry();
    // Passes a traits record to the traits face, setter by setter, with the fill
    // plane given (none for null).
    void copyTraits(const OdGiSubEntityTraitsData& traits, const OdGeVector3d* pFillPlane);
    // The traits of a new drawing: the default record, every trait marked changed.
    void resetTraitsToDefaults();

    OdGsExtAccumPtr m_pNodeExtents;
    OdGsExtAccumPtr m_pExtentsNode;

    void reportCurrentException(const OdGiDrawable* pDrawable);

private:
    // Puts the current model and the view's render mode back when the drawing or
    // measuring of one node ends, however it ends.
    class ModelRestore {
    public:
        ModelRestore(OdGsBaseVectorizer& vectorizer, OdGsViewImpl& view);
        ~ModelRestore();
        ModelRestore(const ModelRestore&) = delete;
        ModelRestore& operator=(const ModelRestore&) = delete;

    private:
        OdGsBaseVectorizer& m_vectorizer;
        OdGsModel* m_pSaved;
        OdGsViewImpl& m_view;
        OdInt32 m_savedMode;
    };

    bool m_bRecordingActive = false;
    OdGsModel* m_pCurrentModel = nullptr;
    LayerEntry* m_pRecordingEntry = nullptr;
    OdGsLayerNode* m_pCurrentLayerNode = nullptr;
    OdGsEntityNode::Metafile* m_pRecordingMetafile = nullptr;
    const OdGiLayerTraitsData* m_pLayerTraits = nullptr;
    OdGiConveyorGeometry* m_pSavedSectionOutput = nullptr;
    OdGsUpdateTarget* m_pUpdateTarget = nullptr;
    OdGiConveyorGeometry* m_pSavedClipOutput = nullptr;
    OdUInt32 m_playKind = 0;
    OdGsHighlightMarkerSet* m_pHighlightMarkers = nullptr;
    OdGsUpdateState* m_pCurrentUpdateState = nullptr;
    OdRxObject* m_pCurrentStyleObject = nullptr;
    OdUInt32 m_drawFilter = 0;
    std::unique_ptr<TransformClipHistory> m_pStackHistory;
    bool m_bTraitsChanged = false;
    OdUInt8 m_traitsChangeMarks[2] = {0, 0};
    bool m_bNestedSelection = false;
    OdUInt32 m_threadIndex = 0;
    OdUInt32 m_options = 0;
    OdUInt32 m_nodeStepWord = 0;
    std::unique_ptr<gs_output_scopes::OutputSplice> m_pSplice;
    std::size_t m_nDrawableErrors = 0;
    std::deque<DrawableError> m_lastErrors;
};
