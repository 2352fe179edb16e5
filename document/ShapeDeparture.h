// CShapeDeparture: the shapes about to leave the top level of one of a drawing's layers (deleted,
// read back, gathered into a group, moved to another layer, replaced), as the drawing tells its
// views (hint kHintShapesLeaving) before they go: a window that holds one of them lets go of it.
// The shapes are still whole while the notice is read. It holds pointers only, owns nothing, and
// lives for the one telling.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include <unordered_set>
#include <utility>
#include <vector>

class CVxShape;

class CShapeDeparture : public CObject {
public:
    explicit CShapeDeparture(const CVxShape* shape) : m_shapes{shape} {}
    explicit CShapeDeparture(std::vector<const CVxShape*> shapes) : m_shapes(std::move(shapes)) {}
    // The shapes of a list (a layer's, a group's members).
    explicit CShapeDeparture(const CObList& shapes);

    bool IsEmpty() const { return m_shapes.empty(); }
    const std::vector<const CVxShape*>& GetShapes() const { return m_shapes; }
    // Those of held that leave. Costs the smaller of the two sets' hashing and a pass over the
    // other: never a search of the leaving shapes for each held one.
    std::unordered_set<const CVxShape*> Among(const std::unordered_set<const CVxShape*>& held) const;

private:
    std::vector<const CVxShape*> m_shapes;
};
