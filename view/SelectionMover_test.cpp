// Moving the selection and keeping its links: vectors, arrow keys, links that follow or refuse,
// the feedback outline, and what the shapes ask of the view through its shape site.
#include "view/KestraneView.h"
#include "view/SelectionMover.h"

#include "annotation/VxAssocDim.h"
#include "annotation/testing/DimTesting.h"
#include "platform/input/KeyState.h"
#include "shapes/LinkVertex.h"
#include "shapes/VxGroupShape.h"
#include "shapes/testing/TestVertexShape.h"
#include "view/testing/DrawingViewTest.h"
#include "view/Snapper.h"
#include "view/testing/CommandGroup.h"
#include "view/testing/ViewParts.h"

#include <vector>

namespace {

// A dimension that counts how often it was moved.
class CCountingDim : public CVxAssocDim {
public:
    // The class shown passes fixed metric settings to CVxAssocDim, as the tests look at the count
    // and not at the measured text.
    CCountingDim() : CVxAssocDim(MetricStandard(), MetricFormat(0), 1, 1) {}
    // The base Offset is not called, so the dimension stays where it is and the count is the sole
    // trace of a move.
    void Offset(const LongPoint&) override { ++offsets; }
    int offsets = 0;
};

// Holds Ctrl down (or not) for the keys the view reads, for one scope.
class CtrlState {
public:
    // The choice is made once, at construction. A block around the key message therefore limits
    // Ctrl to the handling of that message.
    explicit CtrlState(bool down) : m_keys(down ? CtrlHeld : NothingHeld) {}

private:
    // Every other key reads as released, so a command that also asks for Alt or Shift is not
    // misled.
    static bool CtrlHeld(int key) { return key == VK_CONTROL; }
    static bool NothingHeld(int) { return false; }
    CKeyStateOverride m_keys;
};

// A shape that runs out of memory when a linked vertex asks it to follow.
class CFailingPartner : public CTestTrackedShape {
public:
    using CTestTrackedShape::CTestTrackedShape;
    // AfxThrowMemoryException does not return, which is why no BOOL is given back. It throws a
    // CMemoryException pointer.
    BOOL UpdateLinkedVertex(CShapeView&, int, CVxShape*, int) override { AfxThrowMemoryException(); }
};

// Shapes are handed to the layer and never deleted by the tests. The pointers a and b are null
// until AddLinkedPair, or the test itself, sets them.
class MoveTest : public DrawingViewTest {
protected:
    CTestTrackedShape* Add(std::vector<LongPoint> points) {
        auto* shape = new CTestTrackedShape(std::move(points));
        // The extent is brought up to date before the layer gets the shape, because the box
        // feedback is drawn from it.
        shape->UpdateExtent();
        Layer().AddShape(shape);
        return shape;
    }
    // Vertices carrying the same link number are tied together, so a tie takes one call per vertex
    // taking part.
    void Link(int32_t link, CVxShape* shape, int vertex) {
        Layer().AddLink(new CLinkVertex(link, shape, vertex));
    }
    // a's end is tied to b's start.
    void AddLinkedPair() {
        // Both linked vertices start on (10, 0) under link number 1, so the link is satisfied
        // until one of them moves.
        a = Add({P(0, 0), P(10, 0)});
        b = Add({P(10, 0), P(20, 0)});
        Link(1, a, 1);
        Link(1, b, 0);
    }
    // The ids come in the order the document recorded them, so a comparison with a whole vector
    // also catches an extra message.
    std::vector<UINT> Messages() const {
        std::vector<UINT> out;
        for (const auto& m : m_doc.messages) out.push_back(m.id);
        return out;
    }

    CTestTrackedShape* a = nullptr;
    CTestTrackedShape* b = nullptr;
};

TEST_F(MoveTest, LinkedVerticesFollowTheMovedSelection) {
    AddLinkedPair();
    m_view->SelectShape(a, false);
    // The mover takes raw 16.16 offsets, so P converts the whole units first. The end at (10, 0)
    // goes to (13, 4).
    CViewParts::Mover(*m_view).MoveSelectionBy(P(3, 4).x, P(3, 4).y, false);
    EXPECT_EQ(a->m_points[1], P(13, 4));
    // b is not selected, so the move itself leaves it alone and this call brings its start to (13,
    // 4). Its unlinked end stays at (20, 0).
    EXPECT_TRUE(CViewParts::Mover(*m_view).UpdateSelectionLinks(true));
    EXPECT_EQ(b->m_points[0], P(13, 4));
    EXPECT_EQ(b->m_points[1], P(20, 0));
    // One shape on its own: its moved vertex pulls the partner along.
    a->SetVertex(1, P(15, 5));
    EXPECT_TRUE(CViewParts::Mover(*m_view).UpdateLinksOf(a));
    EXPECT_EQ(b->m_points[0], P(15, 5));
}

TEST_F(MoveTest, ALockedPartnerMakesTheLinkUpdateFailWithoutThrowing) {
    AddLinkedPair();
    b->SetLocked(TRUE);
    m_view->SelectShape(a, false);
    // The vertex leaves the shared point (10, 0), which gives the link something to do. Without
    // that there would be nothing for b to refuse.
    a->SetVertex(1, P(12, 0));
    EXPECT_FALSE(CViewParts::Mover(*m_view).UpdateLinksOf(a));
    EXPECT_FALSE(CViewParts::Mover(*m_view).UpdateSelectionLinks(false));
    EXPECT_EQ(b->m_points[0], P(10, 0));
}

// A refusal is reported as false, but a failure such as lack of memory must reach the caller as an
// exception. The partner here throws one when asked to follow.
TEST_F(MoveTest, AFailureThatIsNoRefusalGoesOnToTheCommand) {
    a = Add({P(0, 0), P(10, 0)});
    auto* partner = new CFailingPartner({P(10, 0), P(20, 0)});
    partner->UpdateExtent();
    Layer().AddShape(partner);
    Link(1, a, 1);
    Link(1, partner, 0);
    m_view->SelectShape(a, false);
    a->SetVertex(1, P(12, 0));
    bool thrown = false;
    try {
        CViewParts::Mover(*m_view).UpdateLinksOf(a);
    } catch (CMemoryException* e) {
        // MFC throws a pointer to the exception, and whoever catches it frees it with Delete.
        e->Delete();
        thrown = true;
    }
    EXPECT_TRUE(thrown);
}

TEST_F(MoveTest, LockedShapesAndDimensionsTiedToUnselectedShapesStay) {
    CTestTrackedShape* locked = Add({P(0, 0), P(5, 5)});
    locked->SetLocked(TRUE);
    CTestTrackedShape* measured = Add({P(30, 0), P(40, 0)});
    // The dimension's vertex and both ends of the measured shape share link -1. That tie is how
    // the mover finds out which shape the dimension belongs to.
    auto* dim = new CCountingDim;
    Layer().AddShape(dim);
    Link(-1, dim, 0);
    Link(-1, measured, 0);
    Link(-1, measured, 1);
    CTestTrackedShape* free = Add({P(50, 50), P(60, 60)});
    for (CVxShape* s : std::vector<CVxShape*>{locked, dim, free}) m_view->SelectShape(s, true);
    // The measured shape is not selected yet, so the dimension must stay. Of the three selected
    // shapes just the free one moves, from x 50 to 51.
    CViewParts::Mover(*m_view).MoveSelectionBy(P(1, 0).x, 0, false);
    EXPECT_EQ(locked->m_points[0], P(0, 0));
    EXPECT_EQ(dim->offsets, 0);
    EXPECT_EQ(free->m_points[0], P(51, 50));
    // With its measured shape selected too, the dimension moves along.
    m_view->SelectShape(measured, true);
    CViewParts::Mover(*m_view).MoveSelectionBy(P(1, 0).x, 0, false);
    EXPECT_EQ(dim->offsets, 1);
    EXPECT_GT(m_doc.modified, 0);
}

// The links name the measured shape itself, but the selection holds the group around it. The mover
// must therefore look inside selected groups before it decides that a dimension stays behind.
TEST_F(MoveTest, ADimensionMovesAlongWhenItsMeasuredShapeIsInASelectedGroup) {
    auto* measured = new CTestTrackedShape({P(30, 0), P(40, 0)});
    measured->UpdateExtent();
    auto* group = new CVxGroupShape(measured);
    Layer().AddShape(group);
    auto* dim = new CCountingDim;
    Layer().AddShape(dim);
    Link(-1, dim, 0);
    Link(-1, measured, 0);
    Link(-1, measured, 1);
    m_view->SelectShape(dim, false);
    // With the dimension selected alone its measured shape stays, so the count remains 0. After
    // the group joins the selection, the second move raises it to 1 and takes the member from x 30
    // to 31.
    CViewParts::Mover(*m_view).MoveSelectionBy(P(1, 0).x, 0, false);
    EXPECT_EQ(dim->offsets, 0);
    m_view->SelectShape(group, true);
    CViewParts::Mover(*m_view).MoveSelectionBy(P(1, 0).x, 0, false);
    EXPECT_EQ(dim->offsets, 1);
    EXPECT_EQ(measured->m_points[0], P(31, 0));
}

// The locked shape is selected last and is passed over. The next latest, at (10, 10), moves to
// (10, 12), and the one selected before it stays.
TEST_F(MoveTest, FirstOnlyMovesTheLastSelectedUnlockedShape) {
    CTestTrackedShape* first = Add({P(0, 0), P(5, 5)});
    CTestTrackedShape* last = Add({P(10, 10), P(15, 15)});
    CTestTrackedShape* locked = Add({P(20, 20), P(25, 25)});
    locked->SetLocked(TRUE);
    for (CVxShape* s : std::vector<CVxShape*>{first, last, locked}) m_view->SelectShape(s, true);
    CViewParts::Mover(*m_view).MoveSelectionBy(0, P(0, 2).y, true);
    EXPECT_EQ(first->m_points[0], P(0, 0));
    EXPECT_EQ(last->m_points[0], P(10, 12));
}

struct NudgeCase {
    const char* name;
    UINT key;
    bool ctrl;
    LongPoint moved;  // from (10, 10)
};

TEST_F(MoveTest, ArrowKeysMoveByOneGridStepOrOnePixelWithCtrl) {
    int32_t pixel = 0;
    // The size of a pixel in document units depends on the mapper's scale, so it is asked for
    // instead of being written into the table.
    m_view->GetMapper().DeviceToDocLength(&pixel, 1);
    const NudgeCase cases[] = {
        {"right", VK_RIGHT, false, {P(16, 10)}},
        {"up", VK_UP, false, {P(10, 4)}},
        {"left with Ctrl", VK_LEFT, true, {P(10, 10).x - pixel, P(10, 10).y}},
        {"down with Ctrl", VK_DOWN, true, {P(10, 10).x, P(10, 10).y + pixel}},
    };
    // A grid step of six units takes x from 10 to 16 for right and y from 10 to 4 for up, as y
    // grows downwards. With Ctrl the grid is ignored.
    m_view->GetSnapper().SetGridRatio({6, 1});
    for (const NudgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        CTestTrackedShape* shape = Add({P(10, 10), P(12, 12)});
        m_view->SelectShape(shape, false);
        const int steps = History().GetCount();
        {
            CtrlState ctrl(c.ctrl);
            m_view->SendMessage(WM_KEYDOWN, c.key, 1);
        }
        EXPECT_EQ(shape->m_points[0], c.moved);
        // Asserted, not just expected, because the next line reads the history entry at this
        // index. The new step sits at the old count, as indexes start at 0.
        ASSERT_EQ(History().GetCount(), steps + 1);
        EXPECT_EQ(History().GetActionId(steps), IDS_ACTION_MOVE);
    }
}

TEST_F(MoveTest, ANudgeThatBreaksALockedLinkIsUndoneAndExplained) {
    AddLinkedPair();
    b->SetLocked(TRUE);
    m_view->SelectShape(a, false);
    m_view->GetSnapper().SetGridRatio({1, 1});
    // The whole drawing is compared as bytes. Giving up a step reads the drawing back, so the
    // pointer a should not be used after the key.
    const Bytes before = State();
    const int steps = History().GetCount();
    m_view->SendMessage(WM_KEYDOWN, VK_RIGHT, 1);
    EXPECT_EQ(State(), before);
    EXPECT_EQ(History().GetCount(), steps);
    EXPECT_EQ(Messages(), (std::vector<UINT>{IDS_TIED_TO_LOCKED}));
}

// The answer is no with an empty selection, yes with an unlocked shape, and no again once that
// shape is locked while still selected.
TEST_F(MoveTest, NothingToNudgeWhenOnlyLockedShapesAreSelected) {
    CTestTrackedShape* shape = Add({P(0, 0), P(5, 5)});
    EXPECT_FALSE(CViewParts::Mover(*m_view).CanNudgeSelection());
    m_view->SelectShape(shape, false);
    EXPECT_TRUE(CViewParts::Mover(*m_view).CanNudgeSelection());
    shape->SetLocked(TRUE);
    EXPECT_FALSE(CViewParts::Mover(*m_view).CanNudgeSelection());
}

TEST_F(MoveTest, TheShapeSiteShowsMessagesThroughTheDocument) {
    m_view->GetShapeView().ShowMessage(1019);
    EXPECT_EQ(Messages(), (std::vector<UINT>{1019}));
}

struct RoundCase {
    const char* name;
    int32_t length;
    ScaleRatio ratio;
    int32_t want;
};

TEST_F(MoveTest, TheShapeSiteRoundsToWholeStepsOfARatio) {
    // One unit is 0x10000. Halves round away from zero, so 1.5 gives 2 and -1.5 gives -2. With
    // steps of three units, 4 is 1.33 steps and gives 3, while 4.5 is 1.5 steps and gives 6. A
    // zero numerator means no rounding.
    const RoundCase cases[] = {
        {"half a unit rounds up", 0x18000, {1, 1}, 0x20000},
        {"just below half rounds down", 0x17FFF, {1, 1}, 0x10000},
        {"negative keeps its sign", -0x18000, {1, 1}, -0x20000},
        {"half-unit steps", 0x9000, {1, 2}, 0x8000},
        {"three-unit steps", 0x40000, {3, 1}, 0x30000},
        {"half of three rounds up", 0x48000, {3, 1}, 0x60000},
        {"no ratio leaves it", 0x12345, {0, 1}, 0x12345},
    };
    for (const RoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m_view->GetShapeView().RoundToGridRatio(c.length, c.ratio), c.want);
    }
}

TEST_F(MoveTest, TheOutlineBoxIsDrawnAtTheMovedExtent) {
    CTestTrackedShape* shape = Add({P(10, 10), P(40, 30)});
    m_view->SelectShape(shape, false);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    BITMAPINFO info{};
    // The negative height makes the bitmap top-down, so pixel (x, y) is at index y * 120 + x.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 120, -120, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP dib = ::CreateDIBSection(dc.m_hDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(dib, nullptr);
    // The previous bitmap is kept to be selected back at the end, since GDI cannot delete a bitmap
    // that is still selected into a device context.
    HGDIOBJ old = ::SelectObject(dc.m_hDC, dib);
    ::PatBlt(dc.m_hDC, 0, 0, 120, 120, WHITENESS);
    CViewParts::Mover(*m_view).DrawSelectionOutline(&dc, P(20, 0).x, 0, true, false);
    ::GdiFlush();
    // The mask drops the top byte, which carries no colour in a 32-bit bitmap.
    auto dark = [&](int x, int y) { return (static_cast<uint32_t*>(bits)[y * 120 + x] & 0xFFFFFF) == 0; };
    POINT topLeft{};
    m_view->GetMapper().DocToDevicePoint(&topLeft, P(30, 10));
    POINT oldLeft{};
    m_view->GetMapper().DocToDevicePoint(&oldLeft, P(10, 10));
    int onMovedEdge = 0;
    int onOldEdge = 0;
    // Eight pixels down the left edge are sampled, starting one below the corner. The box moved 20
    // units, so its left edge is at 30 and the old one at 10 must be blank.
    for (int i = 0; i < 8; ++i) {
        onMovedEdge += dark(topLeft.x, topLeft.y + 1 + i) ? 1 : 0;
        onOldEdge += dark(oldLeft.x, oldLeft.y + 1 + i) ? 1 : 0;
    }
    EXPECT_GE(onMovedEdge, 3);  // dotted
    EXPECT_EQ(onOldEdge, 0);
    ::SelectObject(dc.m_hDC, old);
    ::DeleteObject(dib);
}

}  // namespace
