// Helpers for tests of the drawing tools: a fixture that runs a tool's operations as the tracking
// loop would, on a real view.
#pragma once

#include "platform/input/KeyState.h"
#include "document/testing/DocumentValueEdits.h"
#include "shapes/testing/WholePoints.h"
#include "view/testing/DrawingViewTest.h"
#include "view/tools/Sketcher.h"
#include "view/MeasureFields.h"
#include "view/Snapper.h"

#include <initializer_list>

class SketcherTest : public DrawingViewTest {
protected:
    void SetUp() override {
        DrawingViewTest::SetUp();
        m_view->GetSnapper().SetGridRatio({1, 1});
        // Decimal inches, four places.
        EditDimensionSettings(m_doc, [](DimensionSettings& a) { a.m_dimUnit.SetUnits(0x4000, 0, 4, 72, 0, 0); });
        m_dc = std::make_unique<CClientDC>(m_view);
    }
    void TearDown() override {
        m_dc.reset();
        DrawingViewTest::TearDown();
    }
    void Start(CSketcher& tool, LongPoint a) {
        tool.SetSite(m_view);
        tool.Begin(m_dc.get(), &a);
        tool.DrawFeedback(m_dc.get());
    }
    void Move(CSketcher& tool, LongPoint p) {
        tool.EraseFeedback(m_dc.get());
        tool.Update(&p);
        tool.DrawFeedback(m_dc.get());
    }
    void Add(CSketcher& tool, LongPoint p) {
        tool.EraseFeedback(m_dc.get());
        tool.AddPoint(&p);
        tool.DrawFeedback(m_dc.get());
    }
    bool End(CSketcher& tool, LongPoint p) {
        tool.EraseFeedback(m_dc.get());
        return tool.Finish(m_dc.get(), &p);
    }
    // The code the tool gives a message.
    int Classify(CSketcher& tool, UINT message, WPARAM wParam = 0) {
        tool.m_msg = MSG{};
        tool.m_msg.message = message;
        tool.m_msg.wParam = wParam;
        return tool.ClassifyMessage();
    }
    template <typename Shape>
    Shape* Only() {
        if (Layer().GetShapes().GetCount() != 1) return nullptr;
        return dynamic_cast<Shape*>(Layer().GetShapes().GetHead());
    }
    static LongPoint Vertex(CVxShape* shape, int i) {
        LongPoint out;
        shape->GetVertex(out, i);
        return out;
    }
    // Whether read-out i shows the label of kind with the value, as the view writes them.
    bool Shows(int i, int kind, int32_t value) {
        const CString shown = m_view->GetMeasureFields().Get(i);
        m_view->GetMeasureFields().Set(i, kind, value);
        CString label;
        label.LoadString(static_cast<UINT>(IDS_MEASURE_LABEL + kind));
        return shown == m_view->GetMeasureFields().Get(i) && shown.GetLength() > label.GetLength();
    }
    // Whether read-out i carries the label of kind.
    bool Labelled(int i, int kind) {
        CString label;
        label.LoadString(static_cast<UINT>(IDS_MEASURE_LABEL + kind));
        return m_view->GetMeasureFields().Get(i).Left(label.GetLength()) == label;
    }
    std::unique_ptr<CClientDC> m_dc;
};
