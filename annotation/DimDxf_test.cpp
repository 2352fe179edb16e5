// DXF output of the dimensions and their texts.
#include "annotation/VxLineDim.h"
#include "annotation/testing/DimTesting.h"

#include "shapes/DrawingContext.h"
#include "shapes/DxfWriter.h"
#include "shapes/Mapper.h"
#include "shapes/testing/RecordTesting.h"

#include "platform/testing/gtest_wine.h"

#include <string>

namespace {

// The DXF text written by the shape.
std::string Dxf(CVxShape& shape) {
    CMemFile file;
    DxfOutput out{file, "0", LongRect{0, 0, P(400, 0).x, P(0, 400).y}, 1.0, nullptr};
    shape.WriteDXF(out, 0);
    const Bytes bytes = Contents(file);
    return std::string(bytes.begin(), bytes.end());
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    // Steps one character past each hit. The match is on plain text, so "LINE\r\n" is also found
    // at the end of "POLYLINE\r\n".
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

std::unique_ptr<CVxLineDim> Horizontal(uint8_t arrowsInside) {
    DimFormat format = MetricFormat(0);
    format.arrowsInside = arrowsInside;
    auto dim = std::make_unique<CVxLineDim>(MetricStandard(), format, 0, 0, CVxLineDim::kHorizontal, 0);
    dim->SetVertex(0, P(0, 100));
    dim->SetVertex(1, P(100, 100));
    // Vertex 2 sets the dimension line at y 80, 20 above the measured points.
    dim->SetVertex(2, P(50, 80));
    dim->UpdateLayout(CMapper());
    return dim;
}

}  // namespace

TEST(DimDxf, ArrowsOutsideWriteNoDimensionLine) {
    auto inside = Horizontal(1);
    auto outside = Horizontal(0);
    // Two witness lines and the dimension line between the arrows.
    EXPECT_EQ(Count(Dxf(*inside), "LINE\r\n"), 3);
    const std::string text = Dxf(*outside);
    EXPECT_EQ(Count(text, "LINE\r\n"), 2) << "the two witness lines";
    EXPECT_EQ(Count(text, "TEXT\r\n"), 0) << "an empty value text writes nothing";
}

TEST(DimDxf, TheValueTextIsOneTextEntityAndAFramedOneAddsItsFrame) {
    DimFormat format = MetricFormat(0);
    format.textFramed = 1;
    CVxLineDim dim(MetricStandard(), format, 0, 0, CVxLineDim::kHorizontal, 0);
    // Vertex 0 is not set and stays where the constructor left it.
    dim.SetVertex(1, P(100, 0));
    dim.SetVertex(2, P(50, -20));
    dim.UpdateLayout(CMapper());
    CMapper mapper;
    // SetStrings takes a drawing context, so a memory one stands in for a window's.
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
    CDrawingContext dc(&memory, &mapper);
    dim.GetValueText()->SetStrings(dc, "12.5", "+0.1", "-0.2");
    // The strings change the text's size, so the layout is made again before writing.
    dim.UpdateLayout(mapper);
    const std::string text = Dxf(dim);
    // The value and the two tolerances are counted as one entity each.
    EXPECT_EQ(Count(text, "TEXT\r\n"), 3);
    EXPECT_NE(text.find("\r\n12.5\r\n"), std::string::npos);
    // The frame adds one line for each of its four sides.
    EXPECT_EQ(Count(text, "LINE\r\n"), 3 + 4) << "the dimension's lines and the frame";
}
