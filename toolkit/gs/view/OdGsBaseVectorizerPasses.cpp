// The passes of the graphics-system vectorizer other than the ordinary display: the
// extents of the view's contents, the eye-space extents, the validity test and the
// viewport frame.
#include "gs/view/OdGsBaseVectorizer.h"
#include "gs/view/GsOutputScopes.h"

#include "gi/context/OdGiContext.h"
#include "gs/cache/OdGsModel.h"
#include "gs/cache/OdGsNode.h"
#include "gs/view/OdGsBaseVectorizeDevice.h"
#include "gs/view/OdGsViewImpl.h"
#include "runtime/OdGiDrawable.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

using gs_output_scopes::emptyBox;
using gs_output_scopes::OutputMute;
using gs_output_scopes::OutputSplice;

// Measures the bounding box of a view's root drawables, checks whether its models still match the
// view, and draws the viewport border. computeExtents walks the root entries and sends each to
// measureNode or measureEntry, which add to the shared accumulator m_pExtentsNode; its final box
// becomes the view's scene extents. eyeExtents runs that same pass without updating and turns the
// result into a block in eye space. Temporary changes to outputs, transforms, flags and layers are
// mostly undone by scope objects, so their order of declaration decides the order in which things
// are put back.
constexpr OdUInt32 kFrameState = 0xC;
constexpr OdUInt32 kEyeExtentsState = 0x8004;
constexpr double kFramePlotLineweightScale = 0.01;
// Node flags of a container whose children a device measures on their own.
constexpr OdUInt32 kNodeMeasuredByChildren = 0x82;
// Per-view node flags: drawn again when measured; drawn through its drawable; every
// layer counts.
constexpr OdUInt32 kViewRedraw = 0x400000;
constexpr OdUInt32 kViewRedrawDrawable = 0x20000;
constexpr OdUInt32 kNodeExcluded = 0x2000000;
constexpr OdInt32 kChildDisplayForExtents = 3;
// A child's lineweight is kept in five bits of its node flags, so it ranges from 0 to 31. Flags of
// 0x28000, for example, shift down to 5.
constexpr int kChildLineweightShift = 15;
constexpr OdUInt32 kChildLineweightMask = 0x1F;

// Takes the view's frozen layers away for the life of the object.
class FrozenLayersAside {
public:
    // m_kept starts empty, so the swap leaves the view with an empty list while this object holds
    // the real one. The destructor swaps again, which discards anything put in the view's list
    // meanwhile.
    explicit FrozenLayersAside(OdGsViewImpl& view) : m_view(view) { m_view.swapFrozenLayers(m_kept); }
    ~FrozenLayersAside() { m_view.swapFrozenLayers(m_kept); }
    FrozenLayersAside(const FrozenLayersAside&) = delete;
    FrozenLayersAside& operator=(const FrozenLayersAside&) = delete;

private:
    OdGsViewImpl& m_view;
    OdGsViewImpl::LayerArray m_kept;
};

}  // namespace

// Several root entries may share one model, so each distinct model is asked once, and the first
// that needs regeneration for this view settles the answer. Entries without a model have no say.
bool OdGsBaseVectorizer::isViewValid()
{
    if (hasStateFlag(kStateSkipRegenCheck))
        return false;
    OdGsViewImpl& view = boundViewRef();
    if (view.modelDrawableCount() == 0)
        return true;
    std::vector<OdGsModel*> seen;
    for (const RootDrawable& entry : view.rootDrawables()) {
        OdGsModel* pModel = entry.model.get();
        if (!pModel || std::find(seen.begin(), seen.end(), pModel) != seen.end())
            continue;
        seen.push_back(pModel);
        if (pModel->isViewRegenerationNeeded(view.localViewId(pModel)))
            return false;
    }
    return true;
}

// The scene extents are emptied first and written again only after the loop. bUpdate chooses
// between refreshing cached data while measuring and measuring only.
void OdGsBaseVectorizer::computeExtents(bool bUpdate)
{
    OdGsViewImpl& view = boundViewRef();
    view.setSceneExtents(emptyBox(), false);
    if (!m_pExtentsNode)
        m_pExtentsNode = OdGsExtAccum::createObject();
    else
        m_pExtentsNode->resetExtents(emptyBox());
    m_pExtentsNode->setDrawContext(this);

    // The size and the entry are fetched afresh by index on each turn, so nothing is carried over
    // from one turn to the next if drawing changes the list.
    for (std::size_t i = 0; i < view.rootDrawables().size(); ++i) {
        // An abort leaves the loop but not the method: the box gathered so far is still stored as
        // the scene extents.
        if (regenAbort())
            break;
        RootDrawable& entry = view.rootDrawables()[i];
        // The clip is popped at the end of each turn, also on an exception, and only if it was
        // really pushed. Otherwise one entry's clip would stay in force for the next.
        struct ClipPop {
            OdGsBaseVectorizer& v;
            bool bPushed;
            ~ClipPop()
            {
                if (bPushed)
                    v.popClipBoundary();
            }
        } clip{*this, entry.drawableId && pushViewClip()};
        OdGsNode* pNode = view.rootNode(entry);
        const OdUInt32 localId = pNode ? view.localViewId(pNode->model()) : 0;
        // An update always goes through the node when there is one. Without an update the node is
        // used only with separate outputs, when both bits of 0x82 are set (0x80 alone fails the
        // test) and its children are out of date. Everything else is measured by drawing the
        // entry.
        if (pNode && (bUpdate || (hasSeparateOutputs() &&
                                  (pNode->flags() & kNodeMeasuredByChildren) == kNodeMeasuredByChildren &&
                                  !pNode->childrenUpToDate(localId))))
            measureNode(entry, *pNode, bUpdate, localId);
        else
            measureEntry(entry, bUpdate);
    }

    OdGeExtents3d box;
    view.setSceneExtents(m_pExtentsNode->getExtents(box) ? box : emptyBox(), false);
}

// Whether createMetafile yields an object picks the path: with none, the entry is drawn straight
// into the accumulator; with one, it is measured apart and gets its own extents.
void OdGsBaseVectorizer::measureEntry(RootDrawable& entry, bool bUpdate)
{
    OdGsViewImpl& view = boundViewRef();
    setStateFlag(kStateNodeDisplayed, false);
    useDeviceStyleObject();
    OdRxObjectPtr pMetafile;
    createMetafile(pMetafile);
    if (pMetafile.get() != entry.cachedData.get())
        entry.cachedData = pMetafile;

    OdGiDrawablePtr pDrawable;
    try {
        pDrawable = view.drawableOf(entry);
    } catch (...) {
        // A drawable that cannot be opened is reported and left out, so the loop in computeExtents
        // goes on with the next entry.
        reportCurrentException(nullptr);
        return;
    }
    if (!entry.cachedData) {
        // Measured straight into the accumulator, in world coordinates; the entry's
        // own extents stay as they were.
        const OdGeMatrix3d savedOutput = eyeToOutputTransform();
        struct OutputRestore {
            OdGsBaseVectorizer& v;
            OdGeMatrix3d xfm;
            ~OutputRestore() { v.setEyeToOutputTransform(xfm); }
        } outputRestore{*this, savedOutput};
        // With eye-to-world as the output transform the geometry reaches the accumulator in world
        // coordinates, the space in which the entries' boxes are merged.
        setEyeToOutputTransform(modelToView().eyeToWorldTransform());
        m_pExtentsNode->setLineweightTracking(nullptr);
        OutputMute mute(chainOutput());
        OutputSplice splice(secondOutput(), m_pExtentsNode->input());
        StateSaver state(*this);
        setStateFlag(kStateExtentsPass, true);
        FrozenLayersAside frozen(view);
        if (pDrawable)
            drawReported(pDrawable.get());
        return;
    }

    // A device that caches the entry measures it on its own.
    OdGeExtents3d kept;
    const bool bKept = m_pExtentsNode->getExtents(kept);
    // The accumulator is emptied so that it ends up holding this entry alone; the box of the
    // earlier entries waits in kept and is merged back at the end. Without this, entry.extents
    // would also cover the entries before it.
    m_pExtentsNode->resetExtents(emptyBox());
    const OdInt32 regenKind = view.regenKind();
    const bool bWithView = bUpdate && regenKind >= 2 && regenKind <= 4;
    m_pExtentsNode->setLineweightTracking(bWithView ? static_cast<const void*>(&view) : nullptr);
    {
        OutputSplice splice(secondOutput(), m_pExtentsNode->input());
        if (!bUpdate) {
            // Nothing is recorded in this branch, so the entry lets go of the metafile instead of
            // keeping one without content.
            entry.cachedData.release();
            OutputMute mute(chainOutput());
            StateSaver state(*this);
            setStateFlag(kStateExtentsPass, true);
            FrozenLayersAside frozen(view);
            if (pDrawable)
                drawReported(pDrawable.get());
        } else {
            setStateFlag(kStateCacheNode, false);
            beginRecording(entry.cachedData.get());
            if (pDrawable)
                drawReported(pDrawable.get());
            endRecording(entry.cachedData.get());
        }
        const OdInt32 lineweight = m_pExtentsNode->maxLineweight();
        // The old box is invalidated before it is overwritten below, so that the area the entry
        // used to cover is redrawn as well as the new one.
        if (!(view.viewFlags() & TGsViewImpl::kInvalid) && entry.extents.isValidExtents())
            view.invalidate(entry.extents, lineweight);
        // After an abort the measurement may be partial, so the entry keeps its former extents.
        if (!regenAbort()) {
            OdGeExtents3d measured;
            if (m_pExtentsNode->getExtents(measured)) {
                entry.extents = measured;
                view.invalidate(entry.extents, lineweight);
            } else {
                entry.extents = emptyBox();
            }
        }
    }
    if (bKept && kept.isValidExtents())
        m_pExtentsNode->addExtents(kept);
}

void OdGsBaseVectorizer::measureNode(RootDrawable& entry, OdGsNode& node, bool bUpdate, OdUInt32 localId)
{
    OdGsViewImpl& view = boundViewRef();
    // Declared before the other scope objects, so it runs last: the model and render mode go back
    // after the state flags and the output.
    ModelRestore restore(*this, view);
    OdGsModel* pModel = node.model();
    enterModel(pModel);
    const OdInt32 regenKind = view.regenKind();
    const bool bWithView = regenKind >= 2 && regenKind <= 4;
    m_pNodeExtents->setLineweightTracking(bWithView ? static_cast<const void*>(&view) : nullptr);
    OutputSplice splice(secondOutput(), m_pNodeExtents->input());
    StateSaver state(*this);
    setStateFlag(kStateCacheNode | kStateNodeDisplayed, true);
    if (pModel) {
        const OdInt32 mode = pModel->renderModeOverride();
        if (mode != kNoRenderModeOverride && mode != view.mode())
            view.swapRenderMode(mode);
        if (pModel->styleObject() != m_pCurrentStyleObject)
            setStyleObject(pModel->styleObject());
    } else {
        useDeviceStyleObject();
    }
    m_pNodeExtents->setDrawContext(this);

    if (!bUpdate) {
        setStateFlag(kStateExtentsPass, true);
        // The optional outlives the if below, so when both flags are set the frozen layers stay
        // away until measureChildren has returned.
        std::optional<FrozenLayersAside> frozen;
        const OdUInt32 flags = node.viewFlags(localId);
        if ((flags & kViewRedraw) && (flags & kViewRedrawDrawable))
            frozen.emplace(view);
        measureChildren(node, localId);
        return;
    }
    // The traits are marked as changed before the node is updated, so that it does not rely on
    // values left over from an earlier entry.
    setResetTraitsPending(false);
    setAllTraitsChanged();
    try {
        updateNode(node);
    } catch (...) {
        reportCurrentException(node.underlyingDrawablePtr());
    }
    OdGeExtents3d box;
    // This runs even after a reported exception, using whatever box the node can give. With none,
    // entry.extents stays as it was and nothing is added.
    if (node.extentsFor(&view, box)) {
        entry.extents = box;
        m_pExtentsNode->addExtents(box);
    }
}

void OdGsBaseVectorizer::measureChildren(OdGsNode& node, OdUInt32 localId)
{
    // The node gets only what its own children add: the box of the pass so far is
    // kept aside and merged back afterwards.
    OdGeExtents3d kept;
    const bool bKept = m_pExtentsNode->getExtents(kept);
    m_pExtentsNode->resetExtents(emptyBox());
    // The weight starts from the node's own maximum and can only grow. Starting at 3, a child with
    // 5 raises it to 5, and an accumulator maximum of 9 makes the stored value 9.
    OdInt32 running = node.maxLineweightUsed();
    {
        // These are declared outside the if so that they last for the whole loop. They are undone
        // in reverse order, the chain splice before the mute on the same output.
        std::optional<OutputSplice> second;
        std::optional<OutputMute> mute;
        std::optional<OutputSplice> chain;
        if (node.viewFlags(localId) & kViewRedraw) {
            second.emplace(secondOutput(), m_pExtentsNode->input());
            mute.emplace(chainOutput());
            chain.emplace(chainOutput(), m_pExtentsNode->input());
        }
        for (OdGsNode* pChild = node.firstChild(); pChild; pChild = pChild->nextNode()) {
            if (pChild->isExcludable() && pChild->hasFlag(kNodeExcluded))
                continue;
            const OdUInt32 childFlags = pChild->viewFlags(localId);
            if (childFlags & kViewRedraw) {
                if (childFlags & kViewRedrawDrawable) {
                    OdSmartPtr<OdGiDrawable> pDrawable = pChild->underlyingDrawable();
                    if (pDrawable)
                        drawReported(pDrawable.get());
                } else {
                    pChild->displayForExtents(*this, kChildDisplayForExtents);
                }
                // A redrawn child has already sent its geometry towards the accumulator, so its
                // stored box is not added as well.
                continue;
            }
            OdGeExtents3d box;
            if (pChild->extentsFor(nullptr, box)) {
                m_pExtentsNode->addExtents(box);
                running = std::max(running, OdInt32((pChild->flags() >> kChildLineweightShift) & kChildLineweightMask));
            }
        }
    }
    OdGeExtents3d box;
    const bool bHasBox = m_pExtentsNode->getExtents(box);
    node.setChildrenExtents(bHasBox ? box : emptyBox(), std::max(running, m_pExtentsNode->maxLineweight()));
    if (bKept && kept.isValidExtents())
        m_pExtentsNode->addExtents(kept);
}

bool OdGsBaseVectorizer::eyeExtents(OdGeBoundBlock3d& extents)
{
    OdGsViewImpl& view = boundViewRef();
    {
        // The output, the state flags and the clipper's source come back in every case.
        struct ClipperSource {
            // The source is taken off the clipper for the measurement and put back by the
            // destructor. As the first object of the block, it is restored last, after endView and
            // the state flags.
            OdGsBaseVectorizer& v;
            ClipperSource(OdGsBaseVectorizer& vectorizer) : v(vectorizer)
            {
                v.orthoClipper().input().removeSourceNode(v.eyeEntryPoint());
            }
            ~ClipperSource() { v.orthoClipper().input().addSourceNode(v.eyeEntryPoint()); }
        } clipper(*this);
        OutputMute mute(chainOutput());
        StateSaver state(*this);
        setStateFlags(kEyeExtentsState);
        beginView();
        struct EndView {
            OdGsBaseVectorizer& v;
            ~EndView() { v.endView(); }
        } endView{*this};
        const OdGeMatrix3d savedOutput = eyeToOutputTransform();
        setEyeToOutputTransform(modelToView().eyeToWorldTransform());
        struct OutputRestore {
            OdGsBaseVectorizer& v;
            OdGeMatrix3d xfm;
            ~OutputRestore() { v.setEyeToOutputTransform(xfm); }
        } outputRestore{*this, savedOutput};
        view.updateModels();
        computeExtents(false);
    }
    OdGeExtents3d box;
    view.sceneExtentsCopy(box);
    // With nothing measured the caller's block is left untouched.
    if (!box.isValidExtents())
        return false;
    const OdGeMatrix3d toEye = view.worldToEyeMatrix();
    const OdGeVector3d size = box.maxPoint() - box.minPoint();
    // The corner is transformed as a point and the edges as vectors, so translation affects only
    // the corner. A box from (0,0,0) to (2,3,4) turned 90 degrees about z gets the edges (0,2,0),
    // (-3,0,0) and (0,0,4).
    const OdGePoint3d base = toEye * box.minPoint();
    const OdGeVector3d sideX = toEye * OdGeVector3d(size.x, 0, 0);
    const OdGeVector3d sideY = toEye * OdGeVector3d(0, size.y, 0);
    const OdGeVector3d sideZ = toEye * OdGeVector3d(0, 0, size.z);
    extents = OdGeBoundBlock3d(base, sideX, sideY, sideZ);
    OdGePoint3d minPoint;
    OdGePoint3d maxPoint;
    extents.getMinMax(minPoint, maxPoint);
    const OdGeVector3d eyeSize = maxPoint - minPoint;
    // The sizes along the eye axes are summed, so a flat or linear box still counts and only one
    // shrunk to a point fails. The turned box above gives 3 + 2 + 4 = 9.
    return eyeSize.x + eyeSize.y + eyeSize.z > OdGeContext::gTol.equalPoint();
}

void OdGsBaseVectorizer::drawViewportFrame()
{
    OdGsViewImpl& view = boundViewRef();
    OdGiContext* pContext = giContext();
    if ((pContext && pContext->isPlotGeneration()) || !view.isViewportBorderVisible())
        return;

    StateSaver state(*this);
    setStateFlag(kFrameState, true);
    OdUInt32 colorRef = 0;
    OdInt32 weight = 0;
    view.getViewportBorderProperties(colorRef, weight);
    OdCmEntityColor color;
    // Red is in the lowest byte: 0x332211 gives red 0x11, green 0x22 and blue 0x33.
    color.setRGB(OdUInt8(colorRef), OdUInt8(colorRef >> 8), OdUInt8(colorRef >> 16));
    effectiveTraits();
    subEntityTraits().setTrueColor(color);

    clientViewWord();

    // The frame's weight: through the plot style with plot styles, else as the first
    // entry of the pixel table; the view's scale and table come back afterwards.
    const OdInt32 savedTraitsLineweight = effectiveTraits().lineWeight;
    const bool bPlotStyles = plotStyleMode() != 0;
    double scale = view.lineweightScale();
    OdArray<OdUInt8, OdMemoryAllocator<OdUInt8>> table = view.lineweightPixelTable();
    double savedPlotLineweight = 0.0;
    if (bPlotStyles) {
        effectivePlotStyle();
        savedPlotLineweight = currentPlotStyle().lineweight;
        scale = kFramePlotLineweightScale;
        currentPlotStyle().lineweight = weight;
    } else {
        subEntityTraits().setLineWeight(0);
        if (table.isEmpty())
            table.append(0);
        table[0] = OdUInt8(weight);
    }
    // After this swap the locals scale and table hold the view's former settings. Restore refers
    // to them by reference and swaps them back, so they must be declared before it and not be
    // changed in between.
    view.swapLineweightSettings(scale, table);
    struct Restore {
        OdGsBaseVectorizer& v;
        OdGsViewImpl& view;
        bool bPlotStyles;
        OdInt32 traitsLineweight;
        double plotLineweight;
        double& scale;
        OdArray<OdUInt8, OdMemoryAllocator<OdUInt8>>& table;
        ~Restore()
        {
            if (bPlotStyles)
                v.currentPlotStyle().lineweight = plotLineweight;
            else
                v.subEntityTraits().setLineWeight(traitsLineweight);
            view.swapLineweightSettings(scale, table);
        }
    } restore{*this, view, bPlotStyles, savedTraitsLineweight, savedPlotLineweight, scale, table};
    setAllTraitsChanged();

    OdArray<OdInt32, OdMemoryAllocator<OdInt32>> counts;
    OdArray<OdGePoint2d, OdMemoryAllocator<OdGePoint2d>> points;
    view.viewportClipRegion(counts, points);
    if (!counts.isEmpty()) {
        const OdGeMatrix3d toEye = view.deviceToEyeMatrix();
        OdUInt32 next = 0;
        for (OdInt32 n : counts) {
            // A count may be negative; only its magnitude gives the number of points, so -4 also
            // takes four.
            const OdUInt32 size = OdUInt32(n < 0 ? -n : n);
            // An empty loop or one reaching past the points ends the whole walk, since the start
            // of any later loop depends on this count.
            if (size == 0 || next + size > points.size())
                break;
            std::vector<OdGePoint3d> loop;
            loop.reserve(size + 1);
            for (OdUInt32 k = 0; k < size; ++k) {
                const OdGePoint2d& p = points[next + k];
                OdGePoint3d q = toEye * OdGePoint3d(p.x, p.y, 0.0);
                q.z = 0.0;
                if (view.isPerspective())
                    view.reversePerspectiveConversion(q);
                loop.push_back(q);
            }
            // The first point is repeated to close the outline, so a loop of four points is sent
            // as five.
            loop.push_back(loop.front());
            sendFrameLoop(loop.data(), OdInt32(loop.size()));
            next += size;
        }
    } else {
        OdGePoint2d lowerLeft;
        OdGePoint2d upperRight;
        view.viewCorners(lowerLeft, upperRight);
        const OdGePoint3d loop[5] = {
            OdGePoint3d(lowerLeft.x, lowerLeft.y, 0.0), OdGePoint3d(lowerLeft.x, upperRight.y, 0.0),
            OdGePoint3d(upperRight.x, upperRight.y, 0.0), OdGePoint3d(upperRight.x, lowerLeft.y, 0.0),
            OdGePoint3d(lowerLeft.x, lowerLeft.y, 0.0)};
        sendFrameLoop(loop, 5);
    }
}

// With kStateNodeDisplayed set, the outline is recorded into a metafile and then played; otherwise
// it is drawn directly.
void OdGsBaseVectorizer::sendFrameLoop(const OdGePoint3d* pPoints, OdInt32 count)
{
    if (!hasStateFlag(kStateNodeDisplayed)) {
        eyePolyline(count, pPoints);
        return;
    }
    OdRxObjectPtr pMetafile;
    createMetafile(pMetafile);
    beginRecording(pMetafile.get());
    eyePolyline(count, pPoints);
    endRecording(pMetafile.get());
    playMetafile(pMetafile.get());
}

OdGsBaseVectorizer::ModelRestore::ModelRestore(OdGsBaseVectorizer& vectorizer, OdGsViewImpl& view)
    : m_vectorizer(vectorizer), m_pSaved(vectorizer.m_pCurrentModel), m_view(view), m_savedMode(view.mode())
{
}

// The saved mode is set without checking whether it changed, so callers may switch model and mode
// freely within the scope.
OdGsBaseVectorizer::ModelRestore::~ModelRestore()
{
    m_vectorizer.enterModel(m_pSaved);
    m_view.swapRenderMode(m_savedMode);
}
