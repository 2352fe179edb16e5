// The editing context's attribute change: which shapes it reaches, and when the drawing's current
// attributes take the change instead.
#include "view/EditingContext.h"

#include "shapes/testing/TestVertexShape.h"
#include "view/testing/DrawingViewTest.h"

#include <vector>

namespace {

using Change = CEditingContext::ShapeChange;

constexpr int kShapeOpacity = 10;
constexpr int kCurrentOpacity = 20;

struct AttributeCase {
    const char* name;
    int locked;    // locked selected shapes: never offered the change
    int unlocked;  // unlocked selected shapes, each answering with `answer`
    Change answer;
    bool wantAccepted;
    bool wantCurrent;  // the current attributes took the change
};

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
    CVxShape* AddSelectedShape(bool locked) {
        auto* shape = new CTestVertexShape({{0, 0}, {1 << 16, 1 << 16}});
        shape->SetLocked(locked);
        Layer().GetShapes().AddHead(shape);
        m_view->GetSelection().AddTail(shape);
        return shape;
    }
};

TEST_F(EditingContextTest, AnAttributeChangeGoesToTheUnlockedSelectionOrElseToTheCurrentAttributes) {
    for (const auto& c : kAttributeCases) {
        SCOPED_TRACE(c.name);
        m_view->GetSelection().RemoveAll();
        std::vector<CVxShape*> locked;
        for (int i = 0; i < c.locked; ++i) locked.push_back(AddSelectedShape(true));
        for (int i = 0; i < c.unlocked; ++i) AddSelectedShape(false);
        const int currentBefore = m_doc.GetAttributes().m_pen.opacity;
        m_doc.SetModifiedFlag(FALSE);

        std::vector<CVxShape*> offered;
        const bool accepted = m_view->GetEditingContext().ApplyAttributes(
            [&](CVxShape& shape) {
                offered.push_back(&shape);
                if (c.answer != Change::kSkipped) {
                    PenModel pen;
                    pen.opacity = kShapeOpacity;
                    shape.SetPenParts(pen, PenModel::kPartOpacity);
                }
                return c.answer;
            },
            [](CurrentAttributes& attributes) { attributes.m_pen.opacity = kCurrentOpacity; }, true);

        EXPECT_EQ(accepted, c.wantAccepted);
        EXPECT_EQ(offered.size(), static_cast<size_t>(c.unlocked));
        for (CVxShape* shape : offered) EXPECT_EQ(shape->IsLocked(), FALSE);
        for (CVxShape* shape : locked) EXPECT_NE(shape->GetPen()->opacity, kShapeOpacity);
        EXPECT_EQ(m_doc.GetAttributes().m_pen.opacity, c.wantCurrent ? kCurrentOpacity : currentBefore);
        EXPECT_TRUE(m_doc.IsModified());
        // Leave the next case the document's first current opacity to compare with.
        CurrentAttributes reset = m_doc.GetAttributes();
        reset.m_pen.opacity = currentBefore;
        m_doc.SetAttributes(reset);
    }
}

}  // namespace
