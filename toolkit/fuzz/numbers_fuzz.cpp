// Number readers and writers: decimal text to double and back, in every mode and form.
#include "FuzzInput.h"

#include "runtime/OdDoubleToText.h"
#include "runtime/OdDtoa.h"
#include "runtime/OdString.h"

#include <cmath>
#include <cstring>

namespace {

// The text form of a double that reads back: its shortest digits, with the point and exponent.
std::u16string shortestText(double value)
{
    int point = 0;
    bool negative = false;
    OdDtoaDigits digits;
    odDtoa(value, 0, 0, point, negative, nullptr, digits);
    std::u16string text = negative ? u"-0." : u"0.";
    for (const char* p = digits.text(); *p != 0; ++p)
        text.push_back(char16_t(*p));
    text += u"e";
    for (char c : std::to_string(point))
        text.push_back(char16_t(c));
    return text;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    const double value = in.take<double>();
    const int mode = int(in.takeBelow(12)) - 1;
    const int ndigits = int(in.take<int16_t>());
    const char16_t letters[] = {u'e', u'E', u'f', u'g', u'G', u'x'};
    const char16_t letter = letters[in.takeBelow(6)];
    // Fixed forms write every place asked for: keep the request to what a run can hold.
    const int precision = int(in.take<int16_t>()) % 2000;
    const int trailingMode = int(in.takeBelow(4));

    int point = 0;
    bool negative = false;
    const char* end = nullptr;
    OdDtoaDigits digits;
    const char* text = odDtoa(value, mode, ndigits, point, negative, &end, digits);
    FUZZ_CHECK(end == text + std::strlen(text));
    FUZZ_CHECK(negative == std::signbit(value));

    const OdString written = odDoubleToText(value, letter, precision, trailingMode);
    FUZZ_CHECK(written.getLength() >= 0);

    // The shortest digits read back as the same double.
    if (std::isfinite(value)) {
        const std::u16string shortest = shortestText(value);
        const double back = odStrtod(shortest.c_str(), nullptr);
        FUZZ_CHECK(back == value && std::signbit(back) == std::signbit(value));
    }

    // Whatever text remains is read as a number.
    std::u16string rest = in.takeText(4096);
    const char16_t* readEnd = nullptr;
    const double read = odStrtod(rest.c_str(), &readEnd);
    FUZZ_CHECK(readEnd >= rest.c_str() && readEnd <= rest.c_str() + rest.size());
    if (readEnd == rest.c_str())
        FUZZ_CHECK(read == 0.0);
    OdString(rest.c_str(), int(rest.size())).toDouble();
    return 0;
}
