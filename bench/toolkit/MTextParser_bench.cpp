// Times the MText content parser on a million characters (2 MB of UTF-16) of contents of three
// kinds: plain words, words dense with codes, and ideographs with wide-character breaking. The
// goal is at least 20 MB of contents a second for each; both rates are reported.

#include "db/text/OdMTextIterator.h"
#include "runtime/testing/FakeSystemServices.h"
#include "runtime/testing/TestFontServices.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr std::size_t kCharacters = 1 << 20;

std::u16string repeatedTo(const std::u16string& unit)
{
    std::u16string s;
    s.reserve(kCharacters + unit.size());
    while (s.size() + unit.size() <= kCharacters)
        s += unit;
    return s;
}

std::u16string plainWords()
{
    return repeatedTo(u"lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod tempor ");
}

std::u16string denseCodes()
{
    return repeatedTo(u"{\\C1;red words} \\H1.5x;tall \\W0.9;narrow {\\fArial|b1|i0|c0|p34;bold face} "
                      u"\\S1/2; half \\pxi1,l2,t4;\\Pnext paragraph %%d degrees ");
}

std::u16string ideographs()
{
    std::u16string unit;
    for (char16_t c = 0x4E00; c < 0x4E40; ++c)
        unit += c;
    unit += u"\u3002";
    return repeatedTo(unit);
}

void parse(benchmark::State& state, const std::u16string& text, bool wide)
{
    FakeSystemServices system;
    RegisteredTestFontServices fonts;
    const OdString contents(text.c_str());
    const TextFontPtr pFont(makeTestFont(0x20).get());
    for (auto _ : state) {
        OdMTextIterator it(contents, 0, pFont, TextFontPtr());
        it.setWideBreaking(wide);
        it.setKeepCodeSpans(true);  // no font loading: the parser alone is timed
        TextPropsList fragments;
        TextPropsStack stack;
        ParagraphPropsArray paragraphs;
        TextProps base;
        base.editStyle().setFontObjects(pFont, TextFontPtr());
        stack.push(base);
        it.process(fragments, stack, paragraphs, false);
        benchmark::DoNotOptimize(fragments.size());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(text.size()));
    state.SetBytesProcessed(state.iterations() * std::int64_t(text.size() * sizeof(char16_t)));
}

void plainWordsBench(benchmark::State& state)
{
    parse(state, plainWords(), false);
}
void denseCodesBench(benchmark::State& state)
{
    parse(state, denseCodes(), false);
}
void ideographsBench(benchmark::State& state)
{
    parse(state, ideographs(), true);
}

}  // namespace

BENCHMARK(plainWordsBench)->Name("MTextParser/plainWords")->Unit(benchmark::kMillisecond);
BENCHMARK(denseCodesBench)->Name("MTextParser/denseCodes")->Unit(benchmark::kMillisecond);
BENCHMARK(ideographsBench)->Name("MTextParser/ideographs")->Unit(benchmark::kMillisecond);
