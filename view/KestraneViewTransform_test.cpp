// The Edit menu's transforms through their dialogs' values: duplication, expand, smooth and the
// attribute set.
#include "view/KestraneView.h"

#include "shapes/VxPolygonShape.h"
#include "shapes/VxRectangle.h"
#include "view/testing/DrawingViewTest.h"
#include "view/testing/ViewServicesDouble.h"

#include <functional>
#include <set>
#include <vector>

namespace {

// Runs the view's Edit menu commands on small drawings and checks the resulting shapes, selection,
// undo entries and messages. A test places selected shapes, fills in the values a dialog would
// return through m_services or an installed MoveScript, then calls the view's handler. Coordinates
// and angles are 16.16 fixed point, so P and Deg turn whole numbers into that form. Refusal tests
// compare State() from before and after, which shows that nothing else in the document changed
// either.
constexpr LongPoint P(int x, int y) { return {x << 16, y << 16}; }
// Deg(90) is 90 << 16, or 5898240; whole degrees must stay within the 16-bit integer part.
constexpr int32_t Deg(int d) { return d << 16; }

class TransformTest : public DrawingViewTest {
protected:
    // Puts the rectangle straight into the layer's list and adds it to the current selection, so
    // repeated calls build up a multiple selection. The layer holds the shape from then on and the
    // returned pointer is only for checking, so it must not be used after the layer is emptied.
    CVxRectangle* Box(int l, int t, int r, int b) {
        auto* rect = new CVxRectangle(1);
        const LongRect box(P(l, t).x, P(l, t).y, P(r, b).x, P(r, b).y);
        for (int i = 0; i < 4; ++i) rect->SetVertex(i, box.GetCorner(i));
        rect->UpdateExtent();
        // Datum index 0 makes the datum the corner (l, t), which is what Datum() reports and the
        // position checks rely on.
        rect->SetDatumIndex(0);
        Layer().m_shapes.AddHead(rect);
        m_view->SelectShape(rect, true);
        return rect;
    }
    // Every shape of the layer but the given one.
    std::vector<CVxShape*> Others(const CVxShape* original) {
        // GetNext returns the shape at pos and moves pos on, so the loop header has no step of its
        // own.
        std::vector<CVxShape*> out;
        for (POSITION pos = Layer().m_shapes.GetHeadPosition(); pos != nullptr;) {
            CVxShape* s = Layer().m_shapes.GetNext(pos);
            if (s != original) out.push_back(s);
        }
        return out;
    }
    static LongPoint Datum(const CVxShape* s) {
        LongPoint p;
        return s->GetDatum(p);
    }
    CViewServicesDouble m_services;
};

TEST_F(TransformTest, LinearDuplicationByDistanceAndAnglePutsTheCopiesAbove) {
    CVxRectangle* box = Box(100, 100, 120, 110);
    // The count includes the original: 3 gives two new shapes, at 10 and 20 units along the angle.
    m_services.linear.first.copies = 3;
    m_services.linear.first.distance = 10 << 16;
    m_services.linear.first.angle = Deg(90);
    m_view->OnLinearDuplicate();
    // A set, so that the order in which the copies enter the layer does not matter.
    std::set<int32_t> ys;
    for (CVxShape* copy : Others(box)) {
        EXPECT_EQ(Datum(copy).x, P(100, 0).x);
        ys.insert(Datum(copy).y);
    }
    // y grows downwards, so 90 degrees is up: 100 - 10 = 90 and 100 - 20 = 80.
    EXPECT_EQ(ys, (std::set<int32_t>{P(0, 80).y, P(0, 90).y}));
    EXPECT_EQ(Datum(box), P(100, 100));
    EXPECT_EQ(m_view->GetSelection().GetCount(), 3);
    EXPECT_EQ(m_view->GetUndoActionId(m_view->GetUndoCount() - 1), IDS_ACTION_DUPLICATE);
}

// With 4 copies counting the original, a full turn steps by 360 / 4 = 90 degrees, while a partial
// one steps by 180 / (4 - 1) = 60 so that its last copy lands on the end angle. The backward turn
// gives -90, -180 and -270, which are stored as 270, 180 and 90, hence the same set.
TEST_F(TransformTest, CircularDuplicationStepsProportionally) {
    struct Case {
        const char* name;
        int32_t angle;
        std::set<int32_t> want;
    };
    // A whole turn the other way divides by the count too, rather than putting its last copy on
    // the original.
    const Case cases[] = {{"a full turn", Deg(360), {Deg(90), Deg(180), Deg(270)}},
                          {"a full turn the other way", Deg(-360), {Deg(90), Deg(180), Deg(270)}},
                          {"half a turn", Deg(180), {Deg(60), Deg(120), Deg(180)}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The selection is dropped before the shapes are deleted, so it never refers to a deleted
        // one.
        m_view->DeselectAll();
        Layer().DeleteAll();
        CVxRectangle* box = Box(90, 40, 110, 60);
        m_services.circular.copies = 4;
        m_services.circular.angle = c.angle;
        m_services.circular.rotateCopies = true;
        m_services.circular.centre = P(100, 100);
        m_view->OnCircularDuplicate();
        std::set<int32_t> angles;
        for (CVxShape* copy : Others(box)) angles.insert(copy->GetAngle());
        EXPECT_EQ(angles, c.want);
    }
}

TEST_F(TransformTest, ACopyTurnedOntoTheCentreIsNotMovedRadially) {
    CVxRectangle* box = Box(90, 90, 110, 110);  // centred on the duplication centre
    m_services.circular.copies = 2;
    m_services.circular.rings = 2;
    m_services.circular.radius = 10 << 16;
    m_services.circular.centre = P(100, 100);
    m_view->OnCircularDuplicate();
    // Two copies on each of two rings make four places, and the original takes one of them.
    EXPECT_EQ(Others(box).size(), 3u);
    // At the centre there is no direction to move out along, so even the second ring, with its
    // radius of 10, leaves the extent as it was.
    for (CVxShape* copy : Others(box)) EXPECT_EQ(*copy->GetExtent(), *box->GetExtent());
}

TEST_F(TransformTest, ExpandTwoByOneDoublesTheWidthAboutTheCentre) {
    CVxRectangle* box = Box(100, 100, 140, 120);
    m_services.factorX = 2.0;
    m_services.factorY = 1.0;
    m_view->OnExpand();
    // The centre x is 120 and the width goes from 40 to 80, giving 80 to 160; the factor 1 keeps y
    // at 100 to 120.
    EXPECT_EQ(*box->GetExtent(), LongRect(P(80, 100).x, P(80, 100).y, P(160, 120).x, P(160, 120).y));
    EXPECT_EQ(m_view->GetUndoActionId(m_view->GetUndoCount() - 1), IDS_ACTION_RESELECT + 63);
}

TEST_F(TransformTest, AnExpandBeyondTheDrawingIsRefusedAndUndone) {
    Box(10, 10, 110, 60);
    const Bytes before = State();
    const int undo = m_view->GetUndoCount();
    // Tripling the width of 100 about x = 60 would span -90 to 210, past the left edge of the
    // drawing.
    m_services.factorX = 3.0;
    m_services.factorY = 1.0;
    m_view->OnExpand();
    EXPECT_EQ(State(), before);
    EXPECT_EQ(m_view->GetUndoCount(), undo);
    // An ASSERT, because back() on an empty vector is undefined.
    ASSERT_FALSE(m_doc.messages.empty());
    EXPECT_EQ(m_doc.messages.back().id, static_cast<UINT>(IDS_OUTSIDE_DRAWING));
}

TEST_F(TransformTest, SmoothSkipsLockedAndUnsmoothableShapes) {
    auto polygon = [&](bool locked) {
        auto* p = new CVxPolygonShape(CVxPolygonShape::kPolygon, 3, false);
        p->SetVertex(0, P(0, 0));
        p->SetVertex(1, P(50, 80));
        p->SetVertex(2, P(100, 0));
        p->UpdateExtent();
        p->SetLocked(locked);
        Layer().m_shapes.AddHead(p);
        m_view->SelectShape(p, true);
        return p;
    };
    CVxPolygonShape* open = polygon(false);
    CVxPolygonShape* locked = polygon(true);
    CVxRectangle* box = Box(0, 0, 10, 10);
    // Makes sure the selection really mixes a shape that can be smoothed with one that cannot;
    // otherwise the comparisons below would prove little.
    ASSERT_TRUE(open->CanSmooth());
    ASSERT_FALSE(box->CanSmooth());
    // The serialized bytes stand for the whole shape, so a change to any stored field shows up,
    // not only one to the vertices.
    const Bytes lockedBefore = StoreBytes([&](CArchive& ar) { locked->Serialize(ar); });
    const Bytes boxBefore = StoreBytes([&](CArchive& ar) { box->Serialize(ar); });
    const Bytes openBefore = StoreBytes([&](CArchive& ar) { open->Serialize(ar); });
    m_view->OnSmooth();
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { locked->Serialize(ar); }), lockedBefore);
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { box->Serialize(ar); }), boxBefore);
    EXPECT_NE(StoreBytes([&](CArchive& ar) { open->Serialize(ar); }), openBefore);
    EXPECT_EQ(m_view->GetUndoActionId(m_view->GetUndoCount() - 1), IDS_ACTION_RESELECT + 31);
}

TEST_F(TransformTest, ApplyAttributesWithShiftAndCancelChangesNothing) {
    Box(0, 0, 10, 10);
    // Values unlike the box's own, so that applying them by mistake would alter State().
    m_services.attributes.pen.width = 7;
    m_services.attributes.fill = FillModel(1, 0x1000003);
    const Bytes before = State();
    CViewServicesDouble::Hold(VK_SHIFT);
    m_services.confirm = false;
    m_view->OnApplyAttributes();
    // Shows that the dialog did open, so the unchanged state comes from the cancel and not from a
    // command that did nothing.
    EXPECT_EQ(m_services.optionsShown, 1);
    EXPECT_EQ(State(), before);
}

TEST_F(TransformTest, ApplyAttributesGivesTheSetsPartsToTheUnlockedShapes) {
    CVxRectangle* open = Box(0, 0, 10, 10);
    CVxRectangle* locked = Box(20, 0, 30, 10);
    locked->SetLocked(TRUE);
    m_services.attributes.pen.width = 7;
    m_services.attributes.fillState = -1;  // nothing picked up for the fill
    m_services.attributes.fill = FillModel(1, 0x1000003);
    // Copied by value, as the pointer from GetFill() would show the fill after the command.
    const FillModel fillBefore = *open->GetFill();
    m_view->OnApplyAttributes();
    EXPECT_EQ(open->GetPen()->width, 7);
    EXPECT_EQ(open->GetFill()->value, fillBefore.value);
    EXPECT_NE(locked->GetPen()->width, 7);
}

TEST_F(TransformTest, MoveShiftsOrCopiesTheSelectionAndRefusesToLeaveTheDrawing) {
    CVxRectangle* box = Box(100, 100, 120, 110);
    ASSERT_TRUE(m_view->MoveSelection(P(10, -20), false, -1));
    EXPECT_EQ(Datum(box), P(110, 80));
    // With true the selection is copied: the new shape lands at 110 + 5 = 115 and the original
    // stays at 110.
    ASSERT_TRUE(m_view->MoveSelection(P(5, 0), true, -1));
    ASSERT_EQ(Others(box).size(), 1u);
    EXPECT_EQ(Datum(Others(box)[0]), P(115, 80));
    EXPECT_EQ(Datum(box), P(110, 80));
    EXPECT_EQ(m_view->GetUndoActionId(m_view->GetUndoCount() - 1), IDS_ACTION_MOVE);

    const Bytes before = State();
    EXPECT_FALSE(m_view->MoveSelection(P(-500, 0), false, -1));
    EXPECT_EQ(State(), before);
    ASSERT_FALSE(m_doc.messages.empty());
    EXPECT_EQ(m_doc.messages.back().id, static_cast<UINT>(IDS_MOVE_OUTSIDE_DRAWING));
}

// Move Object as a script over the view: Apply with an offset, then close as told.
class MoveScript : public CViewDialogs {
public:
    // Registers itself as the view's dialogs for its own lifetime, so it must be alive while
    // OnMoveDialog runs; the destructor leaves none installed.
    MoveScript() { Install(this); }
    ~MoveScript() override { Install(nullptr); }
    int RunMoveObject(CKestraneView& view, MoveObject& settings) override {
        // The incoming settings are recorded first, since the lines below overwrite them.
        shownPoint = settings.point;
        shownAbsolute = settings.absolute;
        CMoveTarget& target = view;
        // A zero offset means that Apply is not pressed.
        if (apply.x != 0 || apply.y != 0) {
            target.MoveSelectionNow(apply, false, -1);
            target.GetMoveReference(settings.point);
        }
        // The point has been read again after an Apply, so close works from the corner where the
        // selection now is.
        settings.value = close(settings.point);
        settings.absolute = closeAbsolute;
        return kMoveApplyAndClose;
    }
    LongPoint apply{0, 0};
    // By default the point comes back unchanged, which in absolute mode asks for no move.
    std::function<LongPoint(const LongPoint&)> close = [](const LongPoint& point) { return point; };
    bool closeAbsolute = true;
    // Starting values that the first test's checks would reject, so a dialog that never ran is
    // noticed.
    LongPoint shownPoint{-1, -1};
    bool shownAbsolute = false;
};

TEST_F(TransformTest, MoveObjectStartsAbsoluteAtTheSelectionsCornerAndUnchangedMovesNothing) {
    CVxRectangle* box = Box(100, 100, 120, 110);
    MoveScript script;
    m_view->OnMoveDialog();
    EXPECT_TRUE(script.shownAbsolute);
    LongPoint origin;
    ASSERT_TRUE(m_view->GetSelectionOrigin(origin));
    EXPECT_EQ(script.shownPoint, origin);
    EXPECT_EQ(Datum(box), P(100, 100));

    // Apply moves at once; Apply && Close in absolute mode then goes from the new corner.
    script.apply = P(10, 0);
    // Apply takes x from 100 to 110, then the close adds 5 to y, giving (110, 105). A corner left
    // over from before the Apply would pull x back by 10.
    script.close = [](const LongPoint& point) { return LongPoint{point.x, point.y + P(0, 5).y}; };
    m_view->OnMoveDialog();
    EXPECT_EQ(Datum(box), P(110, 105));
    EXPECT_EQ(m_view->GetUndoActionId(m_view->GetUndoCount() - 1), IDS_ACTION_MOVE);
}

TEST_F(TransformTest, MoveObjectBeyondTheDrawingPutsTheShapesBack) {
    Box(100, 100, 120, 110);
    const Bytes before = State();
    const int steps = m_view->GetUndoCount();
    MoveScript script;
    // The value is then an offset, not a position; added to the box's x it no longer fits in 32
    // bits.
    script.closeAbsolute = false;
    // 1000 inches typed: beyond what a 16.16 length holds, the field gives the largest one.
    script.close = [](const LongPoint&) { return LongPoint{INT32_MAX, 0}; };
    m_view->OnMoveDialog();
    EXPECT_EQ(State(), before);
    EXPECT_EQ(m_view->GetUndoCount(), steps);
    ASSERT_FALSE(m_doc.messages.empty());
    EXPECT_EQ(m_doc.messages.back().id, static_cast<UINT>(IDS_MOVE_OUTSIDE_DRAWING));
}

TEST(TransformMessages, TheBoundsRefusalsInEnglish) {
    // The thread's UI language decides which string resource is loaded, so it is put back for
    // later tests. The checks are EXPECT, not ASSERT, so a mismatch still reaches that last line.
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
