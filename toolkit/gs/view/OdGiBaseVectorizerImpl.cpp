/*
 * Answers viewport queries from the bound view, prepares each drawing pass and routes geometry
 * into the eye-space conveyor. setUp has to come first, since the later steps read the view it
 * stores; beginView then loads transforms, deviations, plot-style mode and device flags, and
 * endView closes the pass. Within a pass, affectTraits settles fill, linetype and colour, and
 * onTraitsModified uses the result to send geometry through the linetype nodes or past them. Many
 * queries also record a dependency bit that notes which view property was relied on. State flags
 * carry decisions between the steps, above all whether a linetype is in force.
 */
#include "gs/view/OdGiBaseVectorizerImpl.h"

#include "ge/OdGeTol.h"
#include "gi/context/OdGiContext.h"
#include "gi/context/OdGiSectionGeometryManager.h"
#include "gs/view/OdGsBaseVectorizeDevice.h"
#include "gs/view/OdGsPlotStyleColors.h"
#include "gs/view/OdGsViewImpl.h"

#include <algorithm>
#include <cmath>

namespace {

// Types 0 to 4 have a dependency bit each, and beginView samples the same five when fixed values
// will do.
constexpr OdUInt32 kDeviationKinds = 5;
// Mode flags every view pass sets, and those a highlighting device adds.
constexpr OdUInt32 kModeFlagsPerView = 0x30;
constexpr OdUInt32 kModeFlagsHighlight = 0x140;
// Device flag bits copied into the state flags (bits 4, 11 and 12).
constexpr OdUInt32 kDeviceBit4 = 0x10;
constexpr OdUInt32 kDeviceBit11 = 0x800;
constexpr OdUInt32 kDeviceBit12 = 0x1000;
constexpr OdInt32 kFillTypeAlways = 1;
constexpr OdInt32 kFillTypeNever = 2;
// A fill plane's normal counts as parallel to the eye vector within this, a looser test than the
// default tolerance's.
constexpr double kFillPlaneTol = 1e-6;
// The redirector asks for the pattern rescaled by the view's linetype multiplier.
constexpr OdUInt32 kLinetypeRescale = 0x80000;
// A plot style with this linetype value leaves the entity's own linetype in force; with any other
// value bypassesLinetype sends the geometry past the linetype nodes.
constexpr OdUInt16 kPlotStyleSolidLinetype = 31;
constexpr OdInt16 kForegroundIndex = 7;
// Draw flags: geometry in eye space; geometry whose look does not follow the render mode.
constexpr OdUInt32 kDrawFlagEyeSpace = 0x2;
// One matching bit is enough: mesh and shell then leave out the render-mode dependency.
constexpr OdUInt32 kDrawFlagsNoRenderMode = 0x908010;

}  // namespace

// Joins two routes at the linetype redirector. Geometry in model space enters at m_linetypeEntry
// and is brought to eye space by the transform node; infinite lines, already in eye space, enter
// at m_eyeEntryPoint and pass the clipper. The redirector feeds the base's eye entry, and the
// embranchment hangs on the base's exit output.
OdGiBaseVectorizerImpl::OdGiBaseVectorizerImpl()
{
    m_pEyeTransform = OdGiXform::createObject();
    m_pEyeTransform->input().addSourceNode(m_linetypeEntry);
    m_pOrthoClipper = OdGiOrthoClipper::createObject();
    m_pOrthoClipper->input().addSourceNode(m_eyeEntryPoint);
    m_pLinetypeRedir = OdGiLinetypeRedir::createObject();
    m_pLinetypeRedir->input().addSourceNode(m_pEyeTransform->output());
    m_pLinetypeRedir->input().addSourceNode(m_pOrthoClipper->output());
    eyeEntry().addSourceNode(m_pLinetypeRedir->output());
    // If this throws, the destructor of the half-built object does not run, though its members and
    // base are still destroyed. The redirector's output has to be unhooked here, or the base's eye
    // entry would keep a source node that is gone.
    try {
        m_pEmbranchment = OdGiConveyorEmbranchment::createObject();
    } catch (...) {
        eyeEntry().removeSourceNode(m_pLinetypeRedir->output());
        throw;
    }
    m_pEmbranchment->input().addSourceNode(exitOutput());
}

OdGiBaseVectorizerImpl::~OdGiBaseVectorizerImpl()
{
    // The base's connectors outlive the nodes of this class: unhook them first.
    m_pEmbranchment->input().removeSourceNode(exitOutput());
    eyeEntry().removeSourceNode(m_pLinetypeRedir->output());
}

OdRxObjectPtr OdGiBaseVectorizerImpl::queryExtension(const OdRxClass* pProtocolClass) const
{
    // The viewport interface is a base of this class, so the object answers for it itself. Only
    // the exact descriptor matches; a null or other class goes to the base.
    if (pProtocolClass && pProtocolClass == OdGiViewport::g_pDesc)
        return OdRxObjectPtr(static_cast<const OdGiViewport*>(this));
    return OdGiBaseVectorizer::queryExtension(pProtocolClass);
}

OdRxClass* OdGiBaseVectorizerImpl::rxClass() const
{
    return OdGiBaseVectorizer::rxClass();
}

// Viewport queries.

OdGeMatrix3d OdGiBaseVectorizerImpl::getModelToEyeTransform() const
{
    recordDependency(kDepTransforms);
    // Geometry flagged as eye space does not move with the model transform, so only the view's own
    // transforms are noted for it.
    if (!(effectiveTraits().drawFlags & kDrawFlagEyeSpace))
        recordDependency(kDepModelTransform);
    return modelToView().modelToEyeTransform();
}

OdGeMatrix3d OdGiBaseVectorizerImpl::getEyeToModelTransform() const
{
    recordDependency(kDepTransforms);
    if (!(effectiveTraits().drawFlags & kDrawFlagEyeSpace))
        recordDependency(kDepModelTransform);
    return modelToView().eyeToModelTransform();
}

OdGeMatrix3d OdGiBaseVectorizerImpl::getWorldToEyeTransform() const
{
    recordDependency(kDepTransforms);
    return modelToView().worldToEyeTransform();
}

OdGeMatrix3d OdGiBaseVectorizerImpl::getEyeToWorldTransform() const
{
    recordDependency(kDepTransforms);
    return modelToView().eyeToWorldTransform();
}

bool OdGiBaseVectorizerImpl::perspectiveEnabled() const
{
    return boundViewRef().isPerspective();
}

bool OdGiBaseVectorizerImpl::projectPerspective(OdGePoint3d& point) const
{
    // Recorded before the test, because a false answer from a parallel view depends on the
    // projection too. In that case the point stays as it was, since the conversion is not reached.
    recordDependency(kDepPerspective);
    return boundViewRef().isPerspective() && boundViewRef().perspectiveConversion(point);
}

bool OdGiBaseVectorizerImpl::unprojectPerspective(OdGePoint3d& point) const
{
    recordDependency(kDepPerspective);
    return boundViewRef().isPerspective() && boundViewRef().reversePerspectiveConversion(point);
}

void OdGiBaseVectorizerImpl::pixelDensity(const OdGePoint3d& point, OdGeVector2d& density, bool bUsePerspective) const
{
    recordDependency(kDepPixelDensity);
    // In perspective the density also varies with the point's depth, so the transforms and the
    // projection count as well.
    if (boundViewRef().isPerspective())
        recordDependency(kDepTransforms | kDepPerspective);
    boundViewRef().pixelDensity(point, density, bUsePerspective);
}

OdGePoint3d OdGiBaseVectorizerImpl::eyeLocation() const
{
    recordDependency(kDepEyeLocation);
    return boundViewRef().position();
}

OdGePoint3d OdGiBaseVectorizerImpl::eyeTarget() const
{
    recordDependency(kDepEyeTarget);
    return boundViewRef().target();
}

OdGeVector3d OdGiBaseVectorizerImpl::eyeUpVector() const
{
    recordDependency(kDepEyeUpVector);
    return boundViewRef().upVector();
}

OdGeVector3d OdGiBaseVectorizerImpl::viewDirection() const
{
    recordDependency(kDepEyeDirection);
    return boundViewRef().eyeVector();
}

OdInt32 OdGiBaseVectorizerImpl::viewportSerial() const
{
    return boundViewRef().viewNumber();
}

OdInt32 OdGiBaseVectorizerImpl::clientWindowNumber() const
{
    OdGsClientViewInfo info;
    boundViewRef().clientViewInfo(info);
    // Keeps the low 16 bits: a window id of 0x12345 gives 0x2345.
    return OdInt32(OdUInt32(info.windowId) & 0xFFFFu);
}

void OdGiBaseVectorizerImpl::viewportDeviceCorners(OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) const
{
    recordDependency(kDepPixelDensity);
    boundViewRef().viewCorners(lowerLeft, upperRight);
}

bool OdGiBaseVectorizerImpl::clipDistances(bool& bFrontOn, bool& bBackOn, double& front, double& back) const
{
    recordDependency(kDepClipDistances);
    const OdGsViewImpl& view = boundViewRef();
    bFrontOn = view.isFrontClipped();
    bBackOn = view.isBackClipped();
    // Both distances are written even when their planes are off, so a caller has to check the
    // flags before using them.
    front = view.frontClip();
    back = view.backClip();
    return bFrontOn || bBackOn;
}

double OdGiBaseVectorizerImpl::linetypeScaleFactor() const
{
    return boundViewRef().alternateScaleMultiplier();
}

double OdGiBaseVectorizerImpl::linetypeGenerationThreshold() const
{
    recordDependency(kDepPixelDensity);
    if (boundViewRef().isPerspective())
        recordDependency(kDepTransforms | kDepPerspective);
    return boundViewRef().linetypeGenerationThreshold();
}

bool OdGiBaseVectorizerImpl::layerShown(OdDbStub* layerId) const
{
    const OdGsViewImpl::LayerArray& frozen = boundViewRef().frozenLayers();
    // The binary search relies on the view keeping its frozen layers sorted by id.
    const bool bFrozen = std::binary_search(frozen.begin(), frozen.end(), layerId);
    // Unlike the other dependencies this one is also cleared, so the bit tells about the last
    // layer asked for and does not add up over several.
    if (bFrozen)
        m_dependencyFlags |= kDepFrozenLayer;
    else
        m_dependencyFlags &= ~kDepFrozenLayer;
    return !bFrozen;
}

const OdRxObject* OdGiBaseVectorizerImpl::clientViewportObject() const
{
    OdGsClientViewInfo info;
    boundViewRef().clientViewInfo(info);
    return info.contextualAttributes.get();
}

// Binding and passes.

void OdGiBaseVectorizerImpl::setUp(OdGsViewImpl& view)
{
    m_pView = &view;
    setStateFlag(kStateBound | kStateEyeTransformStale, false);
    // Dependencies and plot-style results belong to the view they were gathered under, so a new
    // binding starts without them.
    m_dependencyFlags = 0;
    m_plotStyleMode = 0;
    m_plotStyleCache.reset();
}

void OdGiBaseVectorizerImpl::beginView()
{
    OdGsViewImpl& view = boundViewRef();
    setContext(view.userGiContext());
    beginVectorization();
    // The view's matrix has to be in place before syncEyeTransform copies the combined
    // model-to-eye matrix into the transform node.
    modelToView().setWorldToEyeTransform(view.target(), view.xVector(), view.upVector(), view.eyeVector());
    syncEyeTransform();

    m_pLinetypeRedir->setDrawContext(this);
    // The flag and the redirector's null pattern have to agree: the pass starts with no linetype
    // until affectTraits sets one.
    setStateFlag(kStateNoLinetype, true);
    m_pLinetypeRedir->setLinetype(nullptr, 0.0, 0.0);

    // With model drawables, or in perspective, this object is handed over as the deviation source
    // and is asked point by point. A parallel view without models has one value per kind wherever
    // the point lies, so five samples taken at the origin serve the whole pass.
    if (view.modelDrawableCount() != 0) {
        view.computeDeviations();
        modelToView().setDeviation(static_cast<const OdGiDeviation*>(this));
    } else if (view.isPerspective()) {
        modelToView().setDeviation(static_cast<const OdGiDeviation*>(this));
    } else {
        m_fixedDeviations.resize(kDeviationKinds);
        for (OdUInt32 kind = 0; kind < kDeviationKinds; ++kind)
            m_fixedDeviations[kind] = deviation(kind, OdGePoint3d::kOrigin);
        modelToView().setDeviation(m_fixedDeviations);
    }
    m_pLinetypeRedir->setDeviation(&modelToView().eyeDeviation());

    OdGiContext* pContext = giContext();
    // Without a context the mode is 0, which turns kStatePlotStyles off below and keeps
    // bypassesLinetype from asking for a plot style.
    m_plotStyleMode = pContext ? pContext->plotStyleType() : 0;
    m_pEmbranchment->setDrawContext(this);
    m_pEmbranchment->setDeviation(&modelToView().eyeDeviation());

    setFlagBits(kModeFlagsPerView, true);
    const OdGsBaseVectorizeDevice* pDevice = view.baseDevice();
    // A view without a device counts as having no flags, so both copied state bits are cleared.
    const OdUInt32 deviceFlags = pDevice ? pDevice->deviceFlags() : 0;
    if (deviceFlags & kDeviceBit4)
        setFlagBits(kModeFlagsHighlight, true);
    setStateFlag(kStateDeviceBit11, (deviceFlags & kDeviceBit11) != 0);
    setStateFlag(kStateDeviceBit12, (deviceFlags & kDeviceBit12) != 0);
    setStateFlag(kStatePlotStyles, m_plotStyleMode != 0);

    const OdInt32 mode = view.mode();
    // Modes from 2 up give class 2, mode 0 gives 1, and what remains, such as mode 1, gives 0.
    m_renderModeClass = mode >= 2 ? 2 : (mode == 0 ? 1 : 0);
}

void OdGiBaseVectorizerImpl::endView()
{
    endVectorization();
    // Undoes the setDrawContext of beginView, so the redirector does not hold on to this object as
    // its draw context between passes.
    m_pLinetypeRedir->setDrawContext(nullptr);
}

OdInt32 OdGiBaseVectorizerImpl::regenerationKind() const
{
    recordDependency(kDepRegenKind);
    return boundViewRef().regenKind();
}

double OdGiBaseVectorizerImpl::deviation(OdUInt32 deviationType, const OdGePoint3d& point) const
{
    // The bit is found by shifting: type 3 records kDepDeviation << 3. A type of 5 or more would
    // shift beyond the five deviation bits, so it is passed to the view without being recorded.
    if (deviationType < kDeviationKinds)
        recordDependency(kDepDeviation << deviationType);
    return boundViewRef().deviation(OdInt32(deviationType), point, !hasStateFlag(kStateNodeDisplayed));
}

OdGsView* OdGiBaseVectorizerImpl::view() const
{
    return m_pView;
}

OdInt32 OdGiBaseVectorizerImpl::renderMode() const
{
    recordDependency(kDepRenderMode);
    return boundViewRef().mode();
}

bool OdGiBaseVectorizerImpl::viewportIdInUse(OdUInt32 id) const
{
    const OdGsBaseVectorizeDevice* pDevice = boundViewRef().baseDevice();
    // The maximum keeps a negative next number from turning into a huge unsigned limit. With next
    // number 4 and 2 released, ids 0, 1 and 3 are in use, while 2 and 4 are not.
    if (!pDevice || id >= OdUInt32(std::max(pDevice->nextViewNumber(), 0)))
        return false;
    const std::vector<OdInt32>& released = pDevice->releasedViewNumbers();
    return std::find(released.begin(), released.end(), OdInt32(id)) == released.end();
}

OdDbStub* OdGiBaseVectorizerImpl::clientViewWord() const
{
    recordDependency(kDepClientViewWord);
    OdGsClientViewInfo info;
    boundViewRef().clientViewInfo(info);
    return info.viewportObjectId;
}

void OdGiBaseVectorizerImpl::currentModelTransform(OdGeMatrix3d& xfm) const
{
    xfm = modelToView().modelToWorldTransform();
}

// Traits.

void OdGiBaseVectorizerImpl::affectTraits(const OdGiSubEntityTraitsData* pByBlock, OdGiSubEntityTraitsData& traits)
{
    // The base goes first, because the fill, linetype and colour steps below work on the traits it
    // leaves behind.
    OdGiBaseVectorizer::affectTraits(pByBlock, traits);
    OdGsViewImpl& view = boundViewRef();

    // In mode 0 a filled entity with a fill plane keeps its fill only while that plane faces along
    // the eye vector; seen at an angle it is drawn without fill.
    if (hasStateFlag(kStateFillPlane) && !hasStateFlag(kStateFillPlaneOff) && traits.fillType == kFillTypeAlways &&
        view.mode() == 0) {
        recordDependency(kDepEyeDirection);
        OdGeVector3d normal = m_fillPlaneNormal;
        // The plane's normal is held in model coordinates and the eye vector in world coordinates,
        // so it is a copy of the normal that gets transformed.
        normal.transformBy(modelToView().modelToWorldTransform());
        traits.fillType = normal.isParallelTo(view.eyeVector(), OdGeTol(kFillPlaneTol)) ? kFillTypeAlways : kFillTypeNever;
    }

    OdGiContext* pContext = giContext();
    const double commonScale = pContext ? pContext->commonLinetypeScale() : 1.0;
    const double ownScale = traits.lineTypeScale;
    const double scale = ownScale * commonScale;
    // The lambda lets the linetype part stop early by returning, while the colour step after it
    // still runs.
    [&] {
        if (std::fabs(scale) <= kOdGeDefaultTol || !m_pLinetypeRedir->isEnabled()) {
            traits.lineType = nullptr;
            setStateFlag(kStateNoLinetype, true);
            return;
        }
        traits.lineTypeScale = scale * linetypeScaleFactor();
        // linetypeGenerationThreshold records pixel-density and, in perspective, transform
        // dependencies. If the line turns out continuous they do not matter, and restoring this
        // copy drops them again.
        const OdUInt32 savedDependencies = m_dependencyFlags;
        const double threshold = linetypeGenerationThreshold();
        OdUInt32 f = m_pLinetypeRedir->setLinetype(traits.lineType, traits.lineTypeScale, threshold);
        // A continuous pattern ends the search, except in layer-only state, where the layer's
        // linetype still has to replace it.
        if ((f & OdGiLinetyper::kContinuous) && !hasStateFlag(kStateLinetypeLayerOnly)) {
            traits.lineType = nullptr;
            setStateFlag(kStateNoLinetype, true);
            m_dependencyFlags = savedDependencies;
            return;
        }
        // The first result may only say where to look. Pass-through B, or layer-only state, takes
        // the layer's linetype; pass-through A takes the enclosing block's, or none without a
        // block. Each replacement is set on the redirector again, so f describes the linetype
        // really in use.
        if ((f & OdGiLinetyper::kPassThroughB) || hasStateFlag(kStateLinetypeLayerOnly)) {
            traits.lineType = layerTraitsData().lineType;
            f = m_pLinetypeRedir->setLinetype(traits.lineType, traits.lineTypeScale, threshold);
        } else if (f & OdGiLinetyper::kPassThroughA) {
            traits.lineType = pByBlock ? pByBlock->lineType : nullptr;
            f = m_pLinetypeRedir->setLinetype(traits.lineType, traits.lineTypeScale, threshold);
        }
        // The scale is rebuilt from its parts so that the view's multiplier replaces
        // linetypeScaleFactor instead of adding to it. With own scale 2, common scale 0.5, factor
        // 3 and multiplier 4, the first scale is 3 and the new one 4, not 12.
        if (f & kLinetypeRescale) {
            traits.lineTypeScale = ownScale * commonScale * view.linetypeScaleMultiplier();
            f = m_pLinetypeRedir->setLinetype(traits.lineType, traits.lineTypeScale, threshold);
        }
        const bool bContinuous = (f & OdGiLinetyper::kContinuous) != 0;
        setStateFlag(kStateNoLinetype, bContinuous);
        if (bContinuous)
            m_dependencyFlags = savedDependencies;
        else
            recordDependency(kDepLinetype);
    }();

    if (traits.color.colorMethod() == OdCmEntityColor::kByValue) {
        const OdUInt16 index = OdUInt16(traits.color.color() & 0xFFFF);
        if (view.mode() == 0 && index != 0) {
            // Red sits in the third byte, green in the second and blue in the lowest: 0xFF8000
            // becomes 255, 128, 0.
            const OdUInt32 rgb = OdCmEntityColor::lookupRGB(index);
            traits.color.setRGB(OdUInt8(rgb >> 16), OdUInt8(rgb >> 8), OdUInt8(rgb));
        } else {
            traits.color.setColorIndex(kForegroundIndex);
        }
    }
}

void OdGiBaseVectorizerImpl::onTraitsModified()
{
    // Geometry takes the linetype branch at m_linetypeEntry only when a pattern has to be applied;
    // otherwise no special entry is set.
    setCurrentModelEntry(bypassesLinetype() ? nullptr : &m_linetypeEntry);
    if (effectiveTraits().selectionBits & OdGiSubEntityTraitsData::kSectionableBit)
        recordDependency(kDepSectionable);
}

bool OdGiBaseVectorizerImpl::bypassesLinetype()
{
    const OdGiSubEntityTraitsData& traits = effectiveTraits();
    if (hasStateFlag(kStateNoLinetype) || !m_pLinetypeRedir->isEnabled())
        return true;
    if (!traits.lineType) {
        // Remembering the missing linetype lets later calls stop at the first test, until
        // affectTraits sets the flag anew.
        setStateFlag(kStateNoLinetype, true);
        return true;
    }
    if (hasStateFlag(kStatePlotStyles) && plotStyle().linetype != kPlotStyleSolidLinetype)
        return true;
    if (hasStateFlag(kStateDeviceBit11))
        recordDependency(kDepLinetype);
    return false;
}

// World geometry.

void OdGiBaseVectorizerImpl::getModelTransform(OdGeMatrix3d& xfm) const
{
    if (!(effectiveTraits().drawFlags & kDrawFlagEyeSpace))
        recordDependency(kDepModelTransform);
    OdGiBaseVectorizer::getModelTransform(xfm);
}

void OdGiBaseVectorizerImpl::getModelTransformInverse(OdGeMatrix3d& xfm) const
{
    if (!(effectiveTraits().drawFlags & kDrawFlagEyeSpace))
        recordDependency(kDepModelTransform);
    OdGiBaseVectorizer::getModelTransformInverse(xfm);
}

void OdGiBaseVectorizerImpl::pushModelTransform(const OdGeMatrix3d& xfm)
{
    OdGiBaseVectorizer::pushModelTransform(xfm);
    // The transform node holds its own matrix, so each push or pop has to be followed by a sync,
    // or geometry on the linetype route would be placed by the previous transform.
    syncEyeTransform();
}

void OdGiBaseVectorizerImpl::pushModelTransform(const OdGeVector3d& normal)
{
    OdGiBaseVectorizer::pushModelTransform(normal);
    syncEyeTransform();
}

void OdGiBaseVectorizerImpl::popModelTransform()
{
    OdGiBaseVectorizer::popModelTransform();
    syncEyeTransform();
}

void OdGiBaseVectorizerImpl::syncEyeTransform()
{
    m_pEyeTransform->setTransform(modelToView().modelToEyeTransform());
    setStateFlag(kStateEyeTransformStale, false);
}

void OdGiBaseVectorizerImpl::mesh(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertices,
                                  const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData,
                                  const OdGiVertexData* pVertexData)
{
    // Invisible or aborted geometry is dropped before a dependency is recorded, as it adds nothing
    // to the output.
    if (!effectivelyVisible() || regenAbort())
        return;
    if (!(effectiveTraits().drawFlags & kDrawFlagsNoRenderMode))
        recordDependency(kDepRenderMode);
    OdGiBaseVectorizer::mesh(rows, columns, vertices, pEdgeData, pFaceData, pVertexData);
}

void OdGiBaseVectorizerImpl::shell(OdInt32 vertexCount, const OdGePoint3d* vertices, OdInt32 faceListSize,
                                   const OdInt32* faceList, const OdGiEdgeData* pEdgeData,
                                   const OdGiFaceData* pFaceData, const OdGiVertexData* pVertexData)
{
    if (!effectivelyVisible() || regenAbort())
        return;
    if (!(effectiveTraits().drawFlags & kDrawFlagsNoRenderMode))
        recordDependency(kDepRenderMode);
    OdGiBaseVectorizer::shell(vertexCount, vertices, faceListSize, faceList, pEdgeData, pFaceData, pVertexData);
}

void OdGiBaseVectorizerImpl::xline(const OdGePoint3d& first, const OdGePoint3d& second)
{
    if (!effectivelyVisible() || regenAbort())
        return;
    recordDependency(kDepInfiniteLine | kDepPixelDensity | kDepTransforms);
    // This entry does not go through the base's drawing call, so the traits are applied here and
    // the clip box is refreshed before the line reaches the clipper.
    onTraitsModified();
    setClipBox();
    const OdGeMatrix3d& toEye = modelToView().modelToEyeTransform();
    // The first argument is transformed as a point, the second as a direction, which translation
    // does not affect. Points (1,2,0) and (4,2,0) give the direction (3,0,0) before the transform.
    m_eyeEntryPoint.geometry().xlineProc(toEye * first, toEye * (second - first));
}

void OdGiBaseVectorizerImpl::ray(const OdGePoint3d& base, const OdGePoint3d& through)
{
    if (!effectivelyVisible() || regenAbort())
        return;
    recordDependency(kDepInfiniteLine | kDepPixelDensity | kDepTransforms);
    onTraitsModified();
    setClipBox();
    const OdGeMatrix3d& toEye = modelToView().modelToEyeTransform();
    // Same route as xline, but the line starts at the base point and runs one way only.
    m_eyeEntryPoint.geometry().rayProc(toEye * base, toEye * (through - base));
}

void OdGiBaseVectorizerImpl::setExtents(const OdGePoint3d* newExtents)
{
    if (!newExtents || !effectivelyVisible() || regenAbort())
        return;
    onTraitsModified();
    worldDestination().extentsProc(newExtents, true);
}

void OdGiBaseVectorizerImpl::setClipBox()
{
    const OdGsViewImpl& view = boundViewRef();
    const double halfWidth = view.fieldWidth() / 2.0;
    const double halfHeight = view.fieldHeight() / 2.0;
    const double distance = view.position().distanceTo(view.target());
    // The box is centred on the eye-space origin: a field of 10 by 6 gives corners (-5,-3) and
    // (5,3).
    const OdGePoint2d corners[2] = {OdGePoint2d(-halfWidth, -halfHeight), OdGePoint2d(halfWidth, halfHeight)};
    // Clip distances are shifted by the distance from eye to target: with the two 10 apart, a
    // front clip of 12 is passed on as 2.
    m_pOrthoClipper->set(2, corners, view.isBackClipped(), view.backClip() - distance, view.isFrontClipped(),
                         view.frontClip() - distance);
}

void OdGiBaseVectorizerImpl::setFillType(OdInt32 fillType)
{
    recordDependency(kDepRenderMode);
    OdGiBaseVectorizer::setFillType(fillType);
}

void OdGiBaseVectorizerImpl::setFillPlane(const OdGeVector3d* pNormal)
{
    const bool bHad = hasStateFlag(kStateFillPlane);
    // The fill is marked as changed only if a plane appears, disappears or gets a different
    // normal, so repeating the same call costs no new traits pass.
    if (bHad != (pNormal != nullptr) || (pNormal && *pNormal != m_fillPlaneNormal))
        setTraitsChanged(kFillTypeChanged, true);
    if (pNormal) {
        m_fillPlaneNormal = *pNormal;
        setStateFlag(kStateFillPlane, true);
    } else {
        setStateFlag(kStateFillPlane, false);
    }
}

bool OdGiBaseVectorizerImpl::fillPlane(OdGeVector3d& normal)
{
    // The flag decides, not the stored vector: removing the plane leaves the old normal in the
    // member. On false the caller's vector is untouched.
    if (!hasStateFlag(kStateFillPlane))
        return false;
    normal = m_fillPlaneNormal;
    return true;
}

// Plot styles.

const PlotStyleData& OdGiBaseVectorizerImpl::plotStyle()
{
    OdGiContext* pContext = giContext();
    if (!pContext)
        return m_plotStyleCache.current();
    const OdGiSubEntityTraitsData& traits = effectiveTraits();
    return m_plotStyleCache.plotStyle(boundViewRef(), *pContext, traits.color, traits.plotStyleNameId,
                                      traits.drawFlags);
}

const PlotStyleData& OdGiBaseVectorizerImpl::effectivePlotStyle()
{
    // Works on a copy, so that resolving the style against the entity's colour, lineweight and
    // fill leaves the cached record alone. The returned reference is to this member, and the next
    // call overwrites it.
    m_effectivePlotStyle = plotStyle();
    OdInt32 count = 0;
    const OdGsBaseVectorizeDevice* pDevice = boundViewRef().baseDevice();
    // Without a device the palette is null and the count stays 0.
    const OdUInt32* pPalette = pDevice ? pDevice->getLogicalPalette(count) : nullptr;
    const OdGsPlotStyleColors colors(pPalette, count);
    const OdGiSubEntityTraitsData& traits = effectiveTraits();
    colors.makeEffective(m_effectivePlotStyle, traits.color.color(), traits.lineWeight, traits.fillType);
    return m_effectivePlotStyle;
}

void OdGiBaseVectorizerImpl::setLiveSection(OdRxObject* pSection, bool bUseMap)
{
    m_pLiveSection = pSection;
    // Tests the pointer itself, so a section can be set or cleared before a view is bound. The map
    // is taken only with a section, bUseMap and a device together; otherwise the one held is let
    // go.
    OdGsBaseVectorizeDevice* pDevice = m_pView ? m_pView->baseDevice() : nullptr;
    if (pSection && bUseMap && pDevice)
        m_pSectionMap = pDevice->sectionGeometryMap().get();
    else
        m_pSectionMap.release();
}
