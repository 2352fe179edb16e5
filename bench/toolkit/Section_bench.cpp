// Times checking and storing a section's vertex list: staircases of straight runs of 1,000
// points each (every inner point of a run is dropped), at 10,000 and 100,000 points. The goal
// is time growing linearly with the list: the check for repeated points and the reduction of
// straight runs each make one pass.

#include "db/objects/OdDbEntity.h"
#include "db/objects/OdDbSection.h"
#include "runtime/testing/FakeSystemServices.h"

#include <benchmark/benchmark.h>

namespace {

OdArray<OdGePoint3d> staircase(int points)
{
    OdArray<OdGePoint3d> list;
    list.reserve(unsigned(points));
    for (int i = 0; i < points; ++i)
        list.append(OdGePoint3d(i, (i / 1000) * 10.0, 0.0));
    return list;
}

void setVertices(benchmark::State& state)
{
    FakeSystemServices system;
    OdDbObject::rxInit();
    OdDbEntity::rxInit();
    OdDbSection::rxInit();
    {
        const int points = int(state.range(0));
        const OdArray<OdGePoint3d> list = staircase(points);
        OdDbSectionPtr pSection = OdDbSection::createObject();
        for (auto _ : state) {
            const OdResult result = pSection->setVertices(list);
            benchmark::DoNotOptimize(result);
        }
        state.SetItemsProcessed(state.iterations() * std::int64_t(points));
    }
    OdDbSection::rxUninit();
    OdDbEntity::rxUninit();
    OdDbObject::rxUninit();
}
BENCHMARK(setVertices)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
