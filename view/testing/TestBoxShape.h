// A stand-in shape for view tests: an axis-parallel box given in 16.16 drawing units whose
// extent is the box itself. It paints the box solid red and counts how often it was drawn.
#pragma once

#include "shapes/VxShape.h"

class CTestBoxShape : public CVxShape {
public:
    explicit CTestBoxShape(const LongRect& box);

    void CalcExtent(LongRect& out) const override { out = m_box; }
    void AdjustExtentForPen(LongRect&) const override {}
    void Draw(CDrawingContext& dc) override;

    LongRect m_box;
    int m_drawCount = 0;
};
