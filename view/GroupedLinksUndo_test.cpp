// Undo and Redo of grouping a shape that is linked to another: the step's drawing, whose links
// name the shape inside the new group, comes back whole.
#include "shapes/VxGroupShape.h"
#include "view/ArrangeCommands.h"
#include "view/testing/CommandGroup.h"
#include "view/testing/DrawingViewTest.h"

namespace {

class GroupedLinksUndoTest : public DrawingViewTest {};

TEST_F(GroupedLinksUndoTest, RedoOfGroupingALinkedShapeBringsBackTheGroupAndItsLinks) {
    CVxRectangle* linked = AddFilledBox(0, 0, 10, 10);
    CVxRectangle* partner = AddFilledBox(10, 0, 20, 10);
    CVxRectangle* other = AddFilledBox(40, 0, 50, 10);
    ASSERT_TRUE(Layer().AddLink(new CLinkVertex(1, linked, 1)));
    ASSERT_TRUE(Layer().AddLink(new CLinkVertex(1, partner, 0)));
    m_view->SelectShape(linked, true);
    m_view->SelectShape(other, true);
    GroupOf<CArrangeCommands>(*m_view).OnGroup();
    ASSERT_EQ(Layer().GetShapes().GetCount(), 2);
    const Bytes grouped = State();

    UndoSteps().Undo();
    EXPECT_EQ(Layer().GetShapes().GetCount(), 3);
    UndoSteps().Redo();
    EXPECT_EQ(State(), grouped);
    const std::vector<CVxShape*> shapes = Shapes();
    ASSERT_EQ(shapes.size(), 2u);
    const auto* group = dynamic_cast<const CVxGroupShape*>(shapes[0]);
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(Layer().GetLinks().GetCount(), 2);
    EXPECT_NE(group->GetMembers().Find(Layer().GetLinks().GetHead()->m_shape), nullptr);
    EXPECT_EQ(Layer().GetLinks().GetTail()->m_shape, shapes[1]);
    EXPECT_TRUE(Layer().LinksNameOwnShapes());
}

}  // namespace
