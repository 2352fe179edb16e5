#include "shapes/VxFiloPoly.h"

#include "shapes/DrawingContext.h"
#include "shapes/Mapper.h"
#include "shapes/PenModel.h"

#include "platform/mfc/GdiplusSession.h"
#include "platform/testing/DibSurface.h"
#include "platform/testing/gtest_wine.h"

#include <type_traits>
#include <vector>

namespace {

// Records the strokes an outline paints into an enhanced metafile: each paint starts with one
// move to the last point of side A, then draws one line to each of its points.
class RecordedStrokes {
public:
    RecordedStrokes() { m_dc.Attach(::CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr)); }
    ~RecordedStrokes() {
        if (m_dc.m_hDC != nullptr) ::DeleteEnhMetaFile(::CloseEnhMetaFile(m_dc.Detach()));
    }
    CDrawingContext& Context() { return m_context; }
    // Closes the recording: the number of lines drawn after each move, in order.
    std::vector<size_t> LinesAfterEachMove() {
        HENHMETAFILE picture = ::CloseEnhMetaFile(m_dc.Detach());
        std::vector<size_t> runs;
        ::EnumEnhMetaFile(nullptr, picture, &Collect, &runs, nullptr);
        ::DeleteEnhMetaFile(picture);
        return runs;
    }

private:
    static int CALLBACK Collect(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data) {
        auto& runs = *reinterpret_cast<std::vector<size_t>*>(data);
        if (record->iType == EMR_MOVETOEX) runs.push_back(0);
        if (record->iType == EMR_LINETO && !runs.empty()) ++runs.back();
        return 1;
    }

    CDC m_dc;
    CMapper m_mapper;
    CDrawingContext m_context{&m_dc, &m_mapper};
};

class FiloPolyTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_gdiplus.Startup(); }
    CDrawingContext& NoContext() { return context; }

    static GdiplusSession s_gdiplus;
    DibSurface surface{16, 16};
    CMapper mapper;
    CDrawingContext context{&surface.Dc(), &mapper};
};
GdiplusSession FiloPolyTest::s_gdiplus;

TEST_F(FiloPolyTest, PointsOnOneStraightRunLeaveTwoPoints) {
    CVxFiloPoly band;
    for (int i = 1; i <= 10; ++i) band.AddPointA(NoContext(), POINT{i, 2 * i});
    ASSERT_EQ(band.SideA().size(), 2u);
    EXPECT_EQ(band.SideA()[0].x, 1);
    EXPECT_EQ(band.SideA()[1].x, 10);
    EXPECT_EQ(band.SideA()[1].y, 20);
}

TEST_F(FiloPolyTest, RepeatedAndReversingPointsAreNotMerged) {
    CVxFiloPoly band;
    band.AddPointB(NoContext(), POINT{0, 0});  // equal to the initial last point: ignored
    EXPECT_TRUE(band.SideB().empty());
    band.AddPointB(NoContext(), POINT{1, 0});
    band.AddPointB(NoContext(), POINT{1, 0});
    band.AddPointB(NoContext(), POINT{5, 0});
    band.AddPointB(NoContext(), POINT{3, 0});  // back along the same line
    ASSERT_EQ(band.SideB().size(), 3u);
    EXPECT_EQ(band.SideB()[2].x, 3);
}

TEST_F(FiloPolyTest, ResetEmptiesBothSides) {
    CVxFiloPoly band;
    band.AddPointA(NoContext(), POINT{1, 1});
    band.AddPointB(NoContext(), POINT{2, 2});
    band.Reset();
    EXPECT_TRUE(band.SideA().empty());
    EXPECT_TRUE(band.SideB().empty());
    band.AddPointA(NoContext(), POINT{0, 0});  // the last point is (0, 0) again
    EXPECT_TRUE(band.SideA().empty());
}

TEST_F(FiloPolyTest, AFullSidePaintsAndRestartsFromTheLastPoints) {
    // An outline paints side A as it was when it filled: one paint of all kMaxPoints + 1 points.
    RecordedStrokes recorded;
    CVxFiloPoly outline(1);
    outline.AddPointB(recorded.Context(), POINT{7, 7});
    for (int i = 1; i <= static_cast<int>(CVxFiloPoly::kMaxPoints) + 1; ++i)
        outline.AddPointA(recorded.Context(), POINT{i, i % 2});
    EXPECT_EQ(recorded.LinesAfterEachMove(), std::vector<size_t>{CVxFiloPoly::kMaxPoints + 1});

    // A band paints between both sides: side B's one point (7, 7) is a corner of what it painted.
    PenModel pen;
    pen.value = RGB(255, 0, 0);
    context.SetPen(pen);
    CVxFiloPoly band;
    band.AddPointB(context, POINT{7, 7});
    // A zigzag never merges.
    for (int i = 1; i <= static_cast<int>(CVxFiloPoly::kMaxPoints) + 1; ++i) band.AddPointA(context, POINT{i, i % 2});
    EXPECT_EQ(surface.Pixel(7, 5), RGB(255, 0, 0));
    EXPECT_EQ(surface.Pixel(3, 6), RGB(255, 255, 255));
    ASSERT_EQ(band.SideA().size(), 1u);
    EXPECT_EQ(band.SideA()[0].x, static_cast<LONG>(CVxFiloPoly::kMaxPoints) + 1);
    ASSERT_EQ(band.SideB().size(), 1u);
    EXPECT_EQ(band.SideB()[0].x, 7);
}

TEST_F(FiloPolyTest, BandModePaintsBetweenTheSidesWithThePen) {
    PenModel pen;
    pen.value = RGB(255, 0, 0);
    context.SetPen(pen);
    CVxFiloPoly band;
    band.SetOffset(1, 1);
    band.AddPointA(context, POINT{2, 2});
    band.AddPointA(context, POINT{10, 2});
    band.AddPointB(context, POINT{2, 8});
    band.AddPointB(context, POINT{10, 8});
    band.Paint(context);
    EXPECT_EQ(surface.Pixel(6, 6), RGB(255, 0, 0));
    EXPECT_EQ(surface.Pixel(1, 1), RGB(255, 255, 255));
    EXPECT_EQ(surface.Pixel(6, 12), RGB(255, 255, 255));
}

TEST_F(FiloPolyTest, OutlineModeDrawsSideAAsALine) {
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    surface.Dc().SelectObject(&red);
    CVxFiloPoly outline(1);
    outline.AddPointA(context, POINT{2, 4});
    outline.AddPointA(context, POINT{12, 4});
    outline.AddPointB(context, POINT{2, 9});
    outline.Paint(context);
    surface.Dc().SelectStockObject(BLACK_PEN);
    EXPECT_EQ(surface.Pixel(7, 4), RGB(255, 0, 0));
    EXPECT_EQ(surface.Pixel(7, 9), RGB(255, 255, 255));
}

// Nothing derives from the buffer: a point added while a curve is walked costs no virtual call.
TEST(VxFiloPoly, IsAPlainBufferWithoutVirtualMembers) {
    EXPECT_FALSE(std::is_polymorphic_v<CVxFiloPoly>);
}

}  // namespace
