/*
 * Records the calls made on a shape view, so that tests can read back scrolls, measure fields,
 * invalidations and the selection. The geometry calls do real work: clamping and the inside test
 * use the drawing size, and rounding uses m_snapStep or a grid ratio. A window backs the view from
 * construction to destruction.
 */
#include "shapes/testing/TestShapeView.h"

#include "shapes/FixedGeometry.h"

#include <algorithm>

CTestShapeView::CTestShapeView() : m_ownMapper(1.0, LongPoint{0, 0}), m_mapper(&m_ownMapper) {
    // A popup without WS_VISIBLE, so the window exists but is not shown.
    m_window.CreateEx(0, nullptr, "shape view", WS_POPUP, 0, 0, m_clientSize.cx, m_clientSize.cy,
                      nullptr, nullptr);
}

CTestShapeView::~CTestShapeView() {
    if (m_window.GetSafeHwnd() != nullptr) m_window.DestroyWindow();
}

void CTestShapeView::PrepareDC(CDC*) {}

void CTestShapeView::AutoScroll(const CPoint& point) {
    ++autoScrolls;
    lastAutoScroll = point;
    // Runs last, so the hook finds this scroll already recorded.
    if (onAutoScroll) onAutoScroll();
}

void CTestShapeView::SetMeasureField(int field, int kind, int32_t value) {
    measureFields.push_back({field, kind, value});
}

bool CTestShapeView::ClampToDrawing(LongPoint& point) const {
    const LongPoint before = point;
    // Both edges count as inside, matching IsInsideDrawing: x equal to m_drawingSize.x is left
    // alone and reports no change.
    point.x = std::clamp(point.x, 0, m_drawingSize.x);
    point.y = std::clamp(point.y, 0, m_drawingSize.y);
    return point.x != before.x || point.y != before.y;
}

bool CTestShapeView::IsInsideDrawing(const LongPoint& point) const {
    return point.x >= 0 && point.y >= 0 && point.x <= m_drawingSize.x && point.y <= m_drawingSize.y;
}

void CTestShapeView::SnapPoint(LongPoint& point, int) {
    if (m_snapStep <= 0) return;
    // Half a step is added before the integer division, so with step 10, 14 gives 19 / 10 * 10 =
    // 10 and 15 gives 20.
    const auto snap = [this](int32_t v) { return (v + m_snapStep / 2) / m_snapStep * m_snapStep; };
    point.x = snap(point.x);
    point.y = snap(point.y);
}

int32_t CTestShapeView::RoundToGridRatio(int32_t length, const ScaleRatio& ratio) const {
    if (ratio.first <= 0 || ratio.second <= 0) return length;
    // One grid step in 16.16 units: a ratio of 1 : 4 gives 16384, and a length of 40000 is about
    // 2.44 steps, rounded to 2 and returned as 32768.
    const double step = 65536.0 * ratio.first / ratio.second;
    return RoundHalfAway(RoundHalfAway(length / step) * step);
}

void CTestShapeView::InvalidateShape(CVxShape* shape, bool) {
    // Repeats are kept, because InvalidationsOf counts them.
    invalidated.push_back(shape);
}

void CTestShapeView::SelectShape(CVxShape* shape, bool clearFirst, bool) {
    if (clearFirst) selection.clear();
    // A shape already selected keeps its place and is not added twice.
    if (std::find(selection.begin(), selection.end(), shape) == selection.end()) selection.push_back(shape);
}

void CTestShapeView::DeselectShape(CVxShape* shape, bool) {
    selection.erase(std::remove(selection.begin(), selection.end(), shape), selection.end());
}

bool CTestShapeView::FindLinkVertex(CVxShape* shape, int key, CVxShape*& linked) {
    CVxShape* partner = nullptr;
    // On a miss the caller's linked pointer keeps its old value.
    if (!links.FindLink(shape, key, &partner)) return false;
    linked = partner;
    return true;
}

bool CTestShapeView::ActiveLayerContains(const CVxShape* shape) const {
    return std::find(layerShapes.begin(), layerShapes.end(), shape) != layerShapes.end();
}

int CTestShapeView::InvalidationsOf(const CVxShape* shape) const {
    return static_cast<int>(std::count(invalidated.begin(), invalidated.end(), shape));
}
