// Making a new drawing from the factory settings (layer, palette, the 71 patterns, gradients, dash
// table): what every opened file, pasted drawing and damaged-input check starts from. Medians of
// 10 repetitions.

#include "document/KestraneDoc.h"

#include <benchmark/benchmark.h>

namespace {

void newFactoryDrawing(benchmark::State& state) {
    for (auto _ : state) {
        auto* drawing = new CKestraneDoc;
        drawing->m_bAutoDelete = FALSE;
        drawing->FillNewDocument(true);
        benchmark::DoNotOptimize(drawing->GetPatternCount());
        delete drawing;
    }
}

}  // namespace

BENCHMARK(newFactoryDrawing)->Name("drawing/new/factory")->Repetitions(10)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
