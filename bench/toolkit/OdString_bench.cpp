// Times building an OdString by appending single characters: the cost of one append should
// not grow with the length of the text.

#include "runtime/OdString.h"

#include <benchmark/benchmark.h>

namespace {

void appendCharacters(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        OdString s;
        for (int i = 0; i < count; ++i)
            s += OdChar(u'a' + i % 26);
        benchmark::DoNotOptimize(s.c_str());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

}  // namespace

BENCHMARK(appendCharacters)->Name("OdString/appendChar")->Arg(1024)->Arg(65536);
