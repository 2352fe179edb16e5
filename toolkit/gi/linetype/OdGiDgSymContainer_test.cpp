/*
 * Checks the symbol stream by recording polylines and trait changes, replaying them into a
 * geometry that notes what it receives, and comparing the two. The damage test takes good streams
 * out as bytes, cuts or alters them, puts them back and expects replay to throw. Container,
 * destination and traits start fresh in each test but carry over inside one, so loops clear what
 * an earlier round left. The last test checks the index limit of the rebuilt polyline on its own,
 * without a stream.
 */
#include "gi/linetype/OdGiDgSymContainer.h"

#include "ge/OdGeCircArc3d.h"
#include "ge/OdGeLineSeg3d.h"
#include "ge/OdGeMatrix3d.h"
#include "gi/linetype/OdGiDgPlineProc.h"
#include "gi/testing/RecordingConveyorGeometry.h"
#include "gi/testing/TestDrawContext.h"
#include "gi/testing/TestPolyline.h"
#include "runtime/OdCmEntityColor.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// What a rebuilt polyline answered while the call lasted.
class PlineReadingGeometry : public RecordingConveyorGeometry {
public:
    // Copies the answers out, since the tests look at them only after replay has returned. A later
    // call overwrites the values of an earlier one, while the base class's list of calls keeps
    // growing.
    void plineProc(const OdGiPolyline& polyline, const OdGeMatrix3d* pXfm, OdUInt32 fromIndex,
                   OdUInt32 toIndex) override
    {
        RecordingConveyorGeometry::plineProc(polyline, pXfm, fromIndex, toIndex);
        vertexCount = polyline.vertexCount();
        closed = polyline.closed();
        hasMatrix = pXfm != nullptr;
        types.clear();
        lines.clear();
        for (OdUInt32 i = 0; i < vertexCount; ++i) {
            types.push_back(polyline.segmentType(i));
            OdGeLineSeg3d line;
            polyline.lineSegment3d(i, line);
            lines.push_back(line);
        }
        // Asks for one past the last record, the first index that has to be refused: with 3
        // records, index 3.
        invalidIndex = odErrorCodeOf([&] { polyline.segmentBulge(vertexCount); });
    }
    OdUInt32 vertexCount = 0;
    bool closed = false;
    bool hasMatrix = false;
    std::vector<int> types;
    std::vector<OdGeLineSeg3d> lines;
    OdResult invalidIndex = eOk;
};

// Reading leaves the position at the end of the stream; fill and replay both rewind before they
// start.
std::vector<OdUInt8> bytesOf(OdGiDgSymContainer& container)
{
    std::vector<OdUInt8> bytes(std::size_t(container.length()));
    container.rewind();
    if (!bytes.empty())
        container.getBytes(bytes.data(), OdUInt32(bytes.size()));
    return bytes;
}

// Replaces the whole stream with raw bytes; an empty vector just empties it. The rewind comes
// before the truncation so that no old bytes stay in front of the new ones. changedTraits is not
// touched.
void fill(OdGiDgSymContainer& container, const std::vector<OdUInt8>& bytes)
{
    container.rewind();
    container.truncate();
    if (!bytes.empty())
        container.putBytes(bytes.data(), OdUInt32(bytes.size()));
}

class SymContainer : public ::testing::Test {
protected:
    OdStaticRxObject<TestPolyline> pl;
    OdGiDgSymContainer container;
    PlineReadingGeometry dest;
    TestDrawContext context;
};

TEST_F(SymContainer, OpenPolylineOfThreeVerticesIsThreeRecordsAndReplaysWhole)
{
    pl.add(0, 0);
    pl.add(4, 0);
    pl.add(4, 3);
    pl.elevationValue = 5.0;
    container.plineProc(pl, nullptr, 0, 0);
    // Op code, header of 59 bytes, three records, presence byte, first and count.
    EXPECT_EQ(container.length(), OdUInt64(4 + 1 + 24 + 8 + 8 + 1 + 8 + 4 + 3 * 64 + 1 + 4 + 4));
    // The null context is enough here, as the stream holds no trait record to apply.
    container.replay(dest, nullptr, true, true);
    ASSERT_EQ(dest.calls.size(), 1u);
    EXPECT_EQ(dest.vertexCount, 3u);
    EXPECT_FALSE(dest.closed);
    EXPECT_FALSE(dest.hasMatrix);
    // Two drawn segments and the closing one, all straight, give three zeros.
    EXPECT_EQ(dest.types, (std::vector<int>{0, 0, 0}));
    // The closing record runs from the last vertex back to the first.
    EXPECT_TRUE(dest.lines[2].startPoint().isEqualTo(OdGePoint3d(4, 3, 5)));
    EXPECT_TRUE(dest.lines[2].endPoint().isEqualTo(OdGePoint3d(0, 0, 5)));
    // Normal (0, 0, 1), elevation 5: the segments lie at z = 5 untransformed.
    EXPECT_TRUE(dest.lines[0].startPoint().isEqualTo(OdGePoint3d(0, 0, 5)));
    EXPECT_TRUE(dest.lines[1].endPoint().isEqualTo(OdGePoint3d(4, 3, 5)));
    EXPECT_EQ(dest.invalidIndex, eInvalidIndex);
}

TEST_F(SymContainer, ShortPolylinesWriteWhatTheyHave)
{
    struct Case {
        const char* name;
        int vertices;
        bool closed;
        OdUInt32 records;
    };
    const Case cases[] = {
        {"open, no vertex", 0, false, 0},
        {"open, one vertex: only the closing record", 1, false, 1},
        {"closed, two vertices", 2, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pl.vertices.clear();
        for (int i = 0; i < c.vertices; ++i)
            pl.add(i, 0);
        pl.isClosedValue = c.closed;
        // replay plays the whole stream, so the polyline of the previous case has to go first or
        // it would arrive as well.
        fill(container, {});
        container.plineProc(pl);
        container.replay(dest, nullptr, true, true);
        // There is one record per vertex, open or closed: a closed pair has one segment out and
        // one back.
        EXPECT_EQ(dest.vertexCount, c.records);
    }
}

TEST_F(SymContainer, ArcPointAndMatrixSurviveTheStream)
{
    pl.add(0, 0, 1.0);
    pl.add(2, 0);
    pl.add(2, 0);
    // Vertices 1 and 2 coincide, and segment 1 between them is made to answer kPoint, which is the
    // 3 expected below.
    pl.forcedTypes = {{1, OdGiPolyline::kPoint}};
    pl.isClosedValue = true;
    const OdGeMatrix3d xfm = OdGeMatrix3d::translation(OdGeVector3d(1, 2, 3));
    container.plineProc(pl, &xfm, 1, 2);
    container.replay(dest, nullptr, true, true);
    ASSERT_EQ(dest.calls.size(), 1u);
    EXPECT_TRUE(dest.hasMatrix);
    EXPECT_EQ(dest.calls[0].xfm, xfm);
    // The pair is the first segment, 1, and the segment count, 2.
    EXPECT_EQ(dest.calls[0].ints, (std::vector<OdInt32>{1, 2}));
    EXPECT_EQ(dest.types[0], 1);
    EXPECT_EQ(dest.types[1], 3);
}

// The starting state (colour index 3, fill type 1, lineweight 13) differs from every recorded
// value, so the numbers alone show whether a trait was applied, skipped or restored.
TEST_F(SymContainer, TraitRecordsApplyUnderTheSwitchesAndAreUndoneAfterwards)
{
    OdGiSubEntityTraits& traits = context.subEntityTraits();
    OdCmEntityColor entity;
    entity.setColorIndex(3);
    traits.setTrueColor(entity);
    traits.setFillType(1);
    traits.setLineWeight(13);

    // A fill-type and a colour change, then a polyline drawn under them.
    OdCmEntityColor red;
    red.setRGB(255, 0, 0);
    container.writeTrueColor(red.color());
    container.writeTrait(OdGiDgSymContainer::kTraitFillType, 2);
    container.writeTrait(OdGiDgSymContainer::kTraitLineWeight, 50);
    const OdGePoint3d points[2] = {{0, 0, 0}, {1, 0, 0}};
    container.polylineProc(2, points, nullptr, nullptr, -1);
    // Colour 0x1, fill type 0x8 and lineweight 0x10 together make 0x19; the polyline adds no bit.
    EXPECT_EQ(container.changedTraits, OdUInt32(0x19));

    // Reads the traits inside the polyline call, because replay puts the old values back before it
    // returns.
    struct Seen : RecordingConveyorGeometry {
        void polylineProc(OdInt32 n, const OdGePoint3d* p, const OdGeVector3d* a, const OdGeVector3d* b,
                          OdInt32 m) override
        {
            RecordingConveyorGeometry::polylineProc(n, p, a, b, m);
            color = pTraits->trueColor();
            fillType = pTraits->fillType();
            lineWeight = pTraits->lineWeight();
        }
        OdGiSubEntityTraits* pTraits = nullptr;
        OdCmEntityColor color;
        OdInt32 fillType = 0;
        OdInt32 lineWeight = 0;
    } seen;
    seen.pTraits = &traits;

    // With both switches off the colour and lineweight records are passed over, but the fill type
    // has no switch and still goes from 1 to 2.
    container.replay(seen, &context, false, false);
    EXPECT_EQ(seen.color, entity);
    EXPECT_EQ(seen.fillType, 2);
    EXPECT_EQ(seen.lineWeight, 13);
    EXPECT_EQ(traits.fillType(), 1);

    // The same stream can be played again at once: replay rewinds it, and the first run has
    // restored the traits.
    container.replay(seen, &context, true, true);
    EXPECT_EQ(seen.color, red);
    EXPECT_EQ(seen.lineWeight, 50);
    EXPECT_EQ(traits.trueColor(), entity);
    EXPECT_EQ(traits.lineWeight(), 13);
    EXPECT_EQ(traits.fillType(), 1);
}

TEST_F(SymContainer, DamagedRecordsAreRefused)
{
    pl.add(0, 0);
    pl.add(4, 0);
    pl.add(4, 3);
    container.plineProc(pl);
    const std::vector<OdUInt8> pline = bytesOf(container);
    fill(container, {});
    container.writeTrait(OdGiDgSymContainer::kTraitFillType, 2);
    container.writeColorIndex(5);
    // Two records of 12 bytes each: op code 4, kind 4, then a uint32 value, or for the colour a
    // uint16 form and a uint16 index.
    const std::vector<OdUInt8> traits = bytesOf(container);

    OdGiSubEntityTraits& t = context.subEntityTraits();
    t.setFillType(1);
    for (const auto* whole : {&pline, &traits}) {
        // Runs over the proper prefixes, from 1 byte to one less than the whole; an empty stream
        // holds no record and would not be damaged.
        for (std::size_t cut = 1; cut < whole->size(); ++cut) {
            // Between the two trait records the stream is whole.
            if (whole == &traits && cut == 12)
                continue;
            SCOPED_TRACE(cut);
            fill(container, std::vector<OdUInt8>(whole->begin(), whole->begin() + std::ptrdiff_t(cut)));
            // fill bypasses the trait writers, so the mask is set by hand to the one kind whose
            // restoring is checked below.
            container.changedTraits = OdGiDgSymContainer::kTraitFillType;
            dest.calls.clear();
            EXPECT_EQ(odErrorCodeOf([&] { container.replay(dest, &context, true, true); }), eEndOfFile);
            EXPECT_TRUE(dest.calls.empty());
            EXPECT_EQ(t.fillType(), 1);
        }
    }

    // A segment count of 2^31 the bytes cannot hold.
    std::vector<OdUInt8> huge = pline;
    // The vertex count follows the op code, closed flag, normal, thickness, constant width,
    // continuous flag and elevation: byte 54.
    const std::size_t countAt = 4 + 1 + 24 + 8 + 8 + 1 + 8;
    huge[countAt] = 0;
    huge[countAt + 1] = 0;
    huge[countAt + 2] = 0;
    huge[countAt + 3] = 0x80;
    // At 64 bytes a record the count asks for 2^37 bytes. That product is 0 in 32 bits, so a size
    // check done in 32 bits would let it through.
    fill(container, huge);
    EXPECT_EQ(odErrorCodeOf([&] { container.replay(dest, &context, true, true); }), eEndOfFile);

    // A trait kind of unknown size stops the stream; the traits come back.
    std::vector<OdUInt8> unknown = traits;
    // Byte 4 is the low byte of the first record's kind, right after the op code, so kind 8
    // becomes 0x40.
    unknown[4] = 0x40;
    fill(container, unknown);
    container.changedTraits = OdGiDgSymContainer::kTraitFillType;
    EXPECT_EQ(odErrorCodeOf([&] { container.replay(dest, &context, true, true); }), eInvalidInput);
    EXPECT_EQ(t.fillType(), 1);
}

// The three overrides have empty bodies, so not even an op code reaches the stream.
TEST_F(SymContainer, ShapesImagesAndMetafilesAreNotRecorded)
{
    container.shapeProc(OdGePoint3d(), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 3, nullptr, nullptr);
    container.rasterImageProc(OdGePoint3d(), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, nullptr, nullptr, 0, false,
                              0, 0, 0);
    container.metafileProc(OdGePoint3d(), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, nullptr, false, false);
    EXPECT_EQ(container.length(), 0u);
}

// With a single record, index 1 is the first bad one; index 0 at the end shows that the check does
// not refuse a good index too.
TEST(DgPlineProc, IndexPastTheLastRecordIsRefused)
{
    OdStaticRxObject<OdGiDgPlineProc> proc;
    proc.segments.resize(1);
    OdGeLineSeg3d line;
    OdGeCircArc3d arc;
    OdGePoint2d point;
    double a = 0, b = 0;
    EXPECT_EQ(odErrorCodeOf([&] { proc.segmentType(1); }), eInvalidIndex);
    EXPECT_EQ(odErrorCodeOf([&] { proc.lineSegment3d(1, line); }), eInvalidIndex);
    EXPECT_EQ(odErrorCodeOf([&] { proc.arcSegment3d(1, arc); }), eInvalidIndex);
    EXPECT_EQ(odErrorCodeOf([&] { proc.vertex2d(1, point); }), eInvalidIndex);
    EXPECT_EQ(odErrorCodeOf([&] { proc.segmentWidths(1, a, b); }), eInvalidIndex);
    EXPECT_EQ(odErrorCodeOf([&] { proc.segmentType(0); }), eOk);
}

}  // namespace
