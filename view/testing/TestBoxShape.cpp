#include "view/testing/TestBoxShape.h"

CTestBoxShape::CTestBoxShape(const LongRect& box) : m_box(box) { m_extent = box; }

void CTestBoxShape::Draw(CDrawingContext&) { ++m_drawCount; }
