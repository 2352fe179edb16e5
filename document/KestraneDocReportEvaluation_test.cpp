// A report evaluated against the drawing document: the layers in order, each at its own scale,
// in the drawing's units, with the drawing left as it was.
#include "document/DocumentReportDrawing.h"
#include "document/KestraneDoc.h"
#include "document/testing/DocumentValueEdits.h"
#include "document/testing/TestKestraneDoc.h"

#include "platform/testing/gtest_wine.h"
#include "shapes/VxRectangle.h"

namespace {

// Checks that a report adds up areas from layers of different scales and leaves the drawing
// unmarked. The helper builds a square in 16.16 points; two of them, set apart along x, go onto a
// 1 : 1 layer and a 1 : 2 layer. The test first confirms through CDocumentReportDrawing that the
// second layer reports its own ratio and holds one shape, then evaluates one report twice, without
// and with the unit suffix.
CVxRectangle* EvaluatedSquare(int x, int size) {
    constexpr int32_t unit = 0x10000;
    auto* rect = new CVxRectangle(CVxRectangle::kCornerKind);
    const LongPoint corners[4] = {{x * unit, 0}, {(x + size) * unit, 0}, {(x + size) * unit, size * unit},
                                  {x * unit, size * unit}};
    for (int i = 0; i < 4; ++i) rect->SetVertex(i, corners[i]);
    rect->UpdateExtent();
    rect->SetDatumIndex(CVxShape::kDatumDefault);
    return rect;
}

TEST(KestraneDocReportEvaluation, EachLayersShapesAreMeasuredAtItsScaleAndTheDrawingStaysUnmodified) {
    CTestKestraneDoc doc;
    doc.MakeNewDrawing();
    // decimal inches
    EditDimensionSettings(doc, [&](DimensionSettings& a) { a.m_dimUnit.SetUnits(0x4000, 0, 2, 72, 0, 0); });
    doc.GetLayer(0)->SetScaleIndex(4);  // 1 : 1
    doc.AddShape(EvaluatedSquare(0, 72), nullptr);
    CLayer* half = doc.NewLayer("Half");
    ASSERT_NE(half, nullptr);
    half->SetScaleIndex(5);  // 1 : 2
    doc.AddShape(EvaluatedSquare(100, 72), nullptr);

    const CDocumentReportDrawing drawing(doc);
    ASSERT_EQ(drawing.GetReportLayerCount(), 2);
    ScaleRatio ratio{0, 0};
    drawing.GetReportLayerRatio(1, ratio);
    EXPECT_EQ(ratio.first, 1);
    EXPECT_EQ(ratio.second, 2);
    EXPECT_EQ(drawing.GetReportLayerShapes(1).GetCount(), 1);

    CVxReport* report = doc.NewReport("Areas");
    ASSERT_NE(report, nullptr);
    report->GetRow(0)->m_nKind = CVxReportRow::kCriteriaRow;
    const int16_t codes[CVxReport::kColumns] = {1, 0, 6, 128, 0, 0};
    for (int c = 0; c < CVxReport::kColumns; ++c) report->GetRow(0)->m_criteria[c] = codes[c];
    report->GetRow(1)->m_nKind = CVxReportRow::kFunctionRow;
    report->GetRow(1)->m_nFunction = CVxReportRow::kArea;
    report->GetRow(2)->m_nKind = CVxReportRow::kFunctionRow;
    report->GetRow(2)->m_nFunction = CVxReportRow::kCount;
    // Building the drawing and the report has already marked the document, so both records are
    // cleared here; what the last two checks see can then come from the evaluations alone.
    doc.modified = 0;
    doc.hints.clear();

    ASSERT_TRUE(EvaluateReport(*report, doc, FALSE));
    // 72 points are one inch, so the first square is 1 square inch. At 1 : 2 the second stands for
    // 2 by 2 inches, 4 square inches, which makes 5.00.
    EXPECT_STREQ(report->GetRow(1)->m_cells[3], "5.00 in\xB2");
    EXPECT_STREQ(report->GetRow(2)->m_cells[3], "2");
    ASSERT_TRUE(EvaluateReport(*report, doc, TRUE));
    EXPECT_STREQ(report->GetRow(1)->m_cells[3], "5.00");
    EXPECT_EQ(doc.modified, 0);
    EXPECT_TRUE(doc.hints.empty());
}

}  // namespace
