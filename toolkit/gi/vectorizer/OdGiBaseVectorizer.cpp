// The base vectorizer's object: its conveyor, the queries of its draw faces, the
// conveyor-context face and the vectorization pass.

#include "gi/vectorizer/OdGiBaseVectorizer.h"

#include "ge/OdGeTol.h"
#include "gi/context/OdGiContext.h"
#include "gi/vectorizer/OdGiDummyViewport.h"
#include "runtime/OdGiDrawable.h"

#include <cmath>
#include <numbers>

namespace {

// The height a text of no height is drawn with.
constexpr double kLeastTextHeight = 1.1e-10;
// Obliquing angles beyond 85 degrees either way give no shear.
constexpr double kSteepestOblique = 1.4835298641951802;
// The draw context flags every vectorization sets: break plines, NURBS, text and shapes.
constexpr OdUInt32 kVectorizationContextFlags = 0xF;

}  // namespace

OdGiBaseVectorizer::OdGiBaseVectorizer()
{
    // Both nodes exist before anything is linked: when the second cannot be made,
    // the first is released by its smart pointer and nothing points at it.
    m_pModelToView = OdGiModelToViewProc::createObject();
    m_pOutputXform = OdGiXform::createObject();
    m_pModelToView->modelInput().addSourceNode(m_modelEntry);
    m_pModelToView->eyeInput().addSourceNode(m_eyeEntry);
    m_pOutputXform->input().addSourceNode(m_outputEntry);
    // The model and eye paths leave the node through the same output, so these two links carry all
    // three entries; the destructor undoes exactly these two.
    m_exit.addSourceNode(m_pModelToView->output());
    m_exit.addSourceNode(m_pOutputXform->output());
}

OdGiBaseVectorizer::~OdGiBaseVectorizer()
{
    // Unlinking reads the nodes' outputs, so it has to come before the releases, after which the
    // pointers can no longer be used.
    m_exit.removeSourceNode(m_pModelToView->output());
    m_exit.removeSourceNode(m_pOutputXform->output());
    m_pModelToView.release();
    m_pOutputXform.release();
}

OdRxObjectPtr OdGiBaseVectorizer::queryExtension(const OdRxClass* pProtocolClass) const
{
    // The first face that answers wins, so a class known to several faces gets the world draw's
    // answer.
    OdRxObjectPtr pFace = OdGiWorldDrawImpl::queryExtension(pProtocolClass);
    if (pFace.isNull())
        pFace = OdGiViewportDraw_::queryExtension(pProtocolClass);
    if (pFace.isNull())
        pFace = OdGiViewportGeometry::queryExtension(pProtocolClass);
    return pFace;
}

OdRxClass* OdGiBaseVectorizer::rxClass() const
{
    return OdGiWorldDrawImpl::rxClass();
}

OdInt32 OdGiBaseVectorizer::regenerationKind() const
{
    // The qualified call picks the world draw's answer; an unqualified one would call this
    // override again without end.
    return OdGiWorldDrawImpl::regenerationKind();
}

bool OdGiBaseVectorizer::regenAbort() const
{
    // The context is used unchecked here and in numericSetting, so one must be in place before
    // either is asked.
    return giContext()->regenAbort();
}

OdGiSubEntityTraits& OdGiBaseVectorizer::subEntityTraits() const
{
    return OdGiWorldDrawImpl::subEntityTraits();
}

OdGiContext* OdGiBaseVectorizer::giContext() const
{
    return OdGiWorldDrawImpl::giContext();
}

double OdGiBaseVectorizer::deviation(OdUInt32, const OdGePoint3d&) const
{
    return 0.0;
}

OdUInt32 OdGiBaseVectorizer::numericSetting() const
{
    return giContext()->numericSetting();
}

const OdGiLocalDrawableDesc* OdGiBaseVectorizer::currentDrawableDesc()
{
    return currentDrawableDescMarked();
}

OdGiViewportGeometry* OdGiBaseVectorizer::viewportGeometry() const
{
    // The geometry face is this object itself; the cast is needed because the query is const while
    // drawing changes state.
    return const_cast<OdGiBaseVectorizer*>(this);
}

const OdGiViewport* OdGiBaseVectorizer::viewport() const
{
    return giViewport();
}

const OdGiDrawable* OdGiBaseVectorizer::currentDrawable() const
{
    return m_pCurrentDrawable ? m_pCurrentDrawable->pDrawable : nullptr;
}

const OdGiViewport* OdGiBaseVectorizer::giViewport() const
{
    return &OdGiDummyViewport::instance();
}

const OdGiLocalDrawableDesc* OdGiBaseVectorizer::currentDrawableDescMarked()
{
    // The marker is written only when this is called; the const currentDrawableDesc returns the
    // same description without refreshing it.
    if (m_pCurrentDrawable)
        m_pCurrentDrawable->markerOnFirstNested = m_selectionMarker;
    return m_pCurrentDrawable;
}

const OdGiDeviation& OdGiBaseVectorizer::modelDeviation() const
{
    return m_pModelToView->modelDeviation();
}

const OdGiDeviation& OdGiBaseVectorizer::eyeDeviation() const
{
    return m_pModelToView->eyeDeviation();
}

bool OdGiBaseVectorizer::effectivelyVisible() const
{
    // Asking effectiveTraits first brings pending changes in. Each hidden bit needs its own show
    // flag: flags 0x3 with only kShowHidden set pass the first test and fail the second.
    const OdUInt16 hidden = effectiveTraits().flags;
    if (!(m_vectorizeFlags & kShowHidden) && (hidden & OdGiSubEntityTraitsData::kHidden))
        return false;
    if (!(m_vectorizeFlags & kShowHiddenSecond) && (hidden & OdGiSubEntityTraitsData::kHiddenSecond))
        return false;
    return true;
}

void OdGiBaseVectorizer::replaceSelectionMarker(OdInt32 marker)
{
    // Only one step back is kept: after markers 5 and then 7, the previous one is 5 and whatever
    // came before is gone.
    m_previousSelectionMarker = m_selectionMarker;
    m_selectionMarker = marker;
}

void OdGiBaseVectorizer::setFlagBits(OdUInt32 mask, bool bSet)
{
    if (bSet)
        m_drawContextFlags |= mask;
    else
        m_drawContextFlags &= ~mask;
}

void OdGiBaseVectorizer::setCurrentMaterialTraits(OdDbStub* materialId, const OdGiMaterialTraitsData& traits,
                                                  bool bForce)
{
    // Force the copy when the same material has new traits. Right after beginVectorization the
    // remembered id is null, so an unforced call with a null id leaves the reset record as it is.
    if (materialId != m_materialTraitsId || bForce) {
        m_materialTraitsId = materialId;
        m_materialCache.currentRecord() = traits;
    }
}

void OdGiBaseVectorizer::setEyeToOutputTransform(const OdGeMatrix3d& xfm)
{
    // Both nodes must get the same matrix. eyeToOutputTransform reads back only the model-to-view
    // node, so a change made on that node directly would go unnoticed by the output path.
    m_pOutputXform->setTransform(xfm);
    m_pModelToView->setEyeToOutputTransform(xfm);
}

const OdGeMatrix3d& OdGiBaseVectorizer::eyeToOutputTransform() const
{
    return m_pModelToView->eyeToOutputTransform();
}

bool OdGiBaseVectorizer::hasClipStages() const
{
    return m_pModelToView->hasClipStages();
}

const OdGeMatrix3d& OdGiBaseVectorizer::modelToWorldTransform() const
{
    return m_pModelToView->modelToWorldTransform();
}

void OdGiBaseVectorizer::beginVectorization()
{
    m_layerTraitsId = nullptr;
    m_layerKey = nullptr;
    m_layerTraitsTaker.resetTraits();
    m_pModelToView->setDrawContext(this);
    // The bits are added, so others set earlier through setFlagBits survive, and endVectorization
    // does not clear these.
    m_drawContextFlags |= kVectorizationContextFlags;
    m_pCurrentMapper = &m_defaultMapper;
    m_pCurrentLineStyleModifiers = &m_defaultLineStyleModifiers;
    m_pCurrentDrawable = nullptr;
    m_pByBlockTraits = nullptr;
    m_materialId = nullptr;
    m_byLayerMaterialId = nullptr;
    m_byBlockMaterialId = nullptr;
    m_materialFlags = 0;
    m_materialCache.setEnabled(true);
    m_materialTraitsId = nullptr;
    m_materialCache.resetCurrentRecord();
    // The record is replaced by a default one on the next line, so no reset has to stay pending
    // for the first attribute pass.
    m_bResetTraitsPending = false;
    m_traits = OdGiSubEntityTraitsData();
    // Assigning the whole record bypasses the setters that mark changes, so every bit is marked
    // here. The effective copy below is unresolved until effectiveTraits is next asked.
    setAllTraitsChanged();
    m_effectiveTraits = m_traits;
}

void OdGiBaseVectorizer::endVectorization()
{
    // Traits, layer ids and material ids keep their last values until the next beginVectorization
    // clears them.
    m_materialCache.setEnabled(false);
    m_pModelToView->setDrawContext(nullptr);
    m_pCurrentDrawable = nullptr;
    m_pCurrentMapper = &m_defaultMapper;
    m_pCurrentLineStyleModifiers = &m_defaultLineStyleModifiers;
    // With this null, byBlockTraitsObject answers null too, although its object pointer is left
    // untouched.
    m_pByBlockTraits = nullptr;
}

bool OdGiBaseVectorizer::doDraw(OdUInt32, const OdGiDrawable* pDrawable)
{
    // A false result does not mean nothing was drawn, as the viewport pass may have run.
    // kSkipViewportPass is set in a new vectorizer, so that pass needs the flag cleared first.
    const bool bWorldDone = pDrawable->drawWorld(static_cast<OdGiWorldDraw*>(this));
    if (!bWorldDone && !(m_vectorizeFlags & kSkipViewportPass))
        pDrawable->drawViewport(static_cast<OdGiViewportDraw*>(this));
    return bWorldDone;
}

void OdGiBaseVectorizer::textVectors(const OdGeVector3d& normal, const OdGeVector3d& direction, double height,
                                     double widthFactor, double obliquingAngle, bool mirrorX, bool mirrorY,
                                     OdGeVector3d& u, OdGeVector3d& v)
{
    if (std::fabs(height) <= kOdGeDefaultTol) {
        height = kLeastTextHeight;
        widthFactor = 1.0;
    } else if (std::fabs(widthFactor) <= kOdGeDefaultTol) {
        // The shear below divides by the width factor, so it must not stay near zero.
        widthFactor = 1.0;
    }
    // Both vectors are made unit length first, so their final lengths come from height and width
    // factor alone. Height 2 and factor 0.5 along x with normal z give u = (1, 0, 0) and v = (0,
    // 2, 0).
    u = direction.normal();
    v = normal.crossProduct(direction).normal();
    v *= height;
    u *= height * widthFactor;
    if (mirrorX)
        u = -u;
    if (mirrorY)
        v = -v;
    const bool oblique = std::fabs(obliquingAngle) > kOdGeDefaultTol;
    // Angles just under a full turn count as a backward slant: 330 degrees passes because 30
    // remain, while 90 and 270 fail both tests. Dividing by the width factor cancels its share in
    // u, so the shift is height times tangent: 45 degrees turns v = (0, 2, 0) with u = (1, 0, 0)
    // and factor 0.5 into (2, 2, 0). Since u is already mirrored, mirrorX reverses the slant as
    // well.
    if (oblique && (2 * std::numbers::pi - obliquingAngle <= kSteepestOblique || obliquingAngle <= kSteepestOblique))
        v += u * (std::tan(obliquingAngle) / widthFactor);
}
