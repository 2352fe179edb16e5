// The selection pass of the graphics-system vectorizer: the view's root drawables are
// drawn into a selection conveyor built for the view, cached containers through the
// entities their spatial index finds in the selection window, and the select proc at
// the conveyor's end tells the reactor what was hit.
#include "gs/view/OdGsBaseVectorizer.h"

#include "gi/clip/OdGsSelectionReactor.h"
#include "gs/cache/OdGsContainerNode.h"
#include "gs/view/GsOutputScopes.h"
#include "gs/view/OdGsSelectionConveyor.h"
#include "gs/view/OdGsSelectionShape.h"
#include "gs/view/OdGsSelectionVisitor.h"
#include "gs/view/OdGsViewImpl.h"
#include "runtime/OdGiDrawable.h"
#include "runtime/OdSiSpatialIndex.h"

#include <vector>

namespace {

// State-flag bit set while a cached container is selected through its index.
constexpr OdUInt32 kStateSelectingContainer = 0x20;
// Mode flags of a pass whose reactor takes paths: segment markers of polylines, and
// nothing hidden behind extents.
constexpr OdUInt32 kPathModeBits = 0x140;
// The select proc's notice that the pass has ended.
constexpr OdInt32 kEndOfPass = OdInt32(0x80000000u);

// Puts back, when the pass ends however it ends, what the pass changes before its
// conveyor exists: the eye-to-output matrix, the mode flags, a device's play
// transform; endView runs last.
class PassRestore {
public:
    explicit PassRestore(OdGsBaseVectorizer& vectorizer)
        : m_v(vectorizer), m_output(vectorizer.eyeToOutputTransform()), m_modeFlags(vectorizer.drawContextFlags())
    {
    }
    ~PassRestore()
    {
        m_v.setEyeToOutputTransform(m_output);
        if (m_bPlayTransform)
            m_v.setPlayTransform(m_play);
        m_v.setFlagBits(~m_modeFlags, false);
        m_v.setFlagBits(m_modeFlags, true);
        m_v.endView();
    }
    PassRestore(const PassRestore&) = delete;
    PassRestore& operator=(const PassRestore&) = delete;

    void keepPlayTransform()
    {
        m_play = m_v.playTransform();
        m_bPlayTransform = true;
    }

private:
    OdGsBaseVectorizer& m_v;
    OdGeMatrix3d m_output;
    OdUInt32 m_modeFlags;
    OdGeMatrix3d m_play;
    bool m_bPlayTransform = false;
};

// Lends the vectorizer's output to the selection conveyor for the life of the object:
// the conveyor's entry takes the chain output, the selection target becomes the
// update target, and state-flag bit 0x4 is clear; all come back as they were.
class ConveyorLoan {
public:
    ConveyorLoan(OdGsBaseVectorizer& vectorizer, OdGsSelectionConveyor& conveyor, OdGsUpdateTarget& target,
                 OdGsUpdateTarget* pPrevious)
        : m_v(vectorizer),
          m_splice(vectorizer.chainOutput(), conveyor.input()),
          m_pPrevious(pPrevious),
          m_state(vectorizer.stateFlags())
    {
        m_v.setUpdateTarget(&target);
        m_v.setStateFlag(OdGiBaseVectorizerImpl::kStateCacheNode, false);
    }
    ~ConveyorLoan()
    {
        m_v.setUpdateTarget(m_pPrevious);
        m_v.setStateFlags(m_state);
    }
    ConveyorLoan(const ConveyorLoan&) = delete;
    ConveyorLoan& operator=(const ConveyorLoan&) = delete;

private:
    OdGsBaseVectorizer& m_v;
    gs_output_scopes::OutputSplice m_splice;
    OdGsUpdateTarget* m_pPrevious;
    OdUInt32 m_state;
};

}  // namespace

bool OdGsBaseVectorizer::probeSelectionReactor(OdGsSelectionReactor& reactor)
{
    OdGiLocalDrawableDesc* pHead = nullptr;
    const OdGiLocalDrawableDesc empty(pHead);
    try {
        return reactor.selected(empty, *static_cast<const OdGiViewport*>(this)) !=
               OdGsSelectionReactor::kNotTakingPaths;
    } catch (...) {
        return true;
    }
}

void OdGsBaseVectorizer::select(const OdGePoint2d* pPoints, int numPoints, OdGsSelectionReactor* pReactor,
                                OdInt32 mode)
{
    if (numPoints < 0 || (numPoints > 0 && !pPoints))
        throw OdError(eInvalidInput);
    OdGsViewImpl& view = boundViewRef();
    beginView();
    PassRestore restore(*this);
    if (pReactor && probeSelectionReactor(*pReactor))
        setFlagBits(kPathModeBits, true);

    // Device points to eye coordinates; a single point selects a window one device
    // unit wide and high.
    const OdGeMatrix3d projection = view.projectionMatrix();
    const OdGeMatrix3d toEye = (view.screenMatrix() * projection).inverse();
    const double z = perspectiveEnabled() ? projection.entry[2][3] : 0.0;
    std::vector<OdGePoint2d> points;
    points.reserve(std::size_t(numPoints) + 1);
    const auto addEyePoint = [&](double x, double y) {
        OdGePoint3d point(x, y, z);
        point.transformBy(toEye);
        points.emplace_back(point.x, point.y);
    };
    for (int i = 0; i < numPoints; ++i)
        addEyePoint(pPoints[i].x, pPoints[i].y);
    if (numPoints == 1)
        addEyePoint(pPoints[0].x + 1.0, pPoints[0].y + 1.0);
    const OdInt32 count = OdInt32(points.size());

    if (hasSeparateOutputs()) {
        restore.keepPlayTransform();
        setPlayTransform(getWorldToEyeTransform());
    }

    OdGsSelectionConveyor conveyor(view);
    conveyor.setDrawContext(this);
    conveyor.set(points.data(), count, mode, pReactor);
    conveyor.setDeviation(&OdGiBaseVectorizer::deviation());
    setEyeToOutputTransform(OdGeMatrix3d());
    OdGsSelectionTarget target(conveyor);
    {
        ConveyorLoan loan(*this, conveyor, target, m_pUpdateTarget);
        OdSiSelectVisitor visitor(*this, pReactor, mode);
        selectRootDrawables(visitor, points.data(), count);
        conveyor.checkDrawable(kEndOfPass);
    }
}

void OdGsBaseVectorizer::selectRootDrawables(OdSiSelectVisitor& visitor, const OdGePoint2d* pPoints, OdInt32 count)
{
    OdGsViewImpl& view = boundViewRef();
    for (std::size_t i = 0; !abortRequested() && i < view.rootDrawables().size(); ++i) {
        RootDrawable& entry = view.rootDrawables()[i];
        ModelRestore restore(*this, view);
        if (entry.model)
            m_pCurrentModel = entry.model.get();
        OdGsNode* pNode = nullptr;
        try {
            pNode = view.rootNode(entry);
        } catch (...) {
            reportCurrentException(nullptr);
        }
        auto* pContainer = dynamic_cast<OdGsContainerNode*>(pNode);
        if (pContainer && pContainer->spatialIndex()) {
            setStateFlag(kStateNodeDisplayed | kStateSelectingContainer, true);
            try {
                selectContainer(*pContainer, entry, visitor, pPoints, count);
            } catch (...) {
                reportCurrentException(pContainer->underlyingDrawablePtr());
            }
        } else {
            setStateFlag(kStateNodeDisplayed, false);
            OdGiDrawablePtr pDrawable;
            try {
                pDrawable = view.drawableOf(entry);
            } catch (...) {
                reportCurrentException(nullptr);
            }
            if (pDrawable)
                drawReported(pDrawable.get());
        }
        setStateFlag(kStateSelectingContainer, false);
    }
}

void OdGsBaseVectorizer::selectContainer(OdGsContainerNode& node, RootDrawable& entry, OdSiSelectVisitor& visitor,
                                         const OdGePoint2d* pPoints, OdInt32 count)
{
    OdGsViewImpl& view = boundViewRef();
    // What the index finds is drawn as part of the container's drawable.
    OdGiLocalDrawableDesc desc(drawableDescHead());
    desc.persistId = entry.drawableId;
    desc.pDrawable = entry.drawableId ? nullptr : entry.drawable.get();

    const OdSiSpatialIndex& index = *node.spatialIndex();
    OdGeExtents3d nodeExtents;
    node.extentsFor(&view, nodeExtents);
    const OdGsSelectionShape chosen(view, OdGsSelectionShape::containerBox(view, index, nodeExtents), count,
                                    pPoints);
    struct ShapeReset {
        OdSiSelectVisitor& visitor;
        ~ShapeReset() { visitor.setShape(nullptr); }
    } shapeReset{visitor};
    visitor.setShape(&chosen.shape());
    index.query(chosen.shape(), visitor);
}
