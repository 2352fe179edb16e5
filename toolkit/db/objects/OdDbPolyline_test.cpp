/*
 * Exercises how the polyline keeps its vertex data, files it through the byte filer and the bit
 * stream, and refuses damaged input. Round-trip tests let dwgOutFields write what dwgInFields
 * reads; the others write the fields by hand, in the order the reader expects: flags, announced
 * values, counts, then points and the per-vertex arrays. Results are checked through the getters,
 * or directly in the implementation's arrays where it matters whether an entry is stored or merely
 * assumed.
 */
#include "db/objects/OdDbPolyline.h"

#include "db/filers/OdDwgByteFiler.h"
#include "db/filers/OdDwgStream.h"
#include "db/objects/testing/EntityTestFixtures.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

class Polylines : public EntityTest {
protected:
    // Opens the raw arrays to the tests, since getBulgeAt() and getWidthsAt() answer alike for a
    // missing entry and for a stored default.
    static OdDbPolylineImpl* implOf(OdDbPolyline* p) { return static_cast<OdDbPolylineImpl*>(p->impl()); }
    static std::vector<double> bulgesOf(OdDbPolyline* p)
    {
        const auto& b = implOf(p)->m_bulges;
        return std::vector<double>(b.begin(), b.end());
    }
    // Vertices (0, 0), (1, 0) and (2, 0) with default arguments, which leaves the bulge,
    // identifier and width arrays empty.
    OdDbPolylinePtr threeVertices()
    {
        OdDbPolylinePtr p = OdDbPolyline::createObject();
        for (OdUInt32 i = 0; i < 3; ++i)
            p->addVertexAt(i, OdGePoint2d(i, 0));
        return p;
    }
    // What a filer of the kind reads from what writeFields wrote through it.
    template <class Filer>
    OdDbPolylinePtr readBack(const std::function<void(OdDbDwgFiler*)>& writeFields)
    {
        OdBinaryData data;
        OdStaticRxObject<Filer> writer;
        writer.openWrite(&data);
        writeFields(&writer);
        // Writing is finished before the same buffer is opened for reading.
        writer.close();
        OdStaticRxObject<Filer> reader;
        reader.openRead(&data);
        // The branch is discarded at compile time for other filers, so they need not have a
        // setDatabase() of this form.
        if constexpr (std::is_same_v<Filer, OdDwgByteFiler>)
            reader.setDatabase(pDb);
        OdDbPolylinePtr p = OdDbPolyline::createObject();
        EXPECT_EQ(p->dwgInFields(&reader), eOk);
        return p;
    }
};

TEST_F(Polylines, ZeroBulgesAreStoredOnlyWhereBulgesAreKept)
{
    OdDbPolylinePtr p = threeVertices();
    p->addVertexAt(3, OdGePoint2d(3, 0), 0.0);
    EXPECT_TRUE(bulgesOf(p).empty());
    // The first bulge that is not zero forces entries 0 to 3 to be padded with 0, so that 0.5
    // lands at index 4.
    p->addVertexAt(4, OdGePoint2d(4, 0), 0.5);
    EXPECT_EQ(bulgesOf(p), (std::vector<double>{0, 0, 0, 0, 0.5}));
    p->addVertexAt(0, OdGePoint2d(-1, 0), 0.0);  // the array reaches index 0 now
    EXPECT_EQ(bulgesOf(p), (std::vector<double>{0, 0, 0, 0, 0, 0.5}));
    // The insertion at the front moved the curved vertex from index 4 to 5, and its bulge had to
    // move along with it.
    EXPECT_EQ(p->getBulgeAt(5), 0.5);
}

TEST_F(Polylines, WidthsPadWithTheConstantWidth)
{
    OdDbPolylinePtr p = threeVertices();
    p->setConstantWidth(0.25);
    // Widths of 0 are not positive, so no pair is stored and vertex 3 goes on using the constant
    // width.
    p->addVertexAt(3, OdGePoint2d(3, 0), 0.0, 0.0, 0.0);
    EXPECT_TRUE(implOf(p)->m_widths.isEmpty());
    // One positive width is enough to store the pair. Vertices 0 to 3 are padded with (0.25, 0.25)
    // and vertex 4 gets (1, 0), which makes five pairs.
    p->addVertexAt(4, OdGePoint2d(4, 0), 0.0, 1.0, -2.0);
    ASSERT_EQ(implOf(p)->m_widths.size(), 5u);
    double start = 0, end = 0;
    p->getWidthsAt(0, start, end);
    EXPECT_EQ(start, 0.25);
    EXPECT_EQ(end, 0.25);
    p->getWidthsAt(4, start, end);
    EXPECT_EQ(start, 1.0);
    EXPECT_EQ(end, 0.0);  // negative widths are stored as 0

    EXPECT_EQ(odErrorCodeOf([&] { p->setConstantWidth(-1); }), eInvalidInput);
    // A valid constant width replaces the five pairs, so the array is empty again.
    p->setConstantWidth(0.5);
    EXPECT_TRUE(implOf(p)->m_widths.isEmpty());
}

TEST_F(Polylines, AVertexBeyondTheEndIsRefusedAndChangesNothing)
{
    OdDbPolylinePtr p = threeVertices();
    // With three vertices, 3 would still append and 4 is the first index refused. The bulge and
    // identifier are not zero, so an insertion that stopped halfway would show in their arrays.
    EXPECT_EQ(odErrorCodeOf([&] { p->addVertexAt(4, OdGePoint2d(9, 9), 0.5, 1, 1, 3); }), eInvalidIndex);
    EXPECT_EQ(p->numVerts(), 3u);
    EXPECT_TRUE(bulgesOf(p).empty());
    EXPECT_TRUE(implOf(p)->m_identifiers.isEmpty());
    // Reading ends one index earlier than insertion: 3 is allowed for addVertexAt() but not here.
    EXPECT_EQ(odErrorCodeOf([&] { p->getPointAt(3); }), eInvalidIndex);
}

TEST_F(Polylines, OneVertexReadByTheFileFilerBecomesTwo)
{
    OdDbPolylinePtr one = OdDbPolyline::createObject();
    one->addVertexAt(0, OdGePoint2d(2, 3));
    const auto write = [&](OdDbDwgFiler* f) { one->dwgOutFields(f); };

    OdDbPolylinePtr fromFile = readBack<OdDwgByteFiler>(write);
    ASSERT_EQ(fromFile->numVerts(), 2u);
    EXPECT_EQ(fromFile->getPointAt(0), OdGePoint2d(2, 3));
    EXPECT_EQ(fromFile->getPointAt(1), OdGePoint2d(2, 3));

    // The bit stream does not double the vertex; that step belongs to reading through the file
    // filer.
    OdDbPolylinePtr fromStream = readBack<OdDwgStream>(write);
    ASSERT_EQ(fromStream->numVerts(), 1u);
    EXPECT_EQ(fromStream->getPointAt(0), OdGePoint2d(2, 3));

    // With no first vertex to repeat, the file filer still yields two vertices, and the added one
    // is at the origin.
    OdDbPolylinePtr none = OdDbPolyline::createObject();
    OdDbPolylinePtr empty = readBack<OdDwgByteFiler>([&](OdDbDwgFiler* f) { none->dwgOutFields(f); });
    ASSERT_EQ(empty->numVerts(), 2u);
    EXPECT_EQ(empty->getPointAt(1), OdGePoint2d(0, 0));
}

TEST_F(Polylines, EverythingRoundTripsThroughBothFilers)
{
    OdDbPolylinePtr p = OdDbPolyline::createObject();
    p->addVertexAt(0, OdGePoint2d(0, 0), 0.0, 0.0, 0.0, 0);
    p->addVertexAt(1, OdGePoint2d(1.5, -2), 1.0, 0.5, 0.25, 7);
    // This x equals the previous vertex's 1.5, so a bit stream from version 22 on can take it from
    // the default while y changes.
    p->addVertexAt(2, OdGePoint2d(1.5, 4), 0.0, 0.0, 0.0, 0);
    p->setClosed(true);
    p->setThickness(2.0);
    const auto write = [&](OdDbDwgFiler* f) { p->dwgOutFields(f); };
    for (OdDbPolylinePtr back : {readBack<OdDwgStream>(write), readBack<OdDwgByteFiler>(write)}) {
        ASSERT_EQ(back->numVerts(), 3u);
        EXPECT_TRUE(back->isClosed());
        EXPECT_EQ(back->thickness(), 2.0);
        EXPECT_EQ(back->getPointAt(2), OdGePoint2d(1.5, 4));
        EXPECT_EQ(back->getBulgeAt(1), 1.0);
        double start = 0, end = 0;
        back->getWidthsAt(1, start, end);
        EXPECT_EQ(start, 0.5);
        EXPECT_EQ(end, 0.25);
        // Identifier 7 at vertex 1 padded the array to {0, 7}. The 0 of vertex 2 adds nothing
        // because the array ends before index 2, so a count below the vertex count must survive
        // filing.
        EXPECT_EQ(implOf(back)->m_identifiers.size(), 2u);
    }
}

// Flags, then what they announce, written by hand: the counts are the faults.
struct BadPolylineCase {
    const char* name;
    OdInt16 flags;
    OdInt32 vertices;
    OdInt32 bulges;  // written when flags has 0x10
    // Points really put into the data, whatever the vertex count claims.
    int pointsWritten;
};

// The bulge cases supply both points they announce, so the vertex count itself is sound there and
// the bulge count is what must be refused.
const BadPolylineCase kBadPolylines[] = {
    {"vertex count 2^31 - 1", 0, 0x7FFFFFFF, 0, 0},
    {"vertex count -1", 0, -1, 0, 0},
    {"bulge count above the vertex count", 0x10, 2, 3, 2},
    {"bulge count negative", 0x10, 2, -1, 2},
    {"vertices cut short", 0, 3, 0, 1},
};

TEST_F(Polylines, BadCountsAreRefusedWithNothingLargeAllocated)
{
    for (const auto& c : kBadPolylines) {
        SCOPED_TRACE(c.name);
        const auto write = [&](OdDbDwgFiler* f) {
            f->writeInt16(c.flags);
            f->writeInt32(c.vertices);
            // The reader expects this count only when the flag is set; writing it otherwise would
            // shift the points that follow.
            if (c.flags & 0x10)
                f->writeInt32(c.bulges);
            for (int i = 0; i < c.pointsWritten; ++i)
                f->writePoint2d(OdGePoint2d(i, i));
        };
        for (int kind = 0; kind < 2; ++kind) {
            OdBinaryData data;
            OdStaticRxObject<OdDwgByteFiler> bytes;
            OdStaticRxObject<OdDwgStream> bits;
            // The cast gives both branches of the conditional one common type. Opening and closing
            // still go through the concrete filers.
            OdDbDwgFiler* pFiler = kind == 0 ? static_cast<OdDbDwgFiler*>(&bytes) : &bits;
            if (kind == 0) {
                bytes.openWrite(&data);
                write(pFiler);
                bytes.close();
                bytes.openRead(&data);
            } else {
                bits.openWrite(&data);
                write(pFiler);
                bits.close();
                bits.openRead(&data);
            }
            // Starting from three vertices shows whether a failed read cleared or resized anything
            // before its checks were done.
            OdDbPolylinePtr p = threeVertices();
            EXPECT_EQ(odErrorCodeOf([&] { p->dwgInFields(pFiler); }), eDwgObjectImproperlyRead);
            EXPECT_EQ(p->numVerts(), 3u);  // unchanged
        }
    }
}

TEST_F(Polylines, WidthsCutShortAreRefused)
{
    OdBinaryData data;
    OdStaticRxObject<OdDwgByteFiler> filer;
    filer.openWrite(&data);
    filer.writeInt16(0x20);
    filer.writeInt32(2);
    filer.writeInt32(2);  // two width pairs announced
    filer.writePoint2d(OdGePoint2d(0, 0));
    filer.writePoint2d(OdGePoint2d(1, 0));
    // Two pairs need four doubles and only one follows.
    filer.writeDouble(1.0);  // half of one pair
    filer.close();
    filer.openRead(&data);
    OdDbPolylinePtr p = OdDbPolyline::createObject();
    EXPECT_EQ(odErrorCodeOf([&] { p->dwgInFields(&filer); }), eDwgObjectImproperlyRead);
    // Both points are whole in the data, yet they are not kept once the widths fail.
    EXPECT_EQ(p->numVerts(), 0u);
}

TEST_F(Polylines, NormalsReadFromAFile)
{
    struct Case {
        const char* name;
        OdGeVector3d stored;
        OdGeVector3d want;
        int warnings;
    };
    // Zero length and nearly zero length take different paths: (0, 0, 0) becomes -Z, while 1e-9
    // falls back to +Z. A usable length is divided out, so (0, 2, 0) gives (0, 1, 0).
    const Case cases[] = {
        {"zero vector: -Z, no repair", OdGeVector3d(0, 0, 0), OdGeVector3d(0, 0, -1), 0},
        // Repairs of a polyline that has no id yet are reported to no one.
        {"too short: the Z axis", OdGeVector3d(1e-9, 0, 0), OdGeVector3d(0, 0, 1), 0},
        {"not unit: scaled", OdGeVector3d(0, 2, 0), OdGeVector3d(0, 1, 0), 0},
        {"unit: kept", OdGeVector3d(1, 0, 0), OdGeVector3d(1, 0, 0), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The host's counter runs on across the cases, so each one compares only its own increase.
        const int before = host.m_nWarnings;
        OdDbPolylinePtr p = readBack<OdDwgByteFiler>([&](OdDbDwgFiler* f) {
            // Flag 0x01 announces the normal, which therefore comes before the vertex count.
            f->writeInt16(0x01);
            f->writeVector3d(c.stored);
            f->writeInt32(2);
            f->writePoint2d(OdGePoint2d(0, 0));
            f->writePoint2d(OdGePoint2d(1, 0));
        });
        const OdGeVector3d normal = p->normal();
        EXPECT_EQ(normal.x, c.want.x);
        EXPECT_EQ(normal.y, c.want.y);
        EXPECT_EQ(normal.z, c.want.z);
        EXPECT_EQ(host.m_nWarnings - before, c.warnings);
    }
}

TEST_F(Polylines, HugeBulgesReadAsStraight)
{
    OdDbPolylinePtr p = readBack<OdDwgByteFiler>([](OdDbDwgFiler* f) {
        f->writeInt16(0x10);
        f->writeInt32(2);
        f->writeInt32(2);
        f->writePoint2d(OdGePoint2d(0, 0));
        f->writePoint2d(OdGePoint2d(1, 0));
        // Too large to be kept, this bulge reads as 0, whereas the negative -0.5 is an ordinary
        // value and stays.
        f->writeDouble(1e16);
        f->writeDouble(-0.5);
    });
    EXPECT_EQ(p->getBulgeAt(0), 0.0);
    EXPECT_EQ(p->getBulgeAt(1), -0.5);
}

}  // namespace
