/*
 * Carries model and eye geometry to output coordinates through two input transforms and a linked
 * list of clip stages. Matrix setters change the stored matrices, mark dependent inverses stale
 * and then recompute the input transforms, which aim at the output or, with stages, at the
 * innermost clip space. Pushing a boundary puts a new stage between the inputs and the previous
 * stage, and popping joins them again. A boundary that misses the one around it gets an unlinked
 * stage that counts nested pushes, so pushes and pops must stay paired.
 */
#include "gi/conveyor/OdGiModelToViewProcImpl.h"

#include "ge/OdGeExtents2d.h"
#include "ge/OdGeTol.h"
#include "gi/conveyor/OdGiClipBoundaryData.h"
#include "runtime/OdError.h"

#include <cmath>
#include <memory>

namespace {

// The comparison has no tolerance: a matrix that differs from the identity by one rounding step
// still counts as a real transform and is multiplied in.
bool isExactIdentity(const OdGeMatrix3d& xfm)
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (xfm.entry[i][j] != (i == j ? 1.0 : 0.0))
                return false;
    return true;
}

void addToExtents(OdGeExtents2d& box, const OdGePoint3d& point)
{
    box.addPoint(OdGePoint2d(point.x, point.y));
}

} // namespace

// One clip stage: the clipper working in the boundary's clip space, then the
// transform out of it. Its input face is the clipper's input, its output face the
// transform's output, its deviation face the node's deviation object seen in clip
// space.
class OdGiModelToViewProcImpl::ClipStage : public OdGiConveyorInput, public OdGiConveyorOutput, public OdGiDeviation {
public:
    // The clipper is linked to the transform for the stage's whole life; only the outer ends are
    // relinked by pushes and pops.
    explicit ClipStage(ClipStage* pNext) : next(pNext) { stageXform.input().addSourceNode(clipper.output()); }
    ClipStage(const ClipStage&) = delete;
    ClipStage& operator=(const ClipStage&) = delete;
    virtual ~ClipStage() = default;

    void addSourceNode(OdGiConveyorOutput& sourceNode) override { clipper.input().addSourceNode(sourceNode); }
    void removeSourceNode(OdGiConveyorOutput& sourceNode) override { clipper.input().removeSourceNode(sourceNode); }
    void setDestGeometry(OdGiConveyorGeometry& destGeometry) override
    {
        stageXform.output().setDestGeometry(destGeometry);
    }
    OdGiConveyorGeometry& destGeometry() const override { return stageXform.destGeometry(); }

    // The clipper asks at a clip-space point, which is taken to world coordinates for the outer
    // object. The answer is a world length, so it is divided by the scale: at scale 2, a deviation
    // of 0.5 becomes 0.25. outerDeviation must be set before the clipper is given this face.
    double deviation(OdUInt32 deviationType, const OdGePoint3d& point) const override
    {
        return outerDeviation->deviation(deviationType, fromClipSpace * point) / fromClipSpace.scale();
    }

    // Values in world units become clip-space units.
    void setDeviationValues(const OdArray<double>& values)
    {
        const double scale = fromClipSpace.scale();
        // An empty array passes through as it is, and a scale of exactly 1 leaves nothing to
        // convert.
        if (values.empty() || scale == 1.0) {
            clipper.setDeviation(values);
            return;
        }
        OdArray<double> scaled(values.size(), 1);
        for (double value : values)
            scaled.append(value / scale);
        clipper.setDeviation(scaled);
    }

    OdStaticRxObject<OdGiOrthoClipperImpl> clipper;
    // World to clip space, fixed at the push. fromClipSpace is its opposite direction, clip space
    // to world.
    OdGeMatrix3d toClipSpace;
    OdStaticRxObject<OdGiXformImpl> stageXform;
    OdGeMatrix3d fromClipSpace;
    // Stays null when the stage was pushed with stored values and no deviation object.
    const OdGiDeviation* outerDeviation = nullptr;
    // The next outer stage, null for the outermost. The node owns the list through its top
    // pointer.
    ClipStage* next;
    // 0 for a linked stage. Otherwise 1 for the boundary that shows nothing, plus 1 for each
    // boundary pushed inside it.
    OdInt32 emptyDepth = 0;
};

OdGiModelToViewProcImpl::OdGiModelToViewProcImpl()
    : m_pDeviationSource(static_cast<const OdGiDeviation*>(this)), m_pDestination(g_pEmptyGeometry)
{
    // One zero per deviation type, so stages pushed before any setDeviation call receive a full
    // set of values.
    for (OdUInt32 i = 0; i < OdGiDeviationImpl::kNumDeviationTypes; ++i)
        m_deviationValues.append(0.0);
    m_modelDeviation.bind(&m_modelTransforms);
    m_eyeDeviation.bind(this);
}

OdGiModelToViewProcImpl::~OdGiModelToViewProcImpl()
{
    // Goes from the innermost stage outwards, and reads the next pointer before the stage is
    // deleted.
    while (m_pTopStage) {
        ClipStage* pStage = m_pTopStage;
        m_pTopStage = pStage->next;
        destroyStage(pStage);
    }
    m_pBottomStage = nullptr;
}

void OdGiModelToViewProcImpl::destroyStage(ClipStage* pStage)
{
    delete pStage;
}

OdGiOrthoClipperImpl& OdGiModelToViewProcImpl::stageClipper(const ClipStage& stage)
{
    return const_cast<ClipStage&>(stage).clipper;
}

OdGiXformImpl& OdGiModelToViewProcImpl::stageXform(const ClipStage& stage)
{
    return const_cast<ClipStage&>(stage).stageXform;
}

const OdGiDeviation& OdGiModelToViewProcImpl::stageDeviation(const ClipStage& stage)
{
    return stage;
}

OdInt32 OdGiModelToViewProcImpl::stageEmptyDepth(const ClipStage& stage)
{
    return stage.emptyDepth;
}

double OdGiModelToViewProcImpl::deviation(OdUInt32, const OdGePoint3d&) const
{
    return 0.0;
}

void OdGiModelToViewProcImpl::setDrawContext(OdGiConveyorContext* pDrawContext)
{
    m_pDrawContext = pDrawContext;
    m_modelXform.setDrawContext(pDrawContext);
    m_eyeXform.setDrawContext(pDrawContext);
}

// Matrices and their cached inverses.

const OdGeMatrix3d& OdGiModelToViewProcImpl::eyeToWorldTransform() const
{
    if (!m_eyeToWorldValid) {
        // The flag is set only after the inverse succeeds. If a singular matrix throws, the cache
        // stays stale and the next call tries again.
        m_eyeToWorld = m_worldToEye.inverse();
        m_eyeToWorldValid = true;
    }
    return m_eyeToWorld;
}

const OdGeMatrix3d& OdGiModelToViewProcImpl::eyeToModelTransform() const
{
    if (!m_eyeToModelValid) {
        m_eyeToModel = m_modelToEye.inverse();
        m_eyeToModelValid = true;
    }
    return m_eyeToModel;
}

const OdGeMatrix3d& OdGiModelToViewProcImpl::modelToWorldTransform() const
{
    const OdGeMatrix3d* pModelToWorld = currentModelToWorld();
    return pModelToWorld ? *pModelToWorld : OdGeMatrix3d::kIdentity;
}

const OdGeMatrix3d& OdGiModelToViewProcImpl::worldToModelTransform() const
{
    if (!m_worldToModelValid) {
        const OdGeMatrix3d* pModelToWorld = currentModelToWorld();
        // An empty stack means model and world coordinates coincide, so no inverse is needed.
        m_worldToModel = pModelToWorld ? pModelToWorld->inverse() : OdGeMatrix3d::kIdentity;
        m_worldToModelValid = true;
    }
    return m_worldToModel;
}

// Recomputes modelToEye, which is reported to callers with or without stages, and then aims both
// input transforms. It has to run after any change to the view, the model stack or the top stage.
void OdGiModelToViewProcImpl::updateInputTransforms()
{
    const OdGeMatrix3d* pModelToWorld = currentModelToWorld();
    if (pModelToWorld)
        m_modelToEye = m_worldToEyeNotIdentity ? m_worldToEye * *pModelToWorld : *pModelToWorld;
    else
        m_modelToEye = m_worldToEyeNotIdentity ? m_worldToEye : OdGeMatrix3d::kIdentity;
    if (!m_pTopStage) {
        m_modelXform.setTransform(m_eyeToOutput * m_modelToEye);
        m_eyeXform.setTransform(m_eyeToOutput);
        return;
    }
    // Stages start from world coordinates, so the view is not part of the model input's matrix
    // here. Eye geometry has to go back to world first, by eyeToWorld, and then into clip space.
    const OdGeMatrix3d& toClip = m_pTopStage->toClipSpace;
    // Both matrices are made before either transform changes.
    const OdGeMatrix3d eyeToClip = toClip * eyeToWorldTransform();
    m_modelXform.setTransform(pModelToWorld ? toClip * *pModelToWorld : toClip);
    m_eyeXform.setTransform(eyeToClip);
}

void OdGiModelToViewProcImpl::setEyeToOutputTransform(const OdGeMatrix3d& xfm)
{
    // Stages already pushed keep their own matrices, so a changed projection reaches the output
    // transform of a stage only when an outermost one is pushed later.
    m_eyeToOutput = xfm;
    updateInputTransforms();
}

void OdGiModelToViewProcImpl::afterWorldToEyeChanged(bool wasNotIdentity)
{
    m_worldToEyeNotIdentity = !isExactIdentity(m_worldToEye);
    // From identity to identity nothing derived has changed. A change in either direction between
    // identity and another matrix still needs the update.
    if (!wasNotIdentity && !m_worldToEyeNotIdentity)
        return;
    updateInputTransforms();
}

void OdGiModelToViewProcImpl::setWorldToEyeTransform(const OdGeMatrix3d& xfm)
{
    const bool wasNotIdentity = m_worldToEyeNotIdentity;
    const bool isIdentity = isExactIdentity(xfm);
    if (!wasNotIdentity && isIdentity)
        return;
    // With clip stages the inverse is needed at once: a singular matrix is
    // refused before anything changes.
    OdGeMatrix3d eyeToWorld;
    if (!isIdentity && m_pTopStage)
        eyeToWorld = xfm.inverse();
    m_worldToEye = xfm;
    m_eyeToModelValid = false;
    // For an identity the default-constructed matrix serves as the inverse. With stages the
    // inverse was computed above. In the remaining case it is left to eyeToWorldTransform.
    if (isIdentity || m_pTopStage) {
        m_eyeToWorld = eyeToWorld;
        m_eyeToWorldValid = true;
    }
    else {
        m_eyeToWorldValid = false;
    }
    afterWorldToEyeChanged(wasNotIdentity);
}

void OdGiModelToViewProcImpl::setWorldToEyeTransform(const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                                                     const OdGeVector3d& yAxis, const OdGeVector3d& zAxis)
{
    // The given axes and origin describe eye-to-world directly, so that matrix is stored as a
    // valid cache and worldToEye is its inverse. The inverse comes before any member changes, so a
    // singular system leaves the node as it was.
    OdGeMatrix3d eyeToWorld;
    eyeToWorld.setCoordSystem(origin, xAxis, yAxis, zAxis);
    const OdGeMatrix3d worldToEye = eyeToWorld.inverse();
    const bool wasNotIdentity = m_worldToEyeNotIdentity;
    m_eyeToWorld = eyeToWorld;
    m_eyeToWorldValid = true;
    m_worldToEye = worldToEye;
    if (!wasNotIdentity && isExactIdentity(worldToEye))
        return;
    // Without model transforms, model and world are the same space, so eyeToModel equals
    // eyeToWorld and needs no second inversion.
    if (m_modelTransforms.empty()) {
        m_eyeToModel = m_eyeToWorld;
        m_eyeToModelValid = true;
    }
    else {
        m_eyeToModelValid = false;
    }
    afterWorldToEyeChanged(wasNotIdentity);
}

void OdGiModelToViewProcImpl::pushModelTransform(const OdGeMatrix3d& xfm)
{
    const OdGeMatrix3d* pTop = currentModelToWorld();
    // Each entry holds the whole product down to the bottom of the stack. After pushing A and then
    // B the top is A x B, and a point goes through B first.
    const OdGeMatrix3d accumulated = pTop ? *pTop * xfm : xfm;
    m_modelTransforms.append(accumulated);
    m_worldToModelValid = false;
    m_eyeToModelValid = false;
    updateInputTransforms();
}

void OdGiModelToViewProcImpl::popModelTransform()
{
    if (m_modelTransforms.empty())
        throw OdError_InvalidIndex();
    // The new last entry is already the complete outer product, so nothing has to be multiplied
    // back.
    m_modelTransforms.removeAt(m_modelTransforms.size() - 1);
    m_worldToModelValid = false;
    m_eyeToModelValid = false;
    updateInputTransforms();
}

// Clip stages.

bool OdGiModelToViewProcImpl::isEverythingClipped() const
{
    return m_pTopStage && m_pTopStage->emptyDepth > 0;
}

void OdGiModelToViewProcImpl::pushClipBoundary(OdGiClipBoundaryData* pBoundary, const void*)
{
    pushClipBoundary(pBoundary);
}

// Compares bounding boxes in the outer clip space. True means the boxes are apart, so nothing can
// pass both boundaries. False may still be returned for polygons that do not meet, and then the
// linked clippers do the cutting.
bool OdGiModelToViewProcImpl::missesOuterBoundary(const ClipStage& outer, const ClipStage& inner,
                                                  const OdArray<OdGePoint2d>& innerPoints)
{
    const OdGeMatrix3d innerToOuter = outer.toClipSpace * inner.fromClipSpace;
    OdArray<OdGePoint2d> outerPoints;
    bool clipLower = false;
    bool clipUpper = false;
    double lowerZ = 0.0;
    double upperZ = 0.0;
    outer.clipper.get(outerPoints, clipLower, lowerZ, clipUpper, upperZ);
    // With fewer than two points the outer stage has no outline to miss.
    if (outerPoints.size() < 2)
        return false;
    OdGeVector3d zAxis = innerToOuter * OdGeVector3d::kZAxis;
    const double length = zAxis.normalizeGetLength(kOdGeZeroLength);
    // The boxes can be compared only when both clip spaces look along the same line, in either
    // direction. With tilted axes the inner outline at z 0 would not show where its volume lies.
    // The negated test also rejects a length that is not a number.
    if (!(length > kOdGeDefaultTol) || std::fabs(std::fabs(zAxis.z) - 1.0) > kOdGeDefaultTol)
        return false;

    OdGeExtents2d outerBox;
    for (const OdGePoint2d& point : outerPoints)
        outerBox.addPoint(point);
    OdGeExtents2d innerBox;
    for (const OdGePoint2d& point : innerPoints)
        addToExtents(innerBox, innerToOuter * OdGePoint3d(point.x, point.y, 0.0));
    // Two points are opposite corners of a rectangle, and a rotation between the spaces makes the
    // other two matter. Corners (0, 0) and (2, 2) turned by 45 degrees land on x 0, a box of no
    // width, while the other corners reach x -1.41 and 1.41.
    if (innerPoints.size() == 2) {
        const OdGePoint2d& p0 = innerPoints[0];
        const OdGePoint2d& p1 = innerPoints[1];
        addToExtents(innerBox, innerToOuter * OdGePoint3d(p0.x, p1.y, 0.0));
        addToExtents(innerBox, innerToOuter * OdGePoint3d(p1.x, p0.y, 0.0));
    }
    const OdGePoint2d& nMin = innerBox.minPoint();
    const OdGePoint2d& nMax = innerBox.maxPoint();
    const OdGePoint2d& pMin = outerBox.minPoint();
    const OdGePoint2d& pMax = outerBox.maxPoint();
    // Touching boxes do not count as apart. Against an outer range of 0..10, an inner range of
    // 11..12 misses and 10..12 does not.
    return nMin.x > pMax.x || nMin.y > pMax.y || pMin.x > nMax.x || pMin.y > nMax.y;
}

void OdGiModelToViewProcImpl::pushClipBoundary(OdGiClipBoundaryData* pBoundary)
{
    if (!pBoundary)
        throw OdError(eInvalidInput);
    // Nothing inside an invisible boundary can show, so the push is only counted and its record is
    // not read.
    if (m_pTopStage && m_pTopStage->emptyDepth > 0) {
        ++m_pTopStage->emptyDepth;
        return;
    }
    const OdGiClipBoundaryData& boundary = *pBoundary;
    // Everything that can fail comes first: the inverses, the stage's clipper and
    // its boundary. Nothing is linked until they have succeeded.
    const OdGeMatrix3d placementInverse = boundary.placement.inverse();
    const OdGeMatrix3d toClipInverse = boundary.toClipSpace.inverse();
    const OdGeMatrix3d& worldToModel = worldToModelTransform();
    const OdGeMatrix3d& eyeToWorld = eyeToWorldTransform();

    ClipStage* const pPrevious = m_pTopStage;
    // The pointer owns the stage until it joins the list, so an exception from the clipper's set
    // frees it.
    auto pStage = std::make_unique<ClipStage>(pPrevious);
    ClipStage& stage = *pStage;
    stage.clipper.set(boundary.points, boundary.clipBack, boundary.backZ, boundary.clipFront, boundary.frontZ);

    // A model point goes back through the placement and then into clip space. Adding worldToModel
    // in front gives the world-to-clip matrix kept by the stage.
    const OdGeMatrix3d modelToClip = boundary.toClipSpace * placementInverse;
    stage.toClipSpace = modelToClip * worldToModel;
    const OdGeMatrix3d* pModelToWorld = currentModelToWorld();
    const OdGeMatrix3d placementToClip = boundary.placement * toClipInverse;
    // Composes the opposite direction from the inverses already made, so the combined matrix is
    // never inverted itself.
    stage.fromClipSpace = pModelToWorld ? *pModelToWorld * placementToClip : placementToClip;

    if (pPrevious && boundary.points.size() > 1 && missesOuterBoundary(*pPrevious, stage, boundary.points))
        stage.emptyDepth = 1;

    m_pTopStage = pStage.release();
    if (!pPrevious)
        m_pBottomStage = m_pTopStage;
    // An invisible boundary stays unlinked: the inputs remain joined to the previous stage, with
    // their transforms untouched.
    if (stage.emptyDepth > 0)
        return;

    // Equal to toClipSpace x modelToWorld, because worldToModel cancels against modelToWorld at
    // the moment of the push.
    m_modelXform.setTransform(modelToClip);
    stage.addSourceNode(m_modelXform.output());
    stage.addSourceNode(m_eyeXform.output());
    m_eyeXform.setTransform(stage.toClipSpace * eyeToWorld);
    if (pPrevious) {
        // The stage hands its result to the previous clipper, so it leaves by world coordinates
        // into that stage's clip space. The previous stage then takes geometry from this stage in
        // place of the two inputs.
        stage.stageXform.setTransform(pPrevious->toClipSpace * stage.fromClipSpace);
        pPrevious->removeSourceNode(m_modelXform.output());
        pPrevious->removeSourceNode(m_eyeXform.output());
        pPrevious->addSourceNode(stage);
    }
    else {
        // The outermost stage goes from clip space through world and eye to output coordinates,
        // and is the one joined to the destination.
        stage.stageXform.setTransform(m_eyeToOutput * m_worldToEye * stage.fromClipSpace);
        stage.setDestGeometry(*m_pDestination);
    }
    stage.clipper.setDrawContext(m_pDrawContext);
    // The node's own face means that no deviation object is set. With an object, the clipper asks
    // through the stage so that points and lengths are converted; otherwise it gets the stored
    // values in clip-space units.
    if (m_pDeviationSource != static_cast<const OdGiDeviation*>(this)) {
        stage.outerDeviation = m_pDeviationSource;
        stage.clipper.setDeviation(static_cast<const OdGiDeviation*>(&stage));
    }
    else {
        stage.setDeviationValues(m_deviationValues);
    }
}

void OdGiModelToViewProcImpl::popClipBoundary()
{
    ClipStage* const pTop = m_pTopStage;
    if (!pTop)
        throw OdError(eNotApplicable);
    // Undoes counted pushes first. An invisible boundary with two more inside has depth 3: two
    // pops bring it to 1, and the third removes the stage.
    if (pTop->emptyDepth > 1) {
        --pTop->emptyDepth;
        return;
    }
    // This stage was never linked, so it can be deleted without touching the chain. The inputs are
    // recomputed because a matrix changed while it was on top would have aimed them at its clip
    // space.
    if (pTop->emptyDepth == 1) {
        m_pTopStage = pTop->next;
        destroyStage(pTop);
        if (!m_pTopStage)
            m_pBottomStage = nullptr;
        updateInputTransforms();
        return;
    }
    ClipStage* const pPrevious = pTop->next;
    // Made before any link changes.
    const OdGeMatrix3d eyeToClip = pPrevious ? pPrevious->toClipSpace * eyeToWorldTransform() : OdGeMatrix3d();
    pTop->clipper.setDrawContext(nullptr);
    pTop->removeSourceNode(m_eyeXform.output());
    if (pPrevious) {
        pPrevious->removeSourceNode(*pTop);
        pPrevious->addSourceNode(m_modelXform.output());
        pPrevious->addSourceNode(m_eyeXform.output());
        m_eyeXform.setTransform(eyeToClip);
    }
    else {
        // With the last stage gone, both inputs write straight to the destination again.
        m_modelXform.output().setDestGeometry(*m_pDestination);
        m_eyeXform.output().setDestGeometry(*m_pDestination);
    }
    // The top must move before updateInputTransforms, which reads it to choose between clip space
    // and output coordinates.
    m_pTopStage = pPrevious;
    destroyStage(pTop);
    if (!m_pTopStage)
        m_pBottomStage = nullptr;
    updateInputTransforms();
}

// Deviations.

void OdGiModelToViewProcImpl::setDeviation(const OdArray<double>& deviations)
{
    m_modelDeviation.setValues(deviations);
    m_eyeDeviation.setValues(deviations);
    // Kept for stages pushed later; those already on the stack keep the deviations they were
    // given.
    m_deviationValues = deviations;
    m_pDeviationSource = static_cast<const OdGiDeviation*>(this);
}

void OdGiModelToViewProcImpl::setDeviation(const OdGiDeviation* pDeviation)
{
    // A null object is no object: the stored values answer, for the node's own
    // deviations and for stages pushed from now on.
    m_modelDeviation.setSource(pDeviation);
    m_eyeDeviation.setSource(pDeviation);
    m_pDeviationSource = pDeviation ? pDeviation : static_cast<const OdGiDeviation*>(this);
}

void OdGiModelToViewProcImpl::setDestGeometry(OdGiConveyorGeometry& destGeometry)
{
    // Remembered even when a stage takes it now, since popping the last stage joins the inputs to
    // it and pushing a new outermost stage needs it.
    m_pDestination = &destGeometry;
    if (m_pBottomStage) {
        m_pBottomStage->setDestGeometry(destGeometry);
        return;
    }
    m_modelXform.output().setDestGeometry(destGeometry);
    m_eyeXform.output().setDestGeometry(destGeometry);
}
