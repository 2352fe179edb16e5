// Times the geometry recorder on 100,000 four-point polylines: recording them, writing the same
// bytes with one putBytes per record (the floor recording is measured against: within 2x), and
// playing them back into the empty geometry (within 3x of recording).

#include "ge/OdGePoint3d.h"
#include "gi/record/OdGiGeometryRecorder.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

constexpr int kPolylines = 100000;

const OdGePoint3d kSquare[4] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0),
                                OdGePoint3d(0, 1, 0)};

void recordPolylines(OdGiGeometryRecorder& recorder)
{
    for (int i = 0; i < kPolylines; ++i)
        recorder.polylineProc(4, kSquare, nullptr, nullptr, -1);
}

void BM_RecordPolylines(benchmark::State& state)
{
    for (auto _ : state) {
        OdGiGeometryRecorder recorder;
        recordPolylines(recorder);
        benchmark::DoNotOptimize(recorder.tell());
    }
    state.SetItemsProcessed(state.iterations() * kPolylines);
}
BENCHMARK(BM_RecordPolylines)->Unit(benchmark::kMillisecond);

// The same 108 bytes a record holds (op code, count, points, flag word), one write each.
void BM_PutBytesPerRecord(benchmark::State& state)
{
    OdUInt8 record[108];
    const OdInt32 head[2] = {OdGiGeometryRecorder::kOpPolyline, 4};
    const OdInt32 flags = 0;
    std::memcpy(record, head, 8);
    std::memcpy(record + 8, kSquare, 96);
    std::memcpy(record + 104, &flags, 4);
    for (auto _ : state) {
        OdBlob blob;
        for (int i = 0; i < kPolylines; ++i)
            blob.putBytes(record, sizeof(record));
        benchmark::DoNotOptimize(blob.tell());
    }
    state.SetItemsProcessed(state.iterations() * kPolylines);
}
BENCHMARK(BM_PutBytesPerRecord)->Unit(benchmark::kMillisecond);

void BM_PlayPolylines(benchmark::State& state)
{
    OdGiGeometryRecorder recorder;
    recordPolylines(recorder);
    const OdUInt32 end = OdUInt32(recorder.tell());
    for (auto _ : state) {
        recorder.seek(0, OdDb::kSeekFromStart);
        OdGiGeometryRecorder::playUntil(recorder, odgiEmptyGeometry(), end);
    }
    state.SetItemsProcessed(state.iterations() * kPolylines);
}
BENCHMARK(BM_PlayPolylines)->Unit(benchmark::kMillisecond);

}  // namespace
