// The check every reader of vertex links makes of an entry, once for all of them (a drawing's
// layer, a pasted shape list): the entry names a vertex its shape has. A drawing holding an entry
// that fails it is refused when read, so nothing may add one.
#pragma once

#include "shapes/LinkVertex.h"
#include "shapes/VxShape.h"

// The vertex number of a shape's centre, which every shape has.
constexpr int32_t kLinkCentreVertex = -3;

// True when the entry's shape has the vertex it names: one of its handles, or its centre.
inline bool NamesShapeVertex(const CLinkVertex& entry) {
    if (entry.m_shape == nullptr) return false;
    return entry.m_vertex == kLinkCentreVertex ||
           (entry.m_vertex >= 0 && entry.m_vertex < entry.m_shape->GetHandleCount());
}
