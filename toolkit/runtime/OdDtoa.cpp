#include "runtime/OdDtoa.h"

#include "runtime/OdAlloc.h"
#include "runtime/OdDtoaBigInt.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

OdDtoaDigits::OdDtoaDigits() : m_text(m_inline), m_length(0), m_capacity(kInlineChars)
{
    m_inline[0] = 0;
}

OdDtoaDigits::~OdDtoaDigits()
{
    if (m_text != m_inline)
        odrxFree(m_text);
}

void OdDtoaDigits::clear()
{
    m_length = 0;
    m_text[0] = 0;
}

void OdDtoaDigits::append(char c)
{
    if (m_length + 1 >= m_capacity) {
        int capacity = m_capacity * 2;
        char* fresh = static_cast<char*>(odrxAlloc(static_cast<size_t>(capacity)));
        if (!fresh)
            throw std::bad_alloc();
        std::memcpy(fresh, m_text, static_cast<size_t>(m_length));
        if (m_text != m_inline)
            odrxFree(m_text);
        m_text = fresh;
        m_capacity = capacity;
    }
    m_text[m_length++] = c;
    m_text[m_length] = 0;
}

void OdDtoaDigits::assign(const char* text)
{
    clear();
    while (*text)
        append(*text++);
}

void OdDtoaDigits::assign(const char* text, int length)
{
    clear();
    if (length + 1 > m_capacity) {
        char* fresh = static_cast<char*>(odrxAlloc(static_cast<size_t>(length) + 1));
        if (!fresh)
            throw std::bad_alloc();
        if (m_text != m_inline)
            odrxFree(m_text);
        m_text = fresh;
        m_capacity = length + 1;
    }
    std::memcpy(m_text, text, static_cast<size_t>(length));
    m_length = length;
    m_text[length] = 0;
}

void OdDtoaDigits::chop(int n)
{
    m_length = n >= m_length ? 0 : m_length - n;
    m_text[m_length] = 0;
}

namespace {
constexpr int kInfinityDecimalPosition = 9999;

// Drops trailing '9's and adds one to the digit before them; a text of nines
// only becomes "1" one decade higher.
void roundUp(OdDtoaDigits& digits, int& k)
{
    while (digits.length() > 0 && digits.back() == '9')
        digits.chop(1);
    if (digits.length() == 0) {
        digits.append('1');
        ++k;
        return;
    }
    ++digits.back();
}

void dropTrailingZeros(OdDtoaDigits& digits)
{
    while (digits.length() > 1 && digits.back() == '0')
        digits.chop(1);
}
}  // namespace

const char* odDtoaExact(double value, int mode, int ndigits, int& decimalPosition, bool& negative,
    const char** end, OdDtoaDigits& digits)
{
    digits.clear();
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    negative = (bits >> 63) != 0;
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    const uint64_t fraction = bits & ((uint64_t(1) << 52) - 1);

    auto finish = [&](int k) {
        decimalPosition = k + 1;
        if (end)
            *end = digits.text() + digits.length();
        return digits.text();
    };

    if (biased == 0x7FF) {
        digits.assign(fraction ? "NaN" : "Infinity");
        decimalPosition = kInfinityDecimalPosition;
        if (end)
            *end = digits.text() + digits.length();
        return digits.text();
    }
    if (biased == 0 && fraction == 0) {
        digits.append('0');
        return finish(0);
    }

    if (mode < 0 || mode > 9)
        mode = 0;
    if (mode >= 6)
        mode -= 4;  // the same digits: these modes only skip a floating-point shortcut
    const bool leftright = mode == 0 || mode == 1 || mode == 4 || mode == 5;

    // value = f * 2^e exactly.
    const uint64_t f = biased ? (fraction | (uint64_t(1) << 52)) : fraction;
    const int e = biased ? biased - 1075 : -1074;
    const bool evenMantissa = (f & 1) == 0;
    // A power of two above the smallest normal has a neighbour below it at
    // half the distance of the one above.
    const bool unevenGaps = leftright && fraction == 0 && biased > 1;

    // Everything is scaled by 4 so that the half gaps to the neighbours are
    // whole numbers: value = R / S, mhi and mlo are the half gaps above and below.
    OdDtoaBigInt R(f), S(4), mhi(2);
    R.shiftLeft(2);
    if (e >= 0) {
        R.shiftLeft(e);
        mhi.shiftLeft(e);
    } else
        S.shiftLeft(-e);
    OdDtoaBigInt mlo(mhi);
    if (unevenGaps)
        mlo.shiftRight(1);

    int k = static_cast<int>(std::floor(std::log10(value < 0 ? -value : value)));
    if (k >= 0)
        S.multiplyPow10(k);
    else {
        R.multiplyPow10(-k);
        if (leftright) {
            mhi.multiplyPow10(-k);
            mlo.multiplyPow10(-k);
        }
    }
    // The logarithm may miss by one next to a power of ten: make 1 <= R/S < 10.
    for (;;) {
        OdDtoaBigInt tenS(S);
        tenS.multiplyAdd(10, 0);
        if (OdDtoaBigInt::compare(R, tenS) < 0)
            break;
        S = tenS;
        ++k;
    }
    while (OdDtoaBigInt::compare(R, S) < 0) {
        R.multiplyAdd(10, 0);
        if (leftright) {
            mhi.multiplyAdd(10, 0);
            mlo.multiplyAdd(10, 0);
        }
        --k;
    }

    int ilim = -1;  // no limit
    if (mode == 2 || mode == 4)
        ilim = ndigits > 0 ? ndigits : 1;
    else if (mode == 3 || mode == 5) {
        long long wanted = static_cast<long long>(ndigits) + k + 1;
        ilim = wanted > INT_MAX ? INT_MAX : static_cast<int>(wanted);
        if (ilim <= 0) {
            // Nothing or a single 1 at the last place asked for; a tie rounds down.
            OdDtoaBigInt halfUnit(S);
            halfUnit.multiplyAdd(5, 0);
            if (ilim < 0 || OdDtoaBigInt::compare(R, halfUnit) <= 0)
                return finish(-1 - ndigits);
            digits.append('1');
            return finish(k + 1);
        }
    }

    uint32_t dig = 0;
    if (leftright) {
        for (int i = 1;; ++i) {
            dig = R.divideSmallQuotient(S);
            // Would truncating here, or rounding this digit up, still read back as
            // the value?
            int j = OdDtoaBigInt::compare(R, mlo);
            OdDtoaBigInt delta = OdDtoaBigInt::difference(S, mhi);
            int j1 = delta.sign() ? 1 : OdDtoaBigInt::compare(R, delta);
            if (j1 == 0 && mode != 1 && evenMantissa) {
                if (dig == 9) {
                    digits.append('9');
                    roundUp(digits, k);
                    return finish(k);
                }
                if (j > 0)
                    ++dig;
                digits.append(static_cast<char>('0' + dig));
                return finish(k);
            }
            if (j < 0 || (j == 0 && mode != 1 && evenMantissa)) {
                if (!R.isZero() && j1 > 0) {
                    // Both neighbours of the digit qualify: take the nearer one.
                    OdDtoaBigInt twice(R);
                    twice.shiftLeft(1);
                    int c = OdDtoaBigInt::compare(twice, S);
                    if (c > 0 || (c == 0 && (dig & 1))) {
                        if (dig == 9) {
                            digits.append('9');
                            roundUp(digits, k);
                            return finish(k);
                        }
                        ++dig;
                    }
                }
                digits.append(static_cast<char>('0' + dig));
                return finish(k);
            }
            if (j1 > 0) {
                if (dig == 9) {
                    digits.append('9');
                    roundUp(digits, k);
                    return finish(k);
                }
                digits.append(static_cast<char>('0' + dig + 1));
                return finish(k);
            }
            digits.append(static_cast<char>('0' + dig));
            if (i == ilim)
                break;
            R.multiplyAdd(10, 0);
            mlo.multiplyAdd(10, 0);
            mhi.multiplyAdd(10, 0);
        }
    } else {
        for (int i = 1;; ++i) {
            dig = R.divideSmallQuotient(S);
            digits.append(static_cast<char>('0' + dig));
            if (R.isZero())
                return finish(k);
            if (i >= ilim)
                break;
            R.multiplyAdd(10, 0);
        }
    }

    // Round the last digit by the rest, ties to even.
    R.shiftLeft(1);
    int c = OdDtoaBigInt::compare(R, S);
    if (c > 0 || (c == 0 && (dig & 1)))
        roundUp(digits, k);
    else
        dropTrailingZeros(digits);
    return finish(k);
}

namespace {
constexpr int kMaxSignificantDigits = 800;  // more than the 768 a double can need
constexpr int kExponentClamp = 100000;

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// The double nearest to digits x 10^exponent10 (digits > 0), ties to even.
double nearestDouble(const OdDtoaBigInt& digits, int digitCount, int exponent10)
{
    const int magnitude = digitCount + exponent10;  // value < 10^magnitude
    if (magnitude > 310)
        return HUGE_VAL;
    if (magnitude < -324)
        return 0.0;

    OdDtoaBigInt num(digits), den(1);
    if (exponent10 >= 0)
        num.multiplyPow10(exponent10);
    else
        den.multiplyPow10(-exponent10);

    // Find s with 2^52 <= num / (den * 2^s) < 2^53, or s = -1074 for subnormals.
    int s = num.bitLength() - den.bitLength() - 53;
    for (;;) {
        if (s < -1074)
            s = -1074;
        OdDtoaBigInt n(num), d(den);
        if (s >= 0)
            d.shiftLeft(s);
        else
            n.shiftLeft(-s);
        // Long division: the quotient has at most 55 bits.
        OdDtoaBigInt shifted(d);
        shifted.shiftLeft(55);
        uint64_t q = 0;
        for (int bit = 55; bit >= 0; --bit) {
            q <<= 1;
            if (OdDtoaBigInt::compare(n, shifted) >= 0) {
                n.subtract(shifted);
                q |= 1;
            }
            shifted.shiftRight(1);
        }
        if (q >= (uint64_t(1) << 53)) {
            ++s;
            continue;
        }
        if (q < (uint64_t(1) << 52) && s > -1074) {
            --s;
            continue;
        }
        n.shiftLeft(1);
        int c = OdDtoaBigInt::compare(n, d);
        if (c > 0 || (c == 0 && (q & 1)))
            ++q;
        if (q == (uint64_t(1) << 53)) {
            q >>= 1;
            ++s;
        }
        if (s > 971)
            return HUGE_VAL;
        return std::ldexp(static_cast<double>(q), s);
    }
}
}  // namespace

double odStrtodExact(const char16_t* text, const char16_t** end)
{
    const char16_t* s = text;
    bool negative = false;
    auto fail = [&]() {
        if (end)
            *end = text;
        return 0.0;
    };
    if (!s)
        return fail();
    for (;; ++s) {
        char16_t c = *s;
        if (c == 0)
            return fail();
        if ((c >= u'\t' && c <= u'\r') || c == u' ')
            continue;
        if (c == u'-' || c == u'+') {
            negative = c == u'-';
            ++s;
        }
        break;
    }

    OdDtoaBigInt digits;
    int kept = 0;          // significant digits in 'digits'
    bool dropped = false;  // a non-zero digit beyond the kept ones
    long long exponent10 = 0;
    bool sawDigit = false;
    auto take = [&](char16_t c, bool afterPoint) {
        sawDigit = true;
        if (kept == 0 && c == u'0') {
            if (afterPoint)
                --exponent10;
            return;
        }
        if (kept < kMaxSignificantDigits) {
            digits.multiplyAdd(10, static_cast<uint32_t>(c - u'0'));
            ++kept;
            if (afterPoint)
                --exponent10;
        } else {
            if (c != u'0')
                dropped = true;
            if (!afterPoint)
                ++exponent10;
        }
    };
    while (isDigit(*s))
        take(*s++, false);
    if (*s == u'.') {
        const char16_t* afterPoint = s + 1;
        if (sawDigit || isDigit(*afterPoint)) {
            s = afterPoint;
            while (isDigit(*s))
                take(*s++, true);
        }
    }
    if (!sawDigit)
        return fail();
    if (*s == u'e' || *s == u'E') {
        const char16_t* p = s + 1;
        bool expNegative = false;
        if (*p == u'+' || *p == u'-')
            expNegative = *p++ == u'-';
        if (isDigit(*p)) {
            long long value = 0;
            while (isDigit(*p)) {
                if (value < kExponentClamp)
                    value = value * 10 + (*p - u'0');
                ++p;
            }
            exponent10 += expNegative ? -value : value;
            s = p;
        }
    }
    if (end)
        *end = s;

    double result = 0.0;
    if (kept > 0) {
        if (dropped) {
            // A sticky digit keeps ties beyond the kept digits from rounding wrongly.
            digits.multiplyAdd(10, 1);
            ++kept;
            --exponent10;
        }
        if (exponent10 > kExponentClamp)
            exponent10 = kExponentClamp;
        if (exponent10 < -kExponentClamp)
            exponent10 = -kExponentClamp;
        result = nearestDouble(digits, kept, static_cast<int>(exponent10));
    }
    return negative ? -result : result;
}

namespace {
// The shortcuts below take the standard library's conversions, which are correctly
// rounded (shortest digits that read back, ties of exact values to even), and hand
// every case they do not cover to the exact path.
constexpr int kMaxFastDigits = 60;
// Fixed-point text is asked for only below this magnitude, so that it fits the buffers.
constexpr double kMaxFastFixed = 1e21;

// Digits without trailing zeros and the decimal position, as odDtoa gives them.
struct DecimalDigits {
    char text[kMaxFastDigits + 40];
    int length = 0;
    int decimalPosition = 0;
};

void dropTrailingZeros(DecimalDigits& out)
{
    while (out.length > 0 && out.text[out.length - 1] == '0')
        --out.length;
}

// Reads "d[.ddd]e(+|-)x".
bool readScientific(const char* first, const char* last, DecimalDigits& out)
{
    out.length = 0;
    const char* p = first;
    for (; p < last && *p != 'e'; ++p) {
        if (*p == '.')
            continue;
        if (out.length >= kMaxFastDigits)
            return false;
        out.text[out.length++] = *p;
    }
    if (p == last || out.length == 0)
        return false;
    ++p;
    const bool negativeExponent = p < last && *p == '-';
    if (p < last && (*p == '+' || *p == '-'))
        ++p;
    int exponent = 0;
    for (; p < last; ++p)
        exponent = exponent * 10 + (*p - '0');
    out.decimalPosition = (negativeExponent ? -exponent : exponent) + 1;
    dropTrailingZeros(out);
    return out.length > 0;
}

// Shortest digits that read back as a (mode 0).
bool shortestDigits(double a, DecimalDigits& out)
{
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, a, std::chars_format::scientific);
    return r.ec == std::errc() && readScientific(buffer, r.ptr, out);
}

// count significant digits, correctly rounded (mode 2).
bool significantDigits(double a, int count, DecimalDigits& out)
{
    if (count > kMaxFastDigits)
        return false;
    char buffer[kMaxFastDigits + 16];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, a, std::chars_format::scientific, count - 1);
    return r.ec == std::errc() && readScientific(buffer, r.ptr, out);
}

// Digits up to places after the point, correctly rounded (mode 3); a value that rounds
// to zero gives no digits and the decimal position -places.
bool fixedDigits(double a, int places, DecimalDigits& out)
{
    if (places < 0 || places > kMaxFastDigits / 2 || a >= kMaxFastFixed)
        return false;
    char buffer[kMaxFastDigits + 40];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, a, std::chars_format::fixed, places);
    if (r.ec != std::errc())
        return false;
    out.length = 0;
    int integerDigits = 0;
    bool inFraction = false;
    for (const char* p = buffer; p < r.ptr; ++p) {
        if (*p == '.') {
            inFraction = true;
            continue;
        }
        if (!inFraction)
            ++integerDigits;
        if (out.length == 0 && *p == '0') {
            --integerDigits;  // a leading zero moves the point
            continue;
        }
        out.text[out.length++] = *p;
    }
    out.decimalPosition = out.length == 0 ? -places : integerDigits;
    dropTrailingZeros(out);
    return true;
}

bool fastDigits(double a, int mode, int ndigits, DecimalDigits& out)
{
    switch (mode) {
    case 0:
        return shortestDigits(a, out);
    case 2:
        return significantDigits(a, ndigits > 0 ? ndigits : 1, out);
    case 3:
        return fixedDigits(a, ndigits, out);
    case 4: {
        // The shortest digits when they are few enough, else the rounded ones.
        const int count = ndigits > 0 ? ndigits : 1;
        if (shortestDigits(a, out) && out.length <= count)
            return true;
        return significantDigits(a, count, out);
    }
    case 5:
        if (shortestDigits(a, out) && out.length - out.decimalPosition <= ndigits)
            return true;
        return fixedDigits(a, ndigits, out);
    default:
        return false;  // Steele and White's digits, and the modes without shortcuts
    }
}

// Exact doubles 10^0 to 10^22.
constexpr double kExactPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12,
    1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// Longest number text the shortcut copies; longer ones take the exact path.
constexpr int kMaxFastText = 96;
}  // namespace

const char* odDtoa(double value, int mode, int ndigits, int& decimalPosition, bool& negative,
    const char** end, OdDtoaDigits& digits)
{
    const bool finite = std::isfinite(value);
    if (finite && value != 0.0 && mode >= 0 && mode <= 5) {
        DecimalDigits fast;
        if (fastDigits(std::fabs(value), mode, ndigits, fast)) {
            digits.assign(fast.text, fast.length);
            negative = std::signbit(value);
            decimalPosition = fast.decimalPosition;
            if (end)
                *end = digits.text() + digits.length();
            return digits.text();
        }
    }
    return odDtoaExact(value, mode, ndigits, decimalPosition, negative, end, digits);
}

double odStrtod(const char16_t* text, const char16_t** end)
{
    if (!text)
        return odStrtodExact(text, end);
    const char16_t* s = text;
    while ((*s >= u'\t' && *s <= u'\r') || *s == u' ')
        ++s;
    bool negative = false;
    if (*s == u'-' || *s == u'+')
        negative = *s++ == u'-';

    // Copies the number's characters for the library, and keeps up to 19 significant
    // digits for the case where one multiplication or division is exact.
    char copy[kMaxFastText];
    int n = 0;
    uint64_t mantissa = 0;
    int significant = 0;
    int pointShift = 0;
    bool sawDigit = false;
    auto take = [&](char16_t c, bool afterPoint) {
        sawDigit = true;
        copy[n++] = static_cast<char>(c);
        if (significant == 0 && c == u'0') {
            pointShift -= afterPoint ? 1 : 0;
            return;
        }
        ++significant;
        if (significant <= 19)
            mantissa = mantissa * 10 + static_cast<uint64_t>(c - u'0');
        pointShift -= afterPoint ? 1 : 0;
    };
    while (isDigit(*s)) {
        if (n >= kMaxFastText - 8)
            return odStrtodExact(text, end);
        take(*s++, false);
    }
    if (*s == u'.' && (sawDigit || isDigit(s[1]))) {
        copy[n++] = '.';
        ++s;
        while (isDigit(*s)) {
            if (n >= kMaxFastText - 8)
                return odStrtodExact(text, end);
            take(*s++, true);
        }
    }
    if (!sawDigit)
        return odStrtodExact(text, end);
    int exponent = 0;
    if (*s == u'e' || *s == u'E') {
        const char16_t* p = s + 1;
        bool expNegative = false;
        if (*p == u'+' || *p == u'-')
            expNegative = *p++ == u'-';
        if (isDigit(*p)) {
            copy[n++] = 'e';
            if (expNegative)
                copy[n++] = '-';
            for (int count = 0; isDigit(*p); ++count, ++p) {
                if (count == 5)
                    return odStrtodExact(text, end);  // the exact path clamps huge exponents
                exponent = exponent * 10 + (*p - u'0');
                copy[n++] = static_cast<char>(*p);
            }
            if (expNegative)
                exponent = -exponent;
            s = p;
        }
    }

    double result = 0.0;
    const int scale = exponent + pointShift;
    if (significant <= 19 && mantissa <= (uint64_t(1) << 53) && scale >= -22 && scale <= 22) {
        // Both operands are exact, so one correctly rounded operation gives the answer.
        const double m = static_cast<double>(mantissa);
        result = scale < 0 ? m / kExactPowersOfTen[-scale] : m * kExactPowersOfTen[scale];
    } else {
        const auto r = std::from_chars(copy, copy + n, result);
        if (r.ec != std::errc() || r.ptr != copy + n)
            return odStrtodExact(text, end);
    }
    if (end)
        *end = s;
    return negative ? -result : result;
}
