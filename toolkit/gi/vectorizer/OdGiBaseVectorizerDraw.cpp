// The base vectorizer's world and viewport geometry: each primitive goes into one
// entry of the conveyor, with the extrusion of the effective thickness; clip
// boundaries go to the model-to-view node and unlink its inputs while they leave
// nothing visible.

#include "gi/vectorizer/OdGiBaseVectorizer.h"

#include "ge/OdGeTol.h"
#include "gi/context/OdGiContext.h"
#include "gi/context/OdGiRasterImageBGRA32.h"
#include "gi/conveyor/OdGiClipBoundaryData.h"
#include "runtime/OdError.h"
#include "runtime/OdString.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// Entity draw flags of clip boundaries: the outline is not drawn (0x40000), it
// was left out while nothing was visible (0x80000), the pop clears both (0x20000).
constexpr OdUInt32 kNoBoundaryOutline = 0x40000;
// This bit lies within the draw flags that setDrawFlags() stores without a mark, so setting it
// alone causes no new resolution.
constexpr OdUInt32 kOutlineLeftOut = 0x80000;
// The pop leaves this request bit itself set: draw flags of 0xE0000 come out as 0x20000.
constexpr OdUInt32 kClearOutlineFlagsOnPop = 0x20000;
// What an image drawn through the world geometry is shown with.
constexpr double kImageBrightness = 50.0;
constexpr double kImageContrast = 50.0;
constexpr double kImageFade = 0.0;

}  // namespace

// The gate in front of each primitive. False means the caller must send nothing, either because
// the traits are invisible or because the regeneration was aborted. It also announces the traits
// through onTraitsModified(), so callers test their arguments first and call it last; empty input
// then has no side effect.
bool OdGiBaseVectorizer::startPrimitive()
{
    if (!effectivelyVisible() || regenAbort())
        return false;
    onTraitsModified();
    return true;
}

// Gives the thickness as a vector along the normal, or null when there is nothing to extrude. The
// pointer refers to m_scratchExtrusion, which the next call overwrites, so it is good for one
// primitive and must not be stored.
const OdGeVector3d* OdGiBaseVectorizer::extrusionAlong(const OdGeVector3d& normal)
{
    const double thickness = effectiveTraits().thickness;
    const double length = normal.length();
    // Negated so that a NaN thickness also ends up without an extrusion. A zero normal has no
    // direction and would divide by zero below.
    if (!(std::fabs(thickness) > kOdGeDefaultTol) || length == 0.0)
        return nullptr;
    // Dividing by the length spares callers from normalising: thickness 3 with normal (0, 0, 2)
    // gives a factor of 1.5 and the vector (0, 0, 3). A negative thickness points the other way.
    m_scratchExtrusion = normal * (thickness / length);
    return &m_scratchExtrusion;
}

// The order of the points picks the side: (0,0,0), (1,0,0), (0,2,0) gives the normal (0, 0, 2),
// and swapping the last two flips it. Points on one line give a zero normal and hence no
// extrusion.
const OdGeVector3d* OdGiBaseVectorizer::extrusionThrough(const OdGePoint3d& first, const OdGePoint3d& second,
                                                         const OdGePoint3d& third)
{
    // The normal of the plane through the points, as the plane through them has it.
    return extrusionAlong((second - first).crossProduct(third - first));
}

void OdGiBaseVectorizer::getModelTransform(OdGeMatrix3d& xfm) const
{
    xfm = m_pModelToView->modelToWorldTransform();
}

void OdGiBaseVectorizer::getModelTransformInverse(OdGeMatrix3d& xfm) const
{
    xfm = m_pModelToView->worldToModelTransform();
}

void OdGiBaseVectorizer::pushModelTransform(const OdGeMatrix3d& xfm)
{
    m_pModelToView->pushModelTransform(xfm);
}

// Pushes one transform just as the matrix overload does, so it is undone by one
// popModelTransform().
void OdGiBaseVectorizer::pushModelTransform(const OdGeVector3d& normal)
{
    m_pModelToView->pushModelTransform(OdGeMatrix3d::planeToWorld(normal));
}

void OdGiBaseVectorizer::popModelTransform()
{
    m_pModelToView->popModelTransform();
}

void OdGiBaseVectorizer::circle(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third)
{
    if (startPrimitive())
        worldDestination().circleProc(first, second, third, extrusionThrough(first, second, third));
}

void OdGiBaseVectorizer::circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal)
{
    if (startPrimitive())
        worldDestination().circleProc(center, radius, normal, extrusionAlong(normal));
}

void OdGiBaseVectorizer::circularArc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                                     OdInt32 arcType)
{
    if (startPrimitive())
        worldDestination().circularArcProc(start, point, end, arcType, extrusionThrough(start, point, end));
}

void OdGiBaseVectorizer::circularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                     const OdGeVector3d& startVector, double sweepAngle, OdInt32 arcType)
{
    if (startPrimitive())
        worldDestination().circularArcProc(center, radius, normal, startVector, sweepAngle, arcType,
                                           extrusionAlong(normal));
}

void OdGiBaseVectorizer::polyline(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* pNormal,
                                  OdInt32 baseMarker)
{
    if (count <= 0 || !points || !startPrimitive())
        return;
    // Without a normal there is no direction for the thickness, so the line is sent flat.
    const OdGeVector3d* pExtrusion = pNormal ? extrusionAlong(*pNormal) : nullptr;
    OdGiConveyorGeometry& destination = worldDestination();
    // Segment marker mode sends each segment as its own two-point polyline, so that each can be
    // picked by its own marker. Four points with base marker 10 become three calls with markers
    // 10, 11 and 12. The -1 in place of the base marker keeps the numbering from being passed on a
    // second time.
    if (baseMarker > 0 && (m_vectorizeFlags & kSegmentMarkers)) {
        // A single point has no segment, so the loop below would send nothing; it goes out whole
        // under the base marker.
        if (count < 2) {
            setSelectionMarker(baseMarker);
            destination.polylineProc(count, points, pNormal, pExtrusion, -1);
            return;
        }
        for (OdInt32 i = 0; i + 1 < count; ++i) {
            setSelectionMarker(baseMarker + i);
            destination.polylineProc(2, points + i, pNormal, pExtrusion, -1);
        }
        return;
    }
    destination.polylineProc(count, points, pNormal, pExtrusion, baseMarker);
}

void OdGiBaseVectorizer::polygon(OdInt32 count, const OdGePoint3d* points)
{
    // A polygon arrives without a normal, so it gets no extrusion whatever the thickness.
    if (count > 0 && points && startPrimitive())
        worldDestination().polygonProc(count, points, nullptr, nullptr);
}

void OdGiBaseVectorizer::pline(const OdGiPolyline& polyline, OdUInt32 fromIndex, OdUInt32 toIndex)
{
    if (startPrimitive())
        worldDestination().plineProc(polyline, nullptr, fromIndex, toIndex);
}

void OdGiBaseVectorizer::mesh(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertices,
                              const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData,
                              const OdGiVertexData* pVertexData)
{
    if (rows <= 0 || columns <= 0 || !startPrimitive())
        return;
    worldDestination().meshProc(rows, columns, vertices, pEdgeData, pFaceData, pVertexData);
}

void OdGiBaseVectorizer::shell(OdInt32 vertexCount, const OdGePoint3d* vertices, OdInt32 faceListSize,
                               const OdInt32* faceList, const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData,
                               const OdGiVertexData* pVertexData)
{
    if (startPrimitive())
        worldDestination().shellProc(vertexCount, vertices, faceListSize, faceList, pEdgeData, pFaceData,
                                     pVertexData);
}

void OdGiBaseVectorizer::sendText(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& u,
                                  const OdGeVector3d& v, const OdChar* msg, OdInt32 length, bool raw)
{
    // Passes the address of m_textStyle, so both text() overloads must have filled it in before
    // they come here.
    m_modelEntry.destGeometry().textProc(position, u, v, msg, length, raw, &m_textStyle, extrusionAlong(normal));
}

void OdGiBaseVectorizer::text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
                              const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyleData* pStyle)
{
    // A missing style draws nothing; there is no fallback to the default style in this overload.
    if (!pStyle || !startPrimitive())
        return;
    // The size, width factor, slant and both mirroring flags are folded into u and v, the
    // directions the glyphs are laid out along.
    OdGeVector3d u, v;
    textVectors(normal, direction, pStyle->textSize(), pStyle->xScale(), pStyle->obliquingAngle(),
                pStyle->isFlagSet(OdGiTextStyleData::kVertical), pStyle->isFlagSet(OdGiTextStyleData::kStyleFlag0x02),
                u, v);
    onTextProcessing(position, u, v);
    // The vectors carry size, width, slant and mirroring: the style must not apply them again.
    m_textStyle = *pStyle;
    // These calls change the vectorizer's own copy; the caller's style stays as it was.
    m_textStyle.setVertical(false);
    m_textStyle.setObliquingAngle(0.0);
    m_textStyle.setTextSize(1.0);
    m_textStyle.setStyleFlag0x02(false);
    m_textStyle.setXScale(1.0);
    sendText(position, normal, u, v, msg, length, raw);
}

void OdGiBaseVectorizer::text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
                              double height, double widthFactor, double obliquingAngle, const OdString& msg)
{
    if (!startPrimitive())
        return;
    // This overload gets no style, so the context fills m_textStyle, and the two mirroring flags
    // are then read from it.
    giContext()->getDefaultTextStyle(m_textStyle);
    const bool bMirrorX = m_textStyle.isFlagSet(OdGiTextStyleData::kVertical);
    const bool bMirrorY = m_textStyle.isFlagSet(OdGiTextStyleData::kStyleFlag0x02);
    // The height argument is already in u and v. With a text size of 1 it is applied once and not
    // multiplied by the default style's own size.
    m_textStyle.setTextSize(1.0);
    OdGeVector3d u, v;
    textVectors(normal, direction, height, widthFactor, obliquingAngle, bMirrorX, bMirrorY, u, v);
    onTextProcessing(position, u, v);
    // The length is passed explicitly, and the text always goes out as raw.
    sendText(position, normal, u, v, msg.c_str(), msg.getLength(), true);
}

void OdGiBaseVectorizer::xline(const OdGePoint3d& first, const OdGePoint3d& second)
{
    // The second point only gives the direction, which is passed on without being normalised.
    if (startPrimitive())
        m_modelEntry.destGeometry().xlineProc(first, second - first);
}

void OdGiBaseVectorizer::ray(const OdGePoint3d& base, const OdGePoint3d& through)
{
    if (startPrimitive())
        m_modelEntry.destGeometry().rayProc(base, through - base);
}

void OdGiBaseVectorizer::nurbs(const OdGeNurbCurve3d& curve)
{
    if (startPrimitive())
        worldDestination().nurbsProc(curve);
}

void OdGiBaseVectorizer::ellipArc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPoints, OdInt32 arcType)
{
    if (startPrimitive())
        worldDestination().ellipArcProc(arc, endPoints, arcType, nullptr);
}

void OdGiBaseVectorizer::worldLine(const OdGePoint3d points[2])
{
    if (!points || !startPrimitive())
        return;
    // The points are in world space, but the conveyor entry expects model space and the pushed
    // model transform is applied further on. Mapping back first cancels it: under a transform that
    // shifts by 10 in x, world (12, 0, 0) is sent as (2, 0, 0).
    const OdGeMatrix3d& worldToModel = m_pModelToView->worldToModelTransform();
    const OdGePoint3d modelPoints[2] = {worldToModel * points[0], worldToModel * points[1]};
    worldDestination().polylineProc(2, modelPoints, nullptr, nullptr, -1);
}

void OdGiBaseVectorizer::image(const OdGiImageBGRA32* pImage, const OdGePoint3d& origin, const OdGeVector3d& u,
                               const OdGeVector3d& v, OdInt32 transparencyMode)
{
    if (!pImage || !startPrimitive())
        return;
    // The smart pointer keeps the wrapping raster object alive until the call below has returned.
    const OdGiRasterImagePtr pRaster = OdGiRasterImageBGRA32::createObject(pImage, transparencyMode);
    // No clipping boundary is passed, and any transparency mode other than 0 counts as
    // transparent.
    worldDestination().rasterImageProc(origin, u, v, pRaster.get(), nullptr, 0, transparencyMode != 0,
                                       kImageBrightness, kImageContrast, kImageFade);
}

void OdGiBaseVectorizer::polypoint(OdInt32 count, const OdGePoint3d* points, const OdCmEntityColor* pColors,
                                   const OdGeVector3d* pNormals, const OdInt32* pMarkers)
{
    if (count <= 0 || !points || !startPrimitive())
        return;
    const double thickness = effectiveTraits().thickness;
    // Each point can have its own normal, so the single scratch vector of extrusionAlong() is not
    // enough and the extrusions get an array of their own.
    std::vector<OdGeVector3d> extrusions;
    // With no normals or a negligible thickness the array stays empty and null is passed below.
    // Otherwise it has exactly count entries, matching the points by index.
    if (pNormals && std::fabs(thickness) > kOdGeDefaultTol) {
        extrusions.resize(std::size_t(count));
        for (OdInt32 i = 0; i < count; ++i)
            extrusions[std::size_t(i)] = pNormals[i].normal() * thickness;
    }
    worldDestination().polypointProc(count, points, pColors, pNormals, extrusions.empty() ? nullptr : extrusions.data(),
                                     pMarkers);
}

void OdGiBaseVectorizer::polypoint(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* pNormals,
                                   const OdInt32* pMarkers)
{
    polypoint(count, points, nullptr, pNormals, pMarkers);
}

void OdGiBaseVectorizer::pointRow(OdInt32 count, const OdGePoint3d& start, const OdGeVector3d& step)
{
    if (count > 0 && startPrimitive())
        worldDestination().rowOfDotsProc(count, start, step);
}

void OdGiBaseVectorizer::setExtents(const OdGePoint3d*) {}

void OdGiBaseVectorizer::startAutoSelectionMarkers()
{
    // From here on setSelectionMarker() ignores callers. With no current marker, the previous one
    // is zeroed too, so that no older marker lingers.
    m_vectorizeFlags |= kAutoSelectionMarkers;
    if (m_selectionMarker == 0)
        m_previousSelectionMarker = 0;
}

void OdGiBaseVectorizer::eyePolyline(OdInt32 count, const OdGePoint3d* points)
{
    // Eye-space geometry enters behind the model transform, at the second input of the
    // model-to-view node.
    if (count > 0 && points && startPrimitive())
        m_eyeEntry.destGeometry().polylineProc(count, points, nullptr, nullptr, -1);
}

void OdGiBaseVectorizer::eyePolygon(OdInt32 count, const OdGePoint3d* points)
{
    if (count > 0 && points && startPrimitive())
        m_eyeEntry.destGeometry().polygonProc(count, points, nullptr, nullptr);
}

void OdGiBaseVectorizer::outputPolyline(OdInt32 count, const OdGePoint3d* points)
{
    // linkModelToView() does not touch the output entry, so a clip boundary that hides everything
    // does not unlink this geometry.
    if (count > 0 && points && startPrimitive())
        m_outputEntry.destGeometry().polylineProc(count, points, nullptr, nullptr, -1);
}

void OdGiBaseVectorizer::outputPolygon(OdInt32 count, const OdGePoint3d* points)
{
    if (count > 0 && points && startPrimitive())
        m_outputEntry.destGeometry().polygonProc(count, points, nullptr, nullptr);
}

void OdGiBaseVectorizer::viewportRasterImage(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                             const OdGiRasterImage* pImage, const OdGePoint2d* pBoundary,
                                             OdUInt32 boundaryCount, bool transparent, double brightness,
                                             double contrast, double fade)
{
    if (startPrimitive())
        m_modelEntry.destGeometry().rasterImageProc(origin, u, v, pImage, pBoundary, boundaryCount, transparent,
                                                    brightness, contrast, fade);
}

void OdGiBaseVectorizer::viewportMetafile(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                          const OdRxObject* pMetafile, bool dcAligned, bool allowClipping)
{
    if (startPrimitive())
        m_modelEntry.destGeometry().metafileProc(origin, u, v, pMetafile, dcAligned, allowClipping);
}

// Clip boundaries.

namespace {

// The loops of an outline, checked against its point list before anything happens.
void checkOutlineLoops(const OdGiClipBoundaryOutline* pOutline)
{
    if (!pOutline || pOutline->kind != OdGiClipBoundaryOutline::kLoops)
        return;
    // Loop counts may be negative, and only their size matters here: counts 4 and -3 need 7
    // points, so a list of 6 throws while spare points are accepted. The sum is 64 bits wide so
    // that large counts cannot overflow it.
    long long needed = 0;
    for (OdInt32 count : pOutline->loopCounts)
        needed += std::llabs(static_cast<long long>(count));
    if (needed > static_cast<long long>(pOutline->points.size()))
        throw OdError(eInvalidInput);
}

// One closed loop of clip-space points, mapped into model space.
std::vector<OdGePoint3d> closedLoop(const OdGePoint2d* points, std::size_t count, const OdGeMatrix3d& toModel)
{
    std::vector<OdGePoint3d> loop;
    // One extra slot for the repeated first point: a triangle becomes four points.
    loop.reserve(count + 1);
    for (std::size_t i = 0; i < count; ++i)
        loop.push_back(toModel * OdGePoint3d(points[i].x, points[i].y, 0.0));
    // An empty loop has no front() to repeat; it stays empty and the drawing code skips it.
    if (count > 0)
        loop.push_back(loop.front());
    return loop;
}

}  // namespace

void OdGiBaseVectorizer::drawBoundaryOutline(const OdGiClipBoundaryData& boundary,
                                             const OdGiClipBoundaryOutline* pOutline)
{
    // Either the boundary's own flag or the vectorizer's setting asks for the outline, but
    // kNoBoundaryOutline overrules both. It is read from m_traits, where setDrawFlags() stores its
    // value at once.
    if (!(boundary.extraFlag || (m_vectorizeFlags & kDrawBoundaryOutlines)) || (m_traits.drawFlags & kNoBoundaryOutline))
        return;
    // The right-hand factor acts first: out of clip space, then through the boundary's placement.
    const OdGeMatrix3d toModel = boundary.placement * boundary.toClipSpace.inverse();
    std::vector<std::vector<OdGePoint3d>> loops;
    if (pOutline && pOutline->kind == OdGiClipBoundaryOutline::kLoops) {
        // Running offset into the flat point list. Counts 4 and -3 give loops starting at 0 and 4;
        // checkOutlineLoops() has already made sure that the list is long enough.
        std::size_t first = 0;
        for (OdInt32 count : pOutline->loopCounts) {
            const std::size_t n = std::size_t(std::llabs(static_cast<long long>(count)));
            loops.push_back(closedLoop(pOutline->points.getPtr() + first, n, toModel));
            first += n;
        }
    } else {
        // Points of an outline take precedence over those of the boundary.
        const OdArray<OdGePoint2d>& points = pOutline ? pOutline->points : boundary.points;
        // Two points are opposite corners of a rectangle: (0,0) and (4,2) expand to (0,0), (0,2),
        // (4,2), (4,0). Fewer than two points draw nothing.
        if (points.size() == 2) {
            const OdGePoint2d& a = points[0];
            const OdGePoint2d& b = points[1];
            const OdGePoint2d corners[4] = {a, OdGePoint2d(a.x, b.y), b, OdGePoint2d(b.x, a.y)};
            loops.push_back(closedLoop(corners, 4, toModel));
        } else if (points.size() > 2) {
            loops.push_back(closedLoop(points.getPtr(), points.size(), toModel));
        }
    }
    for (const std::vector<OdGePoint3d>& loop : loops) {
        if (loop.empty())
            continue;
        // Called directly rather than through startPrimitive(), so the visibility and abort tests
        // made there do not apply to outlines.
        onTraitsModified();
        worldDestination().polylineProc(OdInt32(loop.size()), loop.data(), nullptr, nullptr, -1);
    }
}

// Adds or removes the same three links: model entry, eye entry and the node's output. Calls have
// to alternate between false and true, which the push and pop methods ensure by calling only when
// the clipped state flips.
void OdGiBaseVectorizer::linkModelToView(bool bLink)
{
    OdGiModelToViewProc& node = *m_pModelToView;
    if (bLink) {
        node.modelInput().addSourceNode(m_modelEntry);
        node.eyeInput().addSourceNode(m_eyeEntry);
        m_exit.addSourceNode(node.output());
    } else {
        node.modelInput().removeSourceNode(m_modelEntry);
        node.eyeInput().removeSourceNode(m_eyeEntry);
        m_exit.removeSourceNode(node.output());
    }
}

void OdGiBaseVectorizer::pushClipBoundary(OdGiClipBoundaryData* pBoundary, const OdGiClipBoundaryOutline* pOutline)
{
    // Runs before anything is drawn or pushed, so a bad outline throws with the clip stack and the
    // links unchanged.
    checkOutlineLoops(pOutline);
    // Drawn before the push, so the new boundary cannot clip its own outline. A null boundary has
    // no outline but is still pushed, and so still needs its pop.
    if (pBoundary)
        drawBoundaryOutline(*pBoundary, pOutline);
    const bool bClippedBefore = m_pModelToView->isEverythingClipped();
    m_pModelToView->pushClipBoundary(pBoundary, pOutline);
    // Only the push that makes everything clipped goes on. A further push inside an already
    // clipped region finds the state unchanged and leaves the links as they are.
    if (m_pModelToView->isEverythingClipped() == bClippedBefore)
        return;
    linkModelToView(false);
    // Records that the outline was suppressed while nothing could be seen, for whoever reads the
    // draw flags later.
    if (m_traits.drawFlags & kNoBoundaryOutline)
        setDrawFlags(m_traits.drawFlags | kOutlineLeftOut);
}

void OdGiBaseVectorizer::pushClipBoundary(OdGiClipBoundaryData* pBoundary)
{
    pushClipBoundary(pBoundary, nullptr);
}

void OdGiBaseVectorizer::popClipBoundary()
{
    // Mirrors the push: the links come back only with the pop that makes something visible again,
    // not with inner pops that leave everything clipped.
    const bool bClippedBefore = m_pModelToView->isEverythingClipped();
    m_pModelToView->popClipBoundary();
    if (m_pModelToView->isEverythingClipped() == bClippedBefore)
        return;
    // Clearing kNoBoundaryOutline is a tracked change, so if that bit was set the draw flags are
    // marked and reach the effective traits on the next resolution.
    if (m_traits.drawFlags & kClearOutlineFlagsOnPop)
        setDrawFlags(m_traits.drawFlags & ~(kNoBoundaryOutline | kOutlineLeftOut));
    linkModelToView(true);
}
