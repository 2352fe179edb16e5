/*
 * Turns lengths and angles into the texts a drawing shows. formatLinear and formatAngle limit the
 * precision, choose a form by mode and assemble a UTF-16 string; plain decimals come from
 * formatDecimal, while degrees and fractions take two steps, one that splits the number and one
 * that writes the parts. Forms with several units round before they split, so that a carry reaches
 * the larger unit instead of showing 12 inches or 60 minutes. Lengths whose feet or whole part
 * would not fit an int are diverted to the exponent form first.
 */
#include "runtime/OdUnitsFormatter.h"

#include "runtime/OdDoubleToText.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

namespace {
typedef std::u16string Text;

constexpr double kTwoPi = 6.283185307179586;
constexpr double kLargestDecimal = 9999999999999998.0;  // the largest double below 1e16
// One inch below 12 * 2^31: it holds 2147483647 feet and 11 inches, so the foot count still fits
// an int.
constexpr double kLargestFeetDecimal = 25769803775.0;
constexpr double kFeetFractionalLimit = 25769803776.0;  // 12 * 2^31
constexpr double kLargestFraction = 2147483647.0;
// 2^precision must stay a positive 32-bit integer in the fractional forms.
constexpr int kMaxFractionPrecision = 30;
// One digit before the point and 15 after it make 16 significant digits.
constexpr int kMaxExponentPrecision = 15;
constexpr int kMaxAnglePrecision = 18;
// Enough places for 16 significant digits of the smallest double (4.9e-324); every place
// beyond is a zero that costs time and memory to write.
constexpr int kMaxDecimalPrecision = 340;
// A magnitude at most this has no digit before the point worth counting (and log10 of zero is
// no number); about the smallest step a double of unit size can show.
constexpr double kNoWholeDigits = 1e-16;
// A decimal logarithm this close to a whole number is that number: the value is a power of ten
// and has one digit more than the ceiling says.
constexpr double kWholeLogSlack = 1e-16;
constexpr OdChar kMark = u'"';

Text toText(const OdString& s)
{
    return Text(s.c_str(), static_cast<size_t>(s.getLength()));
}

OdString toOdString(const Text& t)
{
    return OdString(t.c_str(), static_cast<int>(t.size()));
}

void appendNumber(Text& out, long long n)
{
    // A long long takes at most 20 characters with its sign, so the text is never cut and len is
    // the number of characters written.
    char buf[32];
    int len = std::snprintf(buf, sizeof buf, "%lld", n);
    out.append(buf, buf + len);
}

Text decimalText(double value, int precision, int zeroSuppression, const OdChar* decimalSeparator,
    const OdChar* thousandsSeparator)
{
    return toText(OdUnitsFormatter::formatDecimal(
        value, precision, zeroSuppression, decimalSeparator, thousandsSeparator));
}

// The int nearest to v within the int range (0 for NaN): a plain conversion of a value outside
// the range is undefined.
int saturatedInt(double v)
{
    // Written as a negated test so that NaN, for which every ordered comparison is false, enters
    // this branch too.
    if (!(v > INT_MIN))
        return std::isnan(v) ? 0 : INT_MIN;
    return v < INT_MAX ? static_cast<int>(v) : INT_MAX;
}

bool sameText(const OdChar* a, const OdChar* b)
{
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    // Equal only when both texts ended together; a mere prefix leaves one side at a non-zero
    // character.
    return *a == *b;
}
}  // namespace

double OdUnitsFormatter::powerOfTen(int n)
{
    return power(n, 10.0);
}

double OdUnitsFormatter::power(int n, double x)
{
    double result = 1.0;
    // Once the product is infinite or zero it stays so: stop early.
    for (int i = 0; i < n && std::isfinite(result) && result != 0.0; ++i)
        result *= x;
    return result;
}

bool OdUnitsFormatter::roundsToZero(double value, int precision)
{
    // The limit is half a unit of the last decimal, 0.005 for precision 2. The value must be a
    // magnitude, since any negative number would pass.
    return value < 0.5 / powerOfTen(precision);
}

void OdUnitsFormatter::limitPrecision(double value, int& precision)
{
    double magnitude = std::fabs(value);
    // An infinity or NaN would give a logarithm that cannot be converted to int.
    if (!std::isfinite(magnitude))
        return;
    if (magnitude > kNoWholeDigits) {
        // For 1234.5 the logarithm is about 3.09, its ceiling 4, so 12 decimals remain. For 0.05
        // the ceiling is -1 and 17 decimals are allowed, as the zeros after the point are not
        // significant.
        double l = std::log10(magnitude);
        double c = std::ceil(l);
        int digits = static_cast<int>(c);
        if (std::fabs(l - c) < kWholeLogSlack)
            ++digits;
        // Compared as precision > 16 - digits: digits + precision overflows near INT_MAX.
        if (digits > 16)
            precision = 0;
        else if (precision > 16 - digits)
            precision = 16 - digits;
    } else if (precision > 15)
        precision = 15;
}

double OdUnitsFormatter::dmsScale(int precision)
{
    if (precision <= 0)
        return 1.0;
    if (precision <= 2)
        return 60.0;
    if (precision <= 4)
        return 3600.0;
    return 3600.0 * powerOfTen(precision - 4);
}

void OdUnitsFormatter::splitDms(double value, int precision, int& degrees, int& minutes, double& seconds)
{
    double scale = dmsScale(precision);
    // Rounding comes first so that it can carry: 29.995 at precision 1 becomes 1800 sixtieths,
    // hence 30 degrees and 0 minutes, not 29 degrees and 60 minutes.
    double x = std::floor(value * scale + 0.5) / scale;
    double d = std::floor(x);
    // The second rounding removes the noise of the subtraction; without it, 31 minutes held as
    // 30.9999999 would be floored to 30.
    double m = std::floor((x - d) * 60.0 * scale + 0.5) / scale;
    double wholeMinutes = std::floor(m);
    degrees = saturatedInt(d);
    minutes = saturatedInt(wholeMinutes);
    seconds = (m - wholeMinutes) * 60.0;
}

OdString OdUnitsFormatter::formatDms(int degrees, int minutes, double seconds, int precision)
{
    Text r;
    r.reserve(64);
    appendNumber(r, degrees);
    r += u'd';
    if (precision >= 1) {
        appendNumber(r, minutes);
        r += u'\'';
    }
    if (precision >= 3) {
        const int places = precision > 4 ? precision - 4 : 0;
        r += toText(odDoubleToText(seconds, u'f', places < kMaxDecimalPrecision ? places : kMaxDecimalPrecision));
        r += kMark;
    }
    return toOdString(r);
}

void OdUnitsFormatter::splitFraction(
    double value, int precision, int& whole, int& numerator, int& denominator)
{
    if (precision < 0)
        precision = 0;
    if (precision > kMaxFractionPrecision)
        precision = kMaxFractionPrecision;
    denominator = 1 << precision;
    // With value 5.75 and precision 4 there are 92 sixteenths: whole is 5 and the numerator 12,
    // which the loop below reduces to 3/4. A value of 5.97 gives 96 sixteenths and carries to 6
    // with no fraction.
    double units = std::floor(value * denominator + 0.5);
    double w = std::floor(units / denominator);
    whole = saturatedInt(w);
    numerator = saturatedInt((units / denominator - w) * denominator);
    // The test for zero ends the loop, as zero stays even however often it is halved.
    while (numerator != 0 && numerator % 2 == 0) {
        numerator /= 2;
        denominator /= 2;
    }
}

OdString OdUnitsFormatter::formatDecimal(double value, int precision, int zeroSuppression,
    const OdChar* decimalSeparator, const OdChar* thousandsSeparator)
{
    if (precision < 0)
        precision = 0;
    if (precision > kMaxDecimalPrecision)
        precision = kMaxDecimalPrecision;
    // Works on the magnitude; the sign goes in last so that the grouping positions are counted
    // from the first digit.
    Text text = toText(odDoubleToText(std::fabs(value), u'f', precision));
    size_t n = text.size();
    size_t start = 0;
    // Without decimals the last zeros belong to the whole number, and stripping them would turn
    // 100 into 1.
    if ((zeroSuppression & kNoTrailingZeros) && precision > 0) {
        while (n > 0 && text[n - 1] == u'0')
            --n;
        if (n > 0 && text[n - 1] == u'.')
            --n;
    }
    // The test of the first character covers 0.999 rounded up to 1.00, and n > 1 keeps a lone "0"
    // from vanishing.
    if ((zeroSuppression & kNoLeadingZero) && value < 1.0 && n > 1 && text[0] == u'0') {
        start = 1;
        --n;
    }
    if (n != text.size())
        text = text.substr(start, n);

    // Found before the point is replaced, because grouping needs the end of the whole digits and a
    // custom separator may hold no point.
    const size_t point = text.find(u'.');
    if (decimalSeparator && !sameText(decimalSeparator, u".")) {
        Text separator(decimalSeparator);
        // The search goes on behind the inserted text, so a separator that itself contains a point
        // is not replaced again.
        for (size_t pos = text.find(u'.'); pos != Text::npos; pos = text.find(u'.', pos + separator.size()))
            text.replace(pos, 1, separator);
    }
    if (thousandsSeparator && (!decimalSeparator || !sameText(decimalSeparator, thousandsSeparator)) &&
        std::fabs(value) >= 1000.0) {
        // Groups are inserted from right to left, which keeps the positions still to come valid:
        // 1234567.89 has its point at 7, so separators go in at 4 and then at 1. The type is
        // signed because pos runs below zero.
        long long pos = static_cast<long long>(point == Text::npos ? text.size() : point) - 3;
        for (; pos > 0; pos -= 3)
            text.insert(static_cast<size_t>(pos), thousandsSeparator);
    }
    if (value < 0)
        text.insert(text.begin(), u'-');
    return toOdString(text);
}

OdString OdUnitsFormatter::formatFeetFractionalInches(bool negative, int feet, int wholeInches, int numerator,
    int denominator, int zeroSuppression, int fractionDash)
{
    Text r;
    r.reserve(64);
    if (negative)
        r += u'-';
    bool feetWritten = false;
    // Zero inches may be left out only once feet are written, so a zero length with both
    // suppression bits set still shows as 0 inches.
    bool showZeroInches = true;
    if (feet > 0 || !(zeroSuppression & kNoZeroFeet)) {
        appendNumber(r, feet);
        r += u'\'';
        feetWritten = true;
        showZeroInches = !(zeroSuppression & kNoZeroInches);
    }
    if (wholeInches == 0 && numerator == 0) {
        // Nothing below zero is shown as "-0".
        if (negative && feet == 0)
            r.erase(0, 1);
        if (!showZeroInches && feetWritten)
            return toOdString(r);
        if (fractionDash == 0 && feetWritten)
            r += u'-';
        r += u'0';
        r += kMark;
        return toOdString(r);
    }
    if (fractionDash == 0 && feetWritten)
        r += u'-';
    bool wholeWritten = false;
    // After written feet the whole inches appear even when zero, as in 1'-0 3/4"; with the feet
    // suppressed, the fraction stands alone as 3/4".
    if (wholeInches != 0 || feetWritten || !(zeroSuppression & kNoZeroFeet)) {
        appendNumber(r, wholeInches);
        wholeWritten = true;
    }
    if (numerator != 0) {
        if (feetWritten || wholeWritten)
            r += fractionDash ? u'-' : u' ';
        appendNumber(r, numerator);
        r += u'/';
        appendNumber(r, denominator);
    }
    r += kMark;
    return toOdString(r);
}

OdString OdUnitsFormatter::formatLinear(double value, int mode, int precision, int zeroSuppression,
    int fractionDash, const OdChar* decimalSeparator, const OdChar* thousandsSeparator)
{
    Text r;
    r.reserve(64);
    bool negative = false;
    // Everything below works on the magnitude; negative is remembered so that the sign can be
    // taken back when the text turns out to be zero.
    if (value < 0) {
        r += u'-';
        value = -value;
        negative = true;
    }
    if (precision < 0)
        precision = 0;

    double bound = kLargestDecimal;
    switch (mode) {
    case 1:
        break;
    case 3:
        bound = kLargestFeetDecimal;
        break;
    case 4:
        // Stops one finest fraction short of the limit, at 25769803775.9375 for precision 4.
        bound = kFeetFractionalLimit -
            1.0 / power(precision < kMaxFractionPrecision ? precision : kMaxFractionPrecision, 2.0);
        break;
    case 5:
        bound = kLargestFraction;
        break;
    default:
        // Unlisted modes are mapped to 2 here because the second switch has no default.
        mode = 2;
        break;
    }
    // A NaN has no place in the other forms either.
    if (mode != 1 && (value > bound || std::isnan(value)))
        mode = 1;

    switch (mode) {
    case 1: {
        if (precision > kMaxExponentPrecision)
            precision = kMaxExponentPrecision;
        Text t = toText(odDoubleToText(value, u'E', precision));
        // Two exponent digits suffice below 100: "E+005" becomes "E+05".
        if (t.size() >= 3 && t[t.size() - 3] == u'0')
            t.erase(t.size() - 3, 1);
        if (precision == 0)
            std::erase(t, u'.');
        r += t;
        break;
    }
    case 2: {
        // Lowered before the zero test, which has to judge by the number of decimals really shown.
        limitPrecision(value, precision);
        Text t = decimalText(value, precision, zeroSuppression, decimalSeparator, thousandsSeparator);
        // A value that shows as zero loses its sign: never "-0.00".
        if (roundsToZero(value, precision))
            r = t;
        else
            r += t;
        break;
    }
    case 3: {
        double scale = powerOfTen(precision);
        double scaled = value * scale + 0.5;
        // Rounded before the feet are split off: 23.999 at precision 2 becomes 24.00 and shows as
        // 2 feet, not as 1 foot and 12.00 inches. When the scale overflows, the value is used
        // unrounded.
        double h = std::isfinite(scaled) ? std::floor(scaled) / scale : value;
        int feet = static_cast<int>(h / 12.0);
        double rem = h - 12.0 * feet;
        limitPrecision(rem, precision);
        bool feetWritten = false;
        bool showZeroInches = true;
        if (feet > 0 || !(zeroSuppression & kNoZeroFeet)) {
            appendNumber(r, feet);
            r += u'\'';
            feetWritten = true;
            showZeroInches = !(zeroSuppression & kNoZeroInches);
        }
        bool zeroInches = roundsToZero(rem, precision);
        // The first character is the minus sign written at the top, which a zero length must not
        // keep.
        if (negative && feet == 0 && zeroInches)
            r.erase(0, 1);
        if (zeroInches && !showZeroInches && feetWritten)
            break;
        Text inches = decimalText(rem, precision, zeroSuppression, decimalSeparator, thousandsSeparator);
        if (fractionDash == 0 && feetWritten)
            r += u'-';
        r += inches;
        if (!inches.empty())
            r += kMark;
        break;
    }
    case 4: {
        double grid;
        if (precision <= 8) {
            double scale = power(precision, 12.0);
            // The feet are counted on a grid of 1/12^precision inch, finer than the fraction
            // shown, while rem is taken from the unrounded value. For 11.99999 at precision 4 the
            // grid gives 12 and so 1 foot; rem is then slightly negative and splitFraction rounds
            // it to zero.
            grid = std::floor(value * scale + 0.5) / scale;
        } else
            grid = value + 0.5 / power(precision, 12.0);
        int feet = static_cast<int>(grid / 12.0);
        double rem = value - 12.0 * feet;
        int whole = 0, numerator = 0, denominator = 1;
        splitFraction(rem, precision, whole, numerator, denominator);
        // The fraction rounded up to a full foot.
        if (whole == 12) {
            // At precision 4, 11.98 stays under 12 on the grid but is 192 sixteenths, which is 12
            // whole inches.
            ++feet;
            whole = 0;
        }
        // Replaces r instead of appending, since the called function writes the sign itself.
        r = toText(formatFeetFractionalInches(
            negative, feet, whole, numerator, denominator, zeroSuppression, fractionDash));
        break;
    }
    case 5: {
        int whole = 0, numerator = 0, denominator = 1;
        splitFraction(value, precision, whole, numerator, denominator);
        if (whole == 0 && numerator == 0) {
            // The assignment also discards a minus sign: -0.01 at precision 4 shows as 0.
            r = u"0";
            break;
        }
        if (whole != 0)
            appendNumber(r, whole);
        if (numerator != 0) {
            if (whole != 0)
                r += fractionDash ? u'-' : u' ';
            appendNumber(r, numerator);
            r += u'/';
            appendNumber(r, denominator);
        }
        break;
    }
    }
    return toOdString(r);
}

OdString OdUnitsFormatter::formatAngle(
    double angle, int mode, int precision, int zeroSuppression, int noBlanks, const OdChar* decimalSeparator)
{
    // modf returns zero for an infinity, which would then show as an ordinary angle of zero.
    if (!std::isfinite(angle))
        return odDoubleToText(angle, u'f', 0);
    Text r;
    r.reserve(64);
    double turns = 0;
    // Keeps the fraction of a turn, moved up when negative: minus a quarter turn becomes 0.75,
    // that is 270 degrees.
    double f = std::modf(angle / kTwoPi, &turns);
    if (f < 0)
        f += 1.0;
    if (precision < 0)
        precision = 0;

    if (mode == 1) {
        if (precision > kMaxAnglePrecision)
            precision = kMaxAnglePrecision;
        int degrees = 0, minutes = 0;
        double seconds = 0;
        splitDms(f * 360.0, precision, degrees, minutes, seconds);
        return formatDms(degrees, minutes, seconds, precision);
    }
    if (mode != 4) {
        double v = mode == 2 ? f * 400.0 : mode == 3 ? f * kTwoPi : f * 360.0;
        limitPrecision(v, precision);
        // No thousands separator is passed, as the value never exceeds 400.
        r = decimalText(v, precision, zeroSuppression, decimalSeparator, nullptr);
        if (mode == 2)
            r += u'g';
        else if (mode == 3)
            r += u'r';
        return toOdString(r);
    }

    // Surveyor's bearing; directions count counter-clockwise from east.
    if (precision > kMaxAnglePrecision)
        precision = kMaxAnglePrecision;
    const double scale = dmsScale(precision);
    const double half = 0.5 / scale;
    // Rounded before the quadrant is chosen, so 89.995 at precision 1 becomes 90 and is written as
    // plain north. The comparisons with half a unit absorb what noise the division leaves.
    const double deg = std::floor(f * 360.0 * scale + 0.5) / scale;
    OdChar letter = 0;
    double v = 0;
    if (std::fabs(deg - 180.0) <= half)
        return OdString(precision ? u"W" : u"S 90d W");
    // 360 is reached when an angle just under a full turn is rounded up.
    if (std::fabs(deg) <= half || std::fabs(deg - 360.0) <= half)
        return OdString(precision ? u"E" : u"N 90d E");
    if (deg > 0 && deg < 180.0) {
        if (std::fabs(deg - 90.0) <= half)
            return OdString(precision ? u"N" : u"N 0d E");
        r += u'N';
        // The bearing is measured from north or south towards the letter: 30 degrees gives "N 60d
        // E", and 225 gives "S 45d W" in the southern branch.
        if (deg < 90.0) {
            letter = u'E';
            v = 90.0 - deg;
        } else {
            letter = u'W';
            v = deg - 90.0;
        }
    } else {
        if (std::fabs(deg - 270.0) <= half)
            return OdString(precision ? u"S" : u"S 0d E");
        r += u'S';
        if (deg < 270.0) {
            letter = u'W';
            v = 270.0 - deg;
        } else {
            letter = u'E';
            v = deg - 270.0;
        }
    }
    if (!noBlanks)
        r += u' ';
    int degrees = 0, minutes = 0;
    double seconds = 0;
    // v is a difference of rounded degrees and so already on the unit grid; this call only takes
    // it apart.
    splitDms(v, precision, degrees, minutes, seconds);
    r += toText(formatDms(degrees, minutes, seconds, precision));
    if (!noBlanks)
        r += u' ';
    r += letter;
    return toOdString(r);
}
