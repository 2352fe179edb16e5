/*
 * Packs a run of shells into one record and replays it. The record and its vertices, normals, face
 * lists and point types share a single allocation: create measures the arrays, and the constructor
 * copies them in behind the object. The constructor can also store the box of the vertices, moved
 * to world coordinates as the extents mode asks. On replay that box is projected to the device; a
 * run that comes out too small is drawn as one quad, otherwise the shells are drawn one by one
 * from pointers that move through the packed arrays.
 */
#include "ge/OdGeExtents3d.h"
#include "ge/OdGeMatrix3d.h"
#include "gi/context/OdGsView.h"
#include "gi/conveyor/OdGiConveyorContext.h"
#include "gi/conveyor/OdGiConveyorGeometry.h"
#include "gi/record/OdGiGeometryMetafileRecords.h"
#include "runtime/OdGiCommonDraw.h"
#include "gi/context/OdGsDevice.h"

#include <cstring>

namespace {

// Copies count elements behind pCursor and answers where they went (null for none).
template <class T>
const T* copyInline(OdUInt8*& pCursor, const T* pSource, OdInt32 count)
{
    if (!pSource || count <= 0)
        return nullptr;
    // The caller must already have reserved this room; the cursor then stands at the first byte
    // after the copy.
    const std::size_t numBytes = std::size_t(count) * sizeof(T);
    std::memcpy(pCursor, static_cast<const void*>(pSource), numBytes);
    const T* pCopy = reinterpret_cast<const T*>(pCursor);
    pCursor += numBytes;
    return pCopy;
}

}  // namespace

RecShellArray* RecShellArray::create(const MetafileShellRun& run, const OdGiConveyorContext* pContext,
                                     OdInt32 extentsMode)
{
    // An array counts here only if its pointer is set, the same condition copyInline uses, so the
    // room reserved and the room filled agree.
    const std::size_t vertexBytes = metafileInlineBytes(run.vertices ? run.numVertices : 0, sizeof(OdGePoint3d));
    const std::size_t normalBytes =
        metafileInlineBytes(run.faceNormals ? run.numFaceNormals : 0, sizeof(OdGeVector3d));
    const std::size_t faceBytes = metafileInlineBytes(run.faceLists ? run.faceListSize : 0, sizeof(OdInt32));
    const std::size_t typeBytes = metafileInlineBytes(run.pointTypes ? run.numPointTypes : 0, 1);
    const InlineBytes extra{vertexBytes + normalBytes + faceBytes + typeBytes};
    return new (extra) RecShellArray(run, pContext, extentsMode);
}

RecShellArray::RecShellArray(const MetafileShellRun& run, const OdGiConveyorContext* pContext, OdInt32 extentsMode)
    : m_numShells(run.numShells > 0 ? run.numShells : 0), m_min(1e20, 1e20, 1e20), m_max(-1e20, -1e20, -1e20),
      m_extentsMode(extentsMode)
{
    m_descriptors.assign(run.descriptors, m_numShells);
    // The arrays are packed without padding, so the order matters: doubles first, then the 32-bit
    // face lists, then the single bytes. Putting the bytes earlier could misalign what follows.
    auto* pCursor = reinterpret_cast<OdUInt8*>(this + 1);
    m_pVertices = copyInline(pCursor, run.vertices, run.numVertices);
    m_pFaceNormals = copyInline(pCursor, run.faceNormals, run.numFaceNormals);
    m_pFaceLists = copyInline(pCursor, run.faceLists, run.faceListSize);
    m_pPointTypes = copyInline(pCursor, run.pointTypes, run.numPointTypes);
    // Leaving here keeps the minimum at 1e20 and the maximum at -1e20, an invalid box that makes
    // playAsQuad decline.
    if (extentsMode == 0 || !m_pVertices)
        return;

    OdGeExtents3d extents;
    for (OdInt32 i = 0; i < run.numVertices; ++i) {
        const OdGePoint3d& p = m_pVertices[i];
        if (!extents.isValidExtents()) {
            extents.set(p, p);
            continue;
        }
        OdGePoint3d lo = extents.minPoint();
        OdGePoint3d hi = extents.maxPoint();
        for (double OdGePoint3d::*axis : {&OdGePoint3d::x, &OdGePoint3d::y, &OdGePoint3d::z}) {
            // The first vertex set both corners, so lo never exceeds hi and one coordinate cannot
            // pass both limits.
            if (p.*axis > hi.*axis)
                hi.*axis = p.*axis;
            else if (p.*axis < lo.*axis)
                lo.*axis = p.*axis;
        }
        extents.set(lo, hi);
    }
    if (extents.isValidExtents() && pContext) {
        const OdGiViewport* pViewport = pContext->giViewport();
        switch (extentsMode) {
        case 1:
            if (pViewport)
                extents.transformBy(pViewport->getModelToEyeTransform() * pViewport->getEyeToWorldTransform());
            break;
        case 3:
            if (pViewport)
                extents.transformBy(pViewport->getEyeToWorldTransform());
            break;
        case 4:
            if (const OdGsView* pView = pContext->view()) {
                OdGeMatrix3d worldToDevice;
                pView->worldToDeviceMatrix(worldToDevice);
                // In mode 4 the vertices are device coordinates, so the inverse matrix takes their
                // box back to world.
                extents.transformBy(worldToDevice.inverse());
            }
            break;
        default:
            break;
        }
    }
    m_min = extents.minPoint();
    m_max = extents.maxPoint();
}

// A run too small on the device to tell its shells apart is drawn as one quad.
bool RecShellArray::playAsQuad(OdGiConveyorGeometry& geometry, OdGiConveyorContext& context) const
{
    const OdGeExtents3d stored(m_min, m_max);
    const OdGsView* pView = context.view();
    if (!stored.isValidExtents() || !pView)
        return false;
    OdGeMatrix3d worldToDevice;
    pView->worldToDeviceMatrix(worldToDevice);
    OdGeExtents3d box = stored;
    box.transformBy(worldToDevice);
    const OdGeVector3d size = box.maxPoint() - box.minPoint();
    // Either side below 4 device units is enough for the quad: 3 x 100 gives a quad, 4 x 4 gives
    // the shells.
    if (size.x >= 4.0 && size.y >= 4.0)
        return false;

    // The quad must be in the coordinates the vertices were given in. For mode 4 that is the
    // device box; the cases below start again from the stored box.
    OdGeExtents3d outline = box;
    const OdGiViewport* pViewport = context.giViewport();
    switch (m_extentsMode) {
    case 1:
        outline = stored;
        if (pViewport)
            outline.transformBy(pViewport->getWorldToEyeTransform() * pViewport->getEyeToModelTransform());
        break;
    case 2:
        outline = stored;
        break;
    case 3:
        outline = stored;
        if (pViewport)
            outline.transformBy(pViewport->getWorldToEyeTransform());
        break;
    default:
        break;
    }
    const OdGePoint3d& lo = outline.minPoint();
    const OdGePoint3d& hi = outline.maxPoint();
    // The low z goes with the low x side and the high z with the high x side, so the quad slants
    // through a box that has depth.
    const OdGePoint3d quad[4] = {OdGePoint3d(lo.x, lo.y, lo.z), OdGePoint3d(lo.x, hi.y, lo.z),
                                 OdGePoint3d(hi.x, hi.y, hi.z), OdGePoint3d(hi.x, lo.y, hi.z)};
    static const OdInt32 kQuadFaceList[5] = {4, 0, 1, 2, 3};
    geometry.shellProc(4, quad, 5, kQuadFaceList, nullptr, nullptr, nullptr);
    return true;
}

void RecShellArray::play(OdGiConveyorGeometry& geometry, OdGiConveyorContext& context) const
{
    if (playAsQuad(geometry, context))
        return;
    // The descriptors' counts must add up to the array sizes, as they alone move these pointers.
    // With squares of 4 vertices and 5 face list entries, the second shell starts at vertex 4 and
    // entry 5, and its indices count from its own first vertex.
    const OdGePoint3d* pVertices = m_pVertices;
    const OdInt32* pFaceList = m_pFaceLists;
    const OdGeVector3d* pNormals = m_pFaceNormals;
    const OdUInt8* pTypes = m_pPointTypes;
    const shellDescriptor* pDescriptors = m_descriptors.get();
    for (OdInt32 i = 0; i < m_numShells; ++i) {
        const shellDescriptor& shell = pDescriptors[i];
        OdGiFaceData faceData;
        if (shell.numFaceNormals) {
            faceData.normals = pNormals;
            pNormals += shell.numFaceNormals;
        }
        // A shell with point types goes out as a Bezier polygon draw; its types are consumed only
        // in this branch.
        if (shell.numPointTypes) {
            geometry.bezierPolyDrawProc(shell.numVertices, pVertices, shell.faceListSize, pFaceList, pTypes,
                                        &faceData);
            pTypes += shell.numPointTypes;
        } else {
            geometry.shellProc(shell.numVertices, pVertices, shell.faceListSize, pFaceList, nullptr, &faceData,
                               nullptr);
        }
        pVertices += shell.numVertices;
        pFaceList += shell.faceListSize;
    }
}
