/*
 * Checks what the dimensions inherit from their base: where end marks and pen changes go, which
 * handle a click finds, unit conversion, extent growth, and the bytes of the archive and
 * drawing-file forms. Two small subclasses supply what the base reaches through virtual calls, a
 * vertex and a laid-out geometry; the other tests use the base class itself. The archive tests
 * store a dimension, read it back and store it again, so a field that does not survive shows up as
 * a byte difference.
 */
#include "annotation/VxAssocDim.h"

#include "annotation/testing/DimTesting.h"
#include "annotation/testing/TestDimDocument.h"

#include "shapes/DimFileRecords.h"
#include "shapes/DrawingContext.h"
#include "shapes/DrawingFileContext.h"
#include "shapes/Mapper.h"
#include "shapes/testing/RecordTesting.h"
#include "shapes/testing/TestShapeView.h"

#include "platform/testing/gtest_wine.h"

#include <memory>

namespace {

// A dimension with one measured point (its handle 0) and no layout.
class CPointDim : public CVxAssocDim {
public:
    CPointDim(const DimStandard& s, const DimFormat& f, LongPoint p) : CVxAssocDim(s, f, 1, 2), m_point(p) {}
    int GetVertexCount() const override { return 1; }
    void GetVertex(LongPoint& out, int) const override { out = m_point; }
    void SetVertex(int, const LongPoint& p) override { m_point = p; }
    LongPoint m_point;
};

// A dimension line of fixed geometry, to see the base's extent code read it.
class CLineDim : public CVxAssocDim {
public:
    CLineDim(const DimStandard& s, const DimFormat& f) : CVxAssocDim(s, f, 1, 1) {
        m_geometry.Init(&m_standard, &m_format);
        m_geometry.lineStart = P(0, 0);
        m_geometry.lineEnd = P(100, 0);
    }
    const DimGeometry* GetLineParts() const override { return &m_geometry; }
    DimGeometry m_geometry;
};

}  // namespace

TEST(AssocDim, CopyPenMovesTheEndMarksOutOfThePen) {
    CVxAssocDim dim(MetricStandard(), MetricFormat(0), 6, 6);
    PenModel pen = BlackPen();
    // The low four bits hold the start mark and the next four the end mark, so 0x21 comes out as 1
    // and 2. The values differ so that swapped ends would be noticed.
    pen.ends = 0x21;
    dim.CopyPen(pen);
    EXPECT_EQ(dim.GetStartMark(), 1);
    EXPECT_EQ(dim.GetEndMark(), 2);
    EXPECT_EQ(dim.GetPen()->ends, 0);
    // Setting a pen's end marks is refused, as for every dimension; the text takes the colour.
    pen.value = RGB(200, 0, 0);
    // FALSE does not mean that nothing happened: the colour has still reached both the pen and the
    // value text.
    EXPECT_FALSE(dim.SetPenParts(pen, 0x0D));
    EXPECT_EQ(dim.GetPen()->value, RGB(200, 0, 0));
    EXPECT_EQ(dim.GetValueText()->GetPen()->value, RGB(200, 0, 0));
}

TEST(AssocDim, TheValueTextAnswersHandleTwoEvenOverAMeasuredPoint) {
    CPointDim dim(MetricStandard(), MetricFormat(0), P(50, 40));
    dim.GetValueText()->SetSize(P(20, 10));
    // The text now lies over handle 0, so both could answer, and the result 2 shows that the text
    // wins. Once it is moved 40 to the right, with a width of 20, handle 0 answers again.
    dim.GetValueText()->SetVertex(0, P(50, 40));
    CMapper mapper;
    EXPECT_EQ(dim.HitHandle({50, 40}, mapper), 2);
    dim.GetValueText()->SetVertex(0, P(90, 40));
    EXPECT_EQ(dim.HitHandle({50, 40}, mapper), 0);
    EXPECT_TRUE(dim.HitFill({90, 40}, mapper));
    // The text moves and mirrors with the dimension.
    dim.Offset(P(5, 5));
    EXPECT_EQ(VertexOf(*dim.GetValueText(), 0), P(95, 45));
    // The base cannot see m_point, so the move reaches it through the vertex overrides: 50 + 5 and
    // 40 + 5.
    EXPECT_EQ(dim.m_point, P(55, 45));
}

TEST(AssocDim, MeasuringBringsTheStandardToTheDocumentsUnitsOnce) {
    CTestDimDocument document;
    document.SetUnits(0x4000, 72, 2);
    CTestShapeView view;
    view.m_document = &document;
    CVxAssocDim dim(MetricStandard(), MetricFormat(0), 1, 1);
    dim.UpdateMeasure(view);
    EXPECT_EQ(dim.GetStandard().unitKind, 0);
    // The metric 6 mm becomes about 0.236 inch.
    EXPECT_DOUBLE_EQ(dim.GetStandard().outsideLineLength, 6.0 * (1.0 / 25.4));
    const DimStandard once = dim.GetStandard();
    // Converting a second time would shrink the length to about 0.0093, so an unchanged standard
    // shows that values already in inches are left alone.
    dim.UpdateMeasure(view);
    EXPECT_FALSE(dim.GetStandard().Differs(once));
}

TEST(AssocDim, ArrowsOutsideGrowTheExtentByTheOutsideLines) {
    DimFormat inside = MetricFormat(0);
    DimFormat outside = inside;
    outside.arrowsInside = 0;
    CLineDim a(MetricStandard(), inside);
    CLineDim b(MetricStandard(), outside);
    LongRect ra{0, 0, P(100, 0).x, 0};
    LongRect rb = ra;
    // Both dimensions have the same marks, pen and line, so the difference between the two
    // rectangles comes from the outside lines alone.
    a.AdjustExtentForPen(ra);
    b.AdjustExtentForPen(rb);
    EXPECT_EQ(rb.left, ra.left - 516 * kUnit);
    EXPECT_EQ(rb.bottom, ra.bottom + 516 * kUnit);
}

TEST(AssocDim, WithoutAValueTextNothingIsForwarded) {
    CVxAssocDim dim(MetricStandard(), MetricFormat(0), 1, 1);
    // The cast picks the overload that takes a value text, since the shape's own SetDimStr is
    // visible here too.
    dim.SetDimStr(static_cast<CVxDimStr*>(nullptr));
    CMapper mapper;
    EXPECT_FALSE(dim.HasTextAttr(0x01));
    EXPECT_FALSE(dim.HitFill({0, 0}, mapper));
    dim.Offset(P(1, 1));
    // The missing text has to be stored as a null reference and come back as null, not as the
    // empty text a new dimension starts with.
    const Bytes bytes = ObjectBytes(dim);
    auto back = ReadBack<CVxAssocDim>(bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetValueText(), nullptr);
    EXPECT_EQ(ObjectBytes(*back), bytes);
}

TEST(AssocDim, ArchiveRoundTripsAndRefusesAValueTextOfAnotherClass) {
    DimFormat format = MetricFormat(0);
    format.labelText = "L1";
    CVxAssocDim dim(MetricStandard(), format, 3, 4);
    dim.GetValueText()->SetVertex(0, P(4, 5));
    const Bytes bytes = ObjectBytes(dim);
    auto back = ReadBack<CVxAssocDim>(bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetEndMark(), 4);
    EXPECT_STREQ(back->GetFormat().labelText.GetString(), "L1");
    EXPECT_EQ(ObjectBytes(*back), bytes);

    // The same stream with a plain shape where the value text goes.
    const Bytes head = StoreBytes([&](CArchive& ar) {
        // The qualified call writes only the shape's part, so that the fields after it can be
        // written by hand in the order the dimension reads them.
        dim.CVxShape::Serialize(ar);
        WriteDimStandard(ar, dim.GetStandard());
        WriteDimFormat(ar, dim.GetFormat());
        ar << uint8_t{3} << uint8_t{4};
        CVxShape plain;
        ar.WriteObject(&plain);
    });
    CVxAssocDim target(MetricStandard(), MetricFormat(0), 1, 1);
    EXPECT_EQ(LoadFailure(head, [&](CArchive& ar) { target.Serialize(ar); }), CArchiveException::badClass);
    // The value text is stored last, so a stream two bytes short fails while the text is being
    // read, after the rest of the dimension has loaded.
    EXPECT_EQ(LoadFailure(Bytes(bytes.begin(), bytes.end() - 2), [&](CArchive& ar) {
                  std::unique_ptr<CObject> o(ar.ReadObject(RUNTIME_CLASS(CVxShape)));
              }),
              CArchiveException::endOfFile);
}

TEST(AssocDim, SiblingHeadCarriesMarksFormatStandardAndTexts) {
    DimFormat format = MetricFormat(0);
    format.roundOff = 3;
    format.useLabel = 1;
    format.labelText = "AB";
    CVxAssocDim dim(MetricStandard(), format, 1, 2);
    CMapper mapper;
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
    CDrawingContext dc(&memory, &mapper);
    dim.GetValueText()->SetStrings(dc, "12", "+1", "-2");
    uint8_t record[CVxAssocDim::kHeadLength] = {};
    CMemFile file;
    DrawingFileContext context(&file, nullptr);
    context.m_record = record;
    // The base only fills the buffer and answers 0; the file stays empty until the label is
    // written below.
    EXPECT_EQ(dim.WriteRecord(context, RecordForm::kSibling), 0);
    uint8_t* cursor = record;
    CVxAssocDim::SwapDimHead(cursor);
    EXPECT_EQ(cursor, record + 244);
    const Bytes b(record, record + sizeof record);
    // Start mark 1 in the low four bits and end mark 2 in the high four give 0x21.
    EXPECT_EQ(b[23], 0x21);  // marks in the pen record's low byte
    EXPECT_EQ(b[34] & 0x0F, 3);  // round-off in the flag word
    EXPECT_EQ(BigEndian32(b, 44) >> 16, 2u);
    EXPECT_EQ(BigEndian32(b, 90) >> 16, 1u);  // unit kind of the standard
    EXPECT_EQ(BigEndian32(b, 108), static_cast<uint32_t>(6 * kUnit));  // outside line length
    // Each text is a length byte followed by its characters, starting at byte 196 for the value,
    // 220 for the upper and 232 for the lower text.
    EXPECT_EQ(b[196], 2);
    EXPECT_EQ(b[197], '1');
    EXPECT_EQ(b[220], 2);
    EXPECT_EQ(b[232], 2);
    EXPECT_EQ(b[233], '-');
    dim.WriteTextRecord(context);
    // For two characters the big-endian length is 2 + 1 = 3, counting the length byte 2 that comes
    // before the letters.
    EXPECT_EQ(Contents(file), (Bytes{0, 3, 2, 'A', 'B'}));
}
