// Drawing a layer through a drawing context: order, hidden and greyed layers, the skipped shape,
// shapes outside the clip, and breaking off with Ctrl+Break.
#include "document/Layer.h"

#include "platform/input/KeyState.h"
#include "shapes/DrawingContext.h"
#include "shapes/Mapper.h"

#include "platform/testing/DibSurface.h"
#include "platform/testing/gtest_wine.h"

#include <vector>

namespace {

constexpr int32_t kPoint = 0x10000;

// A box that paints itself in one colour and notes what the context looked like when it did.
class CPaintedBox : public CVxShape {
public:
    CPaintedBox(int left, int top, int right, int bottom, COLORREF color)
        : m_box(left * kPoint, top * kPoint, right * kPoint, bottom * kPoint), m_color(color) {
        m_extent = m_box;
    }
    void CalcExtent(LongRect& out) const override { out = m_box; }
    void AdjustExtentForPen(LongRect& r) const override {
        r = LongRect(r.left - m_penGrowth, r.top - m_penGrowth, r.right + m_penGrowth, r.bottom + m_penGrowth);
    }
    void Draw(CDrawingContext& dc) override {
        ++drawCount;
        greyedWhenDrawn = dc.m_greyed;
        RECT r;
        dc.GetMapper()->DocToDeviceRect(&r, m_box);
        dc.GetDC()->FillSolidRect(&r, m_color);
    }

    LongRect m_box;
    COLORREF m_color;
    int32_t m_penGrowth = 0;
    int drawCount = 0;
    bool greyedWhenDrawn = false;
};

class LayerDrawTest : public ::testing::Test {
protected:
    CPaintedBox* Add(int left, int top, int right, int bottom, COLORREF color) {
        auto* box = new CPaintedBox(left, top, right, bottom, color);
        layer.AddShape(box);  // the head lies on top
        return box;
    }
    bool Draw(bool showGreyedNormally = false, const CVxShape* skip = nullptr) {
        CDrawingContext dc(&surface.Dc(), &mapper);
        return layer.Draw(dc, showGreyedNormally, false, skip);
    }

    DibSurface surface{40, 40};
    CMapper mapper;
    CLayer layer;
};

TEST_F(LayerDrawTest, TheHeadIsDrawnLastAndLiesOnTop) {
    CPaintedBox* bottom = Add(0, 0, 20, 20, RGB(255, 0, 0));
    CPaintedBox* top = Add(10, 10, 30, 30, RGB(0, 0, 255));
    EXPECT_FALSE(Draw());
    EXPECT_EQ(bottom->drawCount, 1);
    EXPECT_EQ(top->drawCount, 1);
    EXPECT_EQ(surface.Pixel(15, 15), RGB(0, 0, 255));
    EXPECT_EQ(surface.Pixel(5, 5), RGB(255, 0, 0));
}

TEST_F(LayerDrawTest, AHiddenLayerDrawsNothing) {
    CPaintedBox* box = Add(0, 0, 20, 20, RGB(255, 0, 0));
    layer.SetHidden(true);
    EXPECT_FALSE(Draw());
    EXPECT_EQ(box->drawCount, 0);
    EXPECT_EQ(surface.CountPixels(RGB(255, 255, 255)), 40 * 40);
}

TEST_F(LayerDrawTest, AGreyedLayerDrawsGreyedUnlessAskedForNormalDrawing) {
    CPaintedBox* box = Add(0, 0, 20, 20, RGB(255, 0, 0));
    Draw();
    EXPECT_FALSE(box->greyedWhenDrawn);
    layer.SetGreyed(true);
    Draw();
    EXPECT_TRUE(box->greyedWhenDrawn);
    Draw(true);
    EXPECT_FALSE(box->greyedWhenDrawn);
}

TEST_F(LayerDrawTest, TheSkippedShapeIsLeftOut) {
    CPaintedBox* edited = Add(0, 0, 20, 20, RGB(255, 0, 0));
    CPaintedBox* other = Add(20, 20, 30, 30, RGB(0, 0, 255));
    Draw(false, edited);
    EXPECT_EQ(edited->drawCount, 0);
    EXPECT_EQ(other->drawCount, 1);
}

TEST_F(LayerDrawTest, ShapesOutsideTheClipAreNotDrawn) {
    surface.Dc().IntersectClipRect(0, 0, 10, 10);
    CPaintedBox* inside = Add(2, 2, 6, 6, RGB(255, 0, 0));
    CPaintedBox* outside = Add(20, 20, 30, 30, RGB(0, 0, 255));
    // Only its pen reaches into the clip: it is drawn.
    CPaintedBox* penInside = Add(14, 2, 18, 6, RGB(0, 255, 0));
    penInside->m_penGrowth = 5 * kPoint;
    // An extent of one point is still a pixel wide: right and bottom are grown by one.
    CPaintedBox* point = Add(4, 4, 4, 4, RGB(0, 255, 0));
    Draw();
    EXPECT_EQ(inside->drawCount, 1);
    EXPECT_EQ(outside->drawCount, 0);
    EXPECT_EQ(penInside->drawCount, 1);
    EXPECT_EQ(point->drawCount, 1);
}

// Presses or releases a key as the keyboard would, so that the asynchronous key state sees it.
void SendKey(WORD key, bool down) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    ::SendInput(1, &input, sizeof(input));
}

TEST_F(LayerDrawTest, CtrlBreakBreaksTheDrawingOff) {
    CPaintedBox* box = Add(0, 0, 20, 20, RGB(255, 0, 0));
    SendKey(VK_CONTROL, true);
    SendKey(VK_CANCEL, true);
    const bool held = IsKeyDownNow(VK_CONTROL) && IsKeyDownNow(VK_CANCEL);
    const bool broken = Draw();
    SendKey(VK_CANCEL, false);
    SendKey(VK_CONTROL, false);
    ASSERT_TRUE(held);
    EXPECT_TRUE(broken);
    EXPECT_EQ(box->drawCount, 0);
    // Released, the layer is drawn again.
    EXPECT_FALSE(Draw());
    EXPECT_EQ(box->drawCount, 1);
}

}  // namespace
