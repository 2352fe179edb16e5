/*
 * Takes the drawing state from the context, decides on fill and edges, reduces straight primitives
 * and supplies the default outputs. A primitive enters through a Proc method, which passes its
 * points to polylineOut or polygonOut, or builds an indexed mesh or shell when an extrusion sweeps
 * them. The index-based outputs read the shared vertex list, so one must be set before they are
 * called, and code that draws temporary points puts the former list back. The fill decisions rest
 * on the render mode, traits and flag that setDrawContext stores, so it has to run before drawing.
 */
#include "gi/simplifier/OdGiGeometrySimplifier.h"

#include "ge/OdGeVector3d.h"
#include "gi/context/OdGiContext.h"
#include "gi/conveyor/OdGiConveyorContext.h"
#include "gi/conveyor/OdGiFaceData.h"
#include "gi/simplifier/OdGiSimplifierGuards.h"
#include "gi/vectorizer/OdGiSubEntityTraitsData.h"
#include "runtime/OdError.h"
#include "runtime/OdGiDrawableTraits.h"
#include "gi/context/OdGsView.h"

#include <limits>
#include <vector>

OdGiGeometrySimplifier::OdGiGeometrySimplifier()
{
    // Types 0 to 4 answer 0.0 until setDeviation supplies values; type 5 already throws.
    for (int i = 0; i < 5; ++i)
        m_deviations.append(0.0);
}

OdGiGeometrySimplifier::~OdGiGeometrySimplifier()
{
    // Copying is deleted in the class, so the scratch has a single owner and is freed once.
    odgiFreeSilhouetteScratch(m_pSilhouetteScratch);
}

void OdGiGeometrySimplifier::setDrawContext(OdGiConveyorContext* pDrawContext)
{
    m_pDrawContext = pDrawContext;
    // Reset before the null test, so that neither a null context nor one without a view inherits
    // the mode of the previous context.
    m_renderMode = 0;
    if (!pDrawContext) {
        m_pTraits = nullptr;
        return;
    }
    if (const OdGsView* pView = pDrawContext->view())
        m_renderMode = pView->mode();
    m_pTraits = &pDrawContext->subEntityTraits();
    const OdGiContext* pGiContext = pDrawContext->giContext();
    // The flag is inverted: it is set when closed curves are not filled, and a missing graphics
    // context counts as not filling. The early return above leaves it unchanged, which has no
    // effect because both fill decisions treat a missing draw context as fill off.
    if (pGiContext && pGiContext->isClosedCurveFillEnabled())
        m_simplifierFlags &= ~OdUInt32(kMarkClosedCurveFill);
    else
        m_simplifierFlags |= kMarkClosedCurveFill;
}

void OdGiGeometrySimplifier::setDeviation(const OdArray<double>& deviations)
{
    m_deviations = deviations;
    // deviation() prefers the object, so the new values would be ignored if the pointer stayed
    // set.
    m_pDeviation = nullptr;
}

void OdGiGeometrySimplifier::setDeviation(const OdGiDeviation* pDeviation)
{
    // Only the pointer is kept, so the object must outlive its use here. The stored values are
    // untouched and answer again after a null.
    m_pDeviation = pDeviation;
}

double OdGiGeometrySimplifier::deviation(OdUInt32 deviationType, const OdGePoint3d& point) const
{
    if (m_pDeviation)
        return m_pDeviation->deviation(deviationType, point);
    if (deviationType >= m_deviations.size())
        throw OdError_InvalidIndex();
    return m_deviations[deviationType];
}

void OdGiGeometrySimplifier::setVertexData(OdInt32 vertexCount, const OdGePoint3d* pVertexList,
                                           const OdGiVertexData* pVertexData)
{
    // The caller's arrays must stay alive while index-based outputs may read them. The count is
    // the only bound those outputs check against, so it must not exceed the real length of the
    // list.
    m_vertexCount = vertexCount;
    m_pVertexList = pVertexList;
    m_pVertexData = pVertexData;
}

bool OdGiGeometrySimplifier::regenAborted() const
{
    return m_pDrawContext && m_pDrawContext->regenAbort();
}

// ---------------------------------------------------------------------------
// Fill decisions

bool OdGiGeometrySimplifier::fillMode(bool& drawEdges, bool& secondaryFill) const
{
    // Without a draw context both defaults remain, and every case of the switch then yields no
    // fill with edges drawn.
    OdUInt32 flags = 0;
    bool fillOn = false;
    if (m_pDrawContext) {
        const OdGiSubEntityTraitsData& effective = m_pDrawContext->effectiveTraits();
        // Mode -1 leaves the flags at 0, so the flag branch is skipped and the default case draws
        // edges only, even when the traits ask for a fill.
        if (m_renderMode != -1)
            flags = effective.drawFlags;
        fillOn = effective.fillType == 1;
    }
    if (flags & (kDrawSecondaryFill | kDrawFillByTraits)) {
        // The secondary flag wins when both are set. Fill and edges are exact opposites here,
        // because polygonProc adds the outline of a secondary fill itself.
        if (flags & kDrawSecondaryFill) {
            secondaryFill = fillOn;
            drawEdges = !fillOn;
            return fillOn;
        }
        secondaryFill = false;
        // Only mode 0 lets the fill replace the outline; in mode 2, for example, a filled curve
        // keeps its edges.
        drawEdges = !(m_renderMode == 0 && fillOn);
        return fillOn;
    }
    secondaryFill = false;
    bool filled = false;
    switch (m_renderMode) {
    case 0:
        // With fill on, the mark set and no kDrawClosedCurveFill, the result is an outline without
        // fill; either clearing the mark or setting that draw flag turns it into a fill without
        // outline.
        filled = fillOn && (!(m_simplifierFlags & kMarkClosedCurveFill) || (flags & kDrawClosedCurveFill));
        drawEdges = !filled;
        break;
    case 1:
        filled = fillOn && (flags & kDrawHiddenLineFill);
        drawEdges = !filled;
        break;
    case 2:
        filled = fillOn && !(flags & kDrawHiddenLineFill);
        drawEdges = true;
        break;
    case 3:
    case 4:
        filled = fillOn;
        drawEdges = !fillOn;
        break;
    case 5:
    case 6:
        filled = fillOn;
        drawEdges = true;
        break;
    default:
        filled = false;
        drawEdges = true;
        break;
    }
    return filled;
}

bool OdGiGeometrySimplifier::isFilled() const
{
    bool drawEdges = false;
    bool secondaryFill = false;
    return fillMode(drawEdges, secondaryFill);
}

bool OdGiGeometrySimplifier::faceFillMode(bool& drawEdges, bool& secondaryFill) const
{
    // These flags come from the node's own traits, whereas fillMode reads the effective traits of
    // the context. The polygon flag that polygonProc sets sends its shell to fillMode, so the
    // shell follows the rules for polygons and not those for mesh faces.
    const OdUInt32 flags = m_pTraits ? m_pTraits->drawFlags() : 0;
    if (flags & (kDrawSecondaryFill | kDrawFillByTraits | kDrawPolygonShell))
        return fillMode(drawEdges, secondaryFill);
    secondaryFill = false;
    bool faces = false;
    switch (m_renderMode) {
    case 0: {
        const bool fillOn = m_pDrawContext && m_pDrawContext->effectiveTraits().fillType == 1;
        faces = fillOn && (!(m_simplifierFlags & kMarkClosedCurveFill) || (flags & kDrawClosedCurveFill));
        drawEdges = !faces;
        break;
    }
    // From here on the fill type is not consulted, unlike in fillMode. In mode 1, flags of 0x10
    // give faces with edges, 0x18 gives faces alone, and 0 gives edges alone.
    case 1:
        faces = (flags & kDrawHiddenLineFill) != 0;
        drawEdges = !(flags & kDrawNoFaceEdges);
        break;
    // Flags of 0 give faces with edges; 0x1000000 keeps the faces and drops the edges.
    case 2:
        faces = !(flags & kDrawHiddenLineFill);
        drawEdges = !(flags & (kDrawNoFaceEdges | kDrawNoShadedEdges));
        break;
    // Edges are off by default in these two modes and need kDrawHiddenLineFill to appear.
    case 3:
    case 4:
        faces = true;
        drawEdges = (flags & kDrawHiddenLineFill) && !(flags & kDrawNoFaceEdges);
        break;
    case 5:
    case 6:
        faces = true;
        drawEdges = !(flags & kDrawNoFaceEdges);
        break;
    default:
        faces = false;
        drawEdges = true;
        break;
    }
    return faces;
}

bool OdGiGeometrySimplifier::faceFillMode(bool& drawEdges) const
{
    bool secondaryFill = false;
    return faceFillMode(drawEdges, secondaryFill);
}

// While the simplifier draws points of its own as a mesh or shell (gathered from
// a face, or swept by an extrusion), that mesh or shell replaces the current
// vertex list; the list in use is kept and put back afterwards, so that the faces
// after this one still index their own and no field is left pointing at points
// that are gone.
class OdGiGeometrySimplifier::VertexListKeeper {
public:
    explicit VertexListKeeper(OdGiGeometrySimplifier& simplifier)
        : m_simplifier(simplifier), m_count(simplifier.m_vertexCount), m_pList(simplifier.m_pVertexList),
          m_pData(simplifier.m_pVertexData)
    {
    }
    // Runs on an exception too, so an error thrown by an output cannot leave the simplifier
    // pointing at a destroyed local array.
    ~VertexListKeeper()
    {
        m_simplifier.m_vertexCount = m_count;
        m_simplifier.m_pVertexList = m_pList;
        m_simplifier.m_pVertexData = m_pData;
    }
    VertexListKeeper(const VertexListKeeper&) = delete;
    VertexListKeeper& operator=(const VertexListKeeper&) = delete;

private:
    OdGiGeometrySimplifier& m_simplifier;
    OdInt32 m_count;
    const OdGePoint3d* m_pList;
    const OdGiVertexData* m_pData;
};

// ---------------------------------------------------------------------------
// Straight primitives

void OdGiGeometrySimplifier::polylineProc(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d*,
                                          const OdGeVector3d* pExtrusion, OdInt32 baseSubEntMarker)
{
    if (pExtrusion && !pExtrusion->isZeroLength() && numPoints > 0) {
        // A lone point or a coincident pair, which is how polypointProc and rowOfDotsProc pass a
        // dot, would sweep into a mesh without area, so it becomes one segment along the
        // extrusion.
        if (numPoints == 1 || (numPoints == 2 && vertexList[0].isEqualTo(vertexList[1]))) {
            const OdGePoint3d swept[2] = {vertexList[0], vertexList[0] + *pExtrusion};
            polylineOut(2, swept);
            return;
        }
        std::vector<OdGePoint3d> mesh;
        mesh.reserve(std::size_t(numPoints) * 2);
        // Each point forms a row of two columns, itself and its moved copy: point i sits at index
        // 2i and the copy at 2i + 1. Three points give six vertices, with row 1 at 2 and 3.
        for (OdInt32 i = 0; i < numPoints; ++i) {
            mesh.push_back(vertexList[i]);
            mesh.push_back(vertexList[i] + *pExtrusion);
        }
        // Declared after the mesh, so the old list is back before the mesh is destroyed.
        VertexListKeeper keeper(*this);
        meshProc(numPoints, 2, mesh.data(), nullptr, nullptr, nullptr);
        return;
    }
    // The marker reaches polylineOut through this field because that output has no parameter for
    // it.
    OdGiValueRestorer<OdInt32> marker(m_baseSelectionMarker, baseSubEntMarker);
    polylineOut(numPoints, vertexList);
}

void OdGiGeometrySimplifier::polygonProc(OdInt32 numPoints, const OdGePoint3d* vertexList,
                                         const OdGeVector3d* pNormal, const OdGeVector3d* pExtrusion)
{
    OdGiDrawFlagsAdder polygonFlag(m_pTraits, kDrawPolygonShell);
    if (pExtrusion && !pExtrusion->isZeroLength() && numPoints > 0) {
        // The prism's face list must be countable.
        if (numPoints > (std::numeric_limits<OdInt32>::max() - 2) / 7)
            throw OdError(eInvalidInput);
        const OdInt32 n = numPoints;
        std::vector<OdGePoint3d> points;
        // Indices 0 to n - 1 are the moved corners and n to 2n - 1 the given ones, so i and n + i
        // are the two ends of one side edge.
        points.reserve(std::size_t(n) * 2);
        for (OdInt32 i = 0; i < n; ++i)
            points.push_back(vertexList[i] + *pExtrusion);
        for (OdInt32 i = 0; i < n; ++i)
            points.push_back(vertexList[i]);
        std::vector<OdInt32> faces;
        // Each cap takes n + 1 entries and each of the n sides takes 5, so the total is 7n + 2; a
        // triangle gives 23. The limit tested above keeps this sum within OdInt32.
        faces.reserve(std::size_t(n) * 7 + 2);
        // The moved polygon, the given one reversed, then the sides.
        faces.push_back(n);
        for (OdInt32 i = 0; i < n; ++i)
            faces.push_back(i);
        faces.push_back(n);
        // For n = 3 this appends 5, 4, 3, winding against the moved cap so that the two caps face
        // opposite ways.
        for (OdInt32 i = 2 * n - 1; i >= n; --i)
            faces.push_back(i);
        // For n = 3 and i = 0 the side is 1, 0, 3, 4. It runs along each cap edge against the
        // cap's own direction, which keeps the orientation of the whole shell consistent.
        for (OdInt32 i = 0; i + 1 < n; ++i)
            faces.insert(faces.end(), {4, i + 1, i, n + i, n + i + 1});
        // The side from the last corner back to the first is written apart, since i + 1 would
        // reach n, a corner of the other cap. For n = 3 it is 0, 2, 5, 3.
        faces.insert(faces.end(), {4, 0, n - 1, 2 * n - 1, n});
        VertexListKeeper keeper(*this);
        shellProc(2 * n, points.data(), OdInt32(faces.size()), faces.data(), nullptr, nullptr, nullptr);
        return;
    }
    // Mode 2 is left out, so there the polygon takes the plain path below without the colour swap.
    if (m_pTraits && (m_pTraits->drawFlags() & kDrawSecondaryFill) && isFilled() && m_renderMode != 2) {
        {
            // The inner block ends the swap before the outline is drawn; otherwise the outline
            // would take the fill's colour.
            OdGiSecondaryColorSwap swap(m_pDrawContext, m_pTraits);
            polygonOut(numPoints, vertexList, pNormal);
        }
        if (numPoints > 0) {
            std::vector<OdGePoint3d> outline(vertexList, vertexList + numPoints);
            // polylineOut does not close a curve, so the first point is repeated: four corners
            // become five points.
            outline.push_back(vertexList[0]);
            polylineOut(numPoints + 1, outline.data());
        }
        return;
    }
    polygonOut(numPoints, vertexList, pNormal);
}

void OdGiGeometrySimplifier::xlineProc(const OdGePoint3d&, const OdGePoint3d&) {}
void OdGiGeometrySimplifier::rayProc(const OdGePoint3d&, const OdGePoint3d&) {}

void OdGiGeometrySimplifier::metafileProc(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&,
                                          const OdRxObject*, bool, bool)
{
}

void OdGiGeometrySimplifier::polypointProc(OdInt32 numPoints, const OdGePoint3d* vertexList,
                                           const OdCmEntityColor* pColors, const OdGeVector3d* pNormals,
                                           const OdGeVector3d* pExtrusions, const OdInt32* pSubEntMarkers)
{
    for (OdInt32 i = 0; i < numPoints; ++i) {
        // With a context the marker travels in the traits and the polyline gets -1. Without one,
        // the marker goes along as an argument and the colours are dropped.
        OdInt32 marker = -1;
        if (pColors || pSubEntMarkers) {
            if (m_pDrawContext) {
                OdGiSubEntityTraits& traits = m_pTraits ? *m_pTraits : m_pDrawContext->subEntityTraits();
                if (pColors)
                    traits.setTrueColor(pColors[i]);
                if (pSubEntMarkers)
                    traits.setSelectionMarker(pSubEntMarkers[i]);
                // Must follow the trait changes and precede the dot, so that the context knows of
                // them when the point is drawn.
                m_pDrawContext->onTraitsModified();
            }
            else if (pSubEntMarkers) {
                marker = pSubEntMarkers[i];
            }
        }
        const OdGePoint3d dot[2] = {vertexList[i], vertexList[i]};
        polylineProc(2, dot, pNormals ? pNormals + i : nullptr, pExtrusions ? pExtrusions + i : nullptr, marker);
    }
}

void OdGiGeometrySimplifier::rowOfDotsProc(OdInt32 numPoints, const OdGePoint3d& startPoint,
                                           const OdGeVector3d& dirToNextPoint)
{
    for (OdInt32 i = 0; i < numPoints; ++i) {
        // Computed from the start each time, so rounding errors do not add up along the row.
        const OdGePoint3d p = startPoint + dirToNextPoint * double(i);
        const OdGePoint3d dot[2] = {p, p};
        polylineProc(2, dot, nullptr, nullptr, -1);
    }
}

// ---------------------------------------------------------------------------
// The simplifier's own outputs

bool OdGiGeometrySimplifier::unusedQuery(OdInt32, OdInt32, OdInt32, OdInt32)
{
    return false;
}

bool OdGiGeometrySimplifier::keepPolylineArcs(OdUInt32 drawContextFlags)
{
    return (drawContextFlags & OdGiConveyorContext::kKeepPolylineArcs) != 0;
}

void OdGiGeometrySimplifier::polylineOutByIndices(OdInt32 numIndices, const OdInt32* indices)
{
    // Tested before the cast below, where -1 would turn into a request for 4294967295 points.
    if (numIndices < 0)
        throw OdError_InvalidIndex();
    // All indices are checked before the first copy, so a bad one leaves the gather list untouched
    // and nothing drawn.
    for (OdInt32 i = 0; i < numIndices; ++i) {
        if (indices[i] < 0 || indices[i] >= m_vertexCount)
            throw OdError_InvalidIndex();
    }
    // The buffer is shared between calls: an override of polylineOut that calls this method again
    // overwrites the points it was given.
    m_gatherPoints.resize(OdUInt32(numIndices));
    OdGePoint3d* pGathered = m_gatherPoints.asArrayPtr();
    for (OdInt32 i = 0; i < numIndices; ++i)
        pGathered[i] = m_pVertexList[indices[i]];
    polylineOut(numIndices, pGathered);
}

void OdGiGeometrySimplifier::polylineOut(OdInt32, const OdGePoint3d*) {}

void OdGiGeometrySimplifier::polygonOut(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* pNormal)
{
    if (numPoints < 3) {
        polylineOut(numPoints, vertexList);
        return;
    }
    // The face entry needs one element more than the points, and numPoints + 1 would overflow
    // here.
    if (numPoints == std::numeric_limits<OdInt32>::max())
        throw OdError(eInvalidInput);
    // Triangles and quads, the common case, need no allocation.
    OdInt32 smallFace[5];
    std::vector<OdInt32> largeFace;
    OdInt32* pFace = smallFace;
    if (numPoints > 4) {
        largeFace.resize(std::size_t(numPoints) + 1);
        pFace = largeFace.data();
    }
    // A face entry is its vertex count followed by the indices; a quad becomes 4, 0, 1, 2, 3.
    pFace[0] = numPoints;
    for (OdInt32 i = 0; i < numPoints; ++i)
        pFace[i + 1] = i;
    OdGiFaceData faceData;
    faceData.normals = pNormal;
    // Raised only while the shell is drawn, so that triangleOut can tell it was reached from here
    // and does not call polygonOut again without end.
    OdGiValueRestorer<int> depth(m_basePolygonDepth, m_basePolygonDepth + 1);
    // The points become the current vertex list, so a caller that still needs its own list must
    // hold a VertexListKeeper, as triangleOut and facePolygonOut do.
    shellProc(numPoints, vertexList, numPoints + 1, pFace, nullptr, pNormal ? &faceData : nullptr, nullptr);
}

void OdGiGeometrySimplifier::triangleOut(const OdInt32* vertices, const OdGeVector3d* pNormal)
{
    for (int i = 0; i < 3; ++i) {
        if (vertices[i] < 0 || vertices[i] >= m_vertexCount)
            throw OdError_InvalidIndex();
    }
    // A node whose polygonOut does not call the base keeps the depth at 0 and receives its
    // triangles as polygons below.
    if (m_basePolygonDepth > 0) {
        // Reached from the base polygonOut of this very face: nothing overrides the
        // circle, so the triangle ends as its closed outline.
        const OdGePoint3d outline[4] = {m_pVertexList[vertices[0]], m_pVertexList[vertices[1]],
                                        m_pVertexList[vertices[2]], m_pVertexList[vertices[0]]};
        polylineOut(4, outline);
        return;
    }
    // Gathered on the stack, not into gatherPoints: the polygon may become a shell
    // whose vertex list these points are while its wires gather theirs.
    const OdGePoint3d gathered[3] = {m_pVertexList[vertices[0]], m_pVertexList[vertices[1]],
                                     m_pVertexList[vertices[2]]};
    VertexListKeeper keeper(*this);
    polygonOut(3, gathered, pNormal);
}

void OdGiGeometrySimplifier::facePolygonOut(const OdInt32* faceEntry, const OdInt32*, const OdGeVector3d* pNormal)
{
    // The entry starts with its count, so the indices occupy 1 to n and the copy below reads one
    // place ahead. An entry of 3, 7, 8, 9 gathers vertices 7, 8 and 9.
    const OdInt32 n = faceEntry[0];
    if (n < 0)
        throw OdError_InvalidIndex();
    for (OdInt32 i = 1; i <= n; ++i) {
        if (faceEntry[i] < 0 || faceEntry[i] >= m_vertexCount)
            throw OdError_InvalidIndex();
    }
    // Not gathered into gatherPoints, for the reason triangleOut gives.
    OdGePoint3d smallFace[4];
    std::vector<OdGePoint3d> largeFace;
    OdGePoint3d* pGathered = smallFace;
    if (n > 4) {
        largeFace.resize(std::size_t(n));
        pGathered = largeFace.data();
    }
    for (OdInt32 i = 0; i < n; ++i)
        pGathered[i] = m_pVertexList[faceEntry[i + 1]];
    // Needed because the base polygonOut may make the gathered points the current list, while the
    // caller's next face still indexes the old one.
    VertexListKeeper keeper(*this);
    polygonOut(n, pGathered, pNormal);
}

bool OdGiGeometrySimplifier::wideArcOut(const OdGeEllipArc3d&, double)
{
    return false;
}

void OdGiGeometrySimplifier::beginRasterImage(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&,
                                              const OdGiRasterImage*, bool, double, double, double)
{
}

void OdGiGeometrySimplifier::endRasterImage() {}
