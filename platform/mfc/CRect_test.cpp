// Points, sizes and rectangles over the Win32 structures.
#include <afx.h>

#include "platform/testing/gtest_wine.h"

namespace {

// The last point inside is one short of right and bottom: (29, 59) for a rectangle that ends at
// (30, 60).
TEST(CRect, RightAndBottomAreExclusive) {
    const CRect r(10, 20, 30, 60);
    EXPECT_EQ(r.Width(), 20);
    EXPECT_EQ(r.Height(), 40);
    EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
    EXPECT_TRUE(r.PtInRect(CPoint(29, 59)));
    EXPECT_FALSE(r.PtInRect(CPoint(30, 59)));
    EXPECT_FALSE(r.PtInRect(CPoint(29, 60)));
    EXPECT_EQ(r.CenterPoint(), CPoint(20, 40));
    EXPECT_EQ(r.TopLeft(), CPoint(10, 20));
    EXPECT_EQ(r.BottomRight(), CPoint(30, 60));
    EXPECT_EQ(r.Size(), CSize(20, 40));
}

// The steps build on one another: r is (5, 5, 15, 15) for the set operations and (0, 0, 10, 10)
// after MoveToXY.
TEST(CRect, Operations) {
    CRect r(0, 0, 10, 10);
    r.InflateRect(2, 3);
    EXPECT_EQ(r, CRect(-2, -3, 12, 13));
    r.DeflateRect(2, 3);
    r.OffsetRect(5, 5);
    EXPECT_EQ(r, CRect(5, 5, 15, 15));
    EXPECT_EQ(r & CRect(10, 0, 20, 10), CRect(10, 5, 15, 10));
    EXPECT_EQ(r | CRect(0, 0, 1, 1), CRect(0, 0, 15, 15));
    EXPECT_TRUE((r & CRect(100, 100, 110, 110)).IsRectEmpty());
    // Flipped edges count as empty until NormalizeRect swaps them.
    CRect flipped(10, 10, 0, 0);
    EXPECT_TRUE(flipped.IsRectEmpty());
    flipped.NormalizeRect();
    EXPECT_EQ(flipped, CRect(0, 0, 10, 10));
    EXPECT_TRUE(CRect().IsRectNull());
    r.MoveToXY(0, 0);
    EXPECT_EQ(r, CRect(0, 0, 10, 10));
    EXPECT_EQ(r + CPoint(1, 2), CRect(1, 2, 11, 12));
    EXPECT_EQ(r - CSize(1, 2), CRect(-1, -2, 9, 8));
    // Binds without a conversion, as CRect derives from RECT.
    const RECT& plain = r;
    EXPECT_EQ(plain.right, 10);
}

TEST(CPoint, Arithmetic) {
    CPoint p(3, 4);
    p += CSize(1, 1);
    EXPECT_EQ(p, CPoint(4, 5));
    EXPECT_EQ(p - CPoint(1, 2), CSize(3, 3));
    EXPECT_EQ(p + CSize(-4, -5), CPoint(0, 0));
    EXPECT_EQ(-p, CPoint(-4, -5));
    // Both halves of the packed value are read as signed 16-bit numbers, so -2 survives.
    EXPECT_EQ(CPoint(static_cast<LPARAM>(MAKELPARAM(-2, 7))), CPoint(-2, 7));
    CSize s(2, 3);
    s += CSize(1, 1);
    EXPECT_EQ(s, CSize(3, 4));
    EXPECT_NE(s, CSize(4, 3));
}

// Fixes the stored size and order, on which existing archives depend.
TEST(CRect, ArchiveFormIsFourInt32) {
    CMemFile file;
    {
        // The block ends the storing archive, which flushes its buffer before the length is read.
        CArchive ar(&file, CArchive::store);
        ar << CRect(1, -2, 3, 4) << CPoint(5, 6) << CSize(7, 8);
    }
    // Sixteen bytes for the rectangle and eight each for the point and the size.
    EXPECT_EQ(file.GetLength(), 32u);
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    CRect r;
    CPoint p;
    CSize s;
    ar >> r >> p >> s;
    EXPECT_EQ(r, CRect(1, -2, 3, 4));
    EXPECT_EQ(p, CPoint(5, 6));
    EXPECT_EQ(s, CSize(7, 8));
}

}  // namespace
