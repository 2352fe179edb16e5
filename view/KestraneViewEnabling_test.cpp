// Which commands the selection and the view's state enable.
#include "view/KestraneView.h"
#include "view/ToolPrompts.h"
#include "view/SelectionCommands.h"
#include "view/ClipboardCommands.h"

#include "annotation/VxDimStr.h"
#include "platform/mfc/GlobalBlock.h"
#include "shapes/VxLineShape.h"
#include "shapes/VxPolygonShape.h"
#include "shapes/VxRectangle.h"
#include "view/ViewServices.h"
#include "view/testing/DrawingViewTest.h"
#include "view/testing/TestBoxShape.h"
#include "view/testing/CommandState.h"
#include "view/testing/CommandGroup.h"

#include <cstring>
#include <functional>
#include <map>
#include <set>

namespace {

// Sets up shapes, tools, pick modes and clipboard contents, then asks QueryCommand whether each
// command is enabled. Enabled gathers the answers in a map, so one comparison covers a group of
// commands. A query can itself change the view, as the rotate tool's test relies on. The clipboard
// and the installed CViewServices are shared beyond a single view, so the tests that depend on
// them set them up explicitly or put them back.
constexpr int32_t kPoint = 0x10000;

class EnablingTest : public DrawingViewTest {
protected:
    CTestBoxShape* AddBox(int x) {
        // x counts whole points and the box is 10 on a side: AddBox(0) spans 0 to 10 and
        // AddBox(20) spans 20 to 30, so the two never touch.
        auto* box = new CTestBoxShape(LongRect(x * kPoint, 0, (x + 10) * kPoint, 10 * kPoint));
        box->UpdateExtent();
        Layer().AddShape(box);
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
    Layer().AddShape(area);
    m_view->SelectShape(area, false);
    // An area readout does not count as a plain selection either, so copying is off too, unlike
    // with locked shapes.
    const auto state = Enabled({ID_EDIT_MOVE, ID_ARRANGE_ROTATE, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_DUPLICATE});
    for (const auto& [id, enabled] : state) EXPECT_FALSE(enabled) << id;
}

TEST_F(EnablingTest, OnlyLockedShapesDisableMoveAndGroupButNotCopying) {
    m_view->SelectShape(AddBox(0), false);
    // Passing true adds to the selection; false, as for the first box, replaces it.
    m_view->SelectShape(AddBox(20), true);
    // Locked shapes stay selected. HasEditableSelection passes over them while HasPlainSelection
    // counts them, which matches the split between moving and copying below.
    GroupOf<CSelectionCommands>(*m_view).LockSelection();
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
    // Asked before the tool changes as well, so that the later refusals can only come from the
    // datum tool.
    for (UINT id : ids) EXPECT_TRUE(QueryCommand(m_view, id).enabled) << id;
    m_view->SendMessage(WM_COMMAND, ID_TOOL_DATUM, 0);
    for (UINT id : ids) EXPECT_FALSE(QueryCommand(m_view, id).enabled) << id;
    EXPECT_EQ(QueryCommand(m_view, ID_TOOL_DATUM).check, 1);
}

TEST_F(EnablingTest, APendingPickModeHoldsBackGroupingLockingAndCopyingButNotMoving) {
    m_view->SelectShape(AddBox(0), false);
    m_view->SelectShape(AddBox(20), true);
    // Deduced as std::initializer_list<UINT>, the type Enabled takes; that needs every element to
    // be a UINT.
    const auto ids = {UINT{ID_ARRANGE_GROUP}, UINT{ID_ARRANGE_LOCK}, UINT{ID_EDIT_COPY}, UINT{ID_EDIT_DUPLICATE},
                      UINT{ID_EDIT_MOVE}};
    for (UINT id : ids) EXPECT_TRUE(QueryCommand(m_view, id).enabled) << id;
    // HasEditableSelection refuses only kPickModeFillet, so under this pick mode Move stays
    // enabled.
    m_view->GetToolPrompts().EnterPickMode(kPickModeCoordPoint, IDS_PROMPT_CLICK_POINT, 1);
    EXPECT_EQ(Enabled(ids), (std::map<UINT, bool>{{ID_ARRANGE_GROUP, false},
                                                  {ID_ARRANGE_LOCK, false},
                                                  {ID_EDIT_COPY, false},
                                                  {ID_EDIT_DUPLICATE, false},
                                                  {ID_EDIT_MOVE, true}}));
}

// The command groups learn of a pending pick from the view as the runner of its tools.
TEST_F(EnablingTest, TheToolRunnerTellsWhetherAPickWaitsForItsClick) {
    const IToolRunner& tools = *m_view;
    EXPECT_FALSE(tools.IsPickPending());
    m_view->GetToolPrompts().EnterPickMode(kPickModeDistribute, 0, 0);
    EXPECT_TRUE(tools.IsPickPending());
    m_view->GetToolPrompts().EndPickMode();
    EXPECT_FALSE(tools.IsPickPending());
}

TEST_F(EnablingTest, TheRotateToolGivesWayToTheArrowWhenNothingIsLeftToTurn) {
    m_view->SelectShape(AddBox(0), false);
    m_view->SendMessage(WM_COMMAND, ID_TOOL_ROTATE, 0);
    EXPECT_TRUE(QueryCommand(m_view, ID_TOOL_ROTATE).enabled);
    m_view->DeselectAll();
    // The query does the switching: OnUpdateRotateTool goes back to the arrow when nothing
    // editable is selected. The tool therefore has to be checked after it.
    EXPECT_FALSE(QueryCommand(m_view, ID_TOOL_ROTATE).enabled);
    EXPECT_EQ(m_view->GetCurrentTool(), ID_TOOL_ARROW);
}

// The same 16.16 scale as kPoint: P(1, 0).x is 0x10000.
constexpr LongPoint P(int x, int y) { return {x << 16, y << 16}; }

// No graphics exporter was found at start-up: Export File writes through FreeImage all the same.
class CNoExporterFound : public CViewServices {
public:
    bool CanImportPict() const override { return false; }
};

TEST_F(EnablingTest, ExportFileIsEnabledWithoutAGraphicsExporter) {
    CNoExporterFound noExporter;
    // noExporter lives only as long as this test, so the services found here must be installed
    // again before it ends. The check between is an EXPECT, which does not return early on
    // failure.
    CViewServices* const installed = CViewServices::Installed();
    CViewServices::Install(&noExporter);
    EXPECT_TRUE(QueryCommand(m_view, ID_FILE_EXPORT).enabled);
    CViewServices::Install(installed);
}

void PutTextOnClipboard(HWND owner) {
    ASSERT_TRUE(::OpenClipboard(owner));
    ::EmptyClipboard();
    // Three bytes: the two letters and the closing zero that CF_TEXT requires. SetClipboardData
    // needs the memory to be moveable.
    CGlobalBlock::CopyOf("ab", 3, GMEM_MOVEABLE).SetClipboardData(CF_TEXT);
    ::CloseClipboard();
}

TEST_F(EnablingTest, ShapeEditsReshapingAndPastingFollowTheSelectionAndTheClipboard) {
    // Starts with an empty clipboard, so whatever was copied before the test cannot enable pasting
    // in the first rows.
    ASSERT_TRUE(::OpenClipboard(m_view->m_hWnd));
    ::EmptyClipboard();
    ::CloseClipboard();
    CViewServices* const installed = CViewServices::Installed();
    // Adds each shape to the selection, so a row that makes two shapes ends with both selected.
    auto select = [this](CVxShape* shape) {
        shape->UpdateExtent();
        Layer().AddShape(shape);
        m_view->SelectShape(shape, true);
    };
    auto rect = [&](LongPoint a, LongPoint b) {
        auto* shape = new CVxRectangle(0);
        const LongRect frame = LongRect::FromPoints(a, b);
        for (int i = 0; i < 4; ++i) shape->SetVertex(i, frame.GetCorner(i));
        select(shape);
    };
    auto polygon = [&](int32_t kind) {
        auto* shape = new CVxPolygonShape(kind, 3, false);
        const LongPoint points[] = {P(0, 0), P(20, 0), P(20, 20)};
        for (int i = 0; i < 3; ++i) shape->SetVertex(i, points[i]);
        select(shape);
    };
    struct Case {
        const char* name;
        std::function<void()> setUp;
        std::set<UINT> enabled;
    };
    // The order of the rows matters. The loop clears the selection and the layer but not the
    // clipboard, so the rows that fill it come last; otherwise pasting would show as enabled in
    // the rows after them.
    const Case cases[] = {
        {"nothing", [] {}, {}},
        {"a chain of two lines",
         [&] {
             select(new CVxLineShape(P(0, 0), P(10, 0), 0));
             // Ends at (10, 0), where the first line ends too, and this shared end makes the two a
             // chain.
             select(new CVxLineShape(P(20, 10), P(10, 0), 0));
         },
         // A plain line counts as a cutter, and their extents touch.
         {ID_EDIT_ATTACH, ID_EDIT_SUBTRACT, ID_EDIT_EXTEND}},
        {"two overlapping rectangles",
         [&] {
             // These frames share the square from 30 to 50. The pair set apart further down, 10 to
             // 20 and 60 to 80, shares nothing and loses ID_EDIT_ADD and ID_EDIT_SUBTRACT but
             // keeps ID_EDIT_BREAK.
             rect(P(10, 10), P(50, 50));
             rect(P(30, 30), P(80, 80));
         },
         {ID_EDIT_BREAK, ID_EDIT_ADD, ID_EDIT_SUBTRACT}},
        {"the same, locked",
         [&] {
             rect(P(10, 10), P(50, 50));
             rect(P(30, 30), P(80, 80));
             GroupOf<CSelectionCommands>(*m_view).LockSelection();
         },
         {}},
        {"two rectangles apart",
         [&] {
             rect(P(10, 10), P(20, 20));
             rect(P(60, 60), P(80, 80));
         },
         {ID_EDIT_BREAK}},
        {"an open polygon", [&] { polygon(CVxPolygonShape::kPolygon); }, {ID_EDIT_BREAK, ID_EDIT_SMOOTH}},
        {"a smoothed polygon", [&] { polygon(CVxPolygonShape::kSmoothedPolygon); }, {ID_EDIT_UNSMOOTH}},
        {"text on the clipboard", [&] { PutTextOnClipboard(m_view->m_hWnd); },
         {ID_EDIT_PASTE, ID_EDIT_REPEATED_PASTE}},
        {"shapes on the clipboard",
         [&] {
             rect(P(10, 10), P(20, 20));
             // Copying puts shapes in place of the last row's text, which adds
             // ID_EDIT_PASTE_UNSCALED. The rectangle stays selected, hence ID_EDIT_BREAK.
             ASSERT_TRUE(GroupOf<CClipboardCommands>(*m_view).CopySelection());
         },
         {ID_EDIT_BREAK, ID_EDIT_PASTE, ID_EDIT_PASTE_UNSCALED, ID_EDIT_REPEATED_PASTE}},
    };
    const UINT ids[] = {ID_EDIT_ATTACH, ID_EDIT_BREAK, ID_EDIT_ADD, ID_EDIT_SUBTRACT,
                        ID_EDIT_EXTEND, ID_EDIT_SMOOTH, ID_EDIT_UNSMOOTH, ID_EDIT_PASTE,
                        ID_EDIT_PASTE_UNSCALED, ID_EDIT_REPEATED_PASTE};
    for (const Case& c : cases) {
        // The selection holds plain pointers to the layer's shapes, so it is emptied before they
        // are deleted.
        m_view->DeselectAll();
        Layer().DeleteAll();
        c.setUp();
        std::set<UINT> enabled;
        for (UINT id : ids)
            if (QueryCommand(m_view, id).enabled) enabled.insert(id);
        CViewServices::Install(installed);
        // Whole sets are compared, so a command enabled without being listed fails the row just as
        // a missing one does.
        EXPECT_EQ(enabled, c.enabled) << c.name;
    }
}

}  // namespace
