/*
 * Measures a drawable by passing its geometry through the model-to-view node into an accumulator
 * that keeps the box. The constructor links the two nodes, draw runs the drawable's passes, and
 * getExtents reads the result. Nothing in draw resets the box, so successive drawings add to it.
 */
#include "gi/vectorizer/OdGiExtCalc.h"

#include "runtime/OdGiDrawable.h"

OdGiExtCalc::OdGiExtCalc() : m_pExtAccum(OdGiExtAccum::createObject())
{
    m_pExtAccum->input().addSourceNode(modelToView().output());
    modelToView().setDrawContext(this);
    m_pExtAccum->setDrawContext(this);
}

// The link is removed before the accumulator is released, so the model-to-view node, which
// outlives this destructor in the base class, is not left feeding it.
OdGiExtCalc::~OdGiExtCalc()
{
    modelToView().setDrawContext(nullptr);
    m_pExtAccum->input().removeSourceNode(modelToView().output());
    m_pExtAccum.release();
}

bool OdGiExtCalc::getExtents(OdGeExtents3d& extents) const
{
    return m_pExtAccum->getExtents(extents);
}

void OdGiExtCalc::setContext(OdGiContext* pContext)
{
    OdGiBaseVectorizer::setContext(pContext);
    modelToView().setDrawContext(this);
    m_pExtAccum->setDrawContext(this);
}

OdInt32 OdGiExtCalc::regenerationKind() const
{
    return 7;
}

bool OdGiExtCalc::regenAbort() const
{
    return m_stopDrawable;
}

void OdGiExtCalc::affectTraits(const OdGiSubEntityTraitsData*, OdGiSubEntityTraitsData&) {}

const OdGiSubEntityTraitsData& OdGiExtCalc::effectiveTraits() const
{
    return m_traits;
}

void OdGiExtCalc::pushModelTransform(const OdGeMatrix3d& xfm)
{
    OdGiBaseVectorizer::pushModelTransform(xfm);
    // Counted after the base call, so a push that throws is not counted.
    ++m_modelTransformDepth;
}

void OdGiExtCalc::pushModelTransform(const OdGeVector3d& normal)
{
    OdGiBaseVectorizer::pushModelTransform(normal);
    ++m_modelTransformDepth;
}

void OdGiExtCalc::popModelTransform()
{
    // A drawable that pops more than it pushed must not end the measurement.
    if (m_modelTransformDepth == 0)
        return;
    OdGiBaseVectorizer::popModelTransform();
    --m_modelTransformDepth;
}

void OdGiExtCalc::draw(const OdGiDrawable* pDrawable)
{
    if (!pDrawable)
        return;
    // Needed here too: an exception in an earlier drawable skips the reset at the end.
    m_stopDrawable = false;
    pDrawable->applyTraits(static_cast<OdGiSubEntityTraits*>(this));
    pDrawable->drawWorld(static_cast<OdGiWorldDraw*>(this));
    m_stopDrawable = false;
}

void OdGiExtCalc::setExtents(const OdGePoint3d* newExtents)
{
    if (regenAbort() || !newExtents)
        return;
    // The two points are opposite corners of the box. They must be drawn before the flag is set,
    // since the flag stops further drawing.
    static_cast<OdGiWorldGeometry*>(this)->polyline(2, newExtents, nullptr, -1);
    m_stopDrawable = true;
}
