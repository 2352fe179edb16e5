// Times building an OdString by appends, against std::u16string doing the same: the cost of
// one append should not grow with the length of the text, and should stay within 2x of the
// standard string's.

#include "runtime/OdString.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Words of 1 to 8 characters, appended in turn.
constexpr const char16_t* kWords[] = {u"a", u"line", u"of", u"text", u"grows", u"by", u"words", u"appended"};
constexpr int kWordCount = int(sizeof(kWords) / sizeof(kWords[0]));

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

void appendCharactersStd(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::u16string s;
        for (int i = 0; i < count; ++i)
            s += char16_t(u'a' + i % 26);
        benchmark::DoNotOptimize(s.c_str());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void appendTexts(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        OdString s;
        for (int i = 0; i < count; ++i)
            s += kWords[i % kWordCount];
        benchmark::DoNotOptimize(s.c_str());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void appendTextsStd(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::u16string s;
        for (int i = 0; i < count; ++i)
            s += kWords[i % kWordCount];
        benchmark::DoNotOptimize(s.c_str());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void appendStrings(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    OdString words[kWordCount];
    for (int w = 0; w < kWordCount; ++w)
        words[w] = kWords[w];
    for (auto _ : state) {
        OdString s;
        for (int i = 0; i < count; ++i)
            s += words[i % kWordCount];
        benchmark::DoNotOptimize(s.c_str());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void appendStringsStd(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    std::u16string words[kWordCount];
    for (int w = 0; w < kWordCount; ++w)
        words[w] = kWords[w];
    for (auto _ : state) {
        std::u16string s;
        for (int i = 0; i < count; ++i)
            s += words[i % kWordCount];
        benchmark::DoNotOptimize(s.c_str());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

}  // namespace

BENCHMARK(appendCharacters)->Name("OdString/appendChar")->Arg(1024)->Arg(65536);
BENCHMARK(appendCharactersStd)->Name("u16string/appendChar")->Arg(1024)->Arg(65536);
BENCHMARK(appendTexts)->Name("OdString/appendText")->Arg(1024)->Arg(65536);
BENCHMARK(appendTextsStd)->Name("u16string/appendText")->Arg(1024)->Arg(65536);
BENCHMARK(appendStrings)->Name("OdString/appendString")->Arg(1024)->Arg(65536);
BENCHMARK(appendStringsStd)->Name("u16string/appendString")->Arg(1024)->Arg(65536);
