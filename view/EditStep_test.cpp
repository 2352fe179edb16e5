// One edit step records the undo step of its action and marks the drawing in one place; an edit
// given up (or left without a commit) leaves the drawing, its mark and the history as they were.
#include "view/EditStep.h"

#include "annotation/VxText.h"
#include "resources/dialogs_resource.h"
#include "resources/report_windows_resource.h"
#include "shapes/LinkVertex.h"
#include "shapes/VxLineShape.h"
#include "shapes/VxPolygonShape.h"
#include "ui/testing/DialogAnswerer.h"
#include "view/ClipboardCommands.h"
#include "view/DimensionCommands.h"
#include "view/EditingContext.h"
#include "view/SelectionEditCommands.h"
#include "view/SelectionMover.h"
#include "view/TransformCommands.h"
#include "view/testing/CommandGroup.h"
#include "view/testing/CommandState.h"
#include "view/testing/ViewParts.h"
#include "view/testing/ViewServicesDouble.h"
#include "view/tools/LineSketcher.h"
#include "view/tools/testing/SketcherTest.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The using declarations make the base's tool helpers and the view public, because the lambdas in
// kEdits are not members and reach them only through the EditStepTest& they are given.
class EditStepTest : public SketcherTest {
public:
    using SketcherTest::End;
    using SketcherTest::Move;
    using SketcherTest::Start;
    using SketcherTest::m_view;

    // Two boxes (the lower one added first) and a text, none selected.
    void AddShapes() {
        // The pointers are set again by each call and are never deleted here. They hold only until
        // the layer's shapes are next removed, so a test that empties the layer has to call
        // AddShapes before using them.
        m_lower = AddFilledBox(10, 10, 30, 20);
        m_upper = AddFilledBox(40, 10, 60, 20);
        m_text = new CVxText;
        CStyledTextStyle style{};
        for (char c : {'a', 'b', 'c'}) m_text->GetText().AppendChar(static_cast<uint8_t>(c), style);
        // Comes after the last character, so that the extent covers the whole of "abc" when the
        // layer receives the text.
        m_text->UpdateExtent();
        Layer().AddShape(m_text);
    }
    // SendMessage returns only after the handler has run, so the caller can check the history and
    // the drawing on its next line.
    void Command(UINT id) { m_view->SendMessage(WM_COMMAND, id, 0); }
    // Reads the last step by count, not by index: a step that was undone but can still be redone
    // is counted too and would be the one named. An empty history gives 0.
    int LastAction() { return History().GetCount() > 0 ? History().GetActionId(History().GetCount() - 1) : 0; }

    CVxShape* m_lower = nullptr;
    CVxShape* m_upper = nullptr;
    CVxText* m_text = nullptr;
};

enum class Select { kLower, kBoxes, kText, kNothing };

// One edit and the action its undo step must carry. With a command, act stays null and is not
// called; with command 0, act must be set, since the test calls it without a check.
struct EditCase {
    const char* name;
    Select select;
    int wantAction;
    // The edit, as the user makes it: a menu command, else a call where no menu reaches.
    UINT command;
    void (*act)(EditStepTest&);
};

// Different commands may share an action: line width and border inside both expect
// IDS_ACTION_PEN_CHANGE. The id therefore tells the kind of edit, not which command made it.
const EditCase kEdits[] = {
    {"arrange: bring to front", Select::kLower, IDS_ACTION_BRING_TO_FRONT, ID_ARRANGE_TO_FRONT, nullptr},
    {"arrange: group", Select::kBoxes, IDS_ACTION_GROUP, ID_ARRANGE_GROUP, nullptr},
    {"arrange: flip", Select::kLower, IDS_ACTION_FLIP, ID_ARRANGE_FLIP_HORZ, nullptr},
    {"attributes: fill colour", Select::kBoxes, IDS_ACTION_FILL_CHANGE, ID_FILL_COLOR_FIRST + 5, nullptr},
    {"attributes: line width", Select::kLower, IDS_ACTION_PEN_CHANGE, ID_LINE_WIDTH_FIRST + 4, nullptr},
    {"attributes: dash", Select::kLower, IDS_ACTION_LINE_STYLE_CHANGE, ID_DASH_FIRST + 2, nullptr},
    {"attributes: border inside", Select::kLower, IDS_ACTION_PEN_CHANGE, ID_PREF_LINE_INSIDE, nullptr},
    {"clipboard: clear", Select::kBoxes, IDS_ACTION_DELETE, ID_EDIT_CLEAR, nullptr},
    {"clipboard: duplicate", Select::kLower, IDS_ACTION_DUPLICATE, ID_EDIT_DUPLICATE, nullptr},
    {"selection: lock", Select::kBoxes, IDS_ACTION_LOCK, ID_ARRANGE_LOCK, nullptr},
    {"selection edits: quarter turn", Select::kLower, IDS_ACTION_ROTATE, ID_EDIT_ROTATE_90, nullptr},
    {"selection edits: turn to zero", Select::kLower, IDS_ACTION_ROTATE_TO_ZERO, ID_ARRANGE_ROTATE_ZERO, nullptr},
    {"shape edits: break", Select::kLower, IDS_ACTION_BREAK, ID_EDIT_BREAK, nullptr},
    {"text: justification", Select::kText, IDS_ACTION_JUSTIFICATION, ID_TEXT_RIGHT, nullptr},
    {"text: case", Select::kText, IDS_ACTION_CASE, ID_TEXT_UPPERCASE, nullptr},
    {"transform: move by a typed offset", Select::kBoxes, IDS_ACTION_MOVE, 0,
     [](EditStepTest& t) { GroupOf<CTransformCommands>(*t.m_view).MoveSelection({3 << 16, 2 << 16}, false, -1); }},
    {"dimensions: end marks", Select::kNothing, IDS_ACTION_ENDMARK, 0,
     [](EditStepTest& t) { GroupOf<CDimensionCommands>(*t.m_view).ApplyDimEndMarkItem(4); }},
    {"mover: arrow key", Select::kLower, IDS_ACTION_MOVE, 0,
     [](EditStepTest& t) { CViewParts::Mover(*t.m_view).NudgeSelection(1, 0); }},
    {"tools: a line", Select::kNothing, IDS_ACTION_CREATION, 0,
     [](EditStepTest& t) {
         // Coordinates carry 16 fraction bits, so 5 << 16 is 5 whole units. The last move and the
         // end are the same point, as when a button is released without moving on. A failing
         // ASSERT_TRUE leaves only this lambda; the checks after the call still run.
         CLineSketcher tool;
         t.Start(tool, {5 << 16, 40 << 16});
         t.Move(tool, {25 << 16, 45 << 16});
         ASSERT_TRUE(t.End(tool, {25 << 16, 45 << 16}));
     }},
};

// Each row starts from the same shapes with an empty history, so the count afterwards is the
// edit's own: 0 would mean that it recorded nothing, 2 that it recorded twice.
TEST_F(EditStepTest, EveryGroupsEditRecordsItsActionAndMarksTheDrawingAndUndoGivesItBack) {
    for (const EditCase& c : kEdits) {
        SCOPED_TRACE(c.name);
        // Deselected first, so that no shape is removed while the selection still refers to it.
        m_view->DeselectAll();
        while (!Layer().GetShapes().IsEmpty()) m_doc.RemoveShape(Layer().GetShapes().GetHead());
        // Cleared before the shapes are added and selected: neither may record a step, or the
        // count of 1 below would not hold.
        UndoSteps().Clear();
        AddShapes();
        switch (c.select) {
        case Select::kLower: m_view->SelectShape(m_lower, false); break;
        case Select::kBoxes:
            m_view->SelectShape(m_lower, false);
            // The true keeps the lower box selected, so both boxes are picked; the false in the
            // call before starts the selection afresh.
            m_view->SelectShape(m_upper, true);
            break;
        case Select::kText: m_view->SelectShape(m_text, false); break;
        case Select::kNothing: break;
        }
        // The mark is cleared and the state taken only now, with shapes and selection in place, so
        // that what is found later comes from the edit alone.
        m_doc.SetModifiedFlag(FALSE);
        const Bytes before = State();

        if (c.command != 0)
            Command(c.command);
        else
            c.act(*this);

        EXPECT_EQ(History().GetCount(), 1);
        EXPECT_EQ(LastAction(), c.wantAction);
        EXPECT_TRUE(m_doc.IsModified());
        Command(ID_EDIT_UNDO);
        // Compares the whole saved state and not single shapes, so a side effect of the edit that
        // Undo missed would show as well.
        EXPECT_EQ(State(), before);
        // The drawing now differs from what was saved (or may): closing still asks.
        EXPECT_TRUE(m_doc.IsModified());
    }
}

// -- Every command of the drawing's menus --------------------------------------------------------

// What a command of the menus does to the drawing and its undo steps.
enum class Does {
    // One step of its action: Undo then takes back that edit and nothing before it.
    kStep,
    // No step, and the drawing as it was: a copy, a look at the drawing, a dialog cancelled, a
    // tool or a pick chosen (the edit is the click's).
    kNothing,
    // No step: a setting kept with the drawing (its zoom, grid, rulers, display), not an edit of
    // its shapes.
    kSetting,
    // The selection's own step; the drawing as it was.
    kReselect,
    // Undo and Redo themselves.
    kHistory,
    // Not offered with this drawing (the menu shows it greyed), so it cannot be sent; or the
    // main window's own (palettes, status bar, Find/Replace), which the drawing view has no part in.
    kDisabled,
};

// What is selected (and made for it) when the command is chosen.
enum class Picks {
    kNone,
    // Prepare also copies this box to the clipboard, so the rows for the two Paste commands depend
    // on this pick.
    kLower,
    // Used for sending back and moving backward. The lower box is added first and has nothing
    // beneath it, so those commands would have no place to move it to; the upper box has the lower
    // one below it.
    kUpper,
    kBoxes,
    kText,
    kPolygon,
    // The polygon of kPolygon with Smooth already called on it, which gives the unsmooth command a
    // curve to take away.
    kSmoothed,
    kGroup,
    kArea,
    kOverlapping,
    kChain,
    kLine
};

// The action is compared only for kStep and kReselect; rows of the other kinds carry 0. A row with
// an answer of nullptr has any dialog cancelled, so a kStep row for a command that asks something
// must supply one.
struct MenuRow {
    UINT command;
    Picks picks;
    Does does;
    int action;
    // The dialog's answer, as the user types it and clicks OK; a dialog with none is cancelled.
    void (*answer)(HWND);
    // The click in the drawing that ends what the command starts (the area to zoom into).
    bool click = false;
};

// These four helpers leave out click, which then takes its default of false. The two zoom-in rows
// need it true and are therefore written out in full.
MenuRow Step(UINT command, Picks picks, int action, void (*answer)(HWND) = nullptr) {
    return {command, picks, Does::kStep, action, answer};
}
MenuRow Nothing(UINT command, Picks picks = Picks::kLower) { return {command, picks, Does::kNothing, 0, nullptr}; }
MenuRow Setting(UINT command, Picks picks = Picks::kLower) { return {command, picks, Does::kSetting, 0, nullptr}; }
// Such a row is only queried for its menu state and never sent, so its pick matters just for
// whether the command is offered.
MenuRow Greyed(UINT command, Picks picks = Picks::kLower) { return {command, picks, Does::kDisabled, 0, nullptr}; }

void Type(HWND dlg, int id, const char* text) { ::SetDlgItemTextA(dlg, id, text); }
// Posted, not sent: IDOK is then handled from the message loop after the answering function has
// returned, and the dialog does not close while its fields are still being filled in.
void Ok(HWND dlg) { ::PostMessageA(dlg, WM_COMMAND, IDOK, 0); }

// The distance is in inches, as MenuStepTest::SetUp sets decimal inches for the drawing; with
// other units the same text would mean another length.
void LinearTwice(HWND dlg) {
    Type(dlg, IDC_LD_COUNT, "2");
    Type(dlg, IDC_LD_DISTANCE, "0.5");
    Type(dlg, IDC_LD_ANGLE, "0");
    Ok(dlg);
}
// The next-click box is unchecked so that the centre is the typed 1.25, 1.25. Its row queues no
// click in the drawing, so the command has to finish with the dialog alone.
void CircularFour(HWND dlg) {
    Type(dlg, IDC_CD_COUNT, "4");
    Type(dlg, IDC_CD_ANGLE, "360");
    Type(dlg, IDC_CD_RINGS, "1");
    Type(dlg, IDC_CD_CENTER_X, "1.25");
    Type(dlg, IDC_CD_CENTER_Y, "1.25");
    ::CheckDlgButton(dlg, IDC_CD_NEXT_CLICK, BST_UNCHECKED);
    Ok(dlg);
}
// The two factors are unlinked before they are typed, so that 2 across and 1 down can stand
// together. The rows for Expand and Contract share this answer.
void TwiceAsWide(HWND dlg) {
    ::CheckDlgButton(dlg, IDC_CE_LINKED, BST_UNCHECKED);
    Type(dlg, IDC_CE_X, "2");
    Type(dlg, IDC_CE_Y, "1");
    Ok(dlg);
}
// CheckRadioButton changes only the look of the buttons and sends no notification, so BN_CLICKED
// is sent by hand to let the dialog react. It is sent, not posted, to be dealt with before the
// offsets 0.5 and 0 are typed.
void HalfAnInchRight(HWND dlg) {
    ::CheckRadioButton(dlg, IDC_MO_ABSOLUTE, IDC_MO_RELATIVE, IDC_MO_RELATIVE);
    ::SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(IDC_MO_RELATIVE, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dlg, IDC_MO_RELATIVE)));
    Type(dlg, IDC_MO_X, "0.5");
    Type(dlg, IDC_MO_Y, "0");
    Ok(dlg);
}
void FortyFiveDegrees(HWND dlg) {
    Type(dlg, IDC_RO_DEGREES, "45");
    Ok(dlg);
}

// Every command of the drawing window's Edit, View, Preference, Text, Arrange, Layout and Data
// menus, with what it does to a drawing of two boxes and a text.
const MenuRow kMenuRows[] = {
    // Edit
    {ID_EDIT_UNDO, Picks::kNone, Does::kHistory, 0, nullptr},
    {ID_EDIT_REDO, Picks::kNone, Does::kHistory, 0, nullptr},
    Step(ID_EDIT_CUT, Picks::kLower, IDS_ACTION_CUT),
    Nothing(ID_EDIT_COPY),
    Step(ID_EDIT_PASTE, Picks::kLower, IDS_ACTION_PASTE),
    Step(ID_EDIT_PASTE_UNSCALED, Picks::kLower, IDS_ACTION_PASTE),
    Nothing(ID_EDIT_REPEATED_PASTE),
    Step(ID_EDIT_CLEAR, Picks::kBoxes, IDS_ACTION_DELETE),
    Step(ID_EDIT_DUPLICATE, Picks::kLower, IDS_ACTION_DUPLICATE),
    Step(ID_EDIT_DUPLICATE_LINEAR, Picks::kLower, IDS_ACTION_DUPLICATE, LinearTwice),
    Step(ID_EDIT_DUPLICATE_CIRCULAR, Picks::kLower, IDS_ACTION_DUPLICATE, CircularFour),
    Nothing(ID_EDIT_SELECT_ALL),
    {ID_EDIT_SELECT_NONE, Picks::kLower, Does::kReselect, IDS_ACTION_RESELECT, nullptr},
    Nothing(ID_EDIT_SELECT_SPECIAL),
    Step(ID_EDIT_MOVE, Picks::kLower, IDS_ACTION_MOVE, HalfAnInchRight),
    Step(ID_EDIT_EXPAND, Picks::kLower, IDS_ACTION_EXPAND, TwiceAsWide),
    Step(ID_EDIT_CONTRACT, Picks::kLower, IDS_ACTION_CONTRACT, TwiceAsWide),
    Step(ID_EDIT_SMOOTH, Picks::kPolygon, IDS_ACTION_SMOOTH),
    Step(ID_EDIT_UNSMOOTH, Picks::kSmoothed, IDS_ACTION_UNSMOOTH),
    Nothing(ID_EDIT_COPY_ATTRIBUTES),
    Step(ID_EDIT_APPLY_ATTRIBUTES, Picks::kLower, IDS_ACTION_EYE_DROPPER),
    Nothing(ID_EDIT_ATTRIBUTE_OPTIONS),
    Step(ID_EDIT_ATTACH, Picks::kChain, IDS_ACTION_ATTACH),
    Step(ID_EDIT_BREAK, Picks::kLower, IDS_ACTION_BREAK),
    Step(ID_EDIT_ADD, Picks::kOverlapping, IDS_ACTION_ADD),
    Step(ID_EDIT_SUBTRACT, Picks::kOverlapping, IDS_ACTION_SUBTRACT),
    Nothing(ID_EDIT_EXTEND, Picks::kLine),
    Nothing(ID_EDIT_TRIM, Picks::kLine),
    Nothing(ID_EDIT_FILLET, Picks::kLine),
    Nothing(ID_EDIT_CHAMFER, Picks::kLine),
    Nothing(ID_EDIT_MIRROR, Picks::kLine),
    Nothing(ID_EDIT_LINK),
    Nothing(ID_EDIT_UNLINK),
    Nothing(ID_EDIT_UNLINK_ALL),
    Step(ID_EDIT_ROTATE_90, Picks::kLower, IDS_ACTION_ROTATE),
    // View
    {ID_VIEW_ZOOM_IN_4, Picks::kNone, Does::kSetting, 0, nullptr, true},
    {ID_VIEW_ZOOM_IN_2, Picks::kNone, Does::kSetting, 0, nullptr, true},
    Setting(ID_VIEW_ZOOM_OUT_2),
    Setting(ID_VIEW_ZOOM_OUT_4),
    Setting(ID_VIEW_RESTORE_ZOOM),
    Setting(ID_VIEW_HOME),
    Nothing(ID_VIEW_SLIDE_SHOW),
    Nothing(ID_VIEW_SAVE_VIEW),
    Greyed(ID_VIEW_SELECT_VIEW),
    Greyed(ID_VIEW_DELETE_VIEW_FIRST),
    Greyed(ID_VIEW_DELETE_ALL_VIEWS),
    Nothing(ID_VIEW_SHOW_CURSOR_POS),
    Step(ID_VIEW_SHOW_AREA, Picks::kLower, IDS_ACTION_CREATION),
    Step(ID_VIEW_HIDE_AREA, Picks::kArea, IDS_ACTION_DELETE),
    Greyed(ID_VIEW_ALL_PALETTES),
    Greyed(ID_VIEW_TOOL_PALETTE),
    Greyed(ID_VIEW_ATTRIB_PALETTE),
    Greyed(ID_VIEW_ACCESSORY_PALETTE),
    Greyed(ID_VIEW_DIM_PALETTE),
    Greyed(ID_VIEW_SHOWSIZE_PALETTE),
    Greyed(ID_VIEW_RESIZE_PALETTE),
    Greyed(ID_VIEW_ALIGN_PALETTE),
    Greyed(ID_VIEW_STATUS_BAR),
    // Preference
    Greyed(ID_PREF_CROSS_CURSOR),
    Greyed(ID_PREF_HIDE_LINE_STYLES),
    Nothing(ID_NEW_GRADIENT),
    Greyed(ID_PREF_ZOOM_LINE_WEIGHTS),
    Setting(ID_PREF_HIDE_FILLS),
    Step(ID_PREF_LINE_INSIDE, Picks::kLower, IDS_ACTION_PEN_CHANGE),
    Step(ID_PREF_LINE_CENTERED, Picks::kLower, IDS_ACTION_PEN_CHANGE),
    Step(ID_PREF_LINE_OUTSIDE, Picks::kLower, IDS_ACTION_PEN_CHANGE),
    Step(ID_PREF_PEN_BLADE, Picks::kLower, IDS_ACTION_PEN_STYLE),
    Step(ID_PREF_PEN_ROUND, Picks::kLower, IDS_ACTION_PEN_STYLE),
    Greyed(ID_PREF_TOOL_OPTIONS),
    Greyed(ID_SET_DEFAULTS),
    // Text
    Nothing(ID_TEXT_FONT, Picks::kText),
    Step(ID_TEXT_LEFT, Picks::kText, IDS_ACTION_JUSTIFICATION),
    Step(ID_TEXT_CENTER, Picks::kText, IDS_ACTION_JUSTIFICATION),
    Step(ID_TEXT_RIGHT, Picks::kText, IDS_ACTION_JUSTIFICATION),
    Step(ID_TEXT_TOP, Picks::kText, IDS_ACTION_JUSTIFICATION),
    Step(ID_TEXT_MIDDLE, Picks::kText, IDS_ACTION_JUSTIFICATION),
    Step(ID_TEXT_BOTTOM, Picks::kText, IDS_ACTION_JUSTIFICATION),
    Step(ID_TEXT_SINGLE_SPACE, Picks::kText, IDS_ACTION_SPACING),
    Step(ID_TEXT_ONE_HALF_SPACE, Picks::kText, IDS_ACTION_SPACING),
    Step(ID_TEXT_DOUBLE_SPACE, Picks::kText, IDS_ACTION_SPACING),
    Step(ID_TEXT_UPPERCASE, Picks::kText, IDS_ACTION_CASE),
    Step(ID_TEXT_LOWERCASE, Picks::kText, IDS_ACTION_CASE),
    Step(ID_TEXT_TITLE_CASE, Picks::kText, IDS_ACTION_CASE),
    Nothing(ID_TEXT_SELECT_ALL),
    Setting(ID_TEXT_HIDE),
    // Arrange
    Step(ID_ARRANGE_TO_FRONT, Picks::kLower, IDS_ACTION_BRING_TO_FRONT),
    Step(ID_ARRANGE_TO_BACK, Picks::kUpper, IDS_ACTION_SEND_TO_BACK),
    Step(ID_ARRANGE_FORWARD, Picks::kLower, IDS_ACTION_MOVE_FORWARD),
    Step(ID_ARRANGE_BACKWARD, Picks::kUpper, IDS_ACTION_MOVE_BACK),
    Step(ID_ARRANGE_GROUP, Picks::kBoxes, IDS_ACTION_GROUP),
    Step(ID_ARRANGE_UNGROUP, Picks::kGroup, IDS_ACTION_UNGROUP),
    Nothing(ID_ARRANGE_ROTATE),
    Step(ID_ARRANGE_ROTATE_ZERO, Picks::kLower, IDS_ACTION_ROTATE_TO_ZERO),
    Step(ID_ARRANGE_ROTATE_OPTIONS, Picks::kLower, IDS_ACTION_ROTATE, FortyFiveDegrees),
    Step(ID_ARRANGE_FLIP_HORZ, Picks::kLower, IDS_ACTION_FLIP),
    Step(ID_ARRANGE_FLIP_VERT, Picks::kLower, IDS_ACTION_FLIP),
    Greyed(ID_ARRANGE_ALIGN_AGAIN),
    Nothing(ID_ARRANGE_DISTRIBUTE_LINE, Picks::kBoxes),
    Step(ID_ARRANGE_LOCK, Picks::kBoxes, IDS_ACTION_LOCK),
    Greyed(ID_ARRANGE_UNLOCK),
    // Layout
    Nothing(ID_LAYOUT_LAYER_SETUP),
    Setting(ID_GRID_NONE),
    Setting(ID_ANGLE_SNAP_NONE),
    Nothing(ID_LAYOUT_SCALE_UNITS),
    Setting(ID_LAYOUT_SHOW_RULERS),
    Setting(ID_LAYOUT_SCALE_RULERS),
    Setting(ID_LAYOUT_STANDARD_RULERS),
    Setting(ID_LAYOUT_SNAP_TO_OBJECT),
    Setting(ID_LAYOUT_HIDE_GRID),
    Setting(ID_LAYOUT_HIDE_PAGE_BREAKS),
    Nothing(ID_LAYOUT_DRAWING_SIZE),
    Step(ID_LAYOUT_POSITION, Picks::kLower, IDS_ACTION_POSITION, Ok),
    // Data
    Nothing(ID_DATA_EDIT_FIELD_NAMES),
    Nothing(ID_DATA_EDIT_OBJECT_INFO),
    Greyed(ID_EDIT_FIND_REPLACE),
    Nothing(ID_REPORT_FORMATS),
    Greyed(ID_REPORT_PRINT_FIRST),
    Greyed(ID_REPORT_UPDATE_LINK_FIRST),
    Greyed(ID_REPORT_BREAK_LINK_FIRST),
};

// Adds to the base a drawing prepared per row and the list of commands read from the real menu, so
// the table can be checked against the menu and each command run from the same start.
class MenuStepTest : public EditStepTest {
public:
    // The base has to set up first, since the unit settings are written into its document.
    void SetUp() override {
        EditStepTest::SetUp();
        // Decimal inches, as the dialogs' answers are typed.
        EditDimensionSettings(m_doc, [](DimensionSettings& a) { a.m_dimUnit.SetUnits(0x4000, 0, 2, 72, 0, 0); });
        m_services.attributes.fill = FillModel(1, 0x1000003);
        m_services.attributes.fillState = 1;
    }
    // The test drawing, with what the row picks made ready and selected.
    void Prepare(Picks picks) {
        // Clears away what the row before left, in the order selection, shapes, history, and then
        // adds fresh shapes, so that no row depends on the one before it.
        m_view->DeselectAll();
        Layer().DeleteAll();
        UndoSteps().Clear();
        AddShapes();
        // Set by the picks that end in a single shape, which is selected after the switch. The
        // other picks select for themselves and leave it null.
        CVxShape* picked = nullptr;
        switch (picks) {
        case Picks::kNone: break;
        case Picks::kLower: picked = m_lower; break;
        case Picks::kUpper: picked = m_upper; break;
        case Picks::kText: picked = m_text; break;
        case Picks::kBoxes:
            m_view->SelectShape(m_lower, false);
            m_view->SelectShape(m_upper, true);
            break;
        case Picks::kPolygon:
        case Picks::kSmoothed: {
            // A triangle with corners at (0, 40), (25, 80) and (50, 40). Smooth, when asked for,
            // runs before UpdateExtent, so that the extent is worked out for the outline the
            // polygon ends up with.
            auto* polygon = new CVxPolygonShape(CVxPolygonShape::kPolygon, 3, false);
            polygon->SetVertex(0, {0, 40 << 16});
            polygon->SetVertex(1, {25 << 16, 80 << 16});
            polygon->SetVertex(2, {50 << 16, 40 << 16});
            if (picks == Picks::kSmoothed) polygon->Smooth();
            polygon->UpdateExtent();
            Layer().AddShape(polygon);
            picked = polygon;
            break;
        }
        case Picks::kGroup:
            m_view->SelectShape(m_lower, false);
            m_view->SelectShape(m_upper, true);
            // Groups with the real command and relies on it to leave the new group selected, since
            // Selected() below is what finds it. The step it records goes with the Clear that
            // follows.
            Command(ID_ARRANGE_GROUP);
            break;
        case Picks::kArea:
            m_view->SelectShape(m_lower, false);
            // Called on the shape itself and not through the menu. The hide command needs a shown
            // area to remove, and its row expects that removal under IDS_ACTION_DELETE.
            m_lower->ShowArea(TRUE, m_view->GetEditingContext().GetShapeView());
            break;
        case Picks::kOverlapping:
            m_view->SelectShape(m_lower, false);
            // Read as left, top, right, bottom, the lower box is 10, 10, 30, 20 and this one 20,
            // 15, 35, 30. They share 20, 15 to 30, 20, so adding and subtracting both have
            // something to work on.
            m_view->SelectShape(AddFilledBox(20, 15, 35, 30), true);
            break;
        case Picks::kChain:
        case Picks::kLine: {
            // The first line ends at (20, 40), exactly where the second begins, which gives Attach
            // two ends to join. For kLine the break below leaves the switch with only the first
            // line made.
            auto* first = new CVxLineShape({0, 40 << 16}, {20 << 16, 40 << 16}, 0);
            first->UpdateExtent();
            Layer().AddShape(first);
            m_view->SelectShape(first, false);
            if (picks == Picks::kLine) break;
            auto* second = new CVxLineShape({20 << 16, 40 << 16}, {20 << 16, 60 << 16}, 0);
            second->UpdateExtent();
            Layer().AddShape(second);
            m_view->SelectShape(second, true);
            break;
        }
        }
        // The copy that Paste reads.
        if (picked != nullptr) m_view->SelectShape(picked, false);
        if (picks == Picks::kLower) Command(ID_EDIT_COPY);
        // Remembered because the nudge below needs the text selected instead. Putting the
        // selection back relies on the nudge moving the text without replacing any shape object.
        m_selected = Selected();
        // Drops what the preparation recorded, such as the Group step. The nudge that follows is
        // then the only step, and the test asserts that: count 1, action IDS_ACTION_MOVE.
        UndoSteps().Clear();
        // The edit before: the text nudged with the arrow key.
        m_view->SelectShape(m_text, false);
        m_view->SendMessage(WM_KEYDOWN, VK_RIGHT, 1);
        m_view->DeselectAll();
        // Passes true for each shape, since the selection was just emptied and has to build up to
        // all of them.
        for (CVxShape* shape : m_selected) m_view->SelectShape(shape, true);
    }
    // The commands of the drawing window's menus that act on the drawing: all but the File,
    // Window and Help menus.
    static std::vector<std::pair<UINT, std::string>> MenuCommands() {
        // Reads the commands from the menu resource and not from a list kept here, so a command
        // newly added to the menu turns up without a row and the test says so.
        std::vector<std::pair<UINT, std::string>> out;
        const HMENU bar = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_DRAWINGTYPE));
        // A lambda cannot call itself by name, so it takes itself as its first argument, self. It
        // goes through submenus to any depth and appends the commands in menu order.
        auto walk = [&](auto&& self, HMENU menu) -> void {
            for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
                // A submenu is entered and then skipped as an item: GetMenuItemID gives -1 for it,
                // which as a UINT is not 0 and would otherwise be listed as a command.
                if (HMENU sub = ::GetSubMenu(menu, i)) {
                    self(self, sub);
                    continue;
                }
                const UINT id = ::GetMenuItemID(menu, i);
                char text[128] = {};
                ::GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
                // Separators have id 0 and are left out. The text is kept only to name the command
                // in failure messages.
                if (id != 0) out.emplace_back(id, text);
            }
        };
        for (int i = 0; i < ::GetMenuItemCount(bar); ++i) {
            char text[32] = {};
            ::GetMenuStringA(bar, i, text, sizeof text, MF_BYPOSITION);
            const std::string name = text;
            // Compared with the full title, ampersand included. A title that changes in the
            // resource no longer matches, and that menu's commands would then each need a row.
            if (name == "&File" || name == "&Window" || name == "&Help") continue;
            walk(walk, ::GetSubMenu(bar, i));
        }
        ::DestroyMenu(bar);
        return out;
    }

    CViewServicesDouble m_services;
    // Pointers to the layer's shapes, not owned, filled by Prepare and of use only until its next
    // call.
    std::vector<CVxShape*> m_selected;
};

// Checks the table against the menu in both directions, then runs the rows. Each begins with one
// earlier step, the nudged text, so that an Undo reaching too far can be told from one that takes
// back just the edit.
TEST_F(MenuStepTest, EveryMenuCommandRecordsOneStepForItsEditAndUndoTakesBackThatEditOnly) {
    const auto commands = MenuCommands();
    // If the menu failed to load, the list would be empty and the loop below would pass without
    // checking anything; this stops the test first.
    ASSERT_GT(commands.size(), 100u);
    for (const auto& [id, text] : commands) {
        // Uses EXPECT so that one run names all the commands lacking a row. The copy id = id is
        // there because a structured binding cannot be captured directly before C++20.
        EXPECT_TRUE(std::any_of(std::begin(kMenuRows), std::end(kMenuRows),
                                [id = id](const MenuRow& row) { return row.command == id; }))
            << "no row for " << text;
    }
    for (const MenuRow& row : kMenuRows) {
        const auto named =
            std::find_if(commands.begin(), commands.end(), [&](const auto& c) { return c.first == row.command; });
        // A row for a command no longer in the menu ends the test here, since named is
        // dereferenced on the next line.
        ASSERT_NE(named, commands.end()) << row.command;
        SCOPED_TRACE(named->second);
        // Undo and Redo have rows only so that the menu check above finds them; they have no edit
        // of their own to measure.
        if (row.does == Does::kHistory) continue;
        Prepare(row.picks);
        ASSERT_EQ(History().GetCount(), 1);
        ASSERT_EQ(LastAction(), IDS_ACTION_MOVE);
        // Taken after the nudge, so it holds the text in its moved place. An Undo that took back
        // the nudge too would give a different state.
        const Bytes earlier = State();
        const CommandState offered = QueryCommand(m_view, row.command);
        if (row.does == Does::kDisabled) {
            EXPECT_FALSE(offered.enabled);
            continue;
        }
        EXPECT_TRUE(offered.enabled);
        // The failure is already reported. Going on would only add misleading ones, as a command
        // that is not offered makes no edit.
        if (!offered.enabled) continue;
        {
            // The braces limit the answerer to this one command. The unary plus turns the lambda
            // into a plain function pointer, the type of row.answer, so both arms of the
            // conditional agree.
            DialogAnswerer answer(
                row.answer != nullptr ? row.answer : +[](HWND dlg) { ::PostMessageA(dlg, WM_COMMAND, IDCANCEL, 0); });
            if (row.click) {
                // Posted ahead of the command: Command returns only when the handler is done, so a
                // click that a loop inside it waits for must already be in the queue.
                m_view->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
                m_view->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(100, 100));
            }
            Command(row.command);
            // Handles what the command left posted while the answerer is still there to meet a
            // dialog, and before the results are checked.
            DrainThreadMessages();
        }
        switch (row.does) {
        case Does::kStep:
            // The nudge is the first step and the command's the second. A count of 1 would mean
            // that nothing was recorded, 3 that one command recorded twice.
            EXPECT_EQ(History().GetCount(), 2);
            EXPECT_EQ(LastAction(), row.action);
            Command(ID_EDIT_UNDO);
            EXPECT_EQ(State(), earlier) << "Undo takes back this edit, and only this one";
            break;
        case Does::kReselect:
            EXPECT_EQ(History().GetCount(), 2);
            EXPECT_EQ(LastAction(), row.action);
            // Equal without an Undo, although the selection has changed: State does not take in
            // what is selected.
            EXPECT_EQ(State(), earlier);
            break;
        case Does::kNothing:
        case Does::kSetting:
            if (row.does == Does::kNothing) {
                // Checked for kNothing only, because a setting is kept with the drawing and may
                // rightly change its state.
                EXPECT_EQ(State(), earlier);
            }
            EXPECT_EQ(History().GetCount(), 1);
            // Count 1 and index 1 together show that the nudge is still there and has not been
            // undone.
            EXPECT_EQ(History().GetIndex(), 1);
            EXPECT_EQ(LastAction(), IDS_ACTION_MOVE);
            break;
        case Does::kHistory:
        // Not reached, as both kinds left the loop earlier; listed so that the switch names each
        // value of Does.
        case Does::kDisabled: break;
        }
        // Some commands leave a tool or a pick waiting for a click. Going back to the arrow ends
        // it, so that the next row's preparation does not run under it.
        m_view->SendMessage(WM_COMMAND, ID_TOOL_ARROW, 0);
    }
}

// -- Every tool in the drawing ----------------------------------------------------------------------

// The tools driven as the user drives them: chosen from the palette (or the symbol palette's
// Place), then a press, a drag and a release, or clicks, in the shown view through the real
// tracking loops.
class ToolStepTest : public DrawingViewToolTest {
public:
    using DrawingViewTest::m_view;
    using DrawingViewTest::Queue;
    using DrawingViewToolTest::At;

    // Two boxes and nothing selected; the edit before the tool's: the upper box nudged with the
    // arrow key.
    void Prepare() {
        // The arrow comes first, so that whatever tool the last row left is ended before the
        // shapes are deleted and the history cleared; a step it records on ending is then cleared
        // as well.
        m_view->SendMessage(WM_COMMAND, ID_TOOL_ARROW, 0);
        m_view->DeselectAll();
        Layer().DeleteAll();
        // The boxes cover 20, 20 to 100, 60 and 140, 20 to 220, 60. The creation rows work from y
        // 150 down, clear of both, while the editing rows aim at points of the lower box.
        m_lower = AddBoxAt(At(20, 20), At(100, 60));
        m_upper = AddBoxAt(At(140, 20), At(220, 60));
        UndoSteps().Clear();
        m_view->SelectShape(m_upper, false);
        m_view->SendMessage(WM_KEYDOWN, VK_RIGHT, 1);
        m_view->DeselectAll();
    }
    CVxRectangle* AddBoxAt(POINT a, POINT b) {
        auto* rect = new CVxRectangle(1);
        // Corners are given in window points and converted by DocPoint, so the box lies where a
        // press at those same points will find it.
        const LongRect box = LongRect::FromPoints(DocPoint(a), DocPoint(b));
        for (int i = 0; i < 4; ++i) rect->SetVertex(i, box.GetCorner(i));
        rect->SetFill(FillModel(1, 0x1000000));
        rect->UpdateExtent();
        Layer().AddShape(rect);
        return rect;
    }
    void Tool(UINT id) { m_view->SendMessage(WM_COMMAND, id, 0); }
    // A press, moves with the button down through the points, and the release at the last.
    void Drag(POINT from, std::initializer_list<POINT> through) {
        // The moves and the release are queued before the press, because the press starts a
        // tracking loop that reads them and returns only after the release. With no points in
        // through, last stays at from and the drag is a plain click.
        POINT last = from;
        for (POINT p : through) {
            Queue(WM_MOUSEMOVE, MK_LBUTTON, p);
            last = p;
        }
        Queue(WM_LBUTTONUP, 0, last);
        PressAt(from);
    }
    void PressAt(POINT p) {
        // The real cursor is moved there too, for code that asks for the cursor's position and
        // does not take it from the message.
        POINT screen = p;
        m_view->ClientToScreen(&screen);
        ::SetCursorPos(screen.x, screen.y);
        Press(p);
        DrainThreadMessages();
    }
    // A press and release where the pointer is, after a move there.
    void QueueClick(POINT p) {
        Queue(WM_MOUSEMOVE, 0, p);
        Queue(WM_LBUTTONDOWN, MK_LBUTTON, p);
        Queue(WM_LBUTTONUP, 0, p);
    }
    int LastAction() { return History().GetCount() > 0 ? History().GetActionId(History().GetCount() - 1) : 0; }

    CVxRectangle* m_lower = nullptr;
    CVxRectangle* m_upper = nullptr;
    CViewServicesDouble m_services;
};

// The function in use has to carry the tool through to its end, release included, because the test
// checks the history as soon as it returns.
struct ToolRow {
    const char* name;
    // The step its edit records; 0: it changes no shape, records no step and keeps the steps to
    // redo.
    int action;
    void (*use)(ToolStepTest&);
};

// Every kind of tool: a drag, a press, clicks, the pointer's own tools and the zoom.
const ToolRow kToolRows[] = {
    {"line", IDS_ACTION_CREATION,
     [](ToolStepTest& t) {
         t.Tool(ID_TOOL_LINE);
         t.Drag(t.At(60, 150), {t.At(120, 170), t.At(160, 190)});
     }},
    {"line by 45", IDS_ACTION_CREATION,
     [](ToolStepTest& t) {
         t.Tool(ID_TOOL_LINE_45);
         t.Drag(t.At(60, 150), {t.At(120, 170), t.At(160, 210)});
     }},
    {"rectangle", IDS_ACTION_CREATION,
     [](ToolStepTest& t) {
         t.Tool(ID_TOOL_RECT);
         t.Drag(t.At(60, 150), {t.At(100, 170), t.At(160, 200)});
     }},
    {"rounded rectangle", IDS_ACTION_CREATION,
     [](ToolStepTest& t) {
         t.Tool(ID_TOOL_RNDRECT);
         t.Drag(t.At(60, 150), {t.At(100, 170), t.At(160, 200)});
     }},
    {"ellipse", IDS_ACTION_CREATION,
     [](ToolStepTest& t) {
         t.Tool(ID_TOOL_ELLIPSE);
         t.Drag(t.At(60, 150), {t.At(100, 170), t.At(160, 200)});
     }},
    {"circle", IDS_ACTION_CREATION,
     [](ToolStepTest& t) {
         t.Tool(ID_TOOL_CIRCLE_RADIUS);
         t.Drag(t.At(100, 170), {t.At(120, 170), t.At(140, 170)});
     }},
    {"regular polygon", IDS_ACTION_CREATION,
     [](ToolStepTest& t) {
         t.Tool(ID_TOOL_REGPOLY);
         t.Drag(t.At(100, 170), {t.At(120, 170), t.At(140, 180)});
     }},
    {"star", IDS_ACTION_CREATION,
     [](ToolStepTest& t) {
         t.Tool(ID_TOOL_STAR);
         t.Drag(t.At(100, 170), {t.At(120, 170), t.At(140, 180)});
     }},
    {"freehand", IDS_ACTION_CREATION,
     [](ToolStepTest& t) {
         t.Tool(ID_TOOL_FREEHAND);
         t.Drag(t.At(60, 150), {t.At(80, 160), t.At(100, 180), t.At(140, 170)});
     }},
    {"polygon", IDS_ACTION_CREATION,
     [](ToolStepTest& t) {
         t.Tool(ID_TOOL_POLYGON);
         // Only the first press is made directly, by PressAt at the end; what follows it in time
         // is queued before. In order: press and release at (60, 150), clicks at (160, 150), (160,
         // 210) and (60, 210), then a move back and a press on the first corner, which closes the
         // polygon.
         const POINT a = t.At(60, 150);
         t.Queue(WM_LBUTTONUP, 0, a);
         for (POINT p : {t.At(160, 150), t.At(160, 210), t.At(60, 210)}) t.QueueClick(p);
         t.Queue(WM_MOUSEMOVE, 0, a);
         t.Queue(WM_LBUTTONDOWN, MK_LBUTTON, a);
         t.PressAt(a);
     }},
    {"text, typed into", IDS_ACTION_CREATION,
     [](ToolStepTest& t) {
         t.Tool(ID_TOOL_TEXT);
         t.Drag(t.At(60, 150), {t.At(120, 170), t.At(200, 210)});
         // Both characters are typed before the arrow tool ends the typing. The row allows one
         // IDS_ACTION_CREATION step for frame and text together, not one for each character.
         for (char c : {'O', 'k'}) t.m_view->SendMessage(WM_CHAR, static_cast<uint8_t>(c), 1);
         t.Tool(ID_TOOL_ARROW);
     }},
    {"marker", IDS_ACTION_CREATION,
     [](ToolStepTest& t) {
         t.Tool(ID_TOOL_MARKER);
         t.Drag(t.At(100, 170), {});
     }},
    {"repeated paste", IDS_ACTION_PASTE,
     [](ToolStepTest& t) {
         // The tool pastes what was last copied, so the lower box is copied first. Copying records
         // no step and leaves the count for the paste alone.
         t.m_view->SelectShape(t.m_lower, false);
         t.Tool(ID_EDIT_COPY);
         t.Tool(ID_TOOL_REPEATED_PASTE);
         t.Drag(t.At(100, 170), {});
     }},
    {"symbol placement: Place, then a click", IDS_ACTION_CREATION,
     [](ToolStepTest& t) {
         t.m_view->SelectShape(t.m_lower, false);
         // Starts the placement directly, with the selected lower box as the shape list; the click
         // that follows sets it down.
         t.m_view->BeginSymbolPlacement(GroupOf<CClipboardCommands>(*t.m_view).MakeShapeListData(false), 0);
         t.Drag(t.At(100, 170), {});
     }},
    {"attribute tool", IDS_ACTION_EYE_DROPPER,
     [](ToolStepTest& t) {
         // Differs from the fill 0x1000000 that AddBoxAt gives. With the same fill the press on
         // the lower box would change nothing, and the test demands a changed state.
         t.m_services.attributes.fill = FillModel(1, 0x1000004);
         t.Tool(ID_TOOL_ATTRIBUTE);
         t.Drag(t.At(60, 40), {});
     }},
    {"handles", IDS_ACTION_ADD_HANDLE,
     [](ToolStepTest& t) {
         t.m_view->SelectShape(t.m_lower, false);
         t.Tool(ID_TOOL_HANDLES);
         // The point (100, 40) is halfway down the lower box's right side, which runs from y 20 to
         // y 60, and so lies between two corners.
         t.Drag(t.At(100, 40), {});
     }},
    {"arrow: a box dragged", IDS_ACTION_MOVE,
     [](ToolStepTest& t) {
         t.m_view->SelectShape(t.m_lower, false);
         // Prepare has already chosen the arrow. The press is at the middle of the lower box, away
         // from its corners, and the box is dragged 20 across and 50 down.
         t.Drag(t.At(60, 40), {t.At(70, 60), t.At(80, 90)});
     }},
    {"rotate tool", IDS_ACTION_ROTATE,
     [](ToolStepTest& t) {
         t.m_view->SelectShape(t.m_lower, false);
         t.Tool(ID_TOOL_ROTATE);
         t.Drag(t.At(100, 40), {t.At(100, 60), t.At(90, 80)});
     }},
    {"zoom: a click", 0,
     [](ToolStepTest& t) {
         t.Tool(ID_TOOL_ZOOM);
         t.Drag(t.At(100, 170), {});
     }},
    {"zoom: a drag", 0,
     [](ToolStepTest& t) {
         t.Tool(ID_TOOL_ZOOM);
         t.Drag(t.At(60, 150), {t.At(120, 170), t.At(160, 210)});
     }},
    {"zoom: a click with Alt", 0,
     [](ToolStepTest& t) {
         t.Tool(ID_TOOL_ZOOM);
         // Hold is static, so the key would stay down beyond this row; it is let go again once the
         // click is done.
         CViewServicesDouble::Hold(VK_MENU);
         t.Drag(t.At(100, 170), {});
         CViewServicesDouble::Hold(VK_MENU, false);
     }},
};

// Rows with an action must add one step on top of the nudge, and Undo must lead back to just after
// it. Rows with action 0 must leave count, index and the step to redo untouched.
TEST_F(ToolStepTest, EveryToolRecordsOneStepForItsEditAndUndoTakesBackThatEditOnly) {
    for (const ToolRow& row : kToolRows) {
        SCOPED_TRACE(row.name);
        Prepare();
        ASSERT_EQ(History().GetCount(), 1);
        ASSERT_EQ(LastAction(), IDS_ACTION_MOVE);
        if (row.action == 0) {
            // A step to redo, which a change of no shape leaves alone.
            UndoSteps().Undo();
            ASSERT_TRUE(History().CanRedo());
        }
        const Bytes earlier = State();
        // After the Undo made for the action 0 rows these are 1 and 0: the undone step still
        // counts but lies beyond the index. A pushed step would change the index and drop the
        // redo.
        const int count = History().GetCount();
        const int index = History().GetIndex();
        row.use(*this);
        if (row.action == 0) {
            EXPECT_EQ(History().GetCount(), count);
            EXPECT_EQ(History().GetIndex(), index);
            EXPECT_TRUE(History().CanRedo());
            continue;
        }
        EXPECT_EQ(History().GetCount(), 2);
        EXPECT_EQ(LastAction(), row.action);
        // Without this a tool that recorded a step but drew nothing would pass, since undoing no
        // change gives the same state.
        EXPECT_NE(State(), earlier);
        m_view->SendMessage(WM_COMMAND, ID_EDIT_UNDO, 0);
        EXPECT_EQ(State(), earlier) << "Undo takes back this edit, and only this one";
    }
}

// The exceptions say so by name: a step of the selection alone is not marked, a change without a
// step is marked, and dropping the redo steps records nothing.
TEST_F(EditStepTest, TheNamedExceptionsRecordOrMarkOnlyWhatTheirNamesSay) {
    AddShapes();
    m_view->SelectShape(m_lower, false);
    m_doc.SetModifiedFlag(FALSE);
    // Recorded but unmarked: the selection can be undone, yet there is nothing new in the drawing
    // to save.
    Command(ID_EDIT_SELECT_NONE);
    EXPECT_EQ(LastAction(), IDS_ACTION_RESELECT);
    EXPECT_FALSE(m_doc.IsModified());

    const int steps = History().GetCount();
    // The opposite case: a grid setting is kept with the drawing, so it sets the mark, but the
    // number of steps stays as it was.
    Command(ID_GRID_NONE + 3);
    EXPECT_EQ(History().GetCount(), steps);
    EXPECT_TRUE(m_doc.IsModified());

    m_view->GetEditingContext().GetUndoSteps().Undo();
    ASSERT_TRUE(History().CanRedo());
    // Cleared after the Undo, which may set the mark itself, so that the check below speaks only
    // for DropRedoSteps.
    m_doc.SetModifiedFlag(FALSE);
    CEditStep::DropRedoSteps(m_view->GetEditingContext());
    EXPECT_FALSE(History().CanRedo());
    // One less, because the step just undone was the one that could be redone and still counted;
    // the steps before it stay.
    EXPECT_EQ(History().GetCount(), steps - 1);
    EXPECT_FALSE(m_doc.IsModified());
}

struct GiveUpCase {
    const char* name;
    CEditStep::Keep keep;
    // How the step ends: given up (restoring), or left to its scope's end by an exception.
    bool thrown;
};

const GiveUpCase kGiveUps[] = {
    {"own snapshot, given up", CEditStep::Keep::kSnapshot, false},
    {"own snapshot, left by an exception", CEditStep::Keep::kSnapshot, true},
    {"pending snapshot, given up", CEditStep::Keep::kPending, false},
    {"pending snapshot, left by an exception", CEditStep::Keep::kPending, true},
};

TEST_F(EditStepTest, AnEditGivenUpLeavesTheDrawingItsMarkAndTheHistoryAsTheyWere) {
    AddShapes();
    m_view->SelectShape(m_lower, false);
    CEditingContext& edit = m_view->GetEditingContext();
    {
        // One step to undo, and one to redo that a recorded step would drop.
        CEditStep first(edit, IDS_ACTION_LOCK);
        m_upper->SetLocked(TRUE);
        first.Commit();
        CEditStep second(edit, IDS_ACTION_UNLOCK);
        m_upper->SetLocked(FALSE);
        second.Commit();
        UndoSteps().Undo();
    }
    for (const GiveUpCase& c : kGiveUps) {
        SCOPED_TRACE(c.name);
        // Both starting marks are needed: FALSE shows up a give-up that leaves the edit's mark
        // behind, TRUE one that merely clears the mark.
        for (BOOL wasModified : {FALSE, TRUE}) {
            m_doc.SetModifiedFlag(wasModified);
            const Bytes before = State();
            const int count = History().GetCount();
            const int index = History().GetIndex();
            // A lambda gives the step a scope of its own, so that when the exception passes
            // through, its destructor has already restored the drawing by the time the checks run.
            auto attempt = [&] {
                CEditStep step(edit, IDS_ACTION_DELETE, c.keep);
                m_view->DeselectAll();
                // Looked up afresh on each pass and not taken from m_lower: the drawing is read
                // back after each attempt, and an earlier pointer need not be one of its shapes
                // any more.
                CVxShape* gone = Layer().GetShapes().GetHead();
                m_doc.RemoveShape(gone);
                if (c.thrown) throw std::runtime_error("the edit failed");
                step.GiveUp();
            };
            if (c.thrown)
                EXPECT_THROW(attempt(), std::runtime_error);
            else
                attempt();
            EXPECT_EQ(State(), before);
            EXPECT_EQ(m_doc.IsModified(), wasModified);
            EXPECT_EQ(History().GetCount(), count);
            EXPECT_EQ(History().GetIndex(), index);
            // A pending snapshot left behind would be taken up by the next pending step, which
            // would then restore to the wrong moment.
            EXPECT_FALSE(UndoSteps().HasPending());
            EXPECT_TRUE(History().CanRedo());
        }
    }
}

// A command that gives up its edit: a quarter turn that a locked link cannot follow.
TEST_F(EditStepTest, ACommandThatGivesUpPutsTheMarkBackWithTheDrawing) {
    auto* turned = new CVxLineShape({0, 0}, {10 << 16, 0}, 0);
    auto* locked = new CVxLineShape({10 << 16, 0}, {20 << 16, 0}, 0);
    for (CVxLineShape* line : {turned, locked}) {
        line->UpdateExtent();
        Layer().AddShape(line);
    }
    locked->SetLocked(TRUE);
    // Ties vertex 1 of the first line to vertex 0 of the second, both at (10, 0). A quarter turn
    // would carry that shared end away, and the locked line cannot go with it.
    Layer().AddLink(new CLinkVertex(1, turned, 1));
    Layer().AddLink(new CLinkVertex(1, locked, 0));
    m_view->SelectShape(turned, false);
    m_doc.SetModifiedFlag(FALSE);
    const Bytes before = State();
    GroupOf<CSelectionEditCommands>(*m_view).OnRotate90();
    EXPECT_EQ(State(), before);
    EXPECT_EQ(History().GetCount(), 0);
    EXPECT_FALSE(m_doc.IsModified());
    // The refusal must also be told to the user, once: the test document collects its messages in
    // a list.
    ASSERT_EQ(m_doc.messages.size(), 1u);
    EXPECT_EQ(m_doc.messages[0].id, static_cast<UINT>(IDS_TIED_TO_LOCKED));
}

TEST_F(EditStepTest, ACommitRecordsOnceAndAStepWithNothingLeftToDoIsQuiet) {
    AddShapes();
    CEditStep step(m_view->GetEditingContext(), IDS_ACTION_LOCK);
    m_lower->SetLocked(TRUE);
    // Clears any mark set while locking the box, so that the TRUE found after Commit was set by
    // Commit.
    m_doc.SetModifiedFlag(FALSE);
    step.Commit();
    EXPECT_FALSE(step.IsOpen());
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(History().GetCount(), 1);
    // Neither a second commit nor a later give-up touches anything.
    m_doc.SetModifiedFlag(FALSE);
    step.Commit();
    step.GiveUp();
    EXPECT_EQ(History().GetCount(), 1);
    EXPECT_FALSE(m_doc.IsModified());
    // GiveUp restores by default, which would have unlocked the box; that it is still locked shows
    // the closed step read nothing back.
    EXPECT_EQ(m_lower->IsLocked(), TRUE);
}

}  // namespace
