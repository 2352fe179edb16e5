// Times writing and reading ten million mixed typed values (bit-shorts, bit-longs, bit-doubles
// with and without a default, handles, 3D points) through the DWG bit stream, starting three
// bits into the stream so that every raw value lands across byte boundaries.

#include "db/core/OdDbHandle.h"
#include "db/filers/OdDwgStream.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kValues = 10'000'000;
constexpr int kValuesPerRound = 8;  // see writeRound
constexpr int kRounds = kValues / kValuesPerRound;

// Eight values: two shorts, two longs, a double, a double with a default, a handle, a point
// (counted as one value).
void writeRound(OdDwgStream& s, int i)
{
    s.writeInt16(OdInt16(i));
    s.writeInt16(OdInt16(i & 0xFF));
    s.writeInt32(i * 7);
    s.writeInt32(0);
    s.writeDouble(i * 0.5);
    s.writeBitDoubleWithDefault(i & 1 ? 1.25 : 2.5, 2.5);
    s.writeHandle(OdDbHandle(OdUInt64(i) * 977));
    s.writePoint3d(OdGePoint3d(i, 1.0, 0.0));
}

void fill(OdBinaryData& data)
{
    OdStaticRxObject<OdDwgStream> s;
    s.openWrite(&data);
    for (int b = 0; b < 3; ++b)
        s.writeBool(true);
    for (int i = 0; i < kRounds; ++i)
        writeRound(s, i);
    s.close();
}

void writeMixed(benchmark::State& state)
{
    for (auto _ : state) {
        OdBinaryData data;
        fill(data);
        benchmark::DoNotOptimize(data.getPtr());
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}

void readMixed(benchmark::State& state)
{
    OdBinaryData data;
    fill(data);
    for (auto _ : state) {
        OdStaticRxObject<OdDwgStream> s;
        s.openRead(&data);
        for (int b = 0; b < 3; ++b)
            s.readBool();
        double sum = 0;
        for (int i = 0; i < kRounds; ++i) {
            sum += s.readInt16();
            sum += s.readInt16();
            sum += s.readInt32();
            sum += s.readInt32();
            sum += s.readDouble();
            sum += s.readBitDoubleWithDefault(2.5);
            sum += double(OdUInt64(s.readHandle()));
            sum += s.readPoint3d().x;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}

}  // namespace

BENCHMARK(writeMixed)->Name("DwgStream/write10M")->Unit(benchmark::kMillisecond);
BENCHMARK(readMixed)->Name("DwgStream/read10M")->Unit(benchmark::kMillisecond);
