// CLinkVertexContext: the shapes already moved in one operation that propagates a change along
// vertex links, with the layer's link list and the view that shows the shapes (neither owned).
#pragma once

#include "shapes/LinkVertex.h"
#include "shapes/VxShape.h"

class CShapeView;

class CLinkVertexContext : public CShapeArray {
public:
    CLinkVertexContext(CLinkVertexList& links, CShapeView& view) : m_links(links), m_view(view) {}

    CLinkVertexList& m_links;
    CShapeView& m_view;
};
