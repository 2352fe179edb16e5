// CLinkVertexContext: the shapes already moved in one operation that propagates a change along
// vertex links, with the layer's link list and the view that shows the shapes (neither owned).
// The shapes the operation moved before the propagation began may be given as a test instead of
// in the array: a whole selection is then looked up, not searched, for every link followed.
#pragma once

#include "shapes/LinkVertex.h"
#include "shapes/VxShape.h"

#include <functional>

class CShapeView;

class CLinkVertexContext : public CShapeArray {
public:
    using MovedTest = std::function<bool(const CVxShape*)>;

    CLinkVertexContext(const CLinkVertexList& links, CShapeView& view, MovedTest movedBefore = {})
        : m_links(links), m_view(view), m_movedBefore(std::move(movedBefore)) {}

    // The shape was moved in this operation: before the propagation, or by it (the array).
    bool HasMoved(const CVxShape* shape) const {
        return (m_movedBefore && m_movedBefore(shape)) || ShapeArrayContains(*this, shape);
    }
    const MovedTest& MovedBefore() const { return m_movedBefore; }

    const CLinkVertexList& m_links;
    CShapeView& m_view;

private:
    MovedTest m_movedBefore;
};
