/*
 * Checks on a small in-memory surface that guards change a device context while they live and give
 * the old state back when their block closes. The tests first fix or record a starting state, open
 * a block holding the guards, read the context inside it and read it again after it.
 */
#include "shapes/GDIGuards.h"

#include "platform/testing/DibSurface.h"
#include "platform/testing/gtest_wine.h"

namespace {

TEST(GDIGuards, EachGuardSetsItsValueAndRestoresThePreviousOne) {
    DibSurface surface(4, 4);
    CDC& dc = surface.Dc();
    // These starting values all differ from the guarded ones below, so a guard that failed to set
    // or to restore would show in one of the two groups of checks.
    dc.SetROP2(R2_COPYPEN);
    dc.SetBkColor(RGB(1, 2, 3));
    dc.SetTextColor(RGB(4, 5, 6));
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    dc.SetBkMode(OPAQUE);
    dc.SetArcDirection(AD_COUNTERCLOCKWISE);
    {
        CGDIROP rop(&dc, R2_NOT);
        CGDIBackColor back(&dc, RGB(9, 9, 9));
        CGDITextColor text(&dc, RGB(8, 8, 8));
        CGDITextAlign align(&dc, TA_RIGHT | TA_BASELINE);
        CGDIBackMode mode(&dc, TRANSPARENT);
        CGDIArcDirection arcs(&dc, AD_CLOCKWISE);
        EXPECT_EQ(dc.GetROP2(), R2_NOT);
        EXPECT_EQ(dc.GetBkColor(), RGB(9, 9, 9));
        EXPECT_EQ(dc.GetTextColor(), RGB(8, 8, 8));
        EXPECT_EQ(dc.GetTextAlign(), static_cast<UINT>(TA_RIGHT | TA_BASELINE));
        EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
        EXPECT_EQ(dc.GetArcDirection(), AD_CLOCKWISE);
        EXPECT_EQ(arcs.GetDC(), &dc);
    }
    EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);
    EXPECT_EQ(dc.GetBkColor(), RGB(1, 2, 3));
    EXPECT_EQ(dc.GetTextColor(), RGB(4, 5, 6));
    EXPECT_EQ(dc.GetTextAlign(), static_cast<UINT>(TA_LEFT | TA_TOP));
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
    EXPECT_EQ(dc.GetArcDirection(), AD_COUNTERCLOCKWISE);
}

TEST(GDIGuards, ObjectGuardsSelectAndPutBack) {
    DibSurface surface(4, 4);
    CDC& dc = surface.Dc();
    // The raw handles of the objects selected at the start are kept, to be compared after the
    // guards are gone.
    HGDIOBJ originalPen = ::GetCurrentObject(dc, OBJ_PEN);
    HGDIOBJ originalBrush = ::GetCurrentObject(dc, OBJ_BRUSH);
    // Declared outside the block so that the pen is still alive when its guard selects the old one
    // back.
    CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
    CBrush empty;
    {
        CGDIObject<CPen> selectedPen(&dc, pen);
        CGDIObject<CBrush> nothing(&dc, empty);  // no handle: nothing selected
        EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), pen.m_hObject);
        EXPECT_EQ(::GetCurrentObject(dc, OBJ_BRUSH), originalBrush);
        {
            // A nested guard saves what is selected at that moment, here still the original brush,
            // because the guard on the empty brush changed nothing.
            CGDIStockObject nullBrush(&dc, NULL_BRUSH);
            EXPECT_EQ(::GetCurrentObject(dc, OBJ_BRUSH), ::GetStockObject(NULL_BRUSH));
        }
        EXPECT_EQ(::GetCurrentObject(dc, OBJ_BRUSH), originalBrush);
    }
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), originalPen);
}

}  // namespace
