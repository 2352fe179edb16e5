/*
 * Draws one entity and collects the polylines that come out as loops of points. build() empties
 * m_loops, opens the entity and calls draw(); the geometry runs through the base vectorizer's
 * conveyor to exitOutput(), whose destination is m_loops, where the overrides bring it down to
 * polylineOut(). Curve flattening asks m_deviation, which answers 0 until a view is bound, so the
 * context and the view belong before build().
 */
#include "present/ClippingBoundaryBuilder.h"

#include "db/objects/OdDbEntity.h"
#include "ge/OdGeCircArc3d.h"
#include "ge/OdGeEllipArc3d.h"
#include "ge/OdGeInterval.h"
#include "ge/OdGeLineSeg3d.h"
#include "ge/OdGeMatrix3d.h"
#include "ge/OdGeTol.h"
#include "gi/conveyor/OdGiPolyline.h"
#include "gs/view/OdGsViewImpl.h"
#include "runtime/OdGiDrawable.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxSystemServices.h"

#include <cmath>

namespace {

// The run-time class of the vectorizing view, found by name as the views register it.
const OdRxClass* viewImplClass()
{
    const OdRxDictionaryPtr pClasses = odrxClassDictionary();
    const OdRxObjectPtr pEntry = pClasses ? pClasses->getAt(u"OdGsViewImpl") : OdRxObjectPtr();
    // A missing entry or one of another type gives null here, which bindView() treats as having no
    // view.
    return dynamic_cast<const OdRxClass*>(pEntry.get());
}

}  // namespace

// ---- Loops

ClippingBoundaryBuilder::Loops::~Loops()
{
    extra.release();
}

void ClippingBoundaryBuilder::Loops::clear()
{
    loopCount = 0;
    loopSizes.clear();
    points.clear();
}

void ClippingBoundaryBuilder::Loops::polylineOut(OdInt32 numPoints, const OdGePoint3d* vertexList)
{
    if (numPoints < 2)
        return;
    const OdGePoint3d& first = vertexList[0];
    const OdGePoint3d& last = vertexList[numPoints - 1];
    // Joins an open piece that starts where the stored points end: after A, B the piece B, C adds
    // only C, and the loop's size goes from 2 to 3. A piece whose own ends meet is closed and
    // skips this branch.
    if (loopCount > 0 && !points.isEmpty() && first.isEqualTo(points.last()) && !first.isEqualTo(last)) {
        loopSizes.last() += numPoints - 1;
        for (OdInt32 i = 1; i < numPoints; ++i)
            points.append(vertexList[i]);
        return;
    }
    // The count, the sizes and the points must change together, because readers find a loop's
    // points by adding up the sizes before it.
    ++loopCount;
    loopSizes.append(numPoints);
    for (OdInt32 i = 0; i < numPoints; ++i)
        points.append(vertexList[i]);
}

void ClippingBoundaryBuilder::Loops::polylineProc(OdInt32 numPoints, const OdGePoint3d* vertexList,
                                                  const OdGeVector3d*, const OdGeVector3d*, OdInt32)
{
    polylineOut(numPoints, vertexList);
}

void ClippingBoundaryBuilder::Loops::meshProc(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertexList,
                                              const OdGiEdgeData*, const OdGiFaceData*, const OdGiVertexData*)
{
    // Only a mesh with a first 2 x 2 cell has the four vertices read here.
    if (rows < 2 || columns < 2 || !vertexList)
        return;
    // The vertices of a 2 x 2 mesh come row by row, so 3 is taken before 2 to walk round the cell
    // instead of crossing it. Repeating the first vertex closes the loop, so it is not joined to
    // an earlier one.
    const OdGePoint3d loop[5] = {vertexList[0], vertexList[1], vertexList[3], vertexList[2], vertexList[0]};
    polylineOut(5, loop);
}

void ClippingBoundaryBuilder::Loops::shellProc(OdInt32 numVertices, const OdGePoint3d* vertexList,
                                               OdInt32 faceListSize, const OdInt32* faceList,
                                               const OdGiEdgeData* pEdgeData, const OdGiFaceData*,
                                               const OdGiVertexData* pVertexData)
{
    // The vertices must be set first, because the face list refers to them by index.
    setVertexData(numVertices, vertexList, pVertexData);
    generateShellFaces(faceListSize, faceList, pEdgeData, nullptr);
}

void ClippingBoundaryBuilder::Loops::plineProc(const OdGiPolyline& polyline, const OdGeMatrix3d* pXfm,
                                               OdUInt32 fromIndex, OdUInt32 toIndex)
{
    // Without widths the base class already yields the centre line, so only wide polylines are
    // walked segment by segment below.
    if (!polyline.hasWidth() && std::fabs(polyline.constantWidth()) <= kOdGeDefaultTol) {
        OdGiGeometrySimplifier::plineProc(polyline, pXfm, fromIndex, toIndex);
        return;
    }
    // The segments come in world coordinates (the polyline's plane placed by its
    // normal and elevation); only the caller's transform is applied on top.
    const OdUInt32 vertexCount = polyline.vertexCount();
    OdUInt32 endIndex = toIndex;
    // An end index of 0 means all segments: 4 vertices give 4 segments when closed and 3 when
    // open. The check for no vertices keeps the unsigned subtraction from wrapping round.
    if (endIndex == 0)
        endIndex = polyline.closed() ? vertexCount : (vertexCount > 0 ? vertexCount - 1 : 0);
    for (OdUInt32 i = fromIndex; i < endIndex; ++i) {
        switch (polyline.segmentType(i)) {
        case OdGiPolyline::kLine: {
            OdGeLineSeg3d line;
            polyline.lineSegment3d(i, line);
            OdGePoint3d ends[2] = {line.startPoint(), line.endPoint()};
            if (pXfm) {
                ends[0].transformBy(*pXfm);
                ends[1].transformBy(*pXfm);
            }
            polylineOut(2, ends);
            break;
        }
        case OdGiPolyline::kArc: {
            OdGeCircArc3d circ;
            polyline.arcSegment3d(i, circ);
            const OdGeVector3d refVec = circ.refVec();
            // The circular arc is held as an ellipse with equal radii, because a transform with
            // unequal scales turns a circle into an ellipse. Taking normal x refVec as the second
            // axis keeps the direction of the sweep.
            m_polylineArc.set(circ.center(), refVec, circ.normal().crossProduct(refVec), circ.radius(),
                              circ.radius(), circ.startAngle(), circ.endAngle());
            if (pXfm)
                m_polylineArc.transformBy(*pXfm);
            OdGeInterval range;
            m_polylineArc.getInterval(range);
            // The tolerance is asked at the arc's start point after the transform, so it matches
            // the place and size at which the arc is sampled.
            const OdGePoint3d at = m_polylineArc.evalPoint(range.lowerBound());
            m_samplePoints.clear();
            m_polylineArc.getSamplePoints(range.lowerBound(), range.upperBound(), deviation(0, at), m_samplePoints);
            // A segment starts where the one before it ended, so polylineOut() joins these pieces
            // into one loop.
            polylineOut(OdInt32(m_samplePoints.size()), m_samplePoints.getPtr());
            break;
        }
        default:
            break;
        }
    }
}

// ---- DeviationRedir

ClippingBoundaryBuilder::DeviationRedir::~DeviationRedir()
{
    // Binding null releases the reference still held.
    bindView(nullptr, 0);
}

void ClippingBoundaryBuilder::DeviationRedir::bindView(OdGsView* pView, OdUInt8 mode)
{
    if (m_pView) {
        m_pView->release();
        m_pView = nullptr;
    }
    m_mode = 0;
    const OdRxClass* pClass = pView ? viewImplClass() : nullptr;
    if (!pClass)
        return;
    OdRxObjectPtr pImpl = pView->queryExtension(pClass);
    if (pImpl.isNull())
        return;
    // detach() hands over the smart pointer's reference without releasing it; the release() at the
    // next bind or in the destructor balances it.
    m_pView = static_cast<OdGsViewImpl*>(pImpl.detach());
    m_mode = mode;
}

double ClippingBoundaryBuilder::DeviationRedir::deviation(OdUInt32 deviationType, const OdGePoint3d& point) const
{
    return m_pView ? m_pView->deviation(OdInt32(deviationType), point, m_mode == 0) : 0.0;
}

// ---- ClippingBoundaryBuilder

ClippingBoundaryBuilder::ClippingBoundaryBuilder()
{
    m_loops.setDrawContext(this);
    // Curves reaching the loops are flattened by the bound view from the start:
    // without a deviation source the simplifier has no values to ask.
    m_loops.setDeviation(&m_deviation);
    modelToView().setDrawContext(this);
    exitOutput().setDestGeometry(m_loops);
    setVectorizeFlags(vectorizeFlags() | kShowHidden | kShowHiddenSecond);
}

ClippingBoundaryBuilder::~ClippingBoundaryBuilder()
{
    // The base class and its conveyor are destroyed after this class's part, so the links back to
    // this object as draw context are cut first.
    modelToView().setDrawContext(nullptr);
    m_loops.setDrawContext(nullptr);
}

void ClippingBoundaryBuilder::setContext(OdGiContext* pContext)
{
    OdGiBaseVectorizer::setContext(pContext);
    // Repeated after the base call so that both stages draw with this object as their context, as
    // the constructor set them up.
    modelToView().setDrawContext(this);
    m_loops.setDrawContext(this);
}

bool ClippingBoundaryBuilder::build(const OdDbObjectId& clipEntityId)
{
    // Cleared before the id is opened, so a failed build does not leave the loops of an earlier
    // one behind.
    m_loops.clear();
    const OdDbObjectPtr pObject = clipEntityId.openObject(OdDb::kForRead);
    if (pObject.isNull())
        return false;
    const OdDbEntityPtr pEntity(pObject);
    const OdGiDrawablePtr pDrawable = OdGiDrawable::query(pEntity.get());
    draw(pDrawable.get());
    return m_loops.loopCount > 0;
}

double ClippingBoundaryBuilder::deviation(OdUInt32 deviationType, const OdGePoint3d& point) const
{
    return m_deviation.view() ? m_deviation.deviation(deviationType, point) : 0.0;
}
