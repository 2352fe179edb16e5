/*
 * Feeds text, shapes, Bezier outlines and raster images into a recording simplifier node and
 * compares the calls that come out with worked coordinates. The context plays the font: its glyph
 * callback sends one stroke back into the conveyor, so drawn text shows up as a recorded polyline.
 * Outlines and image frames end as shells or polygons, because the fixture stops the node at those
 * procs. Much of the checking is about state: fill type, draw flags, colour and render mode may
 * change while something is drawn and must read as before afterwards.
 */
#include "ge/OdGeExtents3d.h"
#include "gi/simplifier/OdGiGeometrySimplifier.h"
#include "gi/testing/SimplifierFixture.h"
#include "runtime/OdGiTextStyleData.h"
#include "runtime/testing/FakeSystemServices.h"
#include "runtime/testing/OdErrorCodeOf.h"
#include "runtime/testing/TestRasterImages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const OdChar kAbText[] = u"AB";

class TextAndOutlines : public ProcSimplifierTest {
protected:
    TextAndOutlines()
    {
        // Deviations are looked up by type number, and a type past the end of a non-empty array
        // throws eInvalidIndex. Five values cover types 0 to 4, so curve code can ask for those
        // and get 0.01.
        OdArray<double> values;
        for (int i = 0; i < 5; ++i)
            values.append(0.01);
        node.setDeviation(values);
        // The node records these calls under their own names, so a test sees the proc that text or
        // an outline reached and not the pieces it would be broken into later.
        node.stops = {"polylineProc", "polygonProc", "shellProc"};
        // The glyphs: one stroke and one square outline.
        giContext.drawGlyphs = [](OdGiConveyorGeometry& into) {
            const OdGePoint3d stroke[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)};
            into.polylineProc(2, stroke, nullptr, nullptr, -1);
        };
    }
    // The u axis has length 2 and the v axis length 3, so swapped or unscaled axes give wrong
    // coordinates. The count 2 must match the length of kAbText. A null style selects the path
    // where the traits decide how text is drawn.
    void drawText(const OdGiTextStyleData* pStyle = nullptr, const OdGeVector3d* pExtrusion = nullptr)
    {
        node.textProc(OdGePoint3d(1, 2, 0), OdGeVector3d(2, 0, 0), OdGeVector3d(0, 3, 0), kAbText, 2, false, pStyle,
                      pExtrusion);
    }
    // Text styles ask the system services for their default font.
    FakeSystemServices services;
};

// Quick text replaces the glyphs with the text's box, so textsDrawn stays 0. The fill type is 1
// before the call, 2 on the recorded quad and 1 again afterwards.
TEST_F(TextAndOutlines, QuickTextIsAnOutlineQuadAndNoGlyph)
{
    giContext.bQuickText = true;
    giContext.bFixedTextBoxes = true;
    giContext.textMin = OdGePoint3d(0.1, 0.2, 0);
    giContext.textMax = OdGePoint3d(0.9, 0.7, 0);
    // The end point lies beyond the box on purpose. The quad's right side is at 1 + 2 * 0.9 = 2.8,
    // from textMax; taking textEnd instead would put it at 1 + 2 * 1.5 = 4.
    giContext.textEnd = OdGePoint3d(1.5, 0, 0);
    traits().setFillType(1);
    OdGiTextStyleData style;
    style.setFontName(OdString(u"txt.shx"));
    drawText(&style);
    ASSERT_EQ(node.names(), std::vector<std::string>{"polygonProc"});
    EXPECT_EQ(giContext.textsDrawn, 0);
    const auto& quad = node.outputs[0];
    EXPECT_EQ(quad.fillType, 2);
    // A = (1, 2) + u 0.1 + v 0.2; U = u 0.8; V = v 0.5.
    ASSERT_EQ(quad.points.size(), 4u);
    // The corners run A, A + V, A + U + V, A + U. A is (1 + 2 * 0.1, 2 + 3 * 0.2) = (1.2, 2.6), V
    // adds 3 * 0.5 = 1.5 in y and U adds 2 * 0.8 = 1.6 in x.
    EXPECT_TRUE(quad.points[0].isEqualTo(OdGePoint3d(1.2, 2.6, 0)));
    EXPECT_TRUE(quad.points[1].isEqualTo(OdGePoint3d(1.2, 4.1, 0)));
    EXPECT_TRUE(quad.points[2].isEqualTo(OdGePoint3d(2.8, 4.1, 0)));
    EXPECT_TRUE(quad.points[3].isEqualTo(OdGePoint3d(2.8, 2.6, 0)));
    EXPECT_EQ(traits().fillType(), 1);

    // A given box is drawn as it is.
    node.outputs.clear();
    // Two boxes of different size show which one is used: the corner checked below is (1, 1), from
    // the first. The second would give (0.5, 0.5), and the box measured by the context (0.9, 0.7).
    const OdGeExtents3d boxes[2] = {OdGeExtents3d(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0)),
                                    OdGeExtents3d(OdGePoint3d(0, 0, 0), OdGePoint3d(0.5, 0.5, 0))};
    node.textProcEx(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), kAbText, 2, false, &style,
                    nullptr, boxes);
    ASSERT_EQ(node.names(), std::vector<std::string>{"polygonProc"});
    EXPECT_TRUE(node.outputs[0].points[2].isEqualTo(OdGePoint3d(1, 1, 0)));
}

// With no style the context's bTextFilled turns fill type 2 into 1 while the glyphs are drawn.
// Draw flag 0x100000 is added to the caller's 0x4, and bit 0 of the simplifier's flags is set for
// the same span.
TEST_F(TextAndOutlines, PlainStyleIsDrawnByTheTraitsAndRestored)
{
    giContext.bTextFilled = true;
    traits().setFillType(2);
    traits().setDrawFlags(0x4);
    drawText();
    ASSERT_EQ(node.names(), std::vector<std::string>{"polylineProc"});
    EXPECT_EQ(node.outputs[0].fillType, 1);
    EXPECT_EQ(node.outputs[0].drawFlags, 0x4u | 0x100000u);
    EXPECT_EQ(node.outputs[0].simplifierFlags & 1u, 1u);
    EXPECT_EQ(traits().fillType(), 2);
    EXPECT_EQ(traits().drawFlags(), 0x4u);
    EXPECT_EQ(giContext.lastText, OdString(u"AB"));
}

// The flags raised for text have to be lowered on the exception path too, otherwise every later
// primitive would be drawn as if it were part of a text.
TEST_F(TextAndOutlines, DrawingFlagIsRestoredWhenTheContextThrows)
{
    giContext.bThrowOnText = true;
    traits().setDrawFlags(0x4);
    EXPECT_EQ(odErrorCodeOf([&] { drawText(); }), eInvalidInput);
    EXPECT_EQ(traits().drawFlags(), 0x4u);
    // Bit 0 of the simplifier's flags is clear again for what follows.
    const OdGePoint3d stroke[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)};
    // Emptying the record first makes outputs[0] the stroke sent below. That stroke goes straight
    // to polylineProc, so its recorded flags show what the failed text left behind.
    node.outputs.clear();
    node.polylineProc(2, stroke, nullptr, nullptr, -1);
    ASSERT_EQ(node.outputs.size(), 1u);
    EXPECT_EQ(node.outputs[0].simplifierFlags & 1u, 0u);
}

// A style with a font file turns fill type 1 into 2 for the glyphs and hides the fill plane from
// them. Both come back afterwards, so a filled entity that contains such text keeps its own fill.
TEST_F(TextAndOutlines, FileFontTextIsOutlinedWithoutTheFillPlane)
{
    traits().setFillType(1);
    const OdGeVector3d plane(0, 0, 1);
    traits().setFillPlane(&plane);
    OdGiTextStyleData style;
    style.setFontName(OdString(u"txt.shx"));
    drawText(&style);
    ASSERT_EQ(node.names(), std::vector<std::string>{"polylineProc"});
    EXPECT_EQ(node.outputs[0].fillType, 2);
    EXPECT_FALSE(node.outputs[0].hasFillPlane);
    EXPECT_EQ(traits().fillType(), 1);
    OdGeVector3d kept;
    EXPECT_TRUE(traits().fillPlane(kept));
}

TEST_F(TextAndOutlines, ShapesAreDrawnAsOneCharacter)
{
    // The shape number 0x41 reaches the context as a character code, and the result comes through
    // the same glyph callback as text.
    node.shapeProc(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 0x41, nullptr, nullptr);
    EXPECT_EQ(giContext.lastCharacter, OdChar(0x41));
    EXPECT_EQ(node.names(), std::vector<std::string>{"polylineProc"});
}

const OdGePoint3d kOutlineSquare[4] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0),
                                OdGePoint3d(0, 1, 0)};

TEST_F(TextAndOutlines, OutlineSquareIsOneShell)
{
    // A face entry is a point count followed by that many indices. The type bytes run parallel to
    // the points: 6 begins a contour, 2 is a straight point, 4 belongs to a Bezier, and bit 0 on
    // the last point closes the contour.
    const OdInt32 faces[5] = {4, 0, 1, 2, 3};
    const OdUInt8 types[4] = {6, 2, 2, 2 | 1};
    node.bezierPolyDrawProc(4, kOutlineSquare, 5, faces, types, nullptr);
    ASSERT_EQ(node.names(), std::vector<std::string>{"shellProc"});
    EXPECT_EQ(node.outputs[0].points.size(), 4u);
    EXPECT_EQ(node.outputs[0].ints, (std::vector<OdInt32>{4, 0, 1, 2, 3}));
}

TEST_F(TextAndOutlines, RepeatedFirstPointIsDroppedByTheContourRules)
{
    const OdGePoint3d closedSquare[5] = {kOutlineSquare[0], kOutlineSquare[1], kOutlineSquare[2], kOutlineSquare[3], kOutlineSquare[0]};
    const OdInt32 faces[6] = {5, 0, 1, 2, 3, 4};
    // Without Bezier points the repeat goes.
    const OdUInt8 lines[5] = {6, 2, 2, 2, 2};
    node.bezierPolyDrawProc(5, closedSquare, 6, faces, lines, nullptr);
    // With Bezier points only a closing bit removes it.
    const OdGePoint3d curved[8] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 0.5, 0),
                                   OdGePoint3d(1.5, 1, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(0, 1, 0),
                                   OdGePoint3d(0, 0, 0), OdGePoint3d(0, 0, 0)};
    const OdInt32 curvedFaces[8] = {7, 0, 1, 2, 3, 4, 5, 6};
    // The two type arrays differ in the last byte alone, so any difference between the two results
    // comes from the closing bit.
    const OdUInt8 open[7] = {6, 2, 4, 4, 4, 2, 2};
    const OdUInt8 closing[7] = {6, 2, 4, 4, 4, 2, 2 | 1};
    node.bezierPolyDrawProc(7, curved, 8, curvedFaces, open, nullptr);
    node.bezierPolyDrawProc(7, curved, 8, curvedFaces, closing, nullptr);
    ASSERT_EQ(node.outputs.size(), 3u);
    EXPECT_EQ(node.outputs[0].points.size(), 4u);
    // The number of points depends on how finely the Bezier is divided, so the closed result is
    // compared with the open one and not with a fixed count.
    const size_t openCount = node.outputs[1].points.size();
    EXPECT_TRUE(node.outputs[1].points.back().isEqualTo(OdGePoint3d(0, 0, 0)));
    EXPECT_EQ(node.outputs[2].points.size(), openCount - 1);
}

TEST_F(TextAndOutlines, BezierSegmentCounts)
{
    const OdGePoint3d p0(0, 0, 0), p1(1, 1, 0), p2(2, 1, 0), p3(3, 0, 0);
    // The result stays between 2 and 1000. A large deviation gives the lower limit; a zero or
    // negative one gives the upper limit, even when all four control points coincide. In the
    // formula below, 2, 1 and 2 are the squared lengths of the three control legs, and 0.1118 /
    // 0.01 = 11.18 leads to 12.
    EXPECT_EQ(OdGiGeometrySimplifier::bezierSegmentCount(p0, p1, p2, p3, 100.0), 2);
    EXPECT_EQ(OdGiGeometrySimplifier::bezierSegmentCount(p0, p1, p2, p3, 0.0), 1000);
    EXPECT_EQ(OdGiGeometrySimplifier::bezierSegmentCount(p0, p1, p2, p3, -1.0), 1000);
    EXPECT_EQ(OdGiGeometrySimplifier::bezierSegmentCount(p0, p0, p0, p0, 0.0), 1000);
    // S = 0.05 sqrt(2 + 1 + 2) = 0.1118...; with 0.01 that is 12 segments.
    EXPECT_EQ(OdGiGeometrySimplifier::bezierSegmentCount(p0, p1, p2, p3, 0.01), 12);
    // An infinite control point must not produce a huge or undefined count, so it falls back to
    // the minimum of 2.
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(OdGiGeometrySimplifier::bezierSegmentCount(p0, OdGePoint3d(inf, 0, 0), p2, p3, 0.01), 2);
}

TEST_F(TextAndOutlines, ShortBezierGetsOneMiddlePoint)
{
    // The squared legs are 2e-6, 1e-6 and 2e-6, so S is about 0.00011, far below the deviation of
    // 0.01. The minimum of 2 segments applies, which gives start, middle and end: 3 points.
    const OdGePoint3d pts[4] = {OdGePoint3d(0, 0, 0), OdGePoint3d(0.001, 0.001, 0), OdGePoint3d(0.002, 0.001, 0),
                                OdGePoint3d(0.003, 0, 0)};
    const OdInt32 faces[5] = {4, 0, 1, 2, 3};
    const OdUInt8 types[4] = {6, 4, 4, 4};
    node.bezierPolyDrawProc(4, pts, 5, faces, types, nullptr);
    ASSERT_EQ(node.outputs.size(), 1u);
    EXPECT_EQ(node.outputs[0].points.size(), 3u);
}

TEST_F(TextAndOutlines, HoleContourKeepsItsNegativeCount)
{
    const OdGePoint3d pts[8] = {OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0), OdGePoint3d(4, 4, 0),
                                OdGePoint3d(0, 4, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(1, 2, 0),
                                OdGePoint3d(2, 2, 0), OdGePoint3d(2, 1, 0)};
    // The count -4 marks the second contour as a hole in the face before it. Its sign has to
    // survive the rebuild of the list, and its indices run on from the outer contour, so both
    // contours stay in one shell.
    const OdInt32 faces[10] = {4, 0, 1, 2, 3, -4, 4, 5, 6, 7};
    const OdUInt8 types[8] = {6, 2, 2, 3, 6, 2, 2, 3};
    node.bezierPolyDrawProc(8, pts, 10, faces, types, nullptr);
    ASSERT_EQ(node.outputs.size(), 1u);
    EXPECT_EQ(node.outputs[0].ints, (std::vector<OdInt32>{4, 0, 1, 2, 3, -4, 4, 5, 6, 7}));
}

TEST_F(TextAndOutlines, OutlineNamingAMissingPointThrowsBeforeDrawing)
{
    // Two ways to leave the input: index 9 with four points, and a count of 6 with two entries
    // left in the list. Both must be found before anything is sent on, hence the empty record at
    // the end.
    const OdInt32 badIndex[5] = {4, 0, 1, 2, 9};
    const OdInt32 tooLong[3] = {6, 0, 1};
    const OdUInt8 types[4] = {6, 2, 2, 3};
    EXPECT_EQ(odErrorCodeOf([&] { node.bezierPolyDrawProc(4, kOutlineSquare, 5, badIndex, types, nullptr); }),
              eInvalidIndex);
    EXPECT_EQ(odErrorCodeOf([&] { node.bezierPolyDrawProc(4, kOutlineSquare, 3, tooLong, types, nullptr); }),
              eInvalidIndex);
    EXPECT_TRUE(node.outputs.empty());
}

// The image is 4 pixels wide and 3 high. With unit axes at (10, 20) its frame reaches (14, 23),
// and pixel rows count downwards from the top edge.
class ImageFrames : public TextAndOutlines {
protected:
    void drawImage(const OdGiRasterImage* pImage, const OdGePoint2d* pBoundary, OdUInt32 count)
    {
        node.rasterImageProc(OdGePoint3d(10, 20, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), pImage,
                             pBoundary, count, false, 50, 50, 0);
    }
    OdStaticRxObject<TestRasterImage> image{4, 3, 8};
};

// The face is drawn with fill type 1, in render mode 0 and without draw flag 0x8000, while flag
// 0x4 passes through. Colour, flags and render mode are back to the caller's values after the
// call.
TEST_F(ImageFrames, ImageWithoutBoundaryIsAWhiteFaceBetweenBeginAndEnd)
{
    setRenderMode(2);
    traits().setDrawFlags(0x8000 | 0x4);
    OdCmEntityColor red;
    red.setColor(0xC2FF0000);
    traits().setTrueColor(red);
    drawImage(&image, nullptr, 0);
    ASSERT_EQ(node.names(), (std::vector<std::string>{"beginRasterImage", "shellProc", "endRasterImage"}));
    const auto& face = node.outputs[1];
    // The high byte 0xC2 is kept and the three colour bytes become FF, so red 0xC2FF0000 turns
    // into 0xC2FFFFFF.
    EXPECT_EQ(face.color.color(), 0xC2FFFFFFu);
    EXPECT_EQ(face.fillType, 1);
    EXPECT_EQ(face.renderMode, 0);
    EXPECT_EQ(face.drawFlags, 0x4u);
    ASSERT_EQ(face.points.size(), 4u);
    // Comparing the extents leaves the order and starting corner of the face open: 10 + 4 = 14 and
    // 20 + 3 = 23.
    OdGeExtents3d box;
    for (const auto& p : face.points)
        box.addPoint(p);
    EXPECT_TRUE(box.minPoint().isEqualTo(OdGePoint3d(10, 20, 0)));
    EXPECT_TRUE(box.maxPoint().isEqualTo(OdGePoint3d(14, 23, 0)));
    EXPECT_EQ(face.ints, (std::vector<OdInt32>{4, 0, 1, 2, 3}));
    EXPECT_EQ(traits().trueColor().color(), 0xC2FF0000u);
    EXPECT_EQ(traits().drawFlags(), 0x8000u | 0x4u);
    EXPECT_EQ(node.renderMode(), 2);
}

TEST_F(ImageFrames, TwoPointBoundaryIsItsRectangleMovedByHalfAPixel)
{
    // The two points are opposite corners, so they come back as points 0 and 2 of the rectangle.
    // For (2, 1) the mapping gives x = 10 + 2 + 0.5 = 12.5 and y = 20 + 3 - 1 - 0.5 = 21.5.
    const OdGePoint2d corners[2] = {OdGePoint2d(0, 0), OdGePoint2d(2, 1)};
    drawImage(&image, corners, 2);
    const auto shells = node.named("shellProc");
    ASSERT_EQ(shells.size(), 1u);
    // Pixel (x, y) + 0.5 maps to (10 + x + 0.5, 20 + 3 - y - 0.5).
    EXPECT_TRUE(shells[0].points[0].isEqualTo(OdGePoint3d(10.5, 22.5, 0)));
    EXPECT_TRUE(shells[0].points[2].isEqualTo(OdGePoint3d(12.5, 21.5, 0)));
}

TEST_F(ImageFrames, ImagesThatEncloseNothingDrawNothing)
{
    OdStaticRxObject<TestRasterImage> empty(4, 3, 8);
    // Reports a size but no bytes per row, which the simplifier takes as an image without pixels.
    // The begin and end calls are left out as well, as they are for a one-point boundary and a
    // null image.
    struct NoPixels : TestRasterImage {
        using TestRasterImage::TestRasterImage;
        OdUInt32 rowByteCount() const override { return 0; }
    };
    OdStaticRxObject<NoPixels> description(4, 3, 8);
    drawImage(&description, nullptr, 0);
    const OdGePoint2d one(1, 1);
    drawImage(&image, &one, 1);
    drawImage(nullptr, nullptr, 0);
    EXPECT_TRUE(node.outputs.empty());
}

TEST_F(ImageFrames, CrossingBoundaryIsCutIntoTriangles)
{
    // The edges (0, 0)-(2, 2) and (2, 0)-(0, 2) cross at (1, 1), so the boundary cannot be sent as
    // a single face.
    const OdGePoint2d bowTie[5] = {OdGePoint2d(0, 0), OdGePoint2d(2, 2), OdGePoint2d(2, 0), OdGePoint2d(0, 2),
                                   OdGePoint2d(0, 0)};
    drawImage(&image, bowTie, 5);
    const auto shells = node.named("shellProc");
    ASSERT_EQ(shells.size(), 1u);
    // An empty list would let the loop below pass without checking anything. The step of 4 is one
    // count plus three indices.
    ASSERT_FALSE(shells[0].ints.empty());
    for (size_t i = 0; i < shells[0].ints.size(); i += 4)
        EXPECT_EQ(shells[0].ints[i], 3);
    ASSERT_TRUE(shells[0].normal);
    EXPECT_EQ(*shells[0].normal, OdGeVector3d(0, 0, 1));
}

TEST_F(ImageFrames, PlainBoundaryIsTakenInReverse)
{
    // Flipping y turns this boundary clockwise, and taking it in reverse makes it
    // counter-clockwise again. The second point is therefore pixel (0, 2), at y = 20 + 3 - 2 - 0.5
    // = 20.5, and not pixel (2, 0). The closing point is kept, which makes five.
    const OdGePoint2d square[5] = {OdGePoint2d(0, 0), OdGePoint2d(2, 0), OdGePoint2d(2, 2), OdGePoint2d(0, 2),
                                   OdGePoint2d(0, 0)};
    drawImage(&image, square, 5);
    const auto shells = node.named("shellProc");
    ASSERT_EQ(shells.size(), 1u);
    ASSERT_EQ(shells[0].points.size(), 5u);
    EXPECT_TRUE(shells[0].points[1].isEqualTo(OdGePoint3d(10.5, 20.5, 0)));
    EXPECT_TRUE(shells[0].points[2].isEqualTo(OdGePoint3d(12.5, 20.5, 0)));
}

} // namespace
