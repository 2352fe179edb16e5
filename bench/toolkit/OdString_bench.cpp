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

// OdString and std::u16string take the same appends (OdChar is char16_t).
template <class String>
void appendCharacters(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        String s;
        for (int i = 0; i < count; ++i)
            s += char16_t(u'a' + i % 26);
        benchmark::DoNotOptimize(s.c_str());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

template <class String>
void appendTexts(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        String s;
        for (int i = 0; i < count; ++i)
            s += kWords[i % kWordCount];
        benchmark::DoNotOptimize(s.c_str());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

template <class String>
void appendStrings(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    String words[kWordCount];
    for (int w = 0; w < kWordCount; ++w)
        words[w] = kWords[w];
    for (auto _ : state) {
        String s;
        for (int i = 0; i < count; ++i)
            s += words[i % kWordCount];
        benchmark::DoNotOptimize(s.c_str());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

}  // namespace

BENCHMARK(appendCharacters<OdString>)->Name("OdString/appendChar")->Arg(1024)->Arg(65536);
BENCHMARK(appendCharacters<std::u16string>)->Name("u16string/appendChar")->Arg(1024)->Arg(65536);
BENCHMARK(appendTexts<OdString>)->Name("OdString/appendText")->Arg(1024)->Arg(65536);
BENCHMARK(appendTexts<std::u16string>)->Name("u16string/appendText")->Arg(1024)->Arg(65536);
BENCHMARK(appendStrings<OdString>)->Name("OdString/appendString")->Arg(1024)->Arg(65536);
BENCHMARK(appendStrings<std::u16string>)->Name("u16string/appendString")->Arg(1024)->Arg(65536);
