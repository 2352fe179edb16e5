#include "view/testing/TestBoxShape.h"

#include "shapes/DrawingContext.h"
#include "shapes/Mapper.h"

CTestBoxShape::CTestBoxShape(const LongRect& box) : m_box(box) { m_extent = box; }

// Paints the box in its colour through the context's mapper and device context.
void CTestBoxShape::Draw(CDrawingContext& dc) {
    ++m_drawCount;
    m_greyedWhenDrawn = dc.m_greyed;
    RECT r;
    dc.GetMapper()->DocToDeviceRect(&r, m_box);
    dc.GetDC()->FillSolidRect(&r, m_color);
}
