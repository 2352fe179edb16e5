/*
 * Computes a bounding box straight from drawing calls, with no geometry passed on to another
 * stage. Each primitive is reduced to points or to a small box and folded into the current box,
 * which is the result itself or, under a pushed transform, the box of the innermost level. A pop
 * carries that level's box into the result, so pushes and pops must pair up before the result is
 * read. Primitives first check a stop bit: it is raised when a drawable states its own extents and
 * lowered when draw() finishes with that drawable.
 */
#include "gi/vectorizer/OdGiFastExtCalc.h"

#include "ge/OdGeCircArc3d.h"
#include "ge/OdGeLineSeg2d.h"
#include "ge/OdGeNurbCurve3d.h"
#include "ge/OdGeTol.h"
#include "gi/context/OdGiContext.h"
#include "gi/conveyor/OdGiPolyline.h"
#include "gi/vectorizer/OdGiPrimitiveExtents.h"
#include "runtime/OdAlloc.h"
#include "runtime/OdError.h"
#include "runtime/OdGiDrawable.h"
#include "runtime/OdGiTextStyleData.h"
#include "runtime/OdString.h"

#include <cmath>
#include <new>

// One level of the box stack, holding geometry in the coordinates of its own transform. Nodes are
// built by placement new in an odrxAlloc block, so they must be released by an explicit destructor
// call and odrxFree, not by delete.
struct OdGiFastExtCalc::BoxNode {
    OdGeExtents3d box;
    BoxNode* pBelow = nullptr;
};

namespace {

// Drawables whose attribute pass carries this bit are drawn only as the flags allow.
constexpr OdUInt32 kHiddenDrawable = 0x10;
// Text measuring flag: the text is raw.
constexpr OdUInt32 kRawText = 4;
// Text style flags that mirror the text in x and in y.
constexpr OdUInt16 kMirrorX = 0x80;
constexpr OdUInt16 kMirrorY = 0x02;

}  // namespace

// With no level pushed the current box is the result itself, so primitives need no special case
// for the untransformed state.
OdGiFastExtCalc::OdGiFastExtCalc() : m_pCurrentBox(&m_extents) {}

OdGiFastExtCalc::~OdGiFastExtCalc()
{
    // A loop, not recursion: a stack left deep by an exception is freed all the same.
    while (BoxNode* pNode = m_pBoxStack) {
        // The link is read before the node is destroyed, since pBelow lives inside the block that
        // is about to be freed.
        m_pBoxStack = pNode->pBelow;
        pNode->~BoxNode();
        odrxFree(pNode);
    }
}

void OdGiFastExtCalc::getExtents(OdGeExtents3d& extents) const
{
    extents = m_extents;
}

OdInt32 OdGiFastExtCalc::regenerationKind() const
{
    return 7;
}

bool OdGiFastExtCalc::regenAbort() const
{
    return isStopped();
}

void OdGiFastExtCalc::pushModelTransform(const OdGeMatrix3d& xfm)
{
    // The level comes first: when it cannot be had, nothing is pushed at all.
    void* pBlock = odrxAlloc(sizeof(BoxNode));
    if (!pBlock)
        throw OdError(eOutOfMemory);
    // The base class push can throw as well. The block is not linked anywhere yet, so it has to be
    // freed here before the exception goes on.
    try {
        OdGiTransformed<OdGiWorldDrawImpl>::pushModelTransform(xfm);
    } catch (...) {
        odrxFree(pBlock);
        throw;
    }
    BoxNode* pNode = new (pBlock) BoxNode;
    pNode->pBelow = m_pBoxStack;
    // Linked only after the base push has succeeded, so the box stack and the transform stack keep
    // the same depth.
    m_pBoxStack = pNode;
    m_pCurrentBox = &pNode->box;
}

void OdGiFastExtCalc::popModelTransform()
{
    if (BoxNode* pNode = m_pBoxStack) {
        // An empty box has corners at 1e20 and -1e20; transforming those and adding them would
        // ruin the result.
        if (pNode->box.isValidExtents()) {
            OdGeExtents3d box = pNode->box;
            // The transform is the product of all levels still pushed, so the box goes straight
            // into the result. Folding it into the level below would apply the outer transforms a
            // second time. With a move by 10 outside and a scale of 2 inside, a segment 0..1 lands
            // at 10..12.
            m_extents.addExt(box.transformBy(modelToWorldTransform()));
        }
        m_pBoxStack = pNode->pBelow;
        m_pCurrentBox = m_pBoxStack ? &m_pBoxStack->box : &m_extents;
        pNode->~BoxNode();
        odrxFree(pNode);
    }
    // The transform is dropped last because the step above still needs this level's share of it.
    OdGiTransformed<OdGiWorldDrawImpl>::popModelTransform();
}

// Invalid boxes are dropped here, so callers can pass on a helper's result without checking it.
void OdGiFastExtCalc::addBox(const OdGeExtents3d& box)
{
    if (box.isValidExtents())
        m_pCurrentBox->addExt(box);
}

// Null points add nothing, and a zero or negative count ends the loop before it starts. The count
// is 64 bits wide to hold the vertex product of a large mesh.
void OdGiFastExtCalc::addPoints(OdInt64 count, const OdGePoint3d* points)
{
    if (!points)
        return;
    for (OdInt64 i = 0; i < count; ++i)
        m_pCurrentBox->addPoint(points[i]);
}

void OdGiFastExtCalc::circle(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third)
{
    if (!isStopped())
        addBox(odGiCircleExtents(first, second, third, m_traits.thickness));
}

void OdGiFastExtCalc::circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal)
{
    if (!isStopped())
        addBox(odGiCircleExtents(center, radius, normal, m_traits.thickness));
}

void OdGiFastExtCalc::circularArc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                                  OdInt32 arcType)
{
    if (!isStopped())
        addBox(odGiArcExtents(start, point, end, arcType, m_traits.thickness));
}

void OdGiFastExtCalc::circularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                  const OdGeVector3d& startVector, double sweepAngle, OdInt32 arcType)
{
    if (!isStopped())
        addBox(odGiArcExtents(center, radius, normal, startVector, sweepAngle, arcType, m_traits.thickness));
}

// The end points are ignored: the box comes from the arc's own geometry, its type and the current
// thickness.
void OdGiFastExtCalc::ellipArc(const OdGeEllipArc3d& arc, const OdGePoint3d*, OdInt32 arcType)
{
    if (!isStopped())
        addBox(odGiEllipArcExtents(arc, arcType, m_traits.thickness));
}

void OdGiFastExtCalc::polyline(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* pNormal, OdInt32)
{
    if (isStopped() || count <= 0 || !points)
        return;
    if (pNormal && std::fabs(m_traits.thickness) > kOdGeDefaultTol) {
        // A box of its own is used because expandBy stretches a whole box, and what the current
        // box already holds must not be extruded. Points at z = 0 with normal z and thickness 2
        // give z from 0 to 2. Without a normal there is no direction to extrude in, and the points
        // count alone.
        OdGeExtents3d box;
        for (OdInt32 i = 0; i < count; ++i)
            box.addPoint(points[i]);
        box.expandBy(*pNormal * m_traits.thickness);
        addBox(box);
        return;
    }
    addPoints(count, points);
}

void OdGiFastExtCalc::polygon(OdInt32 count, const OdGePoint3d* points)
{
    if (!isStopped() && count > 0)
        addPoints(count, points);
}

void OdGiFastExtCalc::mesh(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertices, const OdGiEdgeData*,
                           const OdGiFaceData*, const OdGiVertexData*)
{
    // Each dimension is tested by itself, since -2 x -2 would pass as 4 vertices. The product is
    // formed in 64 bits: 65536 x 65536 does not fit in 32.
    if (!isStopped() && rows > 0 && columns > 0)
        addPoints(OdInt64(rows) * columns, vertices);
}

void OdGiFastExtCalc::shell(OdInt32 vertexCount, const OdGePoint3d* vertices, OdInt32 faceListSize,
                            const OdInt32* faceList, const OdGiEdgeData*, const OdGiFaceData*,
                            const OdGiVertexData*)
{
    if (isStopped())
        return;
    // The face list decides which vertices count, so one that no face names does not enlarge the
    // box.
    odGiForEachShellVertex(vertexCount, vertices, faceListSize, faceList,
                           [this](const OdGePoint3d& vertex) { m_pCurrentBox->addPoint(vertex); });
}

// Gets the text's box from the context in the text's own coordinates, flips it for mirroring
// styles, then moves it to the text's position. Both text() overloads end here once they have a
// style and flags.
void OdGiFastExtCalc::addTextBox(const OdGePoint3d& position, const OdGeVector3d& normal,
                                 const OdGeVector3d& direction, const OdGiTextStyleData& style, const OdChar* msg,
                                 OdInt32 length, OdUInt32 flags)
{
    OdGePoint3d min;
    OdGePoint3d max;
    giContext()->textExtentsBox(&style, msg, length, flags, min, max, nullptr);
    // A mirrored text lies on the other side of its start.
    if (style.flags() & kMirrorX) {
        // The width is saved first because max.x is overwritten next. A box from 1 to 3 has width
        // 2 and becomes -1 to 1, mirrored about its left edge.
        const double width = max.x - min.x;
        max.x = min.x;
        min.x -= width;
    }
    if (style.flags() & kMirrorY) {
        const double height = max.y - min.y;
        max.y = min.y;
        min.y -= height;
    }
    OdGeExtents3d box(min, max);
    if ((max - min).length() > kOdGeDefaultTol) {
        odGiExtendByThickness(box, normal, m_traits.thickness);
        OdGeMatrix3d placement;
        // The text's x axis is its direction, y is normal x direction and z is the normal. With
        // normal z and direction y, up is -x: a box 2 wide and 1 high at (5, 0, 0) covers x 4..5
        // and y 0..2.
        placement.setCoordSystem(position, direction, normal.crossProduct(direction), normal);
        addBox(box.transformBy(placement));
    } else if (!min.isEqualTo(OdGePoint3d::kOrigin)) {
        // A box that is a point still lies where the text is.
        OdGeMatrix3d placement;
        // A point measured at (1, 1, 0) for text at (5, 0, 0) along x lands at (6, 1, 0). A point
        // at the text's own origin never gets here and adds nothing.
        placement.setCoordSystem(position, direction, normal.crossProduct(direction), normal);
        addBox(box.transformBy(placement));
    }
}

void OdGiFastExtCalc::text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
                           const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyleData* pStyle)
{
    // Without a style there is nothing to measure with, so the text is ignored.
    if (isStopped() || !pStyle)
        return;
    addTextBox(position, normal, direction, *pStyle, msg, length, raw ? kRawText : 0);
}

void OdGiFastExtCalc::text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
                           double height, double widthFactor, double obliquingAngle, const OdString& msg)
{
    if (isStopped())
        return;
    OdGiTextStyleData style;
    // Fonts and tracking come from the context's default style, while height, width factor and
    // obliquing angle are replaced by the arguments. The change is made on a local style object.
    giContext()->getDefaultTextStyle(style);
    style.set(style.fontFileName(), style.bigFontFileName(), height, widthFactor, obliquingAngle,
              style.trackingPercent(), false, false, false, false, false);
    addTextBox(position, normal, direction, style, msg.c_str(), -1, kRawText);
}

// Reads segments from fromIndex up to, but not including, toIndex; a toIndex of 0 stands for the
// end of the polyline.
void OdGiFastExtCalc::pline(const OdGiPolyline& polyline, OdUInt32 fromIndex, OdUInt32 toIndex)
{
    if (isStopped())
        return;
    OdUInt32 end = toIndex;
    if (end == 0) {
        // A closed polyline has as many segments as vertices, an open one has one fewer: 4 open
        // vertices give segments 0 to 2. A single open vertex gives none, and the call returns.
        end = polyline.vertexCount();
        if (end > 0 && !polyline.closed())
            --end;
        if (end == 0)
            return;
    }
    const OdGeVector3d normal = polyline.planeNormal();
    const bool onZ = normal.isEqualTo(OdGeVector3d::kZAxis);
    // Flat coordinates with the elevation as z are already right for a z normal; any other normal
    // needs the plane turned into place.
    const OdGeMatrix3d placement = onZ ? OdGeMatrix3d() : OdGeMatrix3d::planeToWorld(normal);
    const double elevation = polyline.elevation();
    const auto place = [&](const OdGePoint2d& p) { return placement * OdGePoint3d(p.x, p.y, elevation); };
    // Collected apart from the current box so that the thickness below stretches this polyline
    // only.
    OdGeExtents3d box;
    bool startAdded = false;
    for (OdUInt32 i = fromIndex; i < end; ++i) {
        switch (polyline.segmentType(i)) {
        case OdGiPolyline::kArc: {
            OdGeCircArc3d arc;
            // The arc is read in 3D and its extents are added without place(). Its curve may bulge
            // past both ends, so the end points alone would not do.
            polyline.arcSegment3d(i, arc);
            OdGeExtents3d arcBox;
            arc.getGeomExtents(arcBox);
            box.addExt(arcBox);
            startAdded = true;
            break;
        }
        case OdGiPolyline::kCoincident:
        case OdGiPolyline::kPoint: {
            OdGePoint2d point;
            polyline.vertex2d(i, point);
            box.addPoint(place(point));
            startAdded = true;
            break;
        }
        case OdGiPolyline::kLine: {
            OdGeLineSeg2d line;
            polyline.lineSegment2d(i, line);
            // A polyline read from a later segment still begins where its first segment does.
            if (!startAdded)
                box.addPoint(place(line.startPoint()));
            // Consecutive segments share a vertex, so after the first one only the end point is
            // new.
            box.addPoint(place(line.endPoint()));
            startAdded = true;
            break;
        }
        default:
            break;
        }
    }
    // A fromIndex at or beyond the end leaves the box empty, and there is nothing to thicken.
    if (!box.isValidExtents())
        return;
    // The thickness is the polyline's own, not the one in the current traits.
    odGiExtendByThickness(box, normal, polyline.thickness());
    addBox(box);
}

void OdGiFastExtCalc::nurbs(const OdGeNurbCurve3d& curve)
{
    if (isStopped() || curve.numControlPoints() <= 0)
        return;
    OdGeInterval range;
    curve.getInterval(range);
    OdArray<OdGePoint3d> samples;
    // The box is built from these samples, not from the control points, which can lie well away
    // from the curve.
    curve.getSamplePoints(range.lowerBound(), range.upperBound(), 0.0, samples);
    addPoints(samples.size(), samples.getPtr());
}

void OdGiFastExtCalc::worldLine(const OdGePoint3d points[2])
{
    if (isStopped() || !points)
        return;
    // Added to the result and not to the current box, because the pop would move points that are
    // already in world coordinates.
    m_extents.addPoint(points[0]);
    m_extents.addPoint(points[1]);
}

void OdGiFastExtCalc::image(const OdGiImageBGRA32*, const OdGePoint3d& origin, const OdGeVector3d& u,
                            const OdGeVector3d& v, OdInt32)
{
    if (isStopped())
        return;
    const OdGePoint3d corners[4] = {origin, origin + u, origin + v, origin + u + v};
    addPoints(4, corners);
}

void OdGiFastExtCalc::polypoint(OdInt32 count, const OdGePoint3d* points, const OdCmEntityColor*,
                                const OdGeVector3d* pNormals, const OdInt32*)
{
    if (isStopped() || count <= 0 || !points)
        return;
    const double thickness = m_traits.thickness;
    // Each point has a normal of its own, so each is moved separately; one shared vector, as in
    // polyline(), would not fit.
    const bool extruded = pNormals && std::fabs(thickness) > kOdGeDefaultTol;
    for (OdInt32 i = 0; i < count; ++i) {
        m_pCurrentBox->addPoint(points[i]);
        if (extruded)
            m_pCurrentBox->addPoint(points[i] + pNormals[i] * thickness);
    }
}

void OdGiFastExtCalc::pointRow(OdInt32 count, const OdGePoint3d& start, const OdGeVector3d& step)
{
    if (isStopped() || count <= 0)
        return;
    m_pCurrentBox->addPoint(start);
    // The dots lie on a straight line, so the two ends bound them all. Three dots with step 1 end
    // at 0 + 1 x 2 = 2, and a single dot is added twice without harm.
    m_pCurrentBox->addPoint(start + step * double(count - 1));
}

void OdGiFastExtCalc::draw(const OdGiDrawable* pDrawable)
{
    if (isStopped() || !pDrawable)
        return;
    // Traits are applied before the hidden check because the flags returned here say whether the
    // drawable is hidden.
    const OdUInt32 drawableFlags = pDrawable->applyTraits(this);
    // The first drawable is judged by one bit and all later ones by the other. A skipped drawable
    // also counts as the first, since kDrawnOne is set either way.
    const OdUInt8 hiddenAllowed = (m_flags & kDrawnOne) ? kDrawHiddenLater : kDrawHiddenFirst;
    const bool skipped = (drawableFlags & kHiddenDrawable) && !(m_flags & hiddenAllowed);
    m_flags |= kDrawnOne;
    if (!skipped)
        pDrawable->drawWorld(this);
    // The next drawable starts afresh.
    m_flags &= ~kStop;
}

void OdGiFastExtCalc::setExtents(const OdGePoint3d* newExtents)
{
    if (isStopped() || !newExtents)
        return;
    // Must come before the stop bit is set, or polyline() would return at once. The null normal
    // keeps the current thickness out of the stated box, while a pushed transform still applies to
    // it.
    polyline(2, newExtents, nullptr, -1);
    m_flags |= kStop;
}
