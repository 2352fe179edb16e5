/*
 * Exercises showing, measuring, hiding and deleting a shape's area read-out against a recording
 * document, view and text. ShowArea finds the recording text through MFC's run-time class list, so
 * the registration must run before the first test. What the text was given is then read back from
 * it, while the document's layer and the view's selection and invalidation lists show where it
 * went. Deletion is seen through a count of live instances.
 */
#include "shapes/VxShape.h"

#include "shapes/DrawingContext.h"
#include "shapes/testing/TestFillShape.h"
#include "shapes/testing/TestShapeDocument.h"
#include "shapes/testing/TestShapeView.h"
#include "shapes/testing/TestVertexShape.h"

#include "platform/testing/gtest_wine.h"

#include <algorithm>
#include <memory>

// The area read-out as the shapes' tests see it: an attached text registered under the read-out's
// class name (the dimension texts are not part of this test program), recording what it is given.
class CTestAreaText : public CTestAttachedText {
    // The matching IMPLEMENT macro would register the C++ class name, so the three declared
    // members are defined by hand below under the name ShowArea looks up.
    DECLARE_DYNCREATE(CTestAreaText)

public:
    // One vertex is enough: ShowArea places the text by setting vertex 0.
    CTestAreaText() : CTestAttachedText({LongPoint()}) { ++Live(); }
    ~CTestAreaText() override { --Live(); }

    void SetStrings(CDrawingContext&, const CString& value, const CString& upper, const CString& lower) override {
        m_value = value;
        // Joined, the two are empty only when both upper and lower are.
        m_tolerances = upper + lower;
        ++stringsSet;
    }
    void SetTextAttrParts(const TextModel& text, uint8_t mask, CDrawingContext*) override {
        m_text = text;
        m_mask = mask;
    }

    // Tests compare this with the value they started from, so instances left by other tests do not
    // matter.
    static int& Live() {
        static int live = 0;
        return live;
    }

    CString m_value;
    CString m_tolerances;
    int stringsSet = 0;
    TextModel m_text;
    // -1 tells "never set" from the mask 0 that ShowArea passes.
    int m_mask = -1;
};

CObject* CTestAreaText::CreateObject() { return new CTestAreaText; }
// The base class entry lets ShowArea's IsDerivedFrom check reach CVxShape; the last entry is the
// list link, filled in on registration.
CRuntimeClass CTestAreaText::classCTestAreaText = {"CVxArea", static_cast<int>(sizeof(CTestAreaText)), 1,
                                                   CTestAreaText::CreateObject, RUNTIME_CLASS(CTestAttachedText),
                                                   nullptr};
CRuntimeClass* CTestAreaText::GetRuntimeClass() const { return RUNTIME_CLASS(CTestAreaText); }
static AFX_CLASSINIT registerTestAreaText(RUNTIME_CLASS(CTestAreaText));

namespace {

// Whole units to 16.16 fixed point: 2 becomes 131072.
constexpr LongPoint P(int x, int y) { return {x << 16, y << 16}; }

class AreaReadOutTest : public ::testing::Test {
protected:
    AreaReadOutTest() {
        view.m_document = &document;
        document.textModel.font.lfHeight = -30;
        shape->SetPen([] {
            PenModel pen;
            pen.value = RGB(1, 2, 3);
            pen.width = 3;
            return pen;
        }());
    }

    CTestAreaText* Text() const { return static_cast<CTestAreaText*>(shape->GetAttachedText()); }

    // Declared before the view that points at it, so it is destroyed after both the view and the
    // shape.
    CTestShapeDocument document;
    CTestShapeView view;
    // A 10 x 4 rectangle from (2, 6) to (12, 10); its area is 40 square units at 1:1.
    std::unique_ptr<CTestFillShape> shape = std::make_unique<CTestFillShape>(
        std::vector<LongPoint>{P(2, 6), P(12, 6), P(12, 10), P(2, 10)}, FillModel(kKindColor, RGB(9, 8, 7), 77));
};

}  // namespace

TEST_F(AreaReadOutTest, ShowingTwiceMakesOneReadOut) {
    const int live = CTestAreaText::Live();
    shape->ShowArea(TRUE, view);
    // Returns early because a text is already attached.
    shape->ShowArea(TRUE, view);
    EXPECT_EQ(CTestAreaText::Live(), live + 1);
    CTestAreaText* text = Text();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetRuntimeClass(), CRuntimeClass::FromName("CVxArea"));
    EXPECT_EQ(text->m_owner, shape.get());
    ASSERT_EQ(document.layer.size(), 1u);
    EXPECT_EQ(document.layer.front(), text);
    ASSERT_EQ(view.selection.size(), 1u);
    EXPECT_EQ(view.selection.front(), text);
    EXPECT_EQ(shape->GetDimStr(), text);
}

TEST_F(AreaReadOutTest, TheReadOutShowsTheAreaAtTheMiddleOfTheShape) {
    // The 10 x 4 rectangle measures 20 x 8 at this scale, hence 160.
    document.scale = {1, 2};
    shape->ShowArea(TRUE, view);
    CTestAreaText* text = Text();
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text->m_value.GetString(), "160.00") << "lengths double at 1:2";
    EXPECT_TRUE(text->m_tolerances.IsEmpty());
    LongPoint anchor;
    text->GetVertex(anchor, 0);
    // Middle of 2..12 and 6..10.
    EXPECT_EQ(anchor, P(7, 8));
    // A single vertex gives an extent without size, and it lies at the anchor only if the extent
    // was updated after the vertex was set.
    EXPECT_EQ(*text->GetExtent(), LongRect(P(7, 8).x, P(7, 8).y, P(7, 8).x, P(7, 8).y));
    EXPECT_EQ(text->GetDatumKind(), CVxShape::kDatumCentroid);
    EXPECT_EQ(text->GetPen()->value, RGB(1, 2, 3));
    EXPECT_EQ(text->GetPen()->width, 3);
    EXPECT_EQ(text->m_text.font.lfHeight, -30);
    EXPECT_EQ(text->m_mask, 0);
}

TEST_F(AreaReadOutTest, HidingRemovesAndDeletesTheReadOut) {
    const int live = CTestAreaText::Live();
    shape->ShowArea(TRUE, view);
    CTestAreaText* text = Text();
    ASSERT_NE(text, nullptr);
    shape->ShowArea(FALSE, view);
    EXPECT_EQ(shape->GetAttachedText(), nullptr);
    EXPECT_EQ(CTestAreaText::Live(), live);
    EXPECT_TRUE(document.layer.empty());
    EXPECT_TRUE(view.selection.empty());
    // The text is deleted by now; only its address is compared.
    EXPECT_EQ(std::count(view.invalidated.begin(), view.invalidated.end(), text), 1);
    shape->ShowArea(FALSE, view);
    EXPECT_EQ(CTestAreaText::Live(), live) << "hiding nothing changes nothing";
}

TEST_F(AreaReadOutTest, DeletingTheAreaTextDoesAsHiding) {
    const int live = CTestAreaText::Live();
    shape->ShowArea(TRUE, view);
    shape->DeleteAreaText(view);
    EXPECT_EQ(shape->GetAttachedText(), nullptr);
    EXPECT_EQ(CTestAreaText::Live(), live);
    EXPECT_TRUE(document.layer.empty());
}

TEST_F(AreaReadOutTest, MeasuringAgainFollowsTheShape) {
    shape->ShowArea(TRUE, view);
    CTestAreaText* text = Text();
    ASSERT_NE(text, nullptr);
    // Drops what showing recorded, so the count below is that of UpdateMeasure alone: once before
    // the new value and once after.
    view.invalidated.clear();
    // Moving the right side from x = 12 to 22 makes the shape 20 x 4, an area of 80.
    shape->SetVertex(1, P(22, 6));
    shape->SetVertex(2, P(22, 10));
    shape->UpdateMeasure(view);
    EXPECT_STREQ(text->m_value.GetString(), "80.00");
    // Once from ShowArea, once from UpdateMeasure.
    EXPECT_EQ(text->stringsSet, 2);
    EXPECT_EQ(std::count(view.invalidated.begin(), view.invalidated.end(), text), 2);
}

TEST_F(AreaReadOutTest, OnlyShapesWithAnAreaMeasureOrDeleteTheirReadOut) {
    CTestVertexShape line({P(0, 0), P(5, 5)});
    line.ShowArea(TRUE, view);
    // The base shows a read-out wherever it is asked to; measuring and deleting ask CanShowArea.
    ASSERT_NE(line.GetAttachedText(), nullptr);
    auto* text = static_cast<CTestAreaText*>(line.GetAttachedText());
    const int sets = text->stringsSet;
    line.UpdateMeasure(view);
    EXPECT_EQ(text->stringsSet, sets);
    line.DeleteAreaText(view);
    EXPECT_EQ(line.GetAttachedText(), text);
    // Hiding asks only whether a text is attached, not CanShowArea, so it works where
    // DeleteAreaText did nothing.
    line.ShowArea(FALSE, view);
    EXPECT_EQ(line.GetAttachedText(), nullptr);
}

TEST_F(AreaReadOutTest, WithoutADocumentNothingIsMadeOrRemoved) {
    // ShowArea then returns before it looks up the text class.
    view.m_document = nullptr;
    shape->ShowArea(TRUE, view);
    EXPECT_EQ(shape->GetAttachedText(), nullptr);
}
