/*
 * Forwards each drawing call to an inner extents accumulator and, for curves, faces, points,
 * shapes and some text, then raises a stored lineweight index. The primitive methods share one
 * pattern: inner() gets the arguments as they came, then track() or trackText() reads the
 * lineweight from the draw context. The box is kept by the inner object and the maximum by this
 * one, so resetExtents has to clear both. A draw context and a non-null tracking pointer must both
 * be set before drawing, or the maximum stays where it is.
 */
#include "gs/cache/OdGsExtAccum.h"

#include "gi/conveyor/OdGiConveyorContext.h"
#include "gi/conveyor/OdGiNodeClass.h"
#include "gi/vectorizer/OdGiSubEntityTraitsData.h"
#include "gs/cache/OdGsLineweightIndex.h"
#include "runtime/OdGiTextStyleData.h"

OD_RX_DEFINE_CLASS(OdGsExtAccum, OdGiExtAccum)

namespace {
// The text-style flag under which text counts towards the heaviest lineweight.
constexpr OdUInt16 kTextTracksLineweight = 0x20;
}  // namespace

void OdGsExtAccum::rxInit()
{
    // The parent's descriptor is passed in here, so OdGiExtAccum has to be registered first. A
    // second call with no rxUninit between raises eExtendedError.
    odgiRegisterNodeClass(g_pDesc, u"OdGsExtAccum", OdGiExtAccum::desc(),
                          &odgiNodePseudoConstructor<OdGsExtAccum, OdGsExtAccum>);
}

void OdGsExtAccum::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

OdSmartPtr<OdGsExtAccum> OdGsExtAccum::createObject()
{
    return odgiCreateNode<OdGsExtAccum>();
}

// inner() dereferences m_pInner without a null test, so every forwarding method relies on the
// object made here.
OdGsExtAccum::OdGsExtAccum() : m_pInner(OdGiExtAccum::createObject()) {}

OdGsExtAccum::~OdGsExtAccum() = default;

void OdGsExtAccum::setDrawContext(OdGiConveyorContext* pDrawContext)
{
    m_pInner->setDrawContext(pDrawContext);
    // The node needs its own copy because track() reads the traits itself. The pointer is not
    // owned: the context must outlive any tracked drawing. With null, track() returns early and
    // the maximum stands still.
    m_pDrawContext = pDrawContext;
}

void OdGsExtAccum::setDeviation(const OdGiDeviation* pDeviation)
{
    m_pInner->setDeviation(pDeviation);
}

void OdGsExtAccum::setDeviation(const OdArray<double>& deviations)
{
    m_pInner->setDeviation(deviations);
}

bool OdGsExtAccum::getExtents(OdGeExtents3d& extents) const
{
    return m_pInner->getExtents(extents);
}

void OdGsExtAccum::resetExtents(const OdGeExtents3d& extents)
{
    m_pInner->resetExtents(extents);
    // Without this a heavy line from the previous measurement would still count: after 211 (index
    // 23), a new drawing at 35 would go on reporting 211.
    m_maxLineweightIndex = 0;
}

void OdGsExtAccum::addExtents(const OdGeExtents3d& extents)
{
    // A ready-made box carries no lineweight, so the extents may grow here while the maximum stays
    // as it is.
    m_pInner->addExtents(extents);
}

void OdGsExtAccum::assignDestGeometry(OdGiConveyorGeometry* pDestGeometry)
{
    // Null is replaced by the shared empty geometry, so users of the destination need no null
    // test. The inner accumulator is not told of it, and the primitive methods below send nothing
    // to it.
    m_pDestGeometry = pDestGeometry ? pDestGeometry : g_pEmptyGeometry;
}

void OdGsExtAccum::setLineweightTracking(const void* pTracking)
{
    // track() only compares this pointer with null and never reads what it points to. Switching to
    // null keeps the maximum reached so far; only resetExtents clears it.
    m_pTracking = pTracking;
}

OdInt32 OdGsExtAccum::maxLineweight() const
{
    // The maximum is stored as an index and turned into a lineweight on reading: index 23 gives
    // 211, and the starting index 0 gives 0.
    return odGsLineweightByIndex(m_maxLineweightIndex);
}

void OdGsExtAccum::track()
{
    // Both pointers may be null: the first means tracking is off, the second would be dereferenced
    // just below.
    if (!m_pTracking || !m_pDrawContext)
        return;
    // The traits are read at the moment of the call, so the lineweight has to be set before the
    // primitive is drawn. Indices are compared, not raw values: drawing 35, 211 and 50 in turn
    // ends at index 23, as the index of 50 is lower.
    const OdUInt32 index = odGsLineweightIndex(m_pDrawContext->effectiveTraits().lineWeight);
    if (index > m_maxLineweightIndex)
        m_maxLineweightIndex = index;
}

void OdGsExtAccum::trackText(const OdGiTextStyleData* pTextStyle)
{
    // Text without a style never counts, and the null test must come before flags(). With flags
    // 0x21 the mask leaves 0x20 and the text counts; with 0x01 it leaves 0 and the text is only
    // measured.
    if (pTextStyle && (pTextStyle->flags() & kTextTracksLineweight))
        track();
}

void OdGsExtAccum::plineProc(const OdGiPolyline& polyline, const OdGeMatrix3d* pXfm, OdUInt32 fromIndex,
                             OdUInt32 toIndex)
{
    inner().plineProc(polyline, pXfm, fromIndex, toIndex);
    // One reading is made per call. track() looks at the traits and not at the points, so the
    // index range has no effect on the maximum.
    track();
}

void OdGsExtAccum::polylineProc(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* pNormal,
                                const OdGeVector3d* pExtrusion, OdInt32 baseSubEntMarker)
{
    inner().polylineProc(numPoints, vertexList, pNormal, pExtrusion, baseSubEntMarker);
    track();
}

void OdGsExtAccum::polygonProc(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* pNormal,
                               const OdGeVector3d* pExtrusion)
{
    inner().polygonProc(numPoints, vertexList, pNormal, pExtrusion);
    track();
}

void OdGsExtAccum::xlineProc(const OdGePoint3d& first, const OdGePoint3d& second)
{
    // No track() follows, so a line drawn here at lineweight 100 leaves a maximum of 0 at 0.
    inner().xlineProc(first, second);
}

void OdGsExtAccum::rayProc(const OdGePoint3d& base, const OdGePoint3d& through)
{
    inner().rayProc(base, through);
}

void OdGsExtAccum::meshProc(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertexList,
                            const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData,
                            const OdGiVertexData* pVertexData)
{
    inner().meshProc(rows, columns, vertexList, pEdgeData, pFaceData, pVertexData);
    // Edge, face and vertex data go to the inner accumulator only; the lineweight counted is the
    // one in the context's traits.
    track();
}

void OdGsExtAccum::shellProc(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize,
                             const OdInt32* faceList, const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData,
                             const OdGiVertexData* pVertexData)
{
    inner().shellProc(numVertices, vertexList, faceListSize, faceList, pEdgeData, pFaceData, pVertexData);
    track();
}

void OdGsExtAccum::circleProc(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third,
                              const OdGeVector3d* pExtrusion)
{
    inner().circleProc(first, second, third, pExtrusion);
    track();
}

void OdGsExtAccum::circleProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                              const OdGeVector3d* pExtrusion)
{
    inner().circleProc(center, radius, normal, pExtrusion);
    track();
}

void OdGsExtAccum::circularArcProc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                                   OdInt32 arcType, const OdGeVector3d* pExtrusion)
{
    inner().circularArcProc(start, point, end, arcType, pExtrusion);
    track();
}

void OdGsExtAccum::circularArcProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                   const OdGeVector3d& startVector, double sweepAngle, OdInt32 arcType,
                                   const OdGeVector3d* pExtrusion)
{
    inner().circularArcProc(center, radius, normal, startVector, sweepAngle, arcType, pExtrusion);
    track();
}

void OdGsExtAccum::ellipArcProc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPointOverrides, OdInt32 arcType,
                                const OdGeVector3d* pExtrusion)
{
    inner().ellipArcProc(arc, endPointOverrides, arcType, pExtrusion);
    track();
}

void OdGsExtAccum::nurbsProc(const OdGeNurbCurve3d& nurbsCurve)
{
    inner().nurbsProc(nurbsCurve);
    track();
}

void OdGsExtAccum::textProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v,
                            const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyleData* pTextStyle,
                            const OdGeVector3d* pExtrusion)
{
    inner().textProc(position, u, v, msg, length, raw, pTextStyle, pExtrusion);
    trackText(pTextStyle);
}

void OdGsExtAccum::textProcEx(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v,
                              const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyleData* pTextStyle,
                              const OdGeVector3d* pExtrusion, const OdGeExtents3d* pTextBoxes)
{
    inner().textProcEx(position, u, v, msg, length, raw, pTextStyle, pExtrusion, pTextBoxes);
    // The text boxes matter only to the measuring above. Whether the lineweight counts depends on
    // the style alone, exactly as in textProc.
    trackText(pTextStyle);
}

void OdGsExtAccum::shapeProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v,
                             OdInt32 shapeNumber, const OdGiTextStyleData* pTextStyle, const OdGeVector3d* pExtrusion)
{
    inner().shapeProc(position, u, v, shapeNumber, pTextStyle, pExtrusion);
    // The style is passed on but its flag is not consulted, so a shape counts even with a style
    // whose text would not.
    track();
}

void OdGsExtAccum::rasterImageProc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                   const OdGiRasterImage* pImage, const OdGePoint2d* uvBoundary,
                                   OdUInt32 numBoundPoints, bool transparency, double brightness, double contrast,
                                   double fade)
{
    inner().rasterImageProc(origin, u, v, pImage, uvBoundary, numBoundPoints, transparency, brightness, contrast,
                            fade);
}

void OdGsExtAccum::metafileProc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                const OdRxObject* pMetafile, bool dcAligned, bool allowClipping)
{
    inner().metafileProc(origin, u, v, pMetafile, dcAligned, allowClipping);
}

void OdGsExtAccum::extentsProc(const OdGePoint3d* extents, bool transformed)
{
    // Handled like addExtents: the corners are measured and the maximum is left alone.
    inner().extentsProc(extents, transformed);
}

void OdGsExtAccum::polypointProc(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdCmEntityColor* pColors,
                                 const OdGeVector3d* pNormals, const OdGeVector3d* pExtrusions,
                                 const OdInt32* pSubEntMarkers)
{
    inner().polypointProc(numPoints, vertexList, pColors, pNormals, pExtrusions, pSubEntMarkers);
    // Points may have their own colours and normals, but the whole call counts with the single
    // lineweight of the context.
    track();
}

void OdGsExtAccum::rowOfDotsProc(OdInt32 numPoints, const OdGePoint3d& startPoint, const OdGeVector3d& dirToNextPoint)
{
    inner().rowOfDotsProc(numPoints, startPoint, dirToNextPoint);
    track();
}
