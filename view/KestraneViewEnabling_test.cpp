// Which commands the selection and the view's state enable.
#include "view/KestraneView.h"

#include "annotation/VxDimStr.h"
#include "view/testing/DrawingViewTest.h"
#include "view/testing/TestBoxShape.h"
#include "view/testing/TestViewDialogs.h"

#include <map>

namespace {

constexpr int32_t kPoint = 0x10000;

class EnablingTest : public DrawingViewTest {
protected:
    CTestBoxShape* AddBox(int x) {
        auto* box = new CTestBoxShape(LongRect(x * kPoint, 0, (x + 10) * kPoint, 10 * kPoint));
        box->UpdateExtent();
        Layer().m_shapes.AddHead(box);
        return box;
    }
    std::map<UINT, bool> Enabled(std::initializer_list<UINT> ids) {
        std::map<UINT, bool> out;
        for (UINT id : ids) out[id] = QueryCommand(m_view, id).enabled;
        return out;
    }
};

TEST_F(EnablingTest, OnlyAnAreaReadoutSelectedDisablesTheEdits) {
    auto* area = new CVxArea(1, nullptr);
    area->UpdateExtent();
    Layer().m_shapes.AddHead(area);
    m_view->SelectShape(area, false);
    const auto state = Enabled({ID_EDIT_MOVE, ID_ARRANGE_ROTATE, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_DUPLICATE});
    for (const auto& [id, enabled] : state) EXPECT_FALSE(enabled) << id;
}

TEST_F(EnablingTest, OnlyLockedShapesDisableMoveAndGroupButNotCopying) {
    m_view->SelectShape(AddBox(0), false);
    m_view->SelectShape(AddBox(20), true);
    m_view->LockSelection();
    EXPECT_EQ(Enabled({ID_EDIT_MOVE, ID_ARRANGE_GROUP, ID_ARRANGE_UNLOCK, ID_EDIT_COPY, ID_EDIT_DUPLICATE}),
              (std::map<UINT, bool>{{ID_EDIT_MOVE, false},
                                    {ID_ARRANGE_GROUP, false},
                                    {ID_ARRANGE_UNLOCK, true},
                                    {ID_EDIT_COPY, true},
                                    {ID_EDIT_DUPLICATE, true}}));
}

TEST_F(EnablingTest, TheDatumToolDisablesLayerSetupScaleAndSelectAll) {
    AddBox(0);
    const auto ids = {UINT{ID_LAYOUT_LAYER_SETUP}, UINT{ID_LAYOUT_SCALE_UNITS}, UINT{ID_EDIT_SELECT_ALL}};
    for (UINT id : ids) EXPECT_TRUE(QueryCommand(m_view, id).enabled) << id;
    m_view->SendMessage(WM_COMMAND, ID_TOOL_DATUM, 0);
    for (UINT id : ids) EXPECT_FALSE(QueryCommand(m_view, id).enabled) << id;
    EXPECT_EQ(QueryCommand(m_view, ID_TOOL_DATUM).check, 1);
}

TEST_F(EnablingTest, APendingPickModeHoldsBackGroupingLockingAndCopyingButNotMoving) {
    m_view->SelectShape(AddBox(0), false);
    m_view->SelectShape(AddBox(20), true);
    const auto ids = {UINT{ID_ARRANGE_GROUP}, UINT{ID_ARRANGE_LOCK}, UINT{ID_EDIT_COPY}, UINT{ID_EDIT_DUPLICATE},
                      UINT{ID_EDIT_MOVE}};
    for (UINT id : ids) EXPECT_TRUE(QueryCommand(m_view, id).enabled) << id;
    m_view->EnterPickMode(ID_PICK_COORD_POINT, IDS_PROMPT_CLICK_POINT, 1);
    EXPECT_EQ(Enabled(ids), (std::map<UINT, bool>{{ID_ARRANGE_GROUP, false},
                                                  {ID_ARRANGE_LOCK, false},
                                                  {ID_EDIT_COPY, false},
                                                  {ID_EDIT_DUPLICATE, false},
                                                  {ID_EDIT_MOVE, true}}));
}

TEST_F(EnablingTest, TheRotateToolGivesWayToTheArrowWhenNothingIsLeftToTurn) {
    m_view->SelectShape(AddBox(0), false);
    m_view->SendMessage(WM_COMMAND, ID_TOOL_ROTATE, 0);
    EXPECT_TRUE(QueryCommand(m_view, ID_TOOL_ROTATE).enabled);
    m_view->DeselectAll();
    EXPECT_FALSE(QueryCommand(m_view, ID_TOOL_ROTATE).enabled);
    EXPECT_EQ(m_view->GetCurrentTool(), ID_TOOL_ARROW);
}

}  // namespace
