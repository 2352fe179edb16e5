// Times decoding a 64 MB proxy-graphics stream of mixed records into a world draw that only
// counts its calls: polylines of 16 points, circles, arcs, narrow texts, shells of 100 vertices
// with face lists and edge colours, colour and layer changes, pushed and popped transforms.
// Bytes per second are the stream's.

#include "DbBenchScope.h"
#include "db/filers/ProxyGraphicsDecoder.h"
#include "db/filers/testing/GrStreamBuilder.h"
#include "runtime/testing/NullGiInterfaces.h"

#include <benchmark/benchmark.h>

namespace {

// Decodes one prebuilt record stream over and over and reports the rate in bytes. The stream grows
// round by round in memory on first use and is then shared by later calls. In each iteration the
// decoder drives a fresh draw object, whose geometry and traits add to their own counters and do
// nothing else, so little but decoding is timed. The sum of both counters is published beside the
// rate.
constexpr std::size_t kStreamBytes = 64u << 20;

// An override hides the base's other overloads of the same name; the using declarations keep those
// visible for circle, circularArc and pushModelTransform.
class CountingGeometry : public NullGiWorldGeometry {
public:
    using NullGiWorldGeometry::circle;
    using NullGiWorldGeometry::circularArc;
    using NullGiWorldGeometry::pushModelTransform;
    void pushModelTransform(const OdGeMatrix3d&) override { ++calls; }
    void popModelTransform() override { ++calls; }
    void circle(const OdGePoint3d&, double, const OdGeVector3d&) override { ++calls; }
    void circularArc(const OdGePoint3d&, double, const OdGeVector3d&, const OdGeVector3d&, double, OdInt32) override
    {
        ++calls;
    }
    void polyline(OdInt32, const OdGePoint3d*, const OdGeVector3d*, OdInt32) override { ++calls; }
    void shell(OdInt32, const OdGePoint3d*, OdInt32, const OdInt32*, const OdGiEdgeData*, const OdGiFaceData*,
               const OdGiVertexData*) override
    {
        ++calls;
    }
    void text(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, double, double, double,
              const OdString&) override
    {
        ++calls;
    }
    OdInt64 calls = 0;
};

class CountingTraits : public NullGiSubEntityTraits {
public:
    void setColor(OdUInt16) override { ++calls; }
    void setLayer(OdDbStub*) override { ++calls; }
    OdInt64 calls = 0;
};

class CountingDrawImpl : public NullGiDrawOf<OdGiWorldDraw> {
public:
    OdGiWorldGeometry& geometry() const override { return m_geometry; }
    OdGiSubEntityTraits& subEntityTraits() const override { return m_traits; }
    OdInt64 calls() const { return m_geometry.calls + m_traits.calls; }

private:
    // Mutable because the const accessors hand out non-const references, and counting changes
    // these objects.
    mutable OdStaticRxObject<CountingGeometry> m_geometry;
    mutable OdStaticRxObject<CountingTraits> m_traits;
};

// Appends one round. The round number enters only modulo 7, 100 and 4, so the content repeats
// after 700 rounds.
void appendRound(GrStreamBuilder& s, int round)
{
    s.begin(14).int32(1 + round % 7).end();
    s.begin(16).int32(0).end();
    s.begin(46).int32(0).point(round % 100, 1, 0).end();
    s.begin(6).int32(16);
    for (int i = 0; i < 16; ++i)
        s.point(i, i * 0.5, 0);
    s.end();
    s.begin(2).point(1, 1, 0).real(2.0).point(0, 0, 1).end();
    s.begin(4).point(0, 0, 0).real(1.0).point(0, 0, 1).point(1, 0, 0).real(1.5).int32(0).end();
    s.begin(10).point(0, 0, 0).point(0, 0, 1).point(1, 0, 0).real(2.5).real(1.0).real(0.0).narrow("Pump 7").end();
    if (round % 4 == 0) {
        // A strip of 98 triangles over 100 vertices, each edge with a colour.
        s.begin(9).int32(100);
        for (int i = 0; i < 100; ++i)
            s.point(i / 2, i % 2, 0);
        // The face list's length in integers, not faces: 98 faces of a count and three indices
        // make 392. The last face is 97, 98, 99, which stays within the 100 vertices.
        s.int32(98 * 4);
        for (int i = 0; i < 98; ++i)
            s.int32(3).int32(i).int32(i + 1).int32(i + 2);
        // One entry per side of each face, 98 x 3 = 294, so an edge shared by two triangles has
        // two entries. Values run from 1 to 255 and wrap: entry 254 holds 255, entry 255 holds 1.
        std::vector<OdUInt16> colours(98 * 3);
        for (std::size_t i = 0; i < colours.size(); ++i)
            colours[i] = OdUInt16(i % 255 + 1);
        s.int32(0x01).int16s(colours).end();
    }
    s.begin(31).end();
}

const GrStreamBuilder& mixedStream()
{
    static const GrStreamBuilder* pStream = [] {
        auto* pBuilt = new GrStreamBuilder;  // built once, kept to the end of the process
        // The size is tested between rounds, so the stream ends on a whole round, at or slightly
        // past the target.
        for (int round = 0; pBuilt->bytes.size() < kStreamBytes; ++round)
            appendRound(*pBuilt, round);
        return pBuilt;
    }();
    return *pStream;
}

void decodeMixed(benchmark::State& state)
{
    // Fetched before the loop, which keeps building the stream out of the timing.
    const GrStreamBuilder& stream = mixedStream();
    DbBenchScope scope;
    OdStaticRxObject<QuietBenchHost> host;
    OdDbDatabasePtr pDb = OdDbDatabase::createObject(&host);
    OdInt64 calls = 0;
    for (auto _ : state) {
        // New in each iteration, so the count starts at zero and the published figure is that of
        // one pass, not a running total.
        OdStaticRxObject<CountingDrawImpl> draw;
        odDrawProxyGraphics(stream.bytes.data(), stream.bytes.size(), pDb, &draw);
        calls = draw.calls();
        benchmark::DoNotOptimize(calls);
    }
    state.SetBytesProcessed(state.iterations() * OdInt64(stream.bytes.size()));
    state.counters["calls"] = double(calls);
}

}  // namespace

BENCHMARK(decodeMixed)->Unit(benchmark::kMillisecond);
