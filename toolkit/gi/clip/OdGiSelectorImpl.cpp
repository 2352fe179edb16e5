/*
 * Answers each primitive callback in the same way: it looks up the drawable description current in
 * the draw context and, unless that is marked done, reports it to the reactor. The geometry
 * arguments are ignored, since arrival alone is the hit. What has been reported is remembered in
 * the description's flags and not in the selector, so the memory ends with the description.
 */
#include "gi/clip/OdGiSelectorImpl.h"

#include "gi/clip/OdGsSelectionReactor.h"
#include "gi/conveyor/OdGiConveyorContext.h"

// The base is named because reportCurrentDrawable() reads the context from the simplifier's
// member; an unqualified call would recurse.
void OdGiSelectorImpl::setDrawContext(OdGiConveyorContext* pDrawContext)
{
    OdGiGeometrySimplifier::setDrawContext(pDrawContext);
}

void OdGiSelectorImpl::reportCurrentDrawable()
{
    if (!m_pReactor || !OdGiGeometrySimplifier::m_pDrawContext)
        return;
    // Looked up at each primitive, because the current description changes as nested drawables
    // open and close.
    const OdGiLocalDrawableDesc* pDesc = OdGiGeometrySimplifier::m_pDrawContext->currentDrawableDesc();
    if (!pDesc || (pDesc->selectionFlags & OdGiDrawableDesc::kSelectionDone))
        return;
    // The report comes before the mark: the reactor sees the flags without the done bit, and if it
    // throws, the next primitive reports the drawable again.
    m_pReactor->selectedDesc(*pDesc);
    // The description is the vectorizer's; marking it is how the selector remembers.
    const_cast<OdGiLocalDrawableDesc*>(pDesc)->selectionFlags |= OdGiDrawableDesc::kSelectionDone;
}

// The point count is not looked at, so even an empty list would count as a hit.
void OdGiSelectorImpl::polylineProc(OdInt32, const OdGePoint3d*, const OdGeVector3d*, const OdGeVector3d*, OdInt32)
{
    reportCurrentDrawable();
}

void OdGiSelectorImpl::polygonProc(OdInt32, const OdGePoint3d*, const OdGeVector3d*, const OdGeVector3d*)
{
    reportCurrentDrawable();
}

void OdGiSelectorImpl::xlineProc(const OdGePoint3d&, const OdGePoint3d&)
{
    reportCurrentDrawable();
}

void OdGiSelectorImpl::rayProc(const OdGePoint3d&, const OdGePoint3d&)
{
    reportCurrentDrawable();
}

void OdGiSelectorImpl::meshProc(OdInt32, OdInt32, const OdGePoint3d*, const OdGiEdgeData*, const OdGiFaceData*,
                                const OdGiVertexData*)
{
    reportCurrentDrawable();
}

// The face list is never walked, so a large shell costs no more than a line.
void OdGiSelectorImpl::shellProc(OdInt32, const OdGePoint3d*, OdInt32, const OdInt32*, const OdGiEdgeData*,
                                 const OdGiFaceData*, const OdGiVertexData*)
{
    reportCurrentDrawable();
}

void OdGiSelectorImpl::circleProc(const OdGePoint3d&, const OdGePoint3d&, const OdGePoint3d&, const OdGeVector3d*)
{
    reportCurrentDrawable();
}

void OdGiSelectorImpl::circleProc(const OdGePoint3d&, double, const OdGeVector3d&, const OdGeVector3d*)
{
    reportCurrentDrawable();
}

void OdGiSelectorImpl::circularArcProc(const OdGePoint3d&, const OdGePoint3d&, const OdGePoint3d&, OdInt32,
                                       const OdGeVector3d*)
{
    reportCurrentDrawable();
}

void OdGiSelectorImpl::circularArcProc(const OdGePoint3d&, double, const OdGeVector3d&, const OdGeVector3d&, double,
                                       OdInt32, const OdGeVector3d*)
{
    reportCurrentDrawable();
}

void OdGiSelectorImpl::ellipArcProc(const OdGeEllipArc3d&, const OdGePoint3d*, OdInt32, const OdGeVector3d*)
{
    reportCurrentDrawable();
}

void OdGiSelectorImpl::nurbsProc(const OdGeNurbCurve3d&)
{
    reportCurrentDrawable();
}

// Overridden so that text reports as a whole, without being turned into strokes first.
void OdGiSelectorImpl::textProc(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdChar*, OdInt32,
                                bool, const OdGiTextStyleData*, const OdGeVector3d*)
{
    reportCurrentDrawable();
}

void OdGiSelectorImpl::shapeProc(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, OdInt32,
                                 const OdGiTextStyleData*, const OdGeVector3d*)
{
    reportCurrentDrawable();
}

// Neither the boundary nor the transparency matters: the image counts as one hit wherever it is
// drawn.
void OdGiSelectorImpl::rasterImageProc(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&,
                                       const OdGiRasterImage*, const OdGePoint2d*, OdUInt32, bool, double, double,
                                       double)
{
    reportCurrentDrawable();
}

void OdGiSelectorImpl::metafileProc(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdRxObject*,
                                    bool, bool)
{
    reportCurrentDrawable();
}

// The optional arrays may be null, as none of them is read.
void OdGiSelectorImpl::polypointProc(OdInt32, const OdGePoint3d*, const OdCmEntityColor*, const OdGeVector3d*,
                                     const OdGeVector3d*, const OdInt32*)
{
    reportCurrentDrawable();
}

void OdGiSelectorImpl::rowOfDotsProc(OdInt32, const OdGePoint3d&, const OdGeVector3d&)
{
    reportCurrentDrawable();
}
