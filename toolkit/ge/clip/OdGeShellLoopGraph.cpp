/*
 * Turns a set of loops into shell faces in two stages: a forest that records which loop lies in
 * which, then a walk over it that writes the face list. Each loop's points go into the shared
 * vertex array before its node is inserted, because containment is decided by looking up those
 * points. The order of the input loops sets the vertex numbers, and the nesting sets the order of
 * the faces.
 */
#include "ge/clip/OdGeShellLoopGraph.h"

#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"

namespace {

// 1 when the first point of `of` that is not on `against`'s boundary lies inside it, 0 when it
// lies outside, 2 when every point is on the boundary.
int firstVerdict(const OdGeLoop2d& vertices, const ShellNode& of, const ShellNode& against, const OdGeTol& tol)
{
    // One point off the boundary decides for the whole loop, which presumes that the loops do not
    // cross each other. An empty loop gives 2.
    for (OdUInt32 index : of.indices) {
        const int where = pointInIndexedLoop2d(vertices.getAt(index), against.indices, vertices, tol);
        if (where != 2)
            return where;
    }
    return 2;
}

void appendFace(OdGeShellFaceList& faces, const ShellNode& node, int sign)
{
    // An empty loop still writes its count, 0, whatever the sign.
    faces.append(sign * OdInt32(node.indices.length()));
    for (OdUInt32 index : node.indices)
        faces.append(OdInt32(index));
}

}  // namespace

ShellNodePtr newShellNode()
{
    return OdRxObjectImpl<ShellNode>::createObject();
}

int shellLoopContainment(const OdGeLoop2d& vertices, const ShellNode& a, const ShellNode& b, const OdGeTol& tol)
{
    if (firstVerdict(vertices, a, b, tol) == 1)
        return 2;
    return firstVerdict(vertices, b, a, tol) == 1 ? 1 : 0;
}

void insertShellNode(const OdGeLoop2d& vertices, ShellNodeArray& forest, const ShellNodePtr& node,
                     const OdGeTol& tol)
{
    for (OdUInt32 index : node->indices) {
        if (index >= vertices.length())
            throw OdError_InvalidIndex();
    }
    ShellNodeArray adopted;
    // Running backwards keeps the positions still to be visited valid when removeAt closes a gap.
    for (unsigned i = forest.length(); i-- > 0;) {
        const ShellNodePtr element = forest[i];
        const int containment = shellLoopContainment(vertices, *element, *node, tol);
        if (containment == 1) {
            // Loops already taken from this level lie inside the node: they stay its children.
            node->children.append(adopted);
            insertShellNode(vertices, element->children, node, tol);
            return;
        }
        if (containment == 2) {
            adopted.append(element);
            forest.removeAt(i);
        }
    }
    forest.append(node);
    node->children.append(adopted);
}

void emitShellFaces(const ShellNodeArray& forest, OdGeShellFaceList& faces, OdInt16 nestingMode)
{
    // The copy serves as a queue that grows during the walk, while the forest keeps its own list.
    ShellNodeArray outer = forest;
    unsigned cursor = 0;
    ShellNodeArray holes;
    for (;;) {
        if (cursor == outer.length() && holes.isEmpty())
            return;
        // Holes must directly follow their outer face, so they are written before the cursor's
        // next face. Loops inside them join the end of the queue.
        for (const ShellNodePtr& hole : holes) {
            appendFace(faces, *hole, -1);
            if (nestingMode != 1)
                outer.append(hole->children);
        }
        holes.clear();
        if (cursor == outer.length())
            continue;
        const ShellNodePtr node = outer[cursor];
        appendFace(faces, *node, 1);
        if (nestingMode != 2)
            holes.append(node->children);
        ++cursor;
    }
}

OdResult buildShellFromLoops(const OdGeLoop2dArray& loops, OdInt16 nestingMode, OdGeLoop2d& vertices,
                             OdGeShellFaceList& faces, const OdGeTol& tol)
{
    vertices.clear();
    faces.clear();
    ShellNodeArray forest;
    for (const OdGeLoop2d& loop : loops) {
        ShellNodePtr node = newShellNode();
        vertices.reserve(vertices.length() + loop.length());
        for (const OdGePoint2d& point : loop) {
            // The length before the append is the index the point is about to get.
            node->indices.append(vertices.length());
            vertices.append(point);
        }
        insertShellNode(vertices, forest, node, tol);
    }
    emitShellFaces(forest, faces, nestingMode);
    return eOk;
}
