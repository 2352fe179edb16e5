// The units formatter in every mode, with any precision (the full int range), and the date
// and time format.
#include "FuzzInput.h"

#include "runtime/OdDbDate.h"
#include "runtime/OdError.h"
#include "runtime/OdUnitsFormatter.h"

namespace {

// A separator: none, or up to three characters of the input.
std::u16string separator(FuzzInput& in, bool& given)
{
    // given keeps an empty separator apart from no separator: the caller passes the first on as an
    // empty string and the second as null.
    given = in.takeBool();
    return given ? in.takeText(in.takeBelow(4)) : std::u16string();
}

void formatDate(FuzzInput& in)
{
    OdDbDate date;
    // One try covers all the changes, so a refused date also skips the time and the conversion to
    // local, while the reads and the format below still run on what date then holds.
    try {
        if (in.takeBool())
            date.setFromUnixSeconds(in.take<int64_t>());
        else {
            date.setDate(in.take<int32_t>(), in.take<int32_t>(), in.take<int32_t>());
            date.setTime(in.take<int32_t>(), in.take<int32_t>(), in.take<int32_t>(), in.take<int32_t>());
        }
        if (in.takeBool())
            date.universalToLocal();
    } catch (const OdError&) {
        // A part out of range is refused; what was set stays.
    }
    OdInt16 month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
    date.getDate(month, day, year);
    date.getTime(hour, minute, second, millisecond);
    const std::u16string pattern = in.takeText(300);
    OdString out;
    date.format(OdString(pattern.c_str(), int(pattern.size())), out);
}

}

// Results are dropped: an input passes when nothing crashes and no exception escapes. Just
// formatDate catches OdError, so one thrown by a formatter call here ends the run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    const double value = in.take<double>();
    // Runs from -1 to 6: a draw of 0 becomes -1 and a draw of 7 becomes 6.
    const int mode = int(in.takeBelow(8)) - 1;
    const int precision = in.take<int32_t>();
    const int zeroSuppression = int(in.take<uint8_t>());
    const int flag = int(in.takeBelow(3)) - 1;
    bool hasDecimal = false;
    bool hasThousands = false;
    const std::u16string decimal = separator(in, hasDecimal);
    const std::u16string thousands = separator(in, hasThousands);
    // These pointers borrow from decimal and thousands, which must outlive the formatter calls.
    const OdChar* decimalSeparator = hasDecimal ? decimal.c_str() : nullptr;
    const OdChar* thousandsSeparator = hasThousands ? thousands.c_str() : nullptr;

    OdUnitsFormatter::formatLinear(value, mode, precision, zeroSuppression, flag, decimalSeparator,
                                   thousandsSeparator);
    OdUnitsFormatter::formatAngle(value, mode, precision, zeroSuppression, flag, decimalSeparator);
    OdUnitsFormatter::formatDecimal(value, precision, zeroSuppression, decimalSeparator, thousandsSeparator);
    int limited = precision;
    OdUnitsFormatter::limitPrecision(value, limited);
    int degrees = 0, minutes = 0, whole = 0, numerator = 0, denominator = 0;
    double seconds = 0.0;
    OdUnitsFormatter::splitDms(value, precision, degrees, minutes, seconds);
    // Formats the parts just split from value, at the same precision.
    OdUnitsFormatter::formatDms(degrees, minutes, seconds, precision);
    OdUnitsFormatter::splitFraction(value, precision, whole, numerator, denominator);
    // Takes four raw integers instead of the results of splitFraction, so it also meets
    // combinations that no split produced.
    OdUnitsFormatter::formatFeetFractionalInches(flag < 0, in.take<int32_t>(), in.take<int32_t>(),
                                                 in.take<int32_t>(), in.take<int32_t>(), zeroSuppression, flag);
    formatDate(in);
    return 0;
}
