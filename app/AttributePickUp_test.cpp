// The attribute applicator's pick-up click.
#include "app/testing/TestKestraneApp.h"
#include "platform/testing/gtest_wine.h"
#include "shapes/testing/TestVertexShape.h"

namespace {

TEST(AttributePickUp, StartsWithChoiceMarkersSetAndPaletteFills) {
    TestKestraneApp app;
    // The states start at 1, so their lowest bit is set; the click test below clears it for the
    // pen.
    EXPECT_EQ(app.m_attributeSet.fillState, 1);
    EXPECT_EQ(app.m_attributeSet.penState, 1);
    EXPECT_EQ(app.m_attributeSet.parallelFillState, 1);
    EXPECT_EQ(app.m_attributeSet.fill.kind, 1);
    EXPECT_EQ(app.m_attributeSet.fill.value, 0x01000000);
    EXPECT_EQ(app.m_attributeSet.parallelFill.value, 0x01000000);
}

TEST(AttributePickUp, PlainShapeGivesItsPenAndInformation) {
    TestKestraneApp app;
    // In binary, -2 is all ones except bit 0, so the 0 expected after the click cannot be left
    // over from the starting value of 1.
    app.m_attributeSet.penState = -2;  // nothing picked up, choice bit clear
    CTestVertexShape shape({{0, 0}, {10, 10}});
    PenModel pen;
    pen.value = 0x00FF00;
    shape.SetPen(pen);
    shape.SetInfoStrings("name", "f2", "f3", "f4", "f5");
    app.OnAttributeToolClick(&shape);
    EXPECT_EQ(app.m_attributeSet.penState, 0);
    EXPECT_EQ(app.m_attributeSet.pen.value, 0x00FF00);
    EXPECT_EQ(app.m_attributeSet.fillState, 1);
    EXPECT_EQ(app.m_attributeSet.parallelFillState, 1);  // no parallel-line attributes: unchanged
    // The first and last strings are checked, so info keeps the argument order of SetInfoStrings.
    EXPECT_STREQ(app.m_attributeSet.info[0].GetString(), "name");
    EXPECT_STREQ(app.m_attributeSet.info[4].GetString(), "f5");
}

TEST(AttributePickUp, NullShapeChangesNothing) {
    TestKestraneApp app;
    app.OnAttributeToolClick(nullptr);
    // Still the starting 1; a click on a plain shape would have made it 0.
    EXPECT_EQ(app.m_attributeSet.penState, 1);
}

}  // namespace
