// Opacity and pen-part changes of the selection: what they change, and the undo steps they record.
#include "view/testing/DrawingViewTest.h"

#include "view/AttributeCommands.h"
#include "view/testing/CommandGroup.h"

#include "shapes/testing/TestVertexShape.h"
#include "ui/AttribPalette.h"

namespace {

// These tests change opacity and pen parts through the view and its attribute commands, then read
// back the shapes, the document's current attributes, the undo history or the fill swatch. The
// target depends on the selection: unlocked selected shapes take the change, and without one it
// goes to the document's attributes. The last test instead follows the link between the activated
// view and the attribute palette.
constexpr int kFillChange = IDS_ACTION_RESELECT + 11;
constexpr int kPenChange = IDS_ACTION_RESELECT + 12;
constexpr int kParallelFill = IDS_ACTION_RESELECT + 20;

class OpacityFixture : public DrawingViewTest {
protected:
    // Puts the shape straight into the layer and the selection list, with no edit step, so a
    // test's history still counts from 0.
    CVxShape* AddSelectedShape(bool locked) {
        auto* shape = new CTestVertexShape({{0, 0}, {1 << 16, 1 << 16}});
        shape->SetLocked(locked);
        Layer().AddShape(shape);
        m_view->GetSelection().AddTail(shape);
        return shape;
    }
};

TEST_F(OpacityFixture, ASliderDragChangesTheUnlockedSelectedPensUnderOnePenChange) {
    CVxShape* unlocked = AddSelectedShape(false);
    CVxShape* locked = AddSelectedShape(true);
    const int documentPen = m_doc.GetAttributes().m_pen.opacity;
    // A drag is one call with recordUndo true and further calls with false, so both values here
    // fall under a single step.
    m_view->ApplySliderPenOpacity(0, true);
    m_view->ApplySliderPenOpacity(128, false);
    EXPECT_EQ(unlocked->GetPen()->opacity, 128);
    EXPECT_EQ(locked->GetPen()->opacity, 255);
    EXPECT_EQ(m_doc.GetAttributes().m_pen.opacity, documentPen);
    ASSERT_EQ(History().GetCount(), 1);
    EXPECT_EQ(History().GetActionId(0), kPenChange);
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(OpacityFixture, WithNothingUnlockedSelectedTheCurrentAttributesChange) {
    // A selection holding just a locked shape counts as having nothing to change.
    AddSelectedShape(true);
    m_view->ApplySliderPenOpacity(51, false);
    EXPECT_EQ(m_doc.GetAttributes().m_pen.opacity, 51);
    EXPECT_EQ(History().GetCount(), 0);

    m_view->ApplySliderFillOpacity(128, COpacityClient::fillPlain, true);
    EXPECT_EQ(m_doc.GetAttributes().m_fill.opacity, 128);
    m_view->ApplySliderFillOpacity(64, COpacityClient::fillParallel, true);
    EXPECT_EQ(m_doc.GetAttributes().m_parallel.fill.opacity, 64);
    // The parallel fill has its own opacity: setting it to 64 leaves the plain fill at 128.
    EXPECT_EQ(m_doc.GetAttributes().m_fill.opacity, 128);
    ASSERT_EQ(History().GetCount(), 2);
    EXPECT_EQ(History().GetActionId(0), kFillChange);
    EXPECT_EQ(History().GetActionId(1), kParallelFill);
}

TEST_F(OpacityFixture, ApplyPenToSelectionChangesOnlyTheMaskedParts) {
    CVxShape* shape = AddSelectedShape(false);
    PenModel pen;
    pen.width = 9;
    pen.opacity = 10;
    // Under mask 0x80 the opacity of 10 gets through and the width of 9 does not.
    EXPECT_TRUE(GroupOf<CAttributeCommands>(*m_view).ApplyPenToSelection(pen, 0x80));
    EXPECT_EQ(shape->GetPen()->opacity, 10);
    EXPECT_EQ(shape->GetPen()->width, PenModel().width);
    EXPECT_EQ(History().GetCount(), 0);
}

TEST_F(OpacityFixture, TheFillSwatchShowsTheDocumentsFillAtItsNewOpacity) {
    const CFillWnd& swatch = m_view->GetFillSwatch();
    ASSERT_NE(swatch.GetSafeHwnd(), nullptr);
    EXPECT_EQ(swatch.GetDlgCtrlID(), ID_FILL_SWATCH);
    GroupOf<CAttributeCommands>(*m_view).ApplyFillOpacity(77, false, false);
    EXPECT_EQ(swatch.GetFill().opacity, 77);
    EXPECT_EQ(swatch.GetFill().kind, m_doc.GetAttributes().m_fill.kind);
}

TEST_F(OpacityFixture, TheActivatedViewIsTheOneTheAttributePaletteServesUntilItGoes) {
    CAttribPalette palette;
    auto* pFrame = new CFrameWnd;  // deletes itself with its window
    ASSERT_TRUE(pFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
    m_app.m_pMainWnd = pFrame;
    ASSERT_TRUE(palette.Create(pFrame));
    EXPECT_EQ(palette.GetView(), nullptr);

    m_view->OnActivateView(TRUE, m_view, m_view);
    // The cast gives the view's COpacityClient base, the type of pointer the palette holds.
    EXPECT_EQ(palette.GetView(), static_cast<COpacityClient*>(m_view));
    m_view->DestroyWindow();
    EXPECT_EQ(palette.GetView(), nullptr);

    pFrame->DestroyWindow();
    // The frame object has deleted itself with its window, so the application must not keep
    // pointing at it.
    m_app.m_pMainWnd = nullptr;
}

}  // namespace
