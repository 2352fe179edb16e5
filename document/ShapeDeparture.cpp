/*
 * Collects a list's shapes and finds which held shapes are among those leaving, comparing pointers
 * without reading the shapes.
 */
#include "document/ShapeDeparture.h"

#include "shapes/VxShape.h"

CShapeDeparture::CShapeDeparture(const CObList& shapes) {
    m_shapes.reserve(static_cast<size_t>(shapes.GetCount()));
    for (POSITION pos = shapes.GetHeadPosition(); pos != nullptr;)
        m_shapes.push_back(static_cast<const CVxShape*>(shapes.GetNext(pos)));
}

std::unordered_set<const CVxShape*> CShapeDeparture::Among(const std::unordered_set<const CVxShape*>& held) const {
    std::unordered_set<const CVxShape*> leaving;
    if (held.empty() || m_shapes.empty()) return leaving;
    if (held.size() <= m_shapes.size()) {
        for (const CVxShape* shape : m_shapes)
            if (held.count(shape) != 0) leaving.insert(shape);
        return leaving;
    }
    // Here the leaving shapes are the smaller side, so they are hashed: 3 leaving and 1000 held
    // cost 3 insertions and 1000 lookups.
    const std::unordered_set<const CVxShape*> gone(m_shapes.begin(), m_shapes.end());
    for (const CVxShape* shape : held)
        if (gone.count(shape) != 0) leaving.insert(shape);
    return leaving;
}
