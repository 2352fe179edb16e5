#pragma once
// Nesting closed 2D loops of unknown nesting into a shell: one vertex array and one face list
// in which every outer loop is followed by the loops directly inside it as holes, and loops
// inside holes start new outer faces.
//
// Face list: a count n followed by n vertex indices per face; a positive count starts an outer
// face, a negative count -n gives a hole of the face before it.
//
// Nesting modes: 0 writes every level, 1 writes outer loops and their holes but drops loops
// inside holes, 2 writes only the outermost loops.

#include "ge/clip/OdGeLoopAdapters.h"
#include "runtime/OdResult.h"
#include "runtime/OdRxObject.h"

typedef OdArray<OdInt32, OdMemoryAllocator<OdInt32>> OdGeShellFaceList;

class ShellNode;
typedef OdSmartPtr<ShellNode> ShellNodePtr;
// Sibling loops, none inside another.
typedef OdArray<ShellNodePtr> ShellNodeArray;

// One loop of the containment forest: its vertices as indices into the shared vertex array, in
// loop order, and the loops lying directly inside it (each held by a reference).
class ShellNode : public OdRxObject {
public:
    OdGeIndexLoop indices;
    ShellNodeArray children;
};

// Always eOk. The tolerance pair is that of pointInIndexedLoop2d.
OdResult buildShellFromLoops(const OdGeLoop2dArray& loops, OdInt16 nestingMode, OdGeLoop2d& vertices,
                             OdGeShellFaceList& faces, const OdGeTol& tol);

// A new heap node with one reference; allocation failure throws std::bad_alloc.
ShellNodePtr newShellNode();

// 2 when a lies inside b, 1 when b lies inside a, 0 otherwise (also when every vertex of each
// lies on the other's boundary).
int shellLoopContainment(const OdGeLoop2d& vertices, const ShellNode& a, const ShellNode& b, const OdGeTol& tol);

// Puts the node where it belongs in the forest: into the children of a loop that contains it,
// adopting the loops it contains. An index of the node outside the vertex array throws
// OdError_InvalidIndex before the forest changes.
void insertShellNode(const OdGeLoop2d& vertices, ShellNodeArray& forest, const ShellNodePtr& node,
                     const OdGeTol& tol);

// Appends the forest's faces breadth first: each outer face followed by all of its holes.
void emitShellFaces(const ShellNodeArray& forest, OdGeShellFaceList& faces, OdInt16 nestingMode);
