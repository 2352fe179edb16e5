// A fixture for the arrow tool's drags called directly on a drawing view, with the rest of the
// gesture queued as messages before the drag starts.
#pragma once

#include "shapes/testing/TestVertexShape.h"
#include "view/testing/DrawingViewTest.h"

class ArrowDragTest : public DrawingViewTest {
protected:
    static constexpr LongPoint P(int x, int y) { return {x << 16, y << 16}; }

    CTestTrackedShape* Add(int x0, int y0, int x1, int y1) {
        auto* shape = new CTestTrackedShape({P(x0, y0), P(x1, y1)});
        shape->UpdateExtent();
        Layer().AddShape(shape);
        return shape;
    }
    // The view pixel of a drawing point.
    POINT Pixel(const LongPoint& p) const {
        POINT out{};
        m_view->GetMapper().DocToDevicePoint(&out, p);
        return out;
    }
    void Post(UINT message, WPARAM wParam, int x, int y) { m_view->PostMessage(message, wParam, MAKELPARAM(x, y)); }
};
