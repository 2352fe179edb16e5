// The editing context's attribute change: which shapes it reaches, and when the drawing's current
// attributes take the change instead; and what a holder of the context const can reach.
#include "view/EditingContext.h"

#include "shapes/testing/TestShapeView.h"
#include "shapes/testing/TestVertexShape.h"
#include "view/EditStep.h"
#include "view/DrawingBackdrop.h"
#include "view/MeasureFields.h"
#include "view/testing/DrawingViewTest.h"
#include "view/testing/CommandGroup.h"

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using Change = CEditingContext::ShapeChange;

// The two opacities must differ from each other, so that one number tells whether a shape or the
// current attributes took the change. A new shape's pen must not start at 10 either, or the check
// that locked shapes kept their pen would fail.
constexpr int kShapeOpacity = 10;
constexpr int kCurrentOpacity = 20;

struct AttributeCase {
    const char* name;
    int locked;    // locked selected shapes: never offered the change
    int unlocked;  // unlocked selected shapes, each answering with `answer`
    // Has no effect in rows with no unlocked shape, because the callback that returns it is never
    // run there.
    Change answer;
    bool wantAccepted;
    bool wantCurrent;  // the current attributes took the change
};

// The current attributes take the change in the rows where no unlocked shape answers anything but
// kSkipped. A refusal counts as a shape having dealt with it: in the second row the one shape is
// offered the change, the result is false, and the current opacity stays as it was.
const AttributeCase kAttributeCases[] = {
    {"an unlocked shape takes it", 0, 2, Change::kChanged, true, false},
    {"a refused part still changes the shape", 0, 1, Change::kRefused, false, false},
    {"no shape has the attribute", 0, 2, Change::kSkipped, true, true},
    {"only locked shapes are selected", 2, 0, Change::kChanged, true, true},
    {"locked beside unlocked", 1, 1, Change::kChanged, true, false},
    {"nothing is selected", 0, 0, Change::kChanged, true, true},
};

class EditingContextTest : public DrawingViewTest {
protected:
    // Puts the shape in the layer and straight into the view's selection list, without going
    // through SelectShape. Emptying the selection later therefore leaves the shape in the layer.
    CVxShape* AddSelectedShape(bool locked) {
        auto* shape = new CTestVertexShape({{0, 0}, {1 << 16, 1 << 16}});
        shape->SetLocked(locked);
        Layer().AddShape(shape);
        m_view->GetSelection().AddTail(shape);
        return shape;
    }
};

TEST_F(EditingContextTest, AnAttributeChangeGoesToTheUnlockedSelectionOrElseToTheCurrentAttributes) {
    for (const auto& c : kAttributeCases) {
        SCOPED_TRACE(c.name);
        // Shapes of earlier rows stay in the layer but are no longer selected, so the counts below
        // concern this row's shapes alone.
        m_view->GetSelection().RemoveAll();
        std::vector<CVxShape*> locked;
        for (int i = 0; i < c.locked; ++i) locked.push_back(AddSelectedShape(true));
        for (int i = 0; i < c.unlocked; ++i) AddSelectedShape(false);
        const int currentBefore = m_doc.GetAttributes().m_pen.opacity;
        // Cleared after the shapes are added, so that the check for a modified document can only
        // be met by what ApplyAttributes does.
        m_doc.SetModifiedFlag(FALSE);

        std::vector<CVxShape*> offered;
        const bool accepted = m_view->GetEditingContext().ApplyAttributes(
            [&](CVxShape& shape) {
                offered.push_back(&shape);
                // A shape that skips must leave its pen alone. The kRefused row still sets the
                // opacity to 10 before it answers, which stands for a change that was taken in
                // part.
                if (c.answer != Change::kSkipped) {
                    PenModel pen;
                    pen.opacity = kShapeOpacity;
                    shape.SetPenParts(pen, PenModel::kPartOpacity);
                }
                return c.answer;
            },
            [](CurrentAttributes& attributes) { attributes.m_pen.opacity = kCurrentOpacity; }, true);

        EXPECT_EQ(accepted, c.wantAccepted);
        // In the row "locked beside unlocked" two shapes are selected and just one may be offered;
        // the next line makes sure it is not the locked one.
        EXPECT_EQ(offered.size(), static_cast<size_t>(c.unlocked));
        for (CVxShape* shape : offered) EXPECT_EQ(shape->IsLocked(), FALSE);
        for (CVxShape* shape : locked) EXPECT_NE(shape->GetPen()->opacity, kShapeOpacity);
        EXPECT_EQ(m_doc.GetAttributes().m_pen.opacity, c.wantCurrent ? kCurrentOpacity : currentBefore);
        // Expected in every row: also after a refusal, and when nothing but the current attributes
        // changed.
        EXPECT_TRUE(m_doc.IsModified());
        // Leave the next case the document's first current opacity to compare with.
        CurrentAttributes reset = m_doc.GetAttributes();
        reset.m_pen.opacity = currentBefore;
        m_doc.SetAttributes(reset);
    }
}

}  // namespace

namespace {

// A window that records what the context asks of it.
class CRecordingSite : public IEditingSite {
public:
    explicit CRecordingSite(CKestraneDoc& drawing, CShapeView& shapeView) : m_drawing(drawing), m_shapeView(shapeView) {}
    // The constness of this method does not reach through a reference member, so the pointer it
    // returns can still be used to edit the drawing.
    CKestraneDoc* GetDrawing() const override { return &m_drawing; }
    CShapeView& GetShapeView() override { return m_shapeView; }
    void InvalidateShape(CVxShape* shape, bool wide) override {
        repainted.push_back(shape);
        // Once a narrow repaint has been asked for, this stays false; a single check at the end of
        // a test covers all repaints before it.
        allWide = allWide && wide;
    }
    void InvalidateSelection() override { ++selectionRepaints; }
    void RepaintNow() override { ++repaintsNow; }
    void OnShapeSelectionChanged() override { ++picks; }
    CPendingRepaints& GetPendingRepaints() override { return m_repaints; }

    std::vector<CVxShape*> repainted;
    bool allWide = true;
    int selectionRepaints = 0;
    int repaintsNow = 0;
    int picks = 0;

private:
    CKestraneDoc& m_drawing;
    CShapeView& m_shapeView;
    // The callback ignores the rectangle it is given, so repaints that wait here never reach a
    // window.
    CPendingRepaints m_repaints{[](const CRect&) {}};
};

// Runs a context on a selection of its own, beside the one the view has, while the drawing, the
// undo steps and the mapper are shared with the view. What shows up in m_selection or m_site
// therefore came through m_context.
class EditingContextSiteTest : public DrawingViewTest {
protected:
    EditingContextSiteTest() : m_site(m_doc, m_shapeView) {}
    void SetUp() override {
        DrawingViewTest::SetUp();
        // Made here and not in the constructor, because it takes the mapper from m_view; the base
        // SetUp has to run first.
        m_context = std::make_unique<CEditingContext>(m_site, m_selection, UndoSteps(), m_view->GetMapper());
    }
    // Takes whole units and scales them by 65536, so an x1 of 10 is stored as 655360.
    CVxShape* Add(int x0, int y0, int x1, int y1) {
        auto* shape = new CTestVertexShape({{x0 << 16, y0 << 16}, {x1 << 16, y1 << 16}});
        shape->UpdateExtent();
        Layer().AddShape(shape);
        return shape;
    }
    std::vector<CVxShape*> Selected() const {
        std::vector<CVxShape*> out;
        for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) out.push_back(m_selection.GetNext(pos));
        return out;
    }

    // The order of these members matters: m_site refers to m_shapeView, and m_context to m_site
    // and m_selection. Being declared last, the context is destroyed before what it refers to.
    CTestShapeView m_shapeView;
    CRecordingSite m_site;
    CEditingContext::CSelection m_selection;
    std::unique_ptr<CEditingContext> m_context;
};

}  // namespace

// The context edits its own selection and reaches the window only through its site: repaints of
// each shape concerned, and a word for each single pick (none for clearing all).
TEST_F(EditingContextSiteTest, SelectionChangesRepaintThroughTheSiteAndTellItOfEachPick) {
    CVxShape* a = Add(0, 0, 10, 10);
    CVxShape* b = Add(20, 0, 30, 10);
    auto* readOut = new CTestAttachedText({{2 << 16, 2 << 16}});
    Layer().AddShape(readOut);
    a->SetDimStr(readOut);

    // One call brings in the shape and its attached text, each with its own repaint, yet it counts
    // as a single pick.
    EXPECT_TRUE(m_context->SelectShape(a, false));
    EXPECT_EQ(Selected(), (std::vector<CVxShape*>{a, readOut}));
    EXPECT_EQ(m_site.repainted, (std::vector<CVxShape*>{a, readOut}));
    EXPECT_EQ(m_site.picks, 1);

    // Only the repaint list starts again. The picks keep running, so the 4 below is 1 from before,
    // 1 for b and 2 for taking out a and its text.
    m_site.repainted.clear();
    // With true the earlier selection is kept, which is why a can still be deselected on the next
    // line.
    EXPECT_TRUE(m_context->SelectShape(b, true));
    EXPECT_TRUE(m_context->DeselectShape(a, true));
    EXPECT_EQ(Selected(), (std::vector<CVxShape*>{b}));
    EXPECT_EQ(m_site.repainted, (std::vector<CVxShape*>{b, a, readOut}));
    EXPECT_EQ(m_site.picks, 4);  // b, then a's partner and a

    m_site.repainted.clear();
    m_context->DeselectAll();
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(m_site.repainted, (std::vector<CVxShape*>{b}));
    EXPECT_EQ(m_site.picks, 4);
    EXPECT_TRUE(m_site.allWide);
    // The view's own selection never saw any of it.
    EXPECT_TRUE(m_view->GetSelection().IsEmpty());
}

TEST_F(EditingContextSiteTest, AClickThatHitsRepaintsAtOnceAndAMissDoesNot) {
    CVxShape* a = Add(0, 0, 10, 10);
    EXPECT_FALSE(m_context->SelectAtPoint(LongPoint(200 << 16, 200 << 16), false, nullptr));
    EXPECT_EQ(m_site.repaintsNow, 0);
    POINT device{};
    // The corner is taken to device coordinates and back, so that the point tried is one a whole
    // pixel stands for, as with a real click.
    m_view->GetMapper().DocToDevicePoint(&device, LongPoint(0, 0));
    LongPoint at;
    m_view->GetMapper().DeviceToDocPoint(&at, device);
    EXPECT_TRUE(m_context->SelectAtPoint(at, false, nullptr));
    EXPECT_EQ(Selected(), (std::vector<CVxShape*>{a}));
    EXPECT_EQ(m_site.repaintsNow, 1);
}

namespace {

// Each member that changes the drawing, the selection or the window is out of reach of a holder of
// the context const.
template <typename Context>
concept MarksTheDrawing = requires(Context& c) {
    // These expressions are only checked for whether they compile and are never run. As they
    // depend on the template parameter, one that does not compile makes the concept false instead
    // of stopping the build.
    c.MarkModifiedWithoutStep();
    CEditStep::DropRedoSteps(c);
    CEditStep::RecordStepUnmarked(c, 0);
};
template <typename Context>
concept ChangesTheSelection = requires(Context& c, CVxShape* s) {
    c.SelectShape(s, false);
    c.DeselectShape(s);
    c.DeselectAll();
    c.DeselectFiltered(1);
    c.SelectAtPoint(LongPoint(), false, s);
    c.SelectInRect(LongRect(), false, false);
};
template <typename Context>
concept ChangesShapes = requires(Context& c, CVxShape* s, CVxShape*& linked) {
    c.ApplyAttributes([](CVxShape&) { return CEditingContext::ShapeChange::kSkipped; },
                      [](CurrentAttributes&) {}, false);
    c.FindLinkVertex(s, 0, linked);
    c.GetShapeView();
};
template <typename Context>
concept RepaintsShapes = requires(Context& c, CVxShape* s) {
    c.InvalidateShape(s, true);
    c.InvalidateSelection();
    c.GatherRepaints();
};
// The positive half gives the negative half its meaning: if a member were renamed, the concept
// would be false for both types, and the negative half alone would still pass.
static_assert(MarksTheDrawing<CEditingContext> && !MarksTheDrawing<const CEditingContext>);
static_assert(ChangesTheSelection<CEditingContext> && !ChangesTheSelection<const CEditingContext>);
static_assert(ChangesShapes<CEditingContext> && !ChangesShapes<const CEditingContext>);
static_assert(RepaintsShapes<CEditingContext> && !RepaintsShapes<const CEditingContext>);

// The groups that only read are built on the context const.
static_assert(std::is_constructible_v<CSnapper, const CEditingContext&>);
static_assert(std::is_constructible_v<CMeasureFields, const CEditingContext&>);
static_assert(std::is_constructible_v<CDrawingBackdrop, IScrollingWindow&, const CEditingContext&>);

}  // namespace

// A holder of the context const reaches the same drawing, selection, undo steps and mapper as an
// editor, each only to read.
TEST_F(EditingContextSiteTest, AConstHolderReadsWhatAnEditorEdits) {
    CVxShape* a = Add(0, 0, 10, 10);
    ASSERT_TRUE(m_context->SelectShape(a, false));
    const CEditingContext& reader = *m_context;

    static_assert(std::is_same_v<decltype(reader.GetDocument()), const CKestraneDoc*>);
    static_assert(std::is_same_v<decltype(reader.GetSelection()), const CEditingContext::CSelection&>);
    static_assert(std::is_same_v<decltype(reader.GetUndoSteps()), const CUndoSteps&>);
    static_assert(std::is_same_v<decltype(reader.GetMapper()), const CMapper&>);
    EXPECT_EQ(reader.GetDocument(), m_context->GetDocument());
    EXPECT_EQ(reader.GetDocument(), &m_doc);
    // Comparing addresses shows that the reader gets the very list the context edits and not a
    // copy of it.
    EXPECT_EQ(&reader.GetSelection(), &m_selection);
    EXPECT_EQ(reader.GetSelection().GetHead(), a);
    EXPECT_EQ(&reader.GetUndoSteps(), &m_context->GetUndoSteps());
    EXPECT_EQ(&reader.GetMapper(), &m_view->GetMapper());
    EXPECT_TRUE(reader.ActiveLayerContains(a));
}

TEST_F(EditingContextSiteTest, MessagesGoToTheInstalledPrompts) {
    m_context->ShowMessage(IDS_TIED_TO_LOCKED);
    // An assertion that stops the test, since the next lines read element 0.
    ASSERT_EQ(m_doc.prompts.messages.size(), 1u);
    EXPECT_EQ(m_doc.prompts.messages[0].id, static_cast<UINT>(IDS_TIED_TO_LOCKED));
    // The call passes only the message id, so this is the box style ShowMessage uses when none is
    // given.
    EXPECT_EQ(m_doc.prompts.messages[0].type, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
}
