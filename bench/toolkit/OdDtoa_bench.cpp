// Times the decimal conversions against the standard library on a million seeded values:
// drawing values (0 to 3,200 with up to six decimals) and random bit patterns. The exact
// big-integer path is timed too, and one run checks that both routes agree on nine million
// further values (the runtime tests check one million).

#include "runtime/OdDtoa.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// Two fixed sets of doubles, random bit patterns and drawing values, are built on first use and
// shared by the benchmarks; texts() derives the strings for the parsing runs from them. Each
// timing loop converts one value per iteration and starts the set again at its end. The Exact
// template argument chooses the big-integer route or the one with shortcuts, and the benchmark
// argument chooses the set. crossCheck stands apart: it draws its own values and compares results
// instead of speeds.
constexpr size_t kValues = 1000000;

// Picks 0 to 6 decimals, then a whole number of units of that size. With 2 decimals the scale is
// 100, the draw is 0 to 320,000, and 12,345 becomes 123.45. The + 1 makes 3,200 itself possible.
double drawingValue(std::mt19937_64& rng)
{
    const int decimals = static_cast<int>(rng() % 7);
    const double scale = std::pow(10.0, decimals);
    // The 64-bit cast is needed because six decimals give 3,200 x 1,000,000 = 3.2 billion, more
    // than a signed 32-bit integer holds.
    return static_cast<double>(rng() % (3200 * static_cast<uint64_t>(scale) + 1)) / scale;
}

// Draws again on infinities, NaNs and both zeros. Uniform bits spread the values over the whole
// exponent range, from subnormals to the largest doubles. About one pattern in 2,048 is rejected,
// so the loop seldom repeats.
double randomBits(std::mt19937_64& rng)
{
    for (;;) {
        const uint64_t bits = rng();
        double v;
        // Copying the bytes reads the bits as a double without breaking the aliasing rules.
        std::memcpy(&v, &bits, sizeof v);
        if (std::isfinite(v) && v != 0)
            return v;
    }
}

const std::vector<double>& values(bool drawing)
{
    // The first call builds both sets, whichever is asked for. Callers fetch the reference before
    // their timed loop, so the building is not timed. The order matters: index 0 is the bit
    // patterns and index 1 the drawing values.
    static const std::vector<double> kSets[2] = {
        [] {
            std::mt19937_64 rng(1);
            std::vector<double> v(kValues);
            for (double& x : v)
                x = randomBits(rng);
            return v;
        }(),
        [] {
            std::mt19937_64 rng(2);
            std::vector<double> v(kValues);
            for (double& x : v)
                x = drawingValue(rng);
            return v;
        }(),
    };
    return kSets[drawing ? 1 : 0];
}

// The shortest texts of the values, as 16-bit and as 8-bit strings.
struct Texts {
    std::vector<std::u16string> wide;
    std::vector<std::string> narrow;
};

const Texts& texts(bool drawing)
{
    static Texts sets[2];
    Texts& t = sets[drawing ? 1 : 0];
    // An empty list means this set has not been filled yet; unlike values(), only the set asked
    // for is built.
    if (t.narrow.empty()) {
        for (double v : values(drawing)) {
            char buffer[64];
            // The shortest text that reads back as the same double takes at most 24 characters, so
            // the buffer suffices. to_chars writes no terminating null, hence the use of r.ptr as
            // the end.
            const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
            t.narrow.emplace_back(buffer, r.ptr);
            // The text is plain ASCII, so widening character by character gives the right 16-bit
            // string.
            t.wide.emplace_back(t.narrow.back().begin(), t.narrow.back().end());
        }
    }
    return t;
}

template <bool Exact>
void dtoaShortest(benchmark::State& state)
{
    const std::vector<double>& v = values(state.range(0) != 0);
    OdDtoaDigits digits;
    size_t i = 0;
    for (auto _ : state) {
        int decpt = 0;
        bool negative = false;
        // Exact is a compile-time constant, so the choice adds no test to the timed loop.
        const char* text = Exact ? odDtoaExact(v[i], 0, 0, decpt, negative, nullptr, digits)
                                 : odDtoa(v[i], 0, 0, decpt, negative, nullptr, digits);
        benchmark::DoNotOptimize(text);
        // Wraps by comparison, which spares the timed loop a division: after 999,999 comes 0.
        i = i + 1 == v.size() ? 0 : i + 1;
    }
}

void toCharsShortest(benchmark::State& state)
{
    const std::vector<double>& v = values(state.range(0) != 0);
    char buffer[64];
    size_t i = 0;
    for (auto _ : state) {
        // Scientific form yields digits and an exponent, the nearest match to the digits and
        // decimal point position that odDtoa returns.
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, v[i], std::chars_format::scientific);
        benchmark::DoNotOptimize(r.ptr);
        i = i + 1 == v.size() ? 0 : i + 1;
    }
}

// The fixed form of the formatter: mode 5 with six places.
template <bool Exact>
void dtoaFixed(benchmark::State& state)
{
    // Only drawing values are used: a random bit pattern can be near 1e300, and its fixed form
    // would run to some 300 digits.
    const std::vector<double>& v = values(true);
    OdDtoaDigits digits;
    size_t i = 0;
    for (auto _ : state) {
        int decpt = 0;
        bool negative = false;
        const char* text = Exact ? odDtoaExact(v[i], 5, 6, decpt, negative, nullptr, digits)
                                 : odDtoa(v[i], 5, 6, decpt, negative, nullptr, digits);
        benchmark::DoNotOptimize(text);
        i = i + 1 == v.size() ? 0 : i + 1;
    }
}

template <bool Exact>
void strtodShortest(benchmark::State& state)
{
    const Texts& t = texts(state.range(0) != 0);
    size_t i = 0;
    for (auto _ : state) {
        const double v = Exact ? odStrtodExact(t.wide[i].c_str(), nullptr) : odStrtod(t.wide[i].c_str(), nullptr);
        benchmark::DoNotOptimize(v);
        i = i + 1 == t.wide.size() ? 0 : i + 1;
    }
}

void libraryStrtod(benchmark::State& state)
{
    const Texts& t = texts(state.range(0) != 0);
    size_t i = 0;
    for (auto _ : state) {
        const double v = std::strtod(t.narrow[i].c_str(), nullptr);
        benchmark::DoNotOptimize(v);
        i = i + 1 == t.narrow.size() ? 0 : i + 1;
    }
}

// Nine million values, half drawing values and half bit patterns, each converted in one of
// the modes with shortcuts and read back from its shortest digits by both routes; the
// counter "mismatches" must stay 0.
void crossCheck(benchmark::State& state)
{
    const int kModes[] = {0, 2, 3, 4, 5};
    for (auto _ : state) {
        // Seeded inside the loop, so each pass would check the same values.
        std::mt19937_64 rng(9);
        int64_t mismatches = 0;
        OdDtoaDigits a;
        OdDtoaDigits b;
        for (int n = 0; n < 9000000; ++n) {
            double v = n % 2 ? randomBits(rng) : drawingValue(rng);
            // Both generators' values get a random sign here, and a drawing value of 0 can become
            // -0.
            if (rng() % 2)
                v = -v;
            // The kind of value alternates with n % 2 and the mode with n % 5, so any ten values
            // in a row pair each mode with both kinds.
            const int mode = kModes[n % 5];
            // Gives -2 to 21, so zero and negative digit counts are compared too.
            const int ndigits = static_cast<int>(rng() % 24) - 2;
            int d1 = 0, d2 = 0;
            bool n1 = false, n2 = false;
            // Each route has its own digits object, and the result is copied into a string, so the
            // second call cannot disturb the first result.
            const std::string fast = odDtoa(v, mode, ndigits, d1, n1, nullptr, a);
            const std::string exact = odDtoaExact(v, mode, ndigits, d2, n2, nullptr, b);
            if (fast != exact || d1 != d2 || n1 != n2)
                ++mismatches;
            char buffer[64];
            const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
            const std::u16string text(buffer, r.ptr);
            const char16_t* e1 = nullptr;
            const char16_t* e2 = nullptr;
            const double x1 = odStrtod(text.c_str(), &e1);
            const double x2 = odStrtodExact(text.c_str(), &e2);
            // Comparing bytes tells 0 from -0, which == would not. The end pointers refer to the
            // same text and show whether both routes stopped at the same character; the last test
            // checks that the value survived the round trip. One value can add two mismatches, one
            // here and one above.
            if (std::memcmp(&x1, &x2, sizeof x1) != 0 || e1 != e2 || x1 != v)
                ++mismatches;
        }
        state.counters["mismatches"] = static_cast<double>(mismatches);
        if (mismatches != 0)
            state.SkipWithError("the shortcuts and the exact path disagree");
    }
}

}  // namespace

// The argument reaches the functions as state.range(0): 0 selects the bit patterns and 1 the
// drawing values. The fixed6 runs take none because they do not read it.
BENCHMARK_TEMPLATE(dtoaShortest, false)->Name("odDtoa/shortest/bits")->Arg(0);
BENCHMARK_TEMPLATE(dtoaShortest, false)->Name("odDtoa/shortest/drawing")->Arg(1);
BENCHMARK_TEMPLATE(dtoaShortest, true)->Name("odDtoaExact/shortest/bits")->Arg(0);
BENCHMARK_TEMPLATE(dtoaShortest, true)->Name("odDtoaExact/shortest/drawing")->Arg(1);
BENCHMARK(toCharsShortest)->Name("to_chars/shortest/bits")->Arg(0);
BENCHMARK(toCharsShortest)->Name("to_chars/shortest/drawing")->Arg(1);
BENCHMARK_TEMPLATE(dtoaFixed, false)->Name("odDtoa/fixed6/drawing");
BENCHMARK_TEMPLATE(dtoaFixed, true)->Name("odDtoaExact/fixed6/drawing");
BENCHMARK_TEMPLATE(strtodShortest, false)->Name("odStrtod/bits")->Arg(0);
BENCHMARK_TEMPLATE(strtodShortest, false)->Name("odStrtod/drawing")->Arg(1);
BENCHMARK_TEMPLATE(strtodShortest, true)->Name("odStrtodExact/bits")->Arg(0);
BENCHMARK_TEMPLATE(strtodShortest, true)->Name("odStrtodExact/drawing")->Arg(1);
BENCHMARK(libraryStrtod)->Name("strtod/bits")->Arg(0);
BENCHMARK(libraryStrtod)->Name("strtod/drawing")->Arg(1);
// Fixed at one iteration, since the library would otherwise choose the number of passes itself.
BENCHMARK(crossCheck)->Name("odDtoa_odStrtod/crossCheck9M")->Iterations(1)->Unit(benchmark::kSecond);
