// Times the horizontal MText layout (parsing, measuring, line breaking, spacing and placing)
// with the test measuring context, on contents of words, tabs, stacked fractions and
// paragraph codes, wrapped at a width of 20 (many lines) and of 1e6 (few), at 10,000 and
// 100,000 characters. The goal is at least a million characters a second, growing linearly.
// The vertical layout is timed on ideographs (a fragment each) with a line break now and then,
// in columns 10 long.

#include "db/text/MTextLayout.h"
#include "db/text/testing/MTextMeasuringContext.h"
#include "runtime/testing/FakeSystemServices.h"
#include "runtime/testing/TestFontServices.h"

#include <benchmark/benchmark.h>

#include <limits>
#include <string>

namespace {

std::u16string mixedContents(std::size_t characters)
{
    static const std::u16string unit =
        u"lorem ipsum\tdolor sit \\S1/2; amet consectetur\tadipiscing elit \\S3#4; sed do "
        u"eiusmod tempor\\P\\pxi1,l2,t4;incididunt ut labore et dolore magna aliqua\\P";
    std::u16string s;
    s.reserve(characters + unit.size());
    while (s.size() + unit.size() <= characters)
        s += unit;
    s.append(characters - s.size(), u'x');
    return s;
}

// Lays the contents out once per iteration, with the style at the data's text height.
void timeLayout(benchmark::State& state, const MTextLayoutData& data, std::size_t characters)
{
    FakeSystemServices system;
    RegisteredTestFontServices fonts;
    OdStaticRxObject<MTextMeasuringContext> context;
    MTextLayoutData work = data;
    OdGiTextStyleData style;
    style.setTextSize(data.m_textHeight);
    for (auto _ : state) {
        TextFragmentArray cache;
        layoutHorizontalMText(context, work, style, std::numeric_limits<OdInt32>::max(), cache);
        benchmark::DoNotOptimize(cache.size());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(characters));
}

void layOut(benchmark::State& state)
{
    const std::size_t characters = std::size_t(state.range(0));
    MTextLayoutData data;
    data.m_textHeight = 1.0;
    data.m_definedWidth = double(state.range(1));
    data.m_contents = OdString(mixedContents(characters).c_str());
    timeLayout(state, data, characters);
}

// One word without blanks, cut to a character per line.
void layOutNarrow(benchmark::State& state)
{
    const std::size_t characters = std::size_t(state.range(0));
    MTextLayoutData data;
    data.m_textHeight = 2e-6;
    data.m_definedWidth = 1e-6;
    data.m_splitLongWords = 1;
    data.m_contents = OdString(std::u16string(characters, u'x').c_str());
    timeLayout(state, data, characters);
}

// Ideographs in columns of fourteen, a line break every fifty characters.
void layOutVertical(benchmark::State& state)
{
    const std::size_t characters = std::size_t(state.range(0));
    std::u16string contents;
    contents.reserve(characters + characters / 50 * 2);
    for (std::size_t i = 0; i < characters; ++i) {
        contents += char16_t(0x4E00 + i % 64);
        if (i % 50 == 49)
            contents += u"\\P";
    }
    FakeSystemServices system;
    RegisteredTestFontServices fonts;
    OdStaticRxObject<MTextMeasuringContext> context;
    MTextLayoutData data;
    data.m_textHeight = 1.0;
    data.m_definedWidth = 10.0;
    data.m_contents = OdString(contents.c_str());
    OdGiTextStyleData style;
    style.setTextSize(data.m_textHeight);
    style.setStyleFlag0x04(true);
    for (auto _ : state) {
        TextFragmentArray cache;
        layoutVerticalMText(context, data, style, std::numeric_limits<OdInt32>::max(), cache);
        benchmark::DoNotOptimize(cache.size());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(characters));
}

}  // namespace

BENCHMARK(layOutVertical)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(layOutNarrow)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(layOut)
    ->Args({10000, 20})
    ->Args({100000, 20})
    ->Args({10000, 1000000})
    ->Args({100000, 1000000})
    ->Unit(benchmark::kMillisecond);
