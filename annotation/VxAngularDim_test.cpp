/*
 * Exercises the angular dimension from layout through to drawing: arc geometry, measured text,
 * limits, linking to another shape, dragging, archive and record output, explosion and metafile
 * drawing. The tests build their dimension through Angular, which sets the vertex, legs and text
 * point and then lays the arc out. A text value exists only after UpdateMeasure has run with the
 * fixture's view, which reaches its units through the test document. Angles grow counter-clockwise
 * from positive x, and 90 degrees lies at negative y, as in P(0, -100).
 */
#include "annotation/VxAngularDim.h"

#include "annotation/testing/DimTesting.h"
#include "annotation/testing/TestDimDocument.h"

#include "shapes/DrawingContext.h"
#include "shapes/DrawingFileContext.h"
#include "shapes/Mapper.h"
#include "shapes/StyledText.h"
#include "shapes/TextModel.h"
#include "shapes/VxLineShape.h"
#include "shapes/testing/RecordTesting.h"
#include "shapes/testing/TestShapeView.h"

#include "platform/testing/gtest_wine.h"

#include <afxcoll.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Legs at 0 and 90 degrees from the vertex at the origin, 100 long; the text at the given angle
// and radius.
std::unique_ptr<CVxAngularDim> Angular(uint8_t smaller, int textDegrees, int radius = 50,
                                       const DimFormat& format = MetricFormat(2)) {
    auto dim = std::make_unique<CVxAngularDim>(MetricStandard(), format, 1, 1, smaller);
    dim->SetVertex(12, P(0, 0));
    dim->SetVertex(0, P(100, 0));
    dim->SetVertex(1, P(0, -100));
    // The arc passes through the text point, so the radius given here is also the arc's: 50 at 135
    // degrees puts the text 45 degrees past the second leg.
    dim->SetVertex(2, RotateVector(P(radius, 0), textDegrees * kUnit));
    dim->UpdateLayout(CMapper());
    return dim;
}

// Returns the main string alone. In limits mode that string is empty, so the limits test reads all
// three itself.
CString ValueOf(const CVxAssocDim& dim) {
    CString value, upper, lower;
    dim.GetValueText()->GetStrings(value, upper, lower);
    return value;
}

int CALLBACK CollectText(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM out) {
    if (record->iType == EMR_EXTTEXTOUTW) {
        const auto* text = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
        // The string offset counts bytes from the start of the record, so the pointer is cast to
        // bytes before the addition.
        const auto* chars =
            reinterpret_cast<const WCHAR*>(reinterpret_cast<const BYTE*>(record) + text->emrtext.offString);
        // The characters are taken by count, since the record does not promise a terminating zero.
        reinterpret_cast<std::vector<std::vector<WCHAR>>*>(out)->emplace_back(chars, chars + text->emrtext.nChars);
    }
    // A nonzero result keeps the enumeration going; zero would end it at the first record.
    return 1;
}

// The texts that reached the device, in the order drawn: a dimension drawn into an enhanced
// metafile leaves one text record per string, holding the characters as the device got them.
std::vector<std::vector<WCHAR>> DrawnTexts(CVxShape& shape) {
    HDC emfDc = ::CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
    std::vector<std::vector<WCHAR>> texts;
    if (emfDc == nullptr) return texts;
    {
        // This block ends before the metafile is closed, so the wrapper and the context are gone
        // by the time the handle becomes invalid.
        CDC dc;
        dc.Attach(emfDc);
        CMapper mapper;
        CDrawingContext context(&dc, &mapper);
        shape.Draw(context);
        // Detach gives the handle back; otherwise the CDC destructor would delete it and
        // CloseEnhMetaFile would have nothing to close.
        dc.Detach();
    }
    HENHMETAFILE emf = ::CloseEnhMetaFile(emfDc);
    ::EnumEnhMetaFile(nullptr, emf, CollectText, &texts, nullptr);
    ::DeleteEnhMetaFile(emf);
    return texts;
}

// The text's characters as the program's code page reads them.
std::vector<WCHAR> Wide(const CString& text) {
    // The first call only asks for the size. Passing the length explicitly leaves the terminator
    // out, so the result can be compared with the counted characters of a metafile record.
    const int n = ::MultiByteToWideChar(CStyledText::GetCodePage(), 0, text.GetString(), text.GetLength(), nullptr, 0);
    std::vector<WCHAR> wide(static_cast<size_t>(std::max(n, 0)));
    ::MultiByteToWideChar(CStyledText::GetCodePage(), 0, text.GetString(), text.GetLength(), wide.data(), n);
    return wide;
}

class AngularDimTest : public ::testing::Test {
protected:
    AngularDimTest() {
        // Without a document the base UpdateMeasure returns early, so the link is made before any
        // test body runs.
        view.m_document = &document;
        document.SetUnits(0, 28, 1, 0);
    }
    // Declared before the view, so it is destroyed after it and the view's pointer stays valid for
    // the view's lifetime.
    CTestDimDocument document;
    CTestShapeView view;
};

}  // namespace

TEST_F(AngularDimTest, TheSmallerAngleRunsCounterClockwiseAndTheReflexOneBack) {
    auto dim = Angular(1, 45);
    const DimGeometry& g = dim->GetGeometry();
    EXPECT_EQ(g.arcDirection, 1);
    EXPECT_TRUE(Near(g.lineStart, P(50, 0)));
    EXPECT_TRUE(Near(g.lineEnd, P(0, -50)));
    EXPECT_EQ(g.lineExtEnd, g.lineEnd);
    dim->UpdateMeasure(view);
    CString right;
    // The expected string comes from the document's own formatter; the search below then pins the
    // digits and the degree byte independently.
    document.FormatDimAngle(right, kQuarterTurn);
    EXPECT_STREQ(ValueOf(*dim).GetString(), right.GetString());
    EXPECT_NE(right.Find("90\xB0"), -1) << right.GetString();

    // Same legs and same text point, but the other side is measured: 360 - 90 = 270.
    auto reflex = Angular(0, 45);
    EXPECT_EQ(reflex->GetGeometry().arcDirection, 2);
    reflex->UpdateMeasure(view);
    EXPECT_NE(ValueOf(*reflex).Find("270\xB0"), -1) << ValueOf(*reflex).GetString();
}

TEST_F(AngularDimTest, AnOutsideTextExtendsTheArcFromItsNearerEnd) {
    auto beyondEnd = Angular(1, 135);
    EXPECT_EQ(beyondEnd->GetGeometry().arcDirection, 1);
    EXPECT_TRUE(Near(beyondEnd->GetGeometry().lineExtEnd, RotateVector(P(50, 0), 135 * kUnit)));
    EXPECT_TRUE(Near(beyondEnd->GetGeometry().lineEnd, P(0, -50)));

    // 300 degrees is 60 before the first leg but 210 past the second, so the first leg is nearer.
    // The ends swap, the direction turns to 2 and the arc runs on from 0 back to 300.
    auto beforeStart = Angular(1, 300);
    const DimGeometry& g = beforeStart->GetGeometry();
    EXPECT_EQ(g.arcDirection, 2);
    EXPECT_TRUE(Near(g.lineStart, P(0, -50)));
    EXPECT_TRUE(Near(g.lineEnd, P(50, 0)));
    EXPECT_TRUE(Near(g.lineExtEnd, RotateVector(P(50, 0), 300 * kUnit)));

    DimFormat centred = MetricFormat(2);
    centred.textCentered = 1;
    // Centring replaces the text's angle with the middle of the arc, 90 / 2 = 45, and keeps its
    // radius of 60.
    auto middle = Angular(1, 10, 60, centred);
    EXPECT_TRUE(Near(middle->GetGeometry().textPoint, RotateVector(P(60, 0), 45 * kUnit)));
}

TEST_F(AngularDimTest, LimitsShowTheAngleWithEachTolerance) {
    document.SetUnits(0, 28, 1, 2);
    DimFormat format = MetricFormat(2);
    // Mode 3 shows limits in place of a value: 90 + 0.5 above and 90 - 0.25 below.
    format.toleranceMode = 3;
    format.tolerance1 = 0.5;
    format.tolerance2 = 0.25;
    auto dim = Angular(1, 45, 50, format);
    dim->UpdateMeasure(view);
    CString value, upper, lower;
    dim->GetValueText()->GetStrings(value, upper, lower);
    EXPECT_TRUE(value.IsEmpty());
    EXPECT_STREQ(upper.GetString(), "90.50\xB0");
    EXPECT_STREQ(lower.GetString(), "89.75\xB0");
}

TEST_F(AngularDimTest, ALinkedLegParallelToTheOtherPutsTheVertexHalfWay) {
    auto dim = Angular(1, 45);
    // An edge through the first leg's point, parallel to the second leg: the legs never meet.
    CVxLineShape edge(P(100, 0), P(100, -50), 0);
    dim->UpdateLinkedDim(view, 0, &edge, 0, 1);
    // With no intersection the vertex falls midway between the leg points (100, 0) and (0, -100).
    EXPECT_EQ(dim->GetGeometry().vertex, P(50, -50));
    EXPECT_EQ(dim->GetGeometry().pointA, P(100, 0));
    // An edge that meets the other leg moves the vertex there.
    CVxLineShape slanted(P(100, 0), P(50, -50), 0);
    auto other = Angular(1, 45);
    other->UpdateLinkedDim(view, 0, &slanted, 0, 1);
    // The slanted edge drops 50 for every 50 to the left, so it reaches x = 0 at y = -100, on the
    // second leg's line.
    EXPECT_EQ(other->GetGeometry().vertex, P(0, -100));
}

TEST_F(AngularDimTest, TrackingTheTextWithShiftSlidesItAlongTheArc) {
    auto dim = Angular(1, 45);
    std::unique_ptr<CTrackContext> drag(dim->CreateTrackContext(2, nullptr, view.GetMapper()));
    drag->m_view = &view;
    drag->m_shift = 1;
    // The pointer is at radius 200, but with shift only its direction counts: the text stays at
    // radius 50 and turns to 0 degrees.
    dim->Track(P(200, 0).x, P(200, 0).y, *drag);
    dim->EndTrack(*drag);
    EXPECT_TRUE(Near(dim->GetGeometry().textPoint, P(50, 0)));
    EXPECT_EQ(VertexOf(*dim->GetValueText(), 0), dim->GetGeometry().textPoint);
}

TEST_F(AngularDimTest, ArchiveRoundTripsAndTheRecordHoldsTheArc) {
    auto dim = Angular(0, 135);
    const Bytes bytes = ObjectBytes(*dim);
    auto back = ReadBack<CVxAngularDim>(bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetSmallerAngle(), 0);
    EXPECT_EQ(ObjectBytes(*back), bytes);
    CMemFile file;
    DrawingFileContext context(&file, nullptr);
    EXPECT_EQ(dim->WriteRecord(context, RecordForm::kSibling), 1);
    const Bytes b = Contents(file);
    // Two length bytes precede the record body, hence the 2 added to the offsets below.
    ASSERT_EQ(b.size(), 2u + 378);
    EXPECT_EQ(BigEndian32(b, 6) >> 16, 0x8058u);
    EXPECT_EQ(b[2 + 244 + 61], 0x91);  // the vertex's marker
    // The vertex is the origin, so the length of the text point's vector is the arc's radius.
    EXPECT_EQ(BigEndian32(b, 2 + 354), static_cast<uint32_t>(VectorLength(dim->GetGeometry().textPoint)));
    EXPECT_EQ(BigEndian32(b, 2 + 358), 0u);
    EXPECT_EQ(BigEndian32(b, 2 + 362), static_cast<uint32_t>(kQuarterTurn));

    // Explode hands the new shapes over to the list, which does not delete them; the loop below
    // does.
    CObList shapes;
    dim->Explode(shapes);
    EXPECT_EQ(shapes.GetCount(), 3);  // two witness lines and the arc
    while (!shapes.IsEmpty()) delete static_cast<CVxShape*>(shapes.RemoveHead());
}

// The factory text font is a Japanese one ("MS PGothic", character set 128), whose code page
// reads the degree sign's byte of code page 1252 as a half-width katakana mark.
TEST_F(AngularDimTest, TheDegreeSignIsDrawnAsADegreeSignInTheFactoryFont) {
    auto dim = Angular(1, 45);
    dim->SetTextAttrParts(TextModel(), TextModel::kPartFont, nullptr);
    ASSERT_STREQ(dim->GetValueText()->GetFont().lfFaceName, "MS PGothic");
    ASSERT_EQ(dim->GetValueText()->GetFont().lfCharSet, SHIFTJIS_CHARSET);
    dim->UpdateMeasure(view);
    const CString value = ValueOf(*dim);
    ASSERT_NE(value.Find("90"), -1) << value.GetString();
    const std::vector<std::vector<WCHAR>> drawn = DrawnTexts(*dim);
    ASSERT_EQ(drawn.size(), 1u);
    const std::vector<WCHAR> want = Wide(value);
    // Stops here on an empty conversion, because back() on an empty vector is undefined.
    ASSERT_FALSE(want.empty());
    EXPECT_EQ(want.back(), WCHAR{0x00B0}) << "the value ends in the degree sign";
    EXPECT_EQ(drawn[0], want);
}
