// Times measuring a 20-character text in a stroke font through the default graphics context:
// once missing the shared text-extents cache (the text is drawn through an extents
// calculator) and once hitting it. The goal is a hit at least 20 times faster than a miss,
// read from the same run.

#include "gi/context/OdGiTextExtentsCache.h"
#include "gi/testing/PlainGiContext.h"
#include "gi/testing/TestShapeFonts.h"
#include "gi/testing/VectorizerNodeClasses.h"
#include "runtime/OdGiTextStyleData.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/testing/FakeSystemServices.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Capital letters of three strokes each, drawn by the glyph engine: up, across, down, then
// a pen-up move to the next cell.
ShapeFontPtr letterFont()
{
    ShapeFontBuilder builder;
    for (OdUInt16 c = u'A'; c <= u'Z'; ++c)
        builder.add(c, {0x01, 0x84, 0x60 + (c % 4), 0x8C, 0x02, 0xA0});
    builder.font->setTextFlags(0x20);
    return builder.finish();
}

// Distinct 20-character texts, more than a cache map holds, so that cycling through them
// always misses.
std::vector<std::u16string> distinctTexts(int count)
{
    std::vector<std::u16string> texts;
    for (int i = 0; i < count; ++i) {
        std::u16string t(20, u'A');
        int n = i;
        for (int k = 0; k < 20 && n; ++k, n /= 26)
            t[size_t(k)] = char16_t(u'A' + n % 26);
        texts.push_back(t);
    }
    return texts;
}

struct MeasuringSetup {
    FakeSystemServices system;
    VectorizerClasses classes;
    OdStaticRxObject<PlainGiContext> context;
    OdGiTextStyleData style;

    MeasuringSetup()
    {
        odgiTextExtentsCacheUninit();
        style.setFontName(OdString(u"letters.shx"));
        style.setFontObjects(TextFontPtr(letterFont().get()), TextFontPtr());
        style.setFontLoaded(true);
        style.setTextSize(2.5);
    }
    ~MeasuringSetup() { odgiTextExtentsCacheUninit(); }
};

void measureMissing(benchmark::State& state)
{
    MeasuringSetup setup;
    const std::vector<std::u16string> texts = distinctTexts(4096);
    size_t next = 0;
    OdGePoint3d min, max, end;
    for (auto _ : state) {
        setup.context.textExtentsBox(&setup.style, texts[next].c_str(), -1, 0, min, max, &end);
        next = (next + 1) % texts.size();
        benchmark::DoNotOptimize(max);
    }
}
BENCHMARK(measureMissing);

void measureHitting(benchmark::State& state)
{
    MeasuringSetup setup;
    const std::u16string text = distinctTexts(2).back();
    OdGePoint3d min, max, end;
    setup.context.textExtentsBox(&setup.style, text.c_str(), -1, 0, min, max, &end);
    for (auto _ : state) {
        setup.context.textExtentsBox(&setup.style, text.c_str(), -1, 0, min, max, &end);
        benchmark::DoNotOptimize(max);
    }
}
BENCHMARK(measureHitting);

}  // namespace
