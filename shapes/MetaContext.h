// CMetaContext: a path of edges collected end to end from shapes and turned into one new shape:
// a polygon when every edge is straight, otherwise a composite path that takes the edges over.
// The view's attach, editing and extrude tools and the subtract context build on it.
//
// The context owns the edges in its path and deletes what is left of them with itself.
#pragma once

#include "shapes/VxMetaPolyShape.h"

class CVxShape;

class CMetaContext {
public:
    CMetaContext() = default;
    virtual ~CMetaContext();
    CMetaContext(const CMetaContext&) = delete;
    CMetaContext& operator=(const CMetaContext&) = delete;

    // Adds new copies of the shape's edges at the tail or the head of the path, reversed or not,
    // in the order that keeps the path continuous (AddShapeEdges).
    void AddShape(const CVxShape& shape, bool atTail, bool reversed);
    // A new shape from the path, which is left empty: a closed or open polygon of kind 1 through
    // the edges' starts when all of them are straight, else a composite path owning them. With
    // join, consecutive edges that continue one another horizontally or vertically are merged
    // first. The template gives the new shape its pen, and its fill when the path is closed. The
    // extent is updated and the datum set to the default. Null for an empty path.
    CVxShape* BuildShape(CVxShape* templateShape, bool join);
    // Removes and deletes every edge of the path.
    void DeleteAll();

    const CEdgeList& GetPath() const { return m_path; }

protected:
    CEdgeList m_path{10};

private:
    // Merges every edge that the one before it absorbs (CEdge::Join), the first one too.
    void JoinEdges();
};
