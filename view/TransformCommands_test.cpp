// The Edit menu's transforms through their dialogs, answered through their controls:
// duplication, expand, move, smooth and the attribute set.
#include "view/TransformCommands.h"
#include "document/testing/DocumentValueEdits.h"

#include "view/KestraneView.h"

#include "resources/dialogs_resource.h"
#include "shapes/LinkVertex.h"
#include "shapes/VxGroupShape.h"
#include "shapes/VxPolygonShape.h"
#include "shapes/VxRectangle.h"
#include "shapes/testing/BoxShapes.h"
#include "ui/ContractExpandDlg.h"
#include "ui/MoveObjectDlg.h"
#include "ui/testing/DialogAnswerer.h"
#include "view/testing/DrawingViewTest.h"
#include "view/testing/ViewServicesDouble.h"
#include "view/testing/CommandGroup.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Whole drawing units to 16.16 fixed point: P(100, 0).x is 100 * 65536 = 6553600. The tests type
// inches at 72 units each, so "0.5" in a field is 36 of these units.
constexpr LongPoint P(int x, int y) { return {x << 16, y << 16}; }
// Angles are 16.16 degrees too, so Deg(90) is 90 * 65536 = 5898240 and compares directly with
// GetAngle().
constexpr int32_t Deg(int d) { return d << 16; }

// Texts typed into a dialog's fields, boxes ticked or cleared, then OK.
struct Typed {
    // Control id and text. The pointers are not owned, so they must outlive the dialog, as the
    // string literals used here do.
    std::vector<std::pair<int, const char*>> texts;
    std::vector<std::pair<int, bool>> boxes;
};
// Boxes are set before texts because setting an edit control's text can raise a change notice, and
// a handler that runs on it then finds the boxes as asked. OK is posted rather than sent, so the
// dialog closes from its own message loop after this function has returned.
void TypeAndConfirm(HWND dlg, const Typed& typed) {
    for (const auto& [id, on] : typed.boxes) ::CheckDlgButton(dlg, id, on ? BST_CHECKED : BST_UNCHECKED);
    for (const auto& [id, text] : typed.texts) ::SetDlgItemTextA(dlg, id, text);
    ::PostMessageA(dlg, WM_COMMAND, IDOK, 0);
}
// Setting a radio button's check from code does not notify the dialog, so this delivers the click
// notice a user's click would. It is sent, not posted: the dialog's handler has finished when
// Click returns, and the next line may rely on its effect.
void Click(HWND dlg, int id) {
    ::SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dlg, id)));
}

// Each test puts shapes on the active layer, runs a command of the view's transform group with a
// DialogAnswerer standing ready to fill in the dialog, and then reads the layer, the selection,
// the history or the document's recorded messages.
class TransformTest : public DrawingViewTest {
protected:
    // The base class's SetUp runs first, before the document is edited. The units are fixed here
    // because the texts the tests type are read as inches.
    void SetUp() override {
        DrawingViewTest::SetUp();
        // decimal inches, two places
        EditDimensionSettings(m_doc, [&](DimensionSettings& a) { a.m_dimUnit.SetUnits(0x4000, 0, 2, 72, 0, 0); });
    }
    // The lambda holds its own copy of the texts and boxes, so a braced list written at the call
    // is enough. Tests keep the answerer in a local that lives across the command.
    static DialogAnswerer Answering(Typed typed) {
        return DialogAnswerer([typed](HWND dlg) { TypeAndConfirm(dlg, typed); });
    }
    // Adds a rectangle given in whole units to the active layer and to the selection, keeping what
    // was already selected; a test that wants it alone calls DeselectAll first. The extent is
    // updated after the corners are set, and datum index 0 makes Datum() report the left top
    // corner, (100, 100) for Box(100, 100, 120, 110).
    CVxRectangle* Box(int l, int t, int r, int b) {
        auto* rect = new CVxRectangle(1);
        const LongRect box(P(l, t).x, P(l, t).y, P(r, b).x, P(r, b).y);
        for (int i = 0; i < 4; ++i) rect->SetVertex(i, box.GetCorner(i));
        rect->UpdateExtent();
        rect->SetDatumIndex(0);
        Layer().AddShape(rect);
        m_view->SelectShape(rect, true);
        return rect;
    }
    // Every shape of the layer but the given one.
    std::vector<CVxShape*> Others(const CVxShape* original) {
        // Shapes are told apart by pointer, so a copy lying exactly on the original still counts
        // as another shape.
        std::vector<CVxShape*> out;
        for (POSITION pos = Layer().GetShapes().GetHeadPosition(); pos != nullptr;) {
            CVxShape* s = Layer().GetShapes().GetNext(pos);
            if (s != original) out.push_back(s);
        }
        return out;
    }
    static LongPoint Datum(const CVxShape* s) {
        LongPoint p;
        return s->GetDatum(p);
    }
    // Stands in for the view's services: the attribute tests fill its attribute set and hold Shift
    // down through it.
    CViewServicesDouble m_services;
};

TEST_F(TransformTest, LinearDuplicationByDistanceAndAnglePutsTheCopiesAbove) {
    CVxRectangle* box = Box(100, 100, 120, 110);
    {
        // The count includes the original, so 3 makes two copies. Half an inch is 36 units, and 90
        // degrees points up, towards smaller y: the copies go to 100 - 36 = 64 and 100 - 72 = 28.
        DialogAnswerer answer = Answering({{{IDC_LD_COUNT, "3"}, {IDC_LD_DISTANCE, "0.5"}, {IDC_LD_ANGLE, "90"}}, {}});
        GroupOf<CTransformCommands>(*m_view).OnLinearDuplicate();
    }
    // A set makes the check independent of the order of the copies in the layer; two copies on one
    // spot would collapse into one entry and fail it.
    std::set<int32_t> ys;
    for (CVxShape* copy : Others(box)) {
        EXPECT_EQ(Datum(copy).x, P(100, 0).x);
        ys.insert(Datum(copy).y);
    }
    EXPECT_EQ(ys, (std::set<int32_t>{P(0, 28).y, P(0, 64).y}));  // half an inch apart
    EXPECT_EQ(Datum(box), P(100, 100));
    // The original stays selected together with its two copies.
    EXPECT_EQ(m_view->GetSelection().GetCount(), 3);
    EXPECT_EQ(History().GetActionId(History().GetCount() - 1), IDS_ACTION_DUPLICATE);
}

// A duplication that made no copy is still a step: Edit > Undo gives back the selection it took,
// and Redo keeps it.
TEST_F(TransformTest, UndoingADuplicationThatMadeNoCopyGivesBackTheSelection) {
    Box(100, 100, 120, 110);
    {
        // A count of 1 is the original alone, so the command runs to its end without making a
        // shape.
        DialogAnswerer answer = Answering({{{IDC_LD_COUNT, "1"}}, {}});
        GroupOf<CTransformCommands>(*m_view).OnLinearDuplicate();
    }
    ASSERT_EQ(Shapes().size(), 1u);
    ASSERT_EQ(History().GetActionId(History().GetCount() - 1), IDS_ACTION_DUPLICATE);
    // Undo and Redo go through the view's command routing, as from the menu. Redo runs on the
    // state Undo has just left, so the order of the two matters.
    for (const UINT command : {ID_EDIT_UNDO, ID_EDIT_REDO}) {
        SCOPED_TRACE(command);
        m_view->SendMessage(WM_COMMAND, command, 0);
        ASSERT_EQ(Shapes().size(), 1u);
        EXPECT_EQ(Selected(), Shapes());
    }
}

TEST_F(TransformTest, CircularDuplicationStepsProportionally) {
    // A full turn divides by the count, 360 / 4 = 90, since a copy at 360 would cover the
    // original. A part turn divides by the count less one, 180 / 3 = 60, so its last copy lands on
    // the full angle. Steps of -90 come to 270, 180 and 90, the same set as the forward turn.
    struct Case {
        const char* name;
        const char* angle;
        std::set<int32_t> want;
    };
    // A whole turn the other way divides by the count too, rather than putting its last copy on
    // the original.
    const Case cases[] = {{"a full turn", "360", {Deg(90), Deg(180), Deg(270)}},
                          {"a full turn the other way", "-360", {Deg(90), Deg(180), Deg(270)}},
                          {"half a turn", "180", {Deg(60), Deg(120), Deg(180)}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Deselecting comes before deleting, so the selection is not left naming shapes that are
        // gone.
        m_view->DeselectAll();
        Layer().DeleteAll();
        CVxRectangle* box = Box(90, 40, 110, 60);
        // The centre typed as 1.25 inches is 90 units each way. Copies are rotated here because
        // their own angle is what the test reads.
        DialogAnswerer answer = Answering({{{IDC_CD_COUNT, "4"},
                                            {IDC_CD_ANGLE, c.angle},
                                            {IDC_CD_RINGS, "1"},
                                            {IDC_CD_CENTER_X, "1.25"},
                                            {IDC_CD_CENTER_Y, "1.25"}},
                                           {{IDC_CD_ROTATE_COPIES, true}, {IDC_CD_NEXT_CLICK, false}}});
        GroupOf<CTransformCommands>(*m_view).OnCircularDuplicate();
        std::set<int32_t> angles;
        for (CVxShape* copy : Others(box)) angles.insert(copy->GetAngle());
        EXPECT_EQ(angles, c.want);
    }
}

TEST_F(TransformTest, ACopyTurnedOntoTheCentreIsNotMovedRadially) {
    // Two per ring on two rings make four shapes, three of them copies. The ring step of 0.25 inch
    // would shift the outer ring by 18 units, but a shape whose middle is the centre (90, 90) has
    // no outward direction, so the copies are expected to keep the box's extent.
    CVxRectangle* box = Box(80, 80, 100, 100);  // centred on the duplication centre, 1.25" in
    DialogAnswerer answer = Answering({{{IDC_CD_COUNT, "2"},
                                        {IDC_CD_ANGLE, "360"},
                                        {IDC_CD_RINGS, "2"},
                                        {IDC_CD_RADIUS, "0.25"},
                                        {IDC_CD_CENTER_X, "1.25"},
                                        {IDC_CD_CENTER_Y, "1.25"}},
                                       {{IDC_CD_ROTATE_COPIES, false}, {IDC_CD_NEXT_CLICK, false}}});
    GroupOf<CTransformCommands>(*m_view).OnCircularDuplicate();
    EXPECT_EQ(Others(box).size(), 3u);
    for (CVxShape* copy : Others(box)) EXPECT_EQ(*copy->GetExtent(), *box->GetExtent());
}

TEST_F(TransformTest, ExpandTwoByOneDoublesTheWidthAboutTheCentre) {
    CVxRectangle* box = Box(100, 100, 140, 120);
    // The factors are unlinked so that X and Y can differ. The width of 40 about the middle x =
    // 120 becomes 80, giving 80 to 160, while y stays at 100 to 120.
    DialogAnswerer answer = Answering({{{IDC_CE_X, "2"}, {IDC_CE_Y, "1"}}, {{IDC_CE_LINKED, false}}});
    GroupOf<CTransformCommands>(*m_view).OnExpand();
    EXPECT_EQ(*box->GetExtent(), LongRect(P(80, 100).x, P(80, 100).y, P(160, 120).x, P(160, 120).y));
    EXPECT_EQ(History().GetActionId(History().GetCount() - 1), IDS_ACTION_RESELECT + 63);
}

// A turned rectangle widened alone becomes a polygon: it takes the rectangle's place in the layer
// and in the selection, and the rectangle's links.
TEST_F(TransformTest, ExpandingATurnedRectangleUnevenlyPutsItsPolygonInItsPlaceWithItsLinks) {
    // Added first and then deselected: it must come through the expand unchanged in place, showing
    // that the polygon went into the turned shape's position and not merely somewhere in the
    // layer.
    CVxRectangle* below = Box(300, 300, 320, 320);
    m_view->DeselectAll();
    CVxRectangle* turned = TurnedBoxShape(std::make_unique<CVxRectangle>(1), P(100, 100), P(140, 120), 0x10000 * 30).release();
    Layer().AddShape(turned);
    m_view->SelectShape(turned, false);
    // One link end on the shape to be replaced and one on its neighbour. The first must pass to
    // the polygon with its vertex number 2 kept.
    ASSERT_TRUE(Layer().AddLink(new CLinkVertex(1, turned, 2)));
    ASSERT_TRUE(Layer().AddLink(new CLinkVertex(1, below, 0)));
    DialogAnswerer answer = Answering({{{IDC_CE_X, "2"}, {IDC_CE_Y, "1"}}, {{IDC_CE_LINKED, false}}});
    GroupOf<CTransformCommands>(*m_view).OnExpand();
    ASSERT_EQ(Layer().GetShapes().GetCount(), 2);
    // A newly added shape goes to the head of the list, so the turned rectangle stood ahead of the
    // other one and its polygon must too. The old pointer is not used from here on, since that
    // rectangle has left the layer.
    CVxShape* polygon = Layer().GetShapes().GetHead();
    ASSERT_TRUE(polygon->IsKindOf(RUNTIME_CLASS(CVxPolygonShape)));
    EXPECT_EQ(Layer().GetShapes().GetTail(), below);
    ASSERT_EQ(m_view->GetSelection().GetCount(), 1);
    EXPECT_EQ(m_view->GetSelection().GetHead(), polygon);
    ASSERT_EQ(Layer().GetLinks().GetCount(), 2);
    EXPECT_EQ(Layer().GetLinks().GetHead()->m_shape, polygon);
    EXPECT_EQ(Layer().GetLinks().GetHead()->m_vertex, 2);
    // Catches a link that still names the replaced rectangle.
    EXPECT_TRUE(Layer().LinksNameOwnShapes());
}

TEST_F(TransformTest, AnExpandBeyondTheDrawingIsRefusedAndUndone) {
    // The width of 100 about the middle x = 60 would become 300, from -90 to 210, past the
    // drawing's left edge.
    Box(10, 10, 110, 60);
    const Bytes before = State();
    const int undo = History().GetCount();
    DialogAnswerer answer = Answering({{{IDC_CE_X, "3"}, {IDC_CE_Y, "1"}}, {{IDC_CE_LINKED, false}}});
    GroupOf<CTransformCommands>(*m_view).OnExpand();
    EXPECT_EQ(State(), before);
    // A refused expand must leave no step behind, or Undo would offer one that changes nothing.
    EXPECT_EQ(History().GetCount(), undo);
    ASSERT_FALSE(m_doc.messages.empty());
    EXPECT_EQ(m_doc.messages.back().id, static_cast<UINT>(IDS_OUTSIDE_DRAWING));
}

TEST_F(TransformTest, SmoothSkipsLockedAndUnsmoothableShapes) {
    // Builds a triangle, locks it if asked, and adds it to the selection, so that the locked one
    // is skipped for its lock and not for being unselected.
    auto polygon = [&](bool locked) {
        auto* p = new CVxPolygonShape(CVxPolygonShape::kPolygon, 3, false);
        p->SetVertex(0, P(0, 0));
        p->SetVertex(1, P(50, 80));
        p->SetVertex(2, P(100, 0));
        p->UpdateExtent();
        p->SetLocked(locked);
        Layer().AddShape(p);
        m_view->SelectShape(p, true);
        return p;
    };
    CVxPolygonShape* open = polygon(false);
    CVxPolygonShape* locked = polygon(true);
    CVxRectangle* box = Box(0, 0, 10, 10);
    // These guard the setup: the test only means something if the open triangle can be smoothed
    // and the rectangle cannot.
    ASSERT_TRUE(open->CanSmooth());
    ASSERT_FALSE(box->CanSmooth());
    // Each shape is stored on its own, so the checks tell which one changed; the whole drawing's
    // bytes would differ in any case because of the open triangle.
    const Bytes lockedBefore = StoreBytes([&](CArchive& ar) { locked->Serialize(ar); });
    const Bytes boxBefore = StoreBytes([&](CArchive& ar) { box->Serialize(ar); });
    const Bytes openBefore = StoreBytes([&](CArchive& ar) { open->Serialize(ar); });
    GroupOf<CTransformCommands>(*m_view).OnSmooth();
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { locked->Serialize(ar); }), lockedBefore);
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { box->Serialize(ar); }), boxBefore);
    EXPECT_NE(StoreBytes([&](CArchive& ar) { open->Serialize(ar); }), openBefore);
    EXPECT_EQ(History().GetActionId(History().GetCount() - 1), IDS_ACTION_RESELECT + 31);
}

TEST_F(TransformTest, ApplyAttributesWithShiftAndCancelChangesNothing) {
    Box(0, 0, 10, 10);
    // The set is made to differ from the box, so an apply that went ahead despite Cancel would
    // show in the drawing's bytes.
    m_services.attributes.pen.width = 7;
    m_services.attributes.fill = FillModel(1, 0x1000003);
    const Bytes before = State();
    CViewServicesDouble::Hold(VK_SHIFT);
    DialogAnswerer cancel([](HWND dlg) { ::PostMessageA(dlg, WM_COMMAND, IDCANCEL, 0); });
    GroupOf<CTransformCommands>(*m_view).OnApplyAttributes();
    // Proves that Shift brought up a dialog; without this the unchanged state could also mean that
    // the command did nothing.
    EXPECT_EQ(cancel.m_shown, 1);
    EXPECT_EQ(State(), before);
}

TEST_F(TransformTest, ApplyAttributesGivesTheSetsPartsToTheUnlockedShapes) {
    CVxRectangle* open = Box(0, 0, 10, 10);
    CVxRectangle* locked = Box(20, 0, 30, 10);
    // Locked after Box has selected it, so it is in the selection and only the lock can keep the
    // pen from it.
    locked->SetLocked(TRUE);
    m_services.attributes.pen.width = 7;
    m_services.attributes.fillState = -1;  // nothing picked up for the fill
    // The value differs from the box's own fill but its state is -1, so the fill must stay behind
    // while the pen, in the same set, is applied.
    m_services.attributes.fill = FillModel(1, 0x1000003);
    const FillModel fillBefore = *open->GetFill();
    GroupOf<CTransformCommands>(*m_view).OnApplyAttributes();
    EXPECT_EQ(open->GetPen()->width, 7);
    EXPECT_EQ(open->GetFill()->value, fillBefore.value);
    EXPECT_NE(locked->GetPen()->width, 7);
}

TEST_F(TransformTest, MoveShiftsOrCopiesTheSelectionAndRefusesToLeaveTheDrawing) {
    CVxRectangle* box = Box(100, 100, 120, 110);
    // The offset is added to the corner: (100, 100) becomes (110, 80). Layer -1 stays on the
    // active layer.
    ASSERT_TRUE(GroupOf<CTransformCommands>(*m_view).MoveSelection(P(10, -20), false, -1));
    EXPECT_EQ(Datum(box), P(110, 80));
    ASSERT_TRUE(GroupOf<CTransformCommands>(*m_view).MoveSelection(P(5, 0), true, -1));
    ASSERT_EQ(Others(box).size(), 1u);
    // The copy takes the offset, 110 + 5 = 115, and the original stays where it was.
    EXPECT_EQ(Datum(Others(box)[0]), P(115, 80));
    EXPECT_EQ(Datum(box), P(110, 80));
    EXPECT_EQ(History().GetActionId(History().GetCount() - 1), IDS_ACTION_MOVE);

    const Bytes before = State();
    // From x = 110 or 115 a shift of -500 ends far left of the drawing, so the move is refused
    // whichever of the two shapes is selected.
    EXPECT_FALSE(GroupOf<CTransformCommands>(*m_view).MoveSelection(P(-500, 0), false, -1));
    EXPECT_EQ(State(), before);
    ASSERT_FALSE(m_doc.messages.empty());
    EXPECT_EQ(m_doc.messages.back().id, static_cast<UINT>(IDS_MOVE_OUTSIDE_DRAWING));
}

// A move to another layer takes the shapes with their links, those between the members of a
// moved group too: the layer left behind names none of the moved shapes.
TEST_F(TransformTest, AMoveToAnotherLayerTakesTheLinksInsideAMovedGroupAlong) {
    m_doc.NewLayer("Doors");
    // Makes the first layer the active one, so that Layer() and Box() work there and layer 1 stays
    // empty as the target.
    m_doc.SetActiveLayer(0);
    CVxRectangle* a = Box(100, 100, 120, 110);
    CVxRectangle* b = Box(120, 100, 140, 110);
    m_view->DeselectAll();
    CObList members;
    // RemoveShape hands the shape back instead of deleting it, so it can become a member of the
    // group. The boxes were deselected first, as they are no longer shapes of the layer
    // themselves.
    members.AddTail(Layer().RemoveShape(a));
    members.AddTail(Layer().RemoveShape(b));
    auto* group = new CVxGroupShape(members);
    group->UpdateExtent();
    group->SetDatumIndex(CVxShape::kDatumDefault);
    Layer().AddShape(group);
    // The links name the members and not the group, so a move that looked only at top-level shapes
    // would leave them behind.
    ASSERT_TRUE(Layer().AddLink(new CLinkVertex(1, a, 1)));
    ASSERT_TRUE(Layer().AddLink(new CLinkVertex(1, b, 0)));
    m_view->SelectShape(group, true);

    ASSERT_TRUE(GroupOf<CTransformCommands>(*m_view).MoveSelection(P(5, 0), false, 1));
    const CLayer& left = *m_doc.GetLayer(0);
    const CLayer& target = *m_doc.GetLayer(1);
    EXPECT_TRUE(left.GetShapes().IsEmpty());
    EXPECT_TRUE(left.GetLinks().IsEmpty());
    ASSERT_EQ(target.GetShapes().GetCount(), 1);
    // The same object has changed layers; it was not copied and deleted.
    EXPECT_EQ(target.GetShapes().GetHead(), group);
    ASSERT_EQ(target.GetLinks().GetCount(), 2);
    EXPECT_EQ(target.GetLinks().GetHead()->m_shape, a);
    EXPECT_EQ(target.GetLinks().GetTail()->m_shape, b);
    EXPECT_TRUE(left.LinksNameOwnShapes());
    EXPECT_TRUE(target.LinksNameOwnShapes());
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(TransformTest, MoveObjectStartsAbsoluteAtTheSelectionsCornerAndUnchangedMovesNothing) {
    CVxRectangle* box = Box(108, 108, 128, 118);  // its corner 1.5" across and down
    bool shownAbsolute = false;
    // A point the dialog would not show for this box, so the later comparison fails if no dialog
    // came up.
    LongPoint shownPoint{-1, -1};
    {
        DialogAnswerer answer([&](HWND dlg) {
            shownAbsolute = ::IsDlgButtonChecked(dlg, IDC_MO_ABSOLUTE) == BST_CHECKED;
            // Read while the dialog is open, since the dialog object cannot be counted on after
            // the command returns.
            shownPoint = DialogOf<CMoveObjectDlg>(dlg)->m_point;
            ::PostMessageA(dlg, WM_COMMAND, IDOK, 0);
        });
        GroupOf<CTransformCommands>(*m_view).OnMoveDialog();
    }
    EXPECT_TRUE(shownAbsolute);
    LongPoint origin;
    ASSERT_TRUE(m_view->GetSelectionOrigin(origin));
    EXPECT_EQ(shownPoint, origin);
    EXPECT_EQ(Datum(box), P(108, 108));

    // Apply moves at once; Apply && Close in absolute mode then goes from the new corner.
    DialogAnswerer answer([](HWND dlg) {
        ::CheckRadioButton(dlg, IDC_MO_ABSOLUTE, IDC_MO_RELATIVE, IDC_MO_RELATIVE);
        Click(dlg, IDC_MO_RELATIVE);
        ::SetDlgItemTextA(dlg, IDC_MO_X, "0.5");
        ::SetDlgItemTextA(dlg, IDC_MO_Y, "0");
        // The relative move of 0.5 inch is made while the dialog stays open, taking x from 108 to
        // 108 + 36 = 144.
        Click(dlg, IDC_MO_APPLY);
        ::CheckRadioButton(dlg, IDC_MO_ABSOLUTE, IDC_MO_RELATIVE, IDC_MO_ABSOLUTE);
        // Back in absolute mode only Y is typed, so X must already show the new corner. 1.75
        // inches is 126 units, which gives (144, 126); an X field still holding 0.5 would put the
        // box at 36.
        Click(dlg, IDC_MO_ABSOLUTE);
        ::SetDlgItemTextA(dlg, IDC_MO_Y, "1.75");
        ::PostMessageA(dlg, WM_COMMAND, IDOK, 0);
    });
    GroupOf<CTransformCommands>(*m_view).OnMoveDialog();
    EXPECT_EQ(Datum(box), P(144, 126));
    EXPECT_EQ(History().GetActionId(History().GetCount() - 1), IDS_ACTION_MOVE);
}

TEST_F(TransformTest, MoveObjectBeyondTheDrawingPutsTheShapesBack) {
    Box(100, 100, 120, 110);
    const Bytes before = State();
    const int steps = History().GetCount();
    // 1000 inches typed: beyond what a 16.16 length holds, the field gives the largest one.
    DialogAnswerer answer([](HWND dlg) {
        ::CheckRadioButton(dlg, IDC_MO_ABSOLUTE, IDC_MO_RELATIVE, IDC_MO_RELATIVE);
        // At 72 units an inch, 1000 inches is 72000 units, while a signed 16.16 number ends just
        // below 32768. Adding even that largest value to a corner at 100 passes the 32-bit range,
        // so the refusal has to hold there as well.
        Click(dlg, IDC_MO_RELATIVE);
        ::SetDlgItemTextA(dlg, IDC_MO_X, "1000");
        ::SetDlgItemTextA(dlg, IDC_MO_Y, "0");
        ::PostMessageA(dlg, WM_COMMAND, IDOK, 0);
    });
    GroupOf<CTransformCommands>(*m_view).OnMoveDialog();
    EXPECT_EQ(State(), before);
    EXPECT_EQ(History().GetCount(), steps);
    ASSERT_FALSE(m_doc.messages.empty());
    EXPECT_EQ(m_doc.messages.back().id, static_cast<UINT>(IDS_MOVE_OUTSIDE_DRAWING));
}

TEST_F(TransformTest, ExpandKeepsWhatWasTypedEvenWhenCancelled) {
    Box(100, 100, 140, 120);
    const Bytes before = State();
    {
        // Scoped so that this answerer is gone before the one for the second dialog is set up.
        DialogAnswerer answer([](HWND dlg) {
            ::CheckDlgButton(dlg, IDC_CE_LINKED, BST_UNCHECKED);
            ::SetDlgItemTextA(dlg, IDC_CE_X, "-3");
            ::SetDlgItemTextA(dlg, IDC_CE_Y, "2");
            ::PostMessageA(dlg, WM_COMMAND, IDCANCEL, 0);
        });
        GroupOf<CTransformCommands>(*m_view).OnExpand();
        EXPECT_EQ(answer.m_shown, 1);
    }
    EXPECT_EQ(State(), before);
    // The next Expand opens with them (a factor of 0 or less became 1).
    double x = 0, y = 0;
    // The starting values 0, 0 and TRUE all differ from what is expected, so the checks fail if
    // the second dialog never opens.
    BOOL linked = TRUE;
    DialogAnswerer answer([&](HWND dlg) {
        const CContractExpandDlg* shown = DialogOf<CContractExpandDlg>(dlg);
        x = shown->m_x;
        y = shown->m_y;
        linked = shown->m_linked;
        ::PostMessageA(dlg, WM_COMMAND, IDCANCEL, 0);
    });
    GroupOf<CTransformCommands>(*m_view).OnExpand();
    EXPECT_EQ(x, 1.0);
    EXPECT_EQ(y, 2.0);
    EXPECT_FALSE(linked);
}

TEST(TransformMessages, TheBoundsRefusalsInEnglish) {
    // The texts are loaded for the thread's UI language, so it is set to English for the test and
    // put back for the tests that follow. The checks are EXPECT, not ASSERT, because an early
    // return would skip putting it back.
    const LANGID previous = ::GetThreadUILanguage();
    ::SetThreadUILanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    CString text;
    text.LoadString(IDS_OUTSIDE_DRAWING);
    EXPECT_STREQ(text, "Cannot resize shape beyond the document boundaries.");
    text.LoadString(IDS_MOVE_OUTSIDE_DRAWING);
    EXPECT_STREQ(text, "Cannot move shape beyond the document boundaries.");
    ::SetThreadUILanguage(previous);
}

}  // namespace
