// Snapping and clamping of the points a tool, a drag or a paste gives.
#include "view/Snapper.h"

#include "document/Layer.h"
#include "platform/input/KeyState.h"
#include "shapes/Edge.h"
#include "shapes/VxShape.h"
#include "document/KestraneDoc.h"
#include "shapes/Mapper.h"
#include "view/EditingContext.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// Floor division for a positive divisor.
int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

constexpr int32_t ClampToInt32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// Whole steps of num / den units (16.16) in a length that is not negative, cut to whole 16.16
// units as the grid's integer formula does; 64-bit intermediates, so no input overflows.
int64_t WholeGridSteps(int64_t length, int64_t num, int64_t den) {
    const int64_t steps = FloorDiv(den * length, num * 0x10000);
    // Multiplied before dividing, so the cut does not add up over the steps: with a ratio of 1/3
    // one step is 21845 raw units and three are exactly 65536.
    return steps * 0x10000 * num / den;
}

}  // namespace

// A held C, E or M is tried first, in that order of precedence; when it finds no feature, the
// point goes on to the usual snaps as if no key were down. With kSnapNone it then stays as it is.
void CSnapper::SnapPoint(LongPoint& point, bool allowKeys) {
    if (allowKeys) {
        int kind = 0;
        if (IsKeyDown('C'))
            kind = 1;
        else if (IsKeyDown('E'))
            kind = 2;
        else if (IsKeyDown('M'))
            kind = 3;
        if (kind != 0 && SnapToFeature(point, kind)) return;
    }
    const CKestraneDoc* doc = m_edit.GetDocument();
    if (m_snapMode != kSnapNone && doc != nullptr && doc->GetDisplaySettings().m_snapToObject != 0 &&
        SnapToObject(point))
        return;
    if (m_snapMode == kSnapObjectsThenGrid) SnapToGrid(point);
}

// Looks at the active layer alone. Kind 1 takes the nearest centre among the extents around the
// point, kind 2 the nearer end of the edge hit, kind 3 that edge's midpoint. The point changes
// only when the result is true.
bool CSnapper::SnapToFeature(LongPoint& point, int kind) const {
    const CKestraneDoc* doc = m_edit.GetDocument();
    const CLayer* layer = doc != nullptr ? doc->GetActiveLayer() : nullptr;
    if (layer == nullptr) return false;
    if (kind == 1) {
        bool found = false;
        int32_t best = 0;
        LongPoint centre;
        for (POSITION pos = layer->GetShapes().GetHeadPosition(); pos != nullptr;) {
            const LongRect& e = *layer->GetShapes().GetNext(pos)->GetExtent();
            // One raw unit of margin on each side, in 64 bits so that it cannot wrap at the ends
            // of the int32 range.
            const int64_t l = int64_t{e.left} - 1, t = int64_t{e.top} - 1, r = int64_t{e.right} + 1,
                          b = int64_t{e.bottom} + 1;
            if (point.x < l || point.x > r || point.y < t || point.y > b) continue;
            const LongPoint middle{static_cast<int32_t>((int64_t{e.left} + e.right) >> 1),
                                   static_cast<int32_t>((int64_t{e.top} + e.bottom) >> 1)};
            const int32_t d = VectorLength({middle.x - point.x, middle.y - point.y});
            if (!found || d < best) {
                found = true;
                best = d;
                centre = middle;
            }
        }
        if (found) point = centre;
        return found;
    }
    if (kind != 2 && kind != 3) return false;
    POINT device;
    m_edit.GetMapper().DocToDevicePoint(&device, point);
    for (POSITION pos = layer->GetShapes().GetHeadPosition(); pos != nullptr;) {
        // The edge is owned here. The first usable hit in list order decides, even if a later
        // shape is nearer.
        std::unique_ptr<CEdge> edge(layer->GetShapes().GetNext(pos)->HitEdge(device, m_edit.GetMapper()));
        if (edge == nullptr) continue;
        if (kind == 3) {
            if (edge->GetKind() == CEdge::kBezier) continue;
            LongPoint middle;
            point = edge->GetMidpoint(middle);
            return true;
        }
        const LongPoint& a = edge->GetStart();
        const LongPoint& b = edge->GetEnd();
        const double da = VectorLengthSq({a.x - point.x, a.y - point.y});
        const double db = VectorLengthSq({b.x - point.x, b.y - point.y});
        point = da < db ? a : b;
        return true;
    }
    return false;
}

int32_t CSnapper::RoundToGrid(int32_t& length) const {
    const int64_t num = m_gridRatio.first;
    const int64_t den = m_gridRatio.second;
    if (num <= 0 || den <= 0) return length;
    // Half a step is added before the floor, which rounds to the nearest step: with a ratio of 1/8
    // a step is 8192, so 20000 + 4096 holds two steps and gives 16384, while 21000 gives 24576.
    const int64_t a = int64_t{length} + 0x8000 * num / den;
    length = ClampToInt32(WholeGridSteps(a, num, den));
    return length;
}

void CSnapper::RoundToGridRatio(int32_t& length, const ScaleRatio& ratio) {
    const int64_t num = ratio.first;
    const int64_t den = ratio.second;
    if (num <= 0 || den <= 0) return;
    // The magnitude is rounded and the sign put back, so -21000 at a ratio of 1/8 gives -24576,
    // the mirror of 21000.
    const int64_t magnitude = WholeGridSteps(std::llabs(int64_t{length}) + 0x8000 * num / den, num, den);
    length = ClampToInt32(length < 0 ? -magnitude : magnitude);
}

// Keeps the direction from first and rounds just the distance: with a step of 1, a second point
// 2.6 to the right of first moves to 3. On a slant the result need not be a grid point.
void CSnapper::SnapLengthToGrid(const LongPoint& first, LongPoint& second) const {
    const int32_t angle = VectorAngle({second.x - first.x, second.y - first.y});
    int32_t length = VectorLength({first.x - second.x, first.y - second.y});
    RoundToGrid(length);
    second.x = TruncateToInt32(first.x + length * FixedCos(angle) + 0.5);
    second.y = TruncateToInt32(first.y + length * FixedSin(angle) + 0.5);
}

void CSnapper::SetGridFromIndex(int index) {
    const CKestraneDoc* doc = m_edit.GetDocument();
    if (doc == nullptr) return;
    ScaleRatio ratio;
    doc->GetGridStep(index, ratio);
    // The new ratio and a zero origin have to be in place first, since the snap below reads both.
    m_gridRatio = ratio;
    m_gridOrigin = {0, 0};
    LongPoint snapped = doc->GetDisplaySettings().m_zeroPoint;
    SnapToObjectOrGrid(snapped);
    if (ratio.first <= 0 || ratio.second <= 0) return;
    const int32_t step = RoundHalfAway(static_cast<double>(ratio.first) / ratio.second * 65536.0);
    auto axis = [&](int32_t zero, int32_t snappedValue) {
        int32_t origin = static_cast<int32_t>(int64_t{zero} - snappedValue);
        // Brings a negative offset into the first step, so that grid lines pass through the zero
        // point: with a step of 1 and a zero point of 2.75 snapped to 3, the difference -0.25
        // becomes 0.75, and 2.75 lies two steps on.
        if (origin < 0) origin += step;
        return origin;
    };
    m_gridOrigin = {axis(doc->GetDisplaySettings().m_zeroPoint.x, snapped.x),
                    axis(doc->GetDisplaySettings().m_zeroPoint.y, snapped.y)};
}

bool CSnapper::SnapToObject(LongPoint& point) const {
    const CKestraneDoc* doc = m_edit.GetDocument();
    const CLayer* layer = doc != nullptr ? doc->GetActiveLayer() : nullptr;
    if (layer == nullptr) return false;
    // A box of a few pixels around the point, whatever the zoom.
    int32_t a = 0;
    int32_t b = 0;
    m_edit.GetMapper().DeviceToDocLength(&a, 4);
    m_edit.GetMapper().DeviceToDocLength(&b, 5);
    const LongRect box{point.x - a, point.y - a, point.x + b, point.y + b};
    for (POSITION pos = layer->GetShapes().GetHeadPosition(); pos != nullptr;) {
        const CVxShape* shape = layer->GetShapes().GetNext(pos);
        if (shape->FindVertexInRect(point, box, 0) >= 0) return true;
    }
    return false;
}

// Vertex snapping depends here on the drawing's setting alone, not on m_snapMode as in SnapPoint.
void CSnapper::SnapToObjectOrGrid(LongPoint& point) const {
    const CKestraneDoc* doc = m_edit.GetDocument();
    if (doc != nullptr && doc->GetDisplaySettings().m_snapToObject != 0 && SnapToObject(point)) return;
    if (m_snapMode == kSnapObjectsThenGrid) SnapToGrid(point);
}

int32_t CSnapper::SnapToGrid(LongPoint& point) const {
    const int64_t num = m_gridRatio.first;
    const int64_t den = m_gridRatio.second;
    if (num <= 0 || den <= 0) return point.y;
    const int64_t half = 0x8000 * num / den;
    auto snap = [&](int32_t v, int32_t origin) {
        // Negative near 0 when the origin is over half a step: with step 1, origin 0.75 and v 0, g
        // is -0.25, the floor gives step -1 and the line -0.25, where cutting toward zero would
        // give 0.75.
        const int64_t g = std::llabs(int64_t{v}) + half - origin;
        // Whole steps: den * g / num drawing units, cut to whole 16.16 units.
        const int64_t steps = FloorDiv(den * g, num * 0x10000);
        const int64_t magnitude = origin + steps * 0x10000 * num / den;
        return ClampToInt32(v < 0 ? -magnitude : magnitude);
    };
    point.x = snap(point.x, m_gridOrigin.x);
    point.y = snap(point.y, m_gridOrigin.y);
    return point.y;
}

LongPoint CSnapper::GetDrawingExtent() const {
    const CKestraneDoc* doc = m_edit.GetDocument();
    if (doc == nullptr) return {0, 0};
    // Widened before multiplying, so a drawing beyond 32767 units is limited to INT32_MAX instead
    // of overflowing.
    const int64_t w = int64_t{doc->GetPageSetup().m_pageCount.cx} * doc->GetPageSetup().m_pageSize.cx * 0x10000;
    const int64_t h = int64_t{doc->GetPageSetup().m_pageCount.cy} * doc->GetPageSetup().m_pageSize.cy * 0x10000;
    return {ClampToInt32(w), ClampToInt32(h)};
}

// True when the point was moved. Without a document the extent is 0, so any point ends at the
// origin.
bool CSnapper::ClampToDrawing(LongPoint& point) const {
    const LongPoint extent = GetDrawingExtent();
    const LongPoint before = point;
    point.x = std::clamp(point.x, 0, extent.x);
    point.y = std::clamp(point.y, 0, extent.y);
    return !(point == before);
}

bool CSnapper::IsInsideDrawing(const LongPoint& point) const {
    const LongPoint extent = GetDrawingExtent();
    // Halves round down, so a point up to half a unit past the far edge counts as inside: with an
    // extent of 1200, 1200.5 rounds to 1200. There is no such margin below 0.
    auto round = [](int32_t v) { return static_cast<int32_t>((int64_t{v} + 0x7FFF) >> 16); };
    return point.x >= 0 && round(point.x) <= (extent.x >> 16) && point.y >= 0 && round(point.y) <= (extent.y >> 16);
}
