// A fixture with a drawing view on a quiet test drawing in a hidden host window, for tests of
// what the view does with the drawing (selection, undo). The drawing's prompts count its beeps.
// DrawingViewToolTest shows the window for tools driven through the press handler and the real
// tracking loop.
#pragma once

#include "document/Layer.h"
#include "document/testing/DocumentValueEdits.h"
#include "document/testing/TestKestraneDoc.h"
#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/ArchiveTesting.h"
#include "platform/testing/gtest_wine.h"
#include "shapes/VxRectangle.h"
#include "view/KestraneView.h"
#include "view/Snapper.h"
#include "view/UndoSteps.h"
#include "view/testing/ViewOnHost.h"

#include <afxpriv.h>

class DrawingViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_doc.MakeNewDrawing();
        // Topmost: other test programs of the run share the desktop, and their windows must not come
        // between a tracking loop and the pointer it asks about.
        ASSERT_TRUE(
            m_host.CreateEx(WS_EX_TOPMOST, nullptr, "host", WS_OVERLAPPEDWINDOW, 0, 0, 400, 400, nullptr, nullptr));
        m_view = MakeView();
        ASSERT_NE(m_view, nullptr);
        m_view->OnInitialUpdate();
        m_doc.hints.clear();
    }
    void TearDown() override {
        m_host.DestroyWindow();
        DrainThreadMessages();
    }
    // The view on the host window; a test may make one of its own class.
    virtual CKestraneView* MakeView() { return CreateViewOnHost(m_doc, m_host, WS_CHILD | WS_VISIBLE); }
    // The view's undo steps, as every edit records into them.
    CUndoSteps& UndoSteps() { return m_view->GetEditingContext().GetUndoSteps(); }
    const CUndoHistory& History() { return UndoSteps().GetHistory(); }
    // The drawing's archive form: equal bytes, equal drawings.
    Bytes State() {
        return StoreBytes([&](CArchive& ar) { m_doc.Serialize(ar); }, &m_doc);
    }
    CLayer& Layer() { return *m_doc.GetActiveLayer(); }
    // The layer's shapes, head (top) first.
    std::vector<CVxShape*> Shapes() {
        std::vector<CVxShape*> out;
        for (POSITION pos = Layer().GetShapes().GetHeadPosition(); pos != nullptr;)
            out.push_back(Layer().GetShapes().GetNext(pos));
        return out;
    }
    // A rectangle from (l, t) to (r, b) in whole drawing units, filled with the first palette
    // colour, on top of the layer.
    CVxRectangle* AddFilledBox(int l, int t, int r, int b) {
        auto* rect = new CVxRectangle(1);
        const LongRect box(l * 0x10000, t * 0x10000, r * 0x10000, b * 0x10000);
        for (int i = 0; i < 4; ++i) rect->SetVertex(i, box.GetCorner(i));
        rect->SetFill(FillModel(1, 0x1000000));
        rect->UpdateExtent();
        Layer().AddShape(rect);
        return rect;
    }
    // The client point over a drawing point.
    POINT Client(const LongPoint& p) {
        POINT device;
        m_view->GetMapper().DocToDevicePoint(&device, p);
        CPoint scroll;
        m_view->GetScrollOffset(scroll);
        return {device.x - scroll.x, device.y - scroll.y};
    }
    // The drawing point under a client point.
    LongPoint DocPoint(POINT client) {
        CPoint scroll;
        m_view->GetScrollOffset(scroll);
        LongPoint out;
        const POINT pixel = {client.x + scroll.x, client.y + scroll.y};
        m_view->GetMapper().DeviceToDocPoint(&out, pixel);
        return out;
    }
    // Queues a message for the view with the pointer at a client point, as tracking loops read it.
    void Queue(UINT message, WPARAM wParam, POINT client) {
        POINT screen = client;
        m_view->ClientToScreen(&screen);
        ASSERT_TRUE(::SetCursorPos(screen.x, screen.y));
        ASSERT_TRUE(m_view->PostMessage(message, wParam, MAKELPARAM(client.x, client.y)));
    }
    // The selection, head first.
    std::vector<CVxShape*> Selected() {
        std::vector<CVxShape*> out;
        for (POSITION pos = m_view->GetSelection().GetHeadPosition(); pos != nullptr;)
            out.push_back(m_view->GetSelection().GetNext(pos));
        return out;
    }

    TestWinApp m_app;
    CTestKestraneDoc m_doc;
    CWnd m_host;
    CKestraneView* m_view = nullptr;
};

class DrawingViewToolTest : public DrawingViewTest {
protected:
    void SetUp() override {
        DrawingViewTest::SetUp();
        m_host.ShowWindow(SW_SHOWNOACTIVATE);
        m_view->GetSnapper().SetGridRatio({0, 1});  // no grid: points stay as the pointer gives them
        EditDisplaySettings(m_doc, [&](DisplaySettings& a) { a.m_snapToObject = 0; });
        DrainThreadMessages();
        m_view->GetDrawingArea(m_area);
    }
    // A client point inside the drawing, from its top left corner.
    POINT At(int dx, int dy) const { return {m_area.left + dx, m_area.top + dy}; }
    // A press with the current tool; what follows it must be queued first.
    void Press(POINT p) { m_view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y)); }

    CRect m_area;
};
