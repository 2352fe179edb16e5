// The records of meshes, shells, styled texts, embedded polylines, images and
// polygon sets with colours, decoded whole.
#include "db/filers/OdDwgStream.h"
#include "db/filers/ViewportDrawDrawable.h"
#include "db/filers/testing/ProxyGraphicsTest.h"
#include "db/objects/OdDbPolyline.h"

#include <gtest/gtest.h>

namespace {

using ProxyComplexRecords = ProxyGraphicsTest;

// Distinct consecutive values let the comparisons catch a shifted, shortened or swapped array:
// countingFrom(100, 7) gives 100 to 106.
std::vector<OdUInt16> countingFrom(OdUInt16 first, int n)
{
    std::vector<OdUInt16> values;
    for (int i = 0; i < n; ++i)
        values.push_back(OdUInt16(first + i));
    return values;
}

// The shell record carries no edge or face totals, so the sizes of its colour arrays must follow
// from the face list. Here the loop of 4 and the loop of -3 give 4 + 3 = 7 edges, while the
// negative loop adds no face, which leaves 1.
TEST_F(ProxyComplexRecords, ShellCountsEdgesAndFacesFromItsFaceList)
{
    GrStreamBuilder s;
    s.begin(9).int32(7);
    for (int i = 0; i < 7; ++i)
        s.point(i, 0, 0);
    const std::vector<OdInt32> faceList = {4, 0, 1, 2, 3, -3, 4, 5, 6};
    s.int32(OdInt64(faceList.size()));
    for (OdInt32 v : faceList)
        s.int32(v);
    s.int32(0x01).int16s(countingFrom(100, 7));  // 7 edge colours: 16 bytes
    s.int32(0x01).int16s({42});                  // 1 face colour: 4 bytes
    // No edge or face normals were written, so this word belongs to the vertices and 0x80
    // announces one normal for each of the 7 points.
    s.int32(0x80);
    for (int i = 0; i < 7; ++i)
        s.point(0, 0, i);
    s.end();
    geometry().expectEdges = 7;
    geometry().expectFaces = 1;
    ASSERT_EQ(decode(s), eOk);
    ASSERT_EQ(draw.ops(), std::vector<std::string>{"shell"});
    const ProxyCall& c = draw.calls[0];
    EXPECT_EQ(c.faceList, faceList);
    EXPECT_EQ(c.edgeColors, countingFrom(100, 7));
    EXPECT_EQ(c.faceColors, std::vector<OdUInt16>{42});
    // The size is asserted, not just expected, because the next line indexes element 6.
    ASSERT_EQ(c.vertexNormals.size(), 7u);
    EXPECT_EQ(c.vertexNormals[6], OdGeVector3d(0, 0, 6));
}

// A grid of 3 rows by 4 columns has 3 x 3 edges along the rows and 2 x 4 across them, 9 + 8 = 17,
// and 2 x 3 = 6 faces. A wrong derivation would misplace every field after the first colour array.
TEST_F(ProxyComplexRecords, MeshOfThreeByFourHas17EdgesAnd6Faces)
{
    GrStreamBuilder s;
    s.begin(8).int32(3).int32(4);
    for (int i = 0; i < 12; ++i)
        s.point(i % 4, i / 4, 0);
    // 17 colours take 34 bytes and are padded to 36, so this array also checks that the padding is
    // passed over.
    s.int32(0x01).int16s(countingFrom(1, 17));
    // The two bits of 0x81 bring two arrays in this order: 6 colours for 0x01, then 6 normals for
    // 0x80.
    s.int32(0x81).int16s(countingFrom(50, 6));
    for (int i = 0; i < 6; ++i)
        s.point(0, 0, 1);
    // The vertex word adds 0x400 to the normals bit, and one more integer, the orientation, then
    // follows the 12 normals.
    s.int32(0x480);
    for (int i = 0; i < 12; ++i)
        s.point(i, 0, 0);
    s.int32(1);  // orientation
    s.end();
    geometry().expectEdges = 17;
    geometry().expectFaces = 6;
    ASSERT_EQ(decode(s), eOk);
    ASSERT_EQ(draw.ops(), std::vector<std::string>{"mesh"});
    const ProxyCall& c = draw.calls[0];
    EXPECT_EQ(c.value, 3);
    EXPECT_EQ(c.second, 4);
    EXPECT_EQ(c.edgeColors, countingFrom(1, 17));
    EXPECT_EQ(c.faceColors, countingFrom(50, 6));
    EXPECT_EQ(c.faceNormals.size(), 6u);
    ASSERT_EQ(c.vertexNormals.size(), 12u);
    EXPECT_EQ(c.vertexNormals[11], OdGeVector3d(11, 0, 0));
}

// The record stops where the edge flags would begin. That is accepted as a mesh without optional
// data, not reported as a short record.
TEST_F(ProxyComplexRecords, MeshEndingAfterItsVerticesHasNoData)
{
    GrStreamBuilder s;
    s.begin(8).int32(2).int32(2);
    for (int i = 0; i < 4; ++i)
        s.point(i, 0, 0);
    s.end();
    ASSERT_EQ(decode(s), eOk);
    ASSERT_EQ(draw.calls.size(), 1u);
    EXPECT_FALSE(draw.calls[0].edges);
    EXPECT_FALSE(draw.calls[0].faces);
    EXPECT_FALSE(draw.calls[0].vertices);
}

// A 2 by 2 mesh has a single face, so one normal is all that follows the face word. Bit 0x100
// brings no values of its own: the colours stay empty and the record still decodes to its end.
TEST_F(ProxyComplexRecords, FaceFlags0x180ReadNormalsOnly)
{
    GrStreamBuilder s;
    s.begin(8).int32(2).int32(2);
    for (int i = 0; i < 4; ++i)
        s.point(i, 0, 0);
    s.int32(0).int32(0x180).point(0, 0, 3).end();
    geometry().expectFaces = 1;
    ASSERT_EQ(decode(s), eOk);
    const ProxyCall& c = draw.calls.at(0);
    EXPECT_FALSE(c.edges);
    ASSERT_TRUE(c.faces);
    EXPECT_TRUE(c.faceColors.empty());
    // The length of 3 survives, so face normals are passed on without being normalised.
    EXPECT_EQ(c.faceNormals, std::vector<OdGeVector3d>{OdGeVector3d(0, 0, 3)});
}

// A code-11 text: the bytes, the stored length, the font names.
GrStreamBuilder styledText(const std::string& bytes, OdInt32 length)
{
    GrStreamBuilder s;
    // The normal is given length 2 on purpose, since the test expects a unit normal back. The
    // integer after the stored length arrives as the call's value.
    s.begin(11).point(1, 2, 0).point(0, 0, 2).point(3, 0, 0).narrow(bytes).int32(length).int32(1);
    s.real(2.5).real(0.8).real(0.0).real(1.0);
    // Only the fourth of the five flags is 1, so a reader that mixed up their order would set the
    // wrong style bit.
    for (int i = 0; i < 5; ++i)
        s.int32(i == 3);
    s.narrow("romans.shx").narrow("").end();
    return s;
}

// The same stored length of 4 gives different results. Eight Big5 bytes yield all four characters,
// as if it counted characters, but when a paragraph break follows the first four bytes only the
// two characters before it remain. A length of -1 or one past the end takes the whole string.
TEST_F(ProxyComplexRecords, StyledTextByItsStoredLength)
{
    // Two Big5 characters in the first four bytes, two more after them.
    const std::string big5 = "\xA4\x40\xA4\x41\xA4\x42\xA4\x43";
    // The expected counts rely on code page 24 joining byte pairs, so this is checked first: four
    // bytes must become two characters.
    ASSERT_EQ(OdString(big5.data(), 4, 24).getLength(), 2);
    struct Case {
        const char* name;
        std::string bytes;
        OdInt32 length;
        OdCodePageId codePage;
        int wantChars;
    };
    const Case cases[] = {
        {"length -1: the whole string", "abcdefgh", -1, 0, 8},
        {"length past the string", "abc", 10, 0, 3},
        {"length 4 in code page 0", "abcdefgh", 4, 0, 4},
        {"length 4 of two double-byte characters", big5, 4, 24, 4},
        {"length 4 before a paragraph break", "\xA4\x40\xA4\x41\\P\xA4\x42", 4, 24, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder is shared by all the cases, and without clearing it the single-operation
        // check would fail from the second case on.
        draw.calls.clear();
        pDb->setCodePage(c.codePage);
        ASSERT_EQ(decode(styledText(c.bytes, c.length)), eOk);
        ASSERT_EQ(draw.ops(), std::vector<std::string>{"styledText"});
        EXPECT_EQ(draw.calls[0].text.getLength(), c.wantChars);
        EXPECT_EQ(draw.calls[0].normal, OdGeVector3d(0, 0, 1));
        EXPECT_EQ(draw.calls[0].value, 1);
    }
    // These checks see the style of the last case only, which is why the code page expected below
    // is 24.
    const OdGiTextStyleData& style = geometry().styles.back();
    EXPECT_EQ(style.textSize(), 2.5);
    EXPECT_EQ(style.xScale(), 0.8);
    EXPECT_TRUE(style.isFlagSet(OdGiTextStyleData::kStyleFlag0x08));
    EXPECT_FALSE(style.isFlagSet(OdGiTextStyleData::kVertical));
    EXPECT_EQ(style.fontFileName(), OdString(u"romans.shx"));
    EXPECT_EQ(style.codePage(), 24);
    EXPECT_TRUE(style.isFlagSet(OdGiTextStyleData::kFontLoaded));
}

// The stored length of 77 exceeds the four characters of the text, which must come back unchanged.
TEST_F(ProxyComplexRecords, WideStyledTextKeepsTypefaceAndFontFile)
{
    GrStreamBuilder s;
    s.begin(38).point(0, 0, 0).point(0, 0, 1).point(1, 0, 0).wide(u"Wide").int32(77).int32(0);
    s.real(1.0).real(1.0).real(0.0).real(1.0);
    for (int i = 0; i < 5; ++i)
        s.int32(0);
    // The third value is wider than a byte: 0x180 keeps its low byte 0x80, which moves up 8 bits
    // to 0x8000 and joins 0x22 to make the 0x8022 expected below.
    s.int32(1).int32(0).int32(0x180).int32(0x22);
    s.wide(u"Face").wide(u"face.ttf").wide(u"").end();
    ASSERT_EQ(decode(s), eOk);
    ASSERT_EQ(draw.ops(), std::vector<std::string>{"styledText"});
    EXPECT_EQ(draw.calls[0].text, OdString(u"Wide"));
    const OdGiTextStyleData& style = geometry().styles.back();
    EXPECT_EQ(style.typeface(), OdString(u"Face"));
    EXPECT_EQ(style.fontFileName(), OdString(u"face.ttf"));
    EXPECT_EQ(style.typefaceDescriptor(), OdGiTextStyleData::kBold | 0x8022u);
}

// Code 48 with two triangles and the four optional arrays as given.
GrStreamBuilder polygonsWithColours(bool firstColours, bool thirdColours, bool transparencies)
{
    GrStreamBuilder s;
    s.begin(48).int32(2).int32(0).int32(0).point(0, 0, 0).point(0, 0, 0).int32(3).int32(3);
    for (int i = 0; i < 6; ++i)
        s.point(i, 0, 0);
    const bool given[4] = {firstColours, false, thirdColours, transparencies};
    // The values are 64-bit because 0xC2000001 does not fit a signed 32-bit integer. The second
    // polygon gets the base plus 1, so a test can tell which array and which polygon a value came
    // from.
    const OdInt64 base[4] = {0xC2000001, 0, 0xC2000100, 0x02000055};
    for (int k = 0; k < 4; ++k) {
        // The marker is inverted: 0 means that the array follows, 1 that it is absent.
        s.int32(given[k] ? 0 : 1);
        if (given[k])
            s.int32(base[k]).int32(base[k] + 1);
    }
    return s.end();
}

// Fill type 2 takes colours from the first array and ignores the transparencies; fill type 1 takes
// them from the third array and sets a transparency before each polygon.
TEST_F(ProxyComplexRecords, PolygonColoursFollowTheFillType)
{
    draw.traits().m_fillType = 2;
    ASSERT_EQ(decode(polygonsWithColours(true, true, true)), eOk);
    EXPECT_EQ(draw.ops(),
              (std::vector<std::string>{"setTrueColor", "polygon", "setTrueColor", "polygon"}));
    EXPECT_EQ(draw.calls[2].color.color(), 0xC2000002u);

    draw.calls.clear();
    draw.traits().m_fillType = 1;
    ASSERT_EQ(decode(polygonsWithColours(true, true, true)), eOk);
    EXPECT_EQ(draw.ops(), (std::vector<std::string>{"setTrueColor", "setTransparency", "polygon", "setTrueColor",
                                                    "setTransparency", "polygon"}));
    EXPECT_EQ(draw.calls[0].color.color(), 0xC2000100u);
    EXPECT_EQ(draw.calls[4].value, 0x02000056);
    // The second polygon starts at point 3, just after the three points of the first.
    EXPECT_EQ(draw.calls[5].points.front(), OdGePoint3d(3, 0, 0));

    // The fill type is still 1 here, so the missing trait calls are due to the absent arrays
    // alone.
    draw.calls.clear();
    ASSERT_EQ(decode(polygonsWithColours(false, false, false)), eOk);
    EXPECT_EQ(draw.ops(), (std::vector<std::string>{"polygon", "polygon"}));
}

// The record stores vectors for the whole image, and the drawable hands on one pixel's step: (4,
// 0, 0) over 2 columns gives (2, 0, 0), and (0, 3, 0) over 1 row stays as it is.
TEST_F(ProxyComplexRecords, ImagePixelVectorsAreOnePixelsStep)
{
    GrStreamBuilder s;
    s.begin(42).int32(2).int32(1).int32(0x11223344).int32(0x55667788);
    s.point(5, 6, 0).point(4, 0, 0).point(0, 3, 0).int32(2).end();
    // The checks sit in a callback and would pass silently if it never ran; this count, tested
    // after decoding, rules that out.
    int viewportImages = 0;
    geometry().onDraw = [&](const OdGiDrawable* pDrawable) {
        ProxyImageViewportDraw viewportDraw;
        EXPECT_EQ(pDrawable->applyTraits(nullptr), 1u);
        EXPECT_FALSE(pDrawable->drawWorld(&draw));
        pDrawable->drawViewport(&viewportDraw);
        const ProxyImageGeometry& g = viewportDraw.geometry;
        viewportImages = g.images;
        EXPECT_EQ(g.origin, OdGePoint3d(5, 6, 0));
        EXPECT_EQ(g.uVector, OdGeVector3d(2, 0, 0));
        EXPECT_EQ(g.vVector, OdGeVector3d(0, 3, 0));
        EXPECT_EQ(g.width, 2u);
        EXPECT_EQ(g.height, 1u);
        EXPECT_FALSE(g.boundary);
    };
    ASSERT_EQ(decode(s), eOk);
    EXPECT_EQ(draw.ops(), std::vector<std::string>{"draw"});
    EXPECT_EQ(viewportImages, 1);
}

// A 2 by 2 image needs four pixels of 4 bytes, 16 in all, but only 12 follow its size.
TEST_F(ProxyComplexRecords, ImageShortOfItsPixelsFailsBeforeDrawing)
{
    GrStreamBuilder s;
    s.begin(42).int32(2).int32(2).int32(1).int32(2).int32(3).end();
    EXPECT_EQ(decode(s), eEndOfFile);
    EXPECT_TRUE(draw.calls.empty());
}

TEST_F(ProxyComplexRecords, EmbeddedPolylineIsReadWholeAndDrawn)
{
    OdDbPolylinePtr pPolyline = OdDbPolyline::createObject();
    pPolyline->addVertexAt(0, OdGePoint2d(0, 0));
    pPolyline->addVertexAt(1, OdGePoint2d(1, 1));
    OdBinaryData data;
    OdStaticRxObject<OdDwgStream> out;
    out.openWrite(&data);
    pPolyline->dwgOutFields(&out);
    out.close();

    GrStreamBuilder s;
    s.begin(33).int32(data.size()).raw(data.asArrayPtr(), data.size()).byte(0).byte(0).byte(0).end();
    // A second record shows that decoding resumes at the right place after the embedded object and
    // the zero bytes behind it.
    s.begin(14).int32(3).end();
    EXPECT_EQ(decode(s), eOk);
    ASSERT_EQ(draw.ops(), (std::vector<std::string>{"pline", "setColor"}));
    EXPECT_EQ(draw.calls[0].points, (std::vector<OdGePoint3d>{OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0)}));
    EXPECT_EQ(draw.calls[0].value, 0);
}

}  // namespace
