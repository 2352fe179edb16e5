// What the tools' feedback is drawn with besides the inverting pen that CSketcher::Begin selects:
// a white XOR pen with no brush, selected for one drawing, and a line between two drawing points.
// Drawing the same XOR figure twice removes it.
#pragma once

#include <afxwin.h>

class CMapper;
struct LongPoint;

// Selects the pen and the hollow brush into the context for its lifetime, and the previous ones
// back after; it owns nothing (the pen and brush are stock objects).
class CXorPen {
public:
    explicit CXorPen(CDC* pDC) : m_pDC(pDC), m_rop(pDC->SetROP2(R2_XORPEN)) {
        m_pen = pDC->SelectStockObject(WHITE_PEN);
        m_brush = pDC->SelectStockObject(NULL_BRUSH);
    }
    ~CXorPen() {
        m_pDC->SelectObject(m_brush);
        m_pDC->SelectObject(m_pen);
        m_pDC->SetROP2(m_rop);
    }
    CXorPen(const CXorPen&) = delete;
    CXorPen& operator=(const CXorPen&) = delete;

private:
    CDC* m_pDC;
    int m_rop;
    CGdiObject* m_pen;
    CGdiObject* m_brush;
};

// The segment a-b (drawing units) through the mapper, with the pen selected into pDC.
void DrawLine(CDC* pDC, const CMapper& mapper, const LongPoint& a, const LongPoint& b);
