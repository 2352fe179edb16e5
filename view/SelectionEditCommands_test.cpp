// Edits of the whole selection: aligning by edges or to the grid, distributing along a line in
// selection order, and the origin query.
#include "view/KestraneView.h"
#include "document/testing/DocumentValueEdits.h"
#include "view/SelectionEditCommands.h"

#include "shapes/testing/TestVertexShape.h"
#include "view/AlignmentSettings.h"
#include "view/testing/DrawingViewTest.h"
#include "view/Snapper.h"
#include "view/ToolPrompts.h"
#include "view/testing/CommandGroup.h"

#include <vector>

namespace {

constexpr LongPoint P(int x, int y) { return {x << 16, y << 16}; }

class SelectionEditTest : public DrawingViewTest {
protected:
    // The alignment settings outlive a test, so they go back to their defaults here; otherwise
    // flags set by one test would steer the next.
    void TearDown() override {
        AlignmentSettings::Current() = AlignmentSettings{};
        DrawingViewTest::TearDown();
    }
    // The two points are opposite corners of the shape's box. Each call extends the selection, so
    // the order of calls is the selection order.
    CTestTrackedShape* Add(int x0, int y0, int x1, int y1) {
        auto* shape = new CTestTrackedShape({P(x0, y0), P(x1, y1)});
        shape->UpdateExtent();
        Layer().AddShape(shape);
        m_view->SelectShape(shape, true);
        return shape;
    }
};

// The shapes move by different amounts to share x 100: the first by 90 from 10, the second by 65
// from 35. Their y values stay 10 and 50 although the target's y is 5.
TEST_F(SelectionEditTest, LeftEdgesGoToTheTargetXOnly) {
    CTestTrackedShape* a = Add(10, 10, 20, 20);
    CTestTrackedShape* b = Add(35, 50, 60, 70);
    AlignmentSettings::Current().flags = 0x04;
    const LongPoint target = P(100, 5);
    GroupOf<CSelectionEditCommands>(*m_view).AlignSelectionTo(&target);
    EXPECT_EQ(a->m_points[0], P(100, 10));
    EXPECT_EQ(b->m_points[0], P(100, 50));
    EXPECT_EQ(History().GetActionId(History().GetCount() - 1), IDS_ACTION_ALIGN);
}

TEST_F(SelectionEditTest, DatumsWithoutATargetGoToTheirNearestGridPoint) {
    // A ratio of 10 to 1 puts grid points 10 units apart: x 12 goes down to 10, and y 17 goes up
    // to 20, being 3 away from it and 7 from 10.
    m_view->GetSnapper().SetGridRatio({10, 1});
    CTestTrackedShape* a = Add(12, 17, 20, 30);
    a->SetDatum(P(12, 17));
    AlignmentSettings::Current().flags = 0x01;
    GroupOf<CSelectionEditCommands>(*m_view).AlignSelectionTo(nullptr);
    LongPoint datum;
    a->GetDatum(datum);
    EXPECT_EQ(datum, P(10, 20));
}

// The centres span x 0 to 100 and y 10 to 90, so the middle line is y 50 and three shapes stand 50
// apart on it. The shape selected first takes x 0 although it started rightmost.
TEST_F(SelectionEditTest, ThreeShapesSpreadAlongTheMiddleLineInSelectionOrder) {
    // Selection order differs from the order on the page.
    CTestTrackedShape* first = Add(90, 0, 110, 20);    // centre (100, 10)
    CTestTrackedShape* second = Add(-10, 40, 10, 60);  // centre (0, 50)
    CTestTrackedShape* third = Add(40, 80, 60, 100);   // centre (50, 90)
    GroupOf<CSelectionEditCommands>(*m_view).DistributeSelection(false, false);
    auto centre = [](const CVxShape* s) {
        const LongRect& e = *s->GetExtent();
        return LongPoint(e.left + (e.right - e.left) / 2, e.top + (e.bottom - e.top) / 2);
    };
    EXPECT_EQ(centre(first), P(0, 50));
    EXPECT_EQ(centre(second), P(50, 50));
    EXPECT_EQ(centre(third), P(100, 50));
    EXPECT_EQ(History().GetActionId(History().GetCount() - 1), IDS_ACTION_DISTRIBUTE);
}

// A single shape has no second one to be spread against, so it keeps its place.
TEST_F(SelectionEditTest, OneShapeIsNotDistributed) {
    CTestTrackedShape* only = Add(10, 10, 20, 20);
    GroupOf<CSelectionEditCommands>(*m_view).DistributeSelection(false, true);
    EXPECT_EQ(only->m_points[0], P(10, 10));
}

// The line to distribute along is drawn by whoever runs the tool: a finished line is one step, a
// cancelled one none, and the pick ends either way.
TEST_F(SelectionEditTest, ALineForTheDistributePickIsOneStepAndACancelledOneNone) {
    Add(0, 0, 10, 10);
    Add(20, 0, 30, 10);
    CSelectionEditCommands& edits = GroupOf<CSelectionEditCommands>(*m_view);
    const CUndoHistory& history = History();
    // The cancelled line comes first, so the second round also shows that the question can be
    // asked again after a cancel.
    for (const bool finished : {false, true}) {
        SCOPED_TRACE(finished);
        edits.AskForDistributionLine();
        ASSERT_EQ(m_view->GetToolPrompts().GetPickMode(), kPickModeDistribute);
        const int steps = history.GetCount();
        int tracked = 0;
        // The callback plays the line tool. It checks the snap mode while the line is being drawn,
        // and the counter proves that the tool runs exactly once per pick.
        edits.DistributeAlongLine([&] {
            ++tracked;
            EXPECT_EQ(m_view->GetSnapper().GetSnapMode(), kSnapObjectsThenGrid);
            return finished;
        });
        EXPECT_EQ(tracked, 1);
        EXPECT_EQ(m_view->GetToolPrompts().GetPickMode(), kPickModeNone);
        EXPECT_EQ(history.GetCount(), steps + (finished ? 1 : 0));
    }
    EXPECT_EQ(history.GetActionId(history.GetCount() - 1), IDS_ACTION_DISTRIBUTE);
}

// The smallest datum x is 10 and the smallest y is 20, both from the second shape; measured from
// the zero point (5, 5) that gives (5, 15).
TEST_F(SelectionEditTest, TheOriginIsTheTopLeftMostDatumFromTheZeroPoint) {
    CTestTrackedShape* a = Add(30, 30, 40, 40);
    a->SetDatum(P(30, 30));
    CTestTrackedShape* b = Add(10, 20, 15, 25);
    b->SetDatum(P(10, 20));
    EditDisplaySettings(m_doc, [&](DisplaySettings& a) { a.m_zeroPoint = P(5, 5); });
    LongPoint origin;
    ASSERT_TRUE(m_view->GetSelectionOrigin(origin));
    EXPECT_EQ(origin, P(5, 15));
    // With nothing selected there is no datum to measure, and the query reports this by returning
    // false.
    m_view->DeselectAll();
    EXPECT_FALSE(m_view->GetSelectionOrigin(origin));
}

}  // namespace
