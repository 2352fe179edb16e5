/*
 * Checks the dimension line against a test document and view: what its text shows after measuring,
 * what passes through to the text, and what survives the archive and the drawing-file record. The
 * fixture's Line helper builds a line with a text at its middle. A test must call UpdateMeasure
 * before it looks at the text's strings or stores the line, since that call turns the placement
 * into alignment and angle.
 */
#include "annotation/VxDimLine.h"

#include "annotation/VxDimStr.h"
#include "annotation/testing/DimTesting.h"
#include "annotation/testing/TestDimDocument.h"

#include "shapes/DrawingFileContext.h"
#include "shapes/Mapper.h"
#include "shapes/testing/RecordTesting.h"
#include "shapes/testing/TestShapeView.h"

#include "platform/testing/gtest_wine.h"

#include <memory>

namespace {

class DimLineTest : public ::testing::Test {
protected:
    DimLineTest() { view.m_document = &document; }

    // A line with its text attached at its middle, as the explosion of a dimension leaves it.
    std::unique_ptr<CVxDimLine> Line(LongPoint a, LongPoint b, int16_t placement) {
        auto line = std::make_unique<CVxDimLine>(a, b, placement);
        auto* text = new CVxDimStr(1, line.get());
        // The fixture holds the text, so it outlives the lines, which are locals of the test
        // bodies.
        texts.emplace_back(text);
        line->SetDimStr(text);
        text->SetVertex(0, {a.x + ((b.x - a.x) >> 1), a.y + ((b.y - a.y) >> 1)});
        line->UpdateExtent();
        return line;
    }

    CTestDimDocument document;
    CTestShapeView view;
    // The texts are shapes of the drawing: the lines never delete them.
    std::vector<std::unique_ptr<CVxDimStr>> texts;
};

}  // namespace

TEST_F(DimLineTest, MeasuresItsLengthAndTurnsItsTextToReadUpright) {
    document.SetUnits(0, 28, 1);
    // The ends all lie 280 from the origin, so the shown value stays the same while direction and
    // placement vary; both vertical lines must read at a quarter turn.
    const struct {
        LongPoint end;
        int16_t placement;
        int32_t angle;
        int32_t align;
    } cases[] = {{P(-280, 0), 1, 0, 0},
                 {P(280, 0), 1, 0, 0},
                 {P(0, -280), 2, kQuarterTurn, 4},
                 {P(0, 280), 3, kQuarterTurn, 3},
                 {P(-280, 0), 0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.placement);
        auto line = Line(P(0, 0), c.end, c.placement);
        auto* text = static_cast<CVxDimStr*>(line->GetAttachedText());
        line->UpdateMeasure(view);
        CString value, upper, lower;
        text->GetStrings(value, upper, lower);
        EXPECT_STREQ(value.GetString(), "100.0 mm");
        EXPECT_EQ(text->GetAngle(), c.angle);
        EXPECT_EQ(text->GetAlignKind(), c.align);
    }
}

TEST_F(DimLineTest, RefusesHandlesAndForwardsToItsText) {
    auto line = Line(P(0, 0), P(-10, 0), 1);
    // Starts non-null so the test can tell that the refusal clears it.
    CVxShape* replacement = reinterpret_cast<CVxShape*>(1);
    EXPECT_FALSE(line->CanAddHandle(&replacement));
    EXPECT_EQ(replacement, nullptr);
    EXPECT_TRUE(line->HasTextAttr(0x01));
    FillModel yellow(kKindColor, RGB(255, 255, 0));
    line->SetFill(yellow);
    EXPECT_EQ(line->GetAttachedText()->GetFill()->value, RGB(255, 255, 0));

    CVxDimLine bare(P(0, 0), P(10, 0), 1);
    bare.UpdateMeasure(view);
    CMapper mapper;
    EXPECT_FALSE(bare.HasTextAttr(0x01));
    EXPECT_FALSE(bare.HitFill({5, 0}, mapper));
}

TEST_F(DimLineTest, ArchiveKeepsThePlacementThroughItsTextAndRecordsFlagIt) {
    for (int16_t placement : {0, 1, 2, 3}) {
        SCOPED_TRACE(placement);
        // The slant matters: on a horizontal line, placement 1 would load back as 0.
        auto line = Line(P(0, 0), P(30, 30), placement);
        line->UpdateMeasure(view);
        CMemFile file;
        DrawingFileContext context(&file, nullptr);
        EXPECT_EQ(line->WriteRecord(context, RecordForm::kSibling), 1);
        const Bytes b = Contents(file);
        ASSERT_GE(b.size(), 2u + 80);
        // The flags are two bytes at offset 62 of the record, so they end up in the upper half of
        // the 32-bit read.
        const uint16_t flags = BigEndian32(b, 2 + 62) >> 16;
        const uint16_t want[] = {3, 0x13, 0x1B, 3};
        EXPECT_EQ(flags, want[placement]);
        EXPECT_EQ(BigEndian32(b, 2 + 76), context.GetShapeId(line->GetAttachedText()));

        const Bytes bytes = ObjectBytes(*line);
        auto back = ReadBack<CVxDimLine>(bytes);
        ASSERT_NE(back, nullptr);
        std::unique_ptr<CVxShape> text(back->DetachDimStr());
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(back->GetTextPlacement(), placement);
        back->SetDimStr(text.get());
        EXPECT_EQ(ObjectBytes(*back), bytes);
        // Detached before the text is destroyed, which happens ahead of the line because the text
        // was declared later.
        back->DetachDimStr();
    }
}
