// A stand-in shape for view tests: an axis-parallel box given in 16.16 drawing units whose
// extent is the box itself, and its handles are the box's four corners. It paints the box solid
// (red unless told otherwise), counts how often it was drawn and notes whether the context drew greyed.
#pragma once

#include "shapes/VxShape.h"

class CTestBoxShape : public CVxShape {
public:
    explicit CTestBoxShape(const LongRect& box);

    void CalcExtent(LongRect& out) const override { out = m_box; }
    void AdjustExtentForPen(LongRect&) const override {}
    void Draw(CDrawingContext& dc) override;
    int GetHandleCount() const override { return 4; }
    void GetHandle(LongPoint& out, int index) const override { out = m_box.GetCorner(index); }

    LongRect m_box;
    COLORREF m_color = RGB(255, 0, 0);
    int m_drawCount = 0;
    bool m_greyedWhenDrawn = false;
};
