#include "view/tools/RectSketcher.h"

#include "resources/resource.h"
#include "shapes/VxRectangle.h"
#include "view/KestraneView.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Makes the smaller of the two components govern both (sign kept), so the box is square.
void Square(int32_t& dx, int32_t& dy) {
    if (std::abs(dy) < std::abs(dx))
        dx = dx == 0 ? 0 : (dx < 0 ? -std::abs(dy) : std::abs(dy));
    else
        dy = dy == 0 ? 0 : (dy < 0 ? -std::abs(dx) : std::abs(dx));
}

}  // namespace

bool CRectSketcher::ShiftDown() const { return ::GetKeyState(VK_SHIFT) < 0; }

void CRectSketcher::Begin(CDC* pDC, const LongPoint* start) {
    CSketcher::Begin(pDC, start);
    m_ptStart = *start;
    m_ptEnd = *start;
}

LongPoint CRectSketcher::FirstCorner() const {
    if (m_nMode == 1) return m_ptStart;
    return {2 * m_ptStart.x - m_ptEnd.x, 2 * m_ptStart.y - m_ptEnd.y};
}

void CRectSketcher::Update(const LongPoint* point) {
    m_ptEnd = *point;
    if (ShiftDown()) {
        int32_t dx = m_ptEnd.x - m_ptStart.x;
        int32_t dy = m_ptEnd.y - m_ptStart.y;
        Square(dx, dy);
        m_ptEnd = {m_ptStart.x + dx, m_ptStart.y + dy};
    }
}

void CRectSketcher::DrawFeedback(CDC* pDC) {
    const CMapper& mapper = m_pView->GetMapper();
    POINT a;
    POINT b;
    mapper.DocToDevicePoint(&a, FirstCorner());
    mapper.DocToDevicePoint(&b, m_ptEnd);
    pDC->Rectangle(std::min(a.x, b.x + 1), std::min(a.y, b.y + 1), std::max(a.x, b.x + 1) + 1,
                   std::max(a.y, b.y + 1) + 1);
}

bool CRectSketcher::Finish(CDC* pDC, const LongPoint* current) {
    CSketcher::Finish(pDC, current);
    if (m_ptStart == m_ptEnd) return false;
    m_pView->PushUndo(IDS_ACTION_CREATION);
    CKestraneDoc* doc = m_pView->GetDocument();
    auto* shape = new CVxRectangle(m_nMode);
    LongRect box = LongRect::FromPoints(FirstCorner(), m_ptEnd);
    box.Normalize();
    for (int i = 0; i < 4; ++i) shape->SetVertex(i, box.GetCorner(i));
    shape->SetPen(doc->m_pen);
    shape->SetFill(doc->m_fill);
    shape->UpdateExtent();
    shape->SetDatumIndex(-3);
    doc->AddShape(shape, nullptr);
    m_pView->SelectShape(shape, true);
    return true;
}
