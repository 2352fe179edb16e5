/*
 * Checks what drawing cached MText fragments sends to the graphics interface. The tests build the
 * fragments by hand, without any layout, and draw them into a recorder that keeps each call with
 * its points, colour and fill type. The order of the recorded calls matters as much as their
 * number, since it decides what lies on top.
 */
#include "db/objects/OdDbMText.h"

#include "db/objects/testing/EntityTestFixtures.h"
#include "db/text/testing/RecordingWorldDraw.h"

#include <gtest/gtest.h>

namespace {

class MTextFragmentDrawing : public EntityTest {
protected:
    OdDbMTextPtr pText = OdDbMText::createObject();
    MTextLayoutData m_data;
    TextFragmentArray m_cache;
    OdStaticRxObject<RecordingWorldDraw> m_draw;

    // draw() passes no context, so the database that supplies the continuous linetype and the host
    // services has to come from the text itself.
    MTextFragmentDrawing() { pDb->addNewObject(pText); }

    // The reference points into the cache array, and a later add() may move its elements. Finish
    // changing a fragment before adding the next one.
    TextFragment& add(const OdChar* text, double x)
    {
        TextFragment f;
        f.m_text = text;
        f.editGeometry().m_position = OdGePoint3d(x, 0.0, 0.0);
        m_cache.append(f);
        return m_cache.last();
    }
    void draw() { pText->mtextImpl()->drawFragments(&m_draw, nullptr, m_data, m_cache); }
};

TEST_F(MTextFragmentDrawing, EveryFragmentDrawsItsTextInItsColour)
{
    OdCmEntityColor green;
    green.setRGB(0, 255, 0);
    add(u"ab", 0.0).m_color = green;
    // The empty fragment and the tab, which does have characters, must both be passed over,
    // leaving two texts out of four fragments.
    add(u"", 2.0);
    add(u"cd", 3.0).m_tab = true;
    add(u"ef", 5.0);
    draw();
    ASSERT_EQ(m_draw.textCount(), 2);
    EXPECT_EQ(m_draw.calls()[0].text, OdString(u"ab"));
    EXPECT_EQ(m_draw.calls()[0].color, green);
    EXPECT_EQ(m_draw.calls()[1].text, OdString(u"ef"));
    EXPECT_NEAR(m_draw.calls()[1].points[0].x, 5.0, 1e-12);
    // The linetype is the continuous one only while drawing.
    EXPECT_EQ(m_draw.m_traits.m_lineType, nullptr);
}

TEST_F(MTextFragmentDrawing, AnAbortRequestEndsTheLoopAtOnce)
{
    for (int i = 0; i < 5; ++i)
        add(u"x", i);
    // Five fragments are ready, and the abort comes after two of them.
    m_draw.m_nAbortAfter = 2;
    draw();
    EXPECT_EQ(m_draw.textCount(), 2);
}

TEST_F(MTextFragmentDrawing, DecorationLinesFollowTheText)
{
    TextFragment& f = add(u"ab", 0.0);
    f.editGeometry().m_underlineLine = true;
    f.editGeometry().m_underlineStart = OdGePoint3d(0, -0.1, 0);
    f.editGeometry().m_underlineEnd = OdGePoint3d(2, -0.1, 0);
    // The strike line's end points stay at their defaults, as just its call is counted.
    f.editGeometry().m_strikeLine = true;
    TextFragment& tab = add(u"", 2.0);
    tab.m_tab = true;
    tab.editGeometry().m_underlineLine = true;
    draw();
    // The text, its underline, its strike line and the underline of the tab, in this order.
    ASSERT_EQ(m_draw.calls().size(), 4u);
    EXPECT_EQ(m_draw.calls()[0].kind, "text");
    EXPECT_EQ(m_draw.calls()[1].kind, "polyline");
    EXPECT_NEAR(m_draw.calls()[1].points[1].x, 2.0, 1e-12);
    EXPECT_EQ(m_draw.calls()[2].kind, "polyline");
    EXPECT_EQ(m_draw.calls()[3].kind, "polyline");  // the tab's line

    // Kind 5: lines go into the style; only a numerator's underline is drawn.
    m_draw.m_geometry.m_calls.clear();
    // The same fragments now give no segments at all: the underline becomes a style flag, and the
    // strike and tab lines aren't drawn in this kind.
    m_draw.m_regenerationKind = 5;
    draw();
    EXPECT_EQ(m_draw.count("polyline"), 0);
    // As an upper part, the fragment keeps its underline out of the style and draws it as a
    // segment. The record isn't cleared in between, but it held no polyline before.
    m_cache[0].m_upperPart = true;
    draw();
    EXPECT_EQ(m_draw.count("polyline"), 1);
}

TEST_F(MTextFragmentDrawing, FieldTextGetsAGreyBoxWhileFieldsAreHighlighted)
{
    TextFragment& f = add(u"42", 0.0);
    f.m_fieldText = true;
    OdGePoint3dArray& box = f.editGeometry().m_fieldBox;
    // Highlighting needs exactly four corners.
    box.append(OdGePoint3d(0, 0, 0));
    box.append(OdGePoint3d(0, 1, 0));
    box.append(OdGePoint3d(2, 1, 0));
    box.append(OdGePoint3d(2, 0, 0));
    draw();
    // First the grey box, then the text over it.
    ASSERT_EQ(m_draw.calls().size(), 2u);
    EXPECT_EQ(m_draw.calls()[0].kind, "polygon");
    OdCmEntityColor grey;
    grey.setRGB(192, 192, 192);
    EXPECT_EQ(m_draw.calls()[0].color, grey);
    EXPECT_EQ(m_draw.calls()[0].fillType, 1);
    // The fill type 1 was set for the box alone and is back at 0 afterwards.
    EXPECT_EQ(m_draw.m_traits.m_fillType, 0);

    // Measuring draws no highlight.
    m_draw.m_geometry.m_calls.clear();
    m_draw.m_regenerationKind = 7;
    draw();
    EXPECT_EQ(m_draw.count("polygon"), 0);
}

}  // namespace
