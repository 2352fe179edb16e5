/*
 * Lays out the digits and decimal position from odDtoa as exponent, fixed or general text.
 * odDoubleToText clamps the precision, picks a layout helper by letter and widens the text the
 * helper appended. Each helper makes one odDtoa call, writes the sign, passes infinity and NaN
 * text through, then puts back the zeros odDtoa leaves out.
 */
#include "runtime/OdDoubleToText.h"

#include "runtime/OdDtoa.h"

#include <string>

namespace {
// Must equal the position odDtoa reports for infinity and NaN; finite doubles stay far below it,
// at 309 or less.
constexpr int kInfinityDecimalPosition = 9999;

void appendExponent(std::string& out, char letter, int exponent)
{
    out += letter;
    out += exponent < 0 ? '-' : '+';
    if (exponent < 0)
        exponent = -exponent;
    // Three digits hold any double's exponent, whose magnitude is at most 324; -5 becomes "-005".
    out += static_cast<char>('0' + exponent / 100 % 10);
    out += static_cast<char>('0' + exponent / 10 % 10);
    out += static_cast<char>('0' + exponent % 10);
}

void exponentForm(std::string& out, double value, char letter, int precision)
{
    OdDtoaDigits buffer;
    int decpt = 0;
    bool negative = false;
    // Mode 2 counts significant digits, so the one before the point adds 1 to precision.
    const char* digits = odDtoa(value, 2, precision + 1, decpt, negative, nullptr, buffer);
    const int count = buffer.length();
    if (negative)
        out += '-';
    if (decpt == kInfinityDecimalPosition) {
        out += digits;
        return;
    }
    out += digits[0];
    if (precision > 0) {
        out += '.';
        // Trailing zeros are stripped by odDtoa, so 1.5 at precision 3 arrives as "15" and is
        // padded to "1.500".
        for (int i = 1; i <= precision; ++i)
            out += i < count ? digits[i] : '0';
    }
    appendExponent(out, letter, decpt - 1);
}

void fixedForm(std::string& out, double value, int precision)
{
    OdDtoaDigits buffer;
    int decpt = 0;
    bool negative = false;
    // Mode 5 yields the shortest text that reads back when it fits in precision places, and
    // otherwise rounds at the last place.
    const char* digits = odDtoa(value, 5, precision, decpt, negative, nullptr, buffer);
    const int count = buffer.length();
    if (negative)
        out += '-';
    if (decpt == kInfinityDecimalPosition) {
        out += digits;
        return;
    }
    if (decpt <= 0) {
        out += '0';
        if (precision > 0) {
            out += '.';
            int written = 0;
            // 0.05 has digits "5" and decpt -1, hence one zero here. A value that rounds to
            // nothing has no digits and decpt -precision, so zeros fill every place.
            for (; written < -decpt && written < precision; ++written)
                out += '0';
            for (int i = 0; written < precision; ++written, ++i)
                out += i < count ? digits[i] : '0';
        }
        return;
    }
    for (int i = 0; i < decpt; ++i)
        out += i < count ? digits[i] : '0';
    if (precision > 0) {
        out += '.';
        for (int i = 0; i < precision; ++i)
            out += decpt + i < count ? digits[decpt + i] : '0';
    }
}

void generalForm(std::string& out, double value, char letter, int precision, int trailingMode)
{
    if (precision < 1)
        precision = 1;
    OdDtoaDigits buffer;
    int decpt = 0;
    bool negative = false;
    const char* text = odDtoa(value, 2, precision, decpt, negative, nullptr, buffer);
    if (negative)
        out += '-';
    if (decpt == kInfinityDecimalPosition) {
        out += text;
        return;
    }
    std::string digits(text);
    if (trailingMode != 1) {
        // Zero arrives as "0" and ends up empty here; its decpt of 1 leads to the last branch,
        // which writes the '0' back.
        while (!digits.empty() && digits.back() == '0')
            digits.pop_back();
    }
    const int count = static_cast<int>(digits.size());
    const char exponentLetter = letter == 'G' ? 'E' : 'e';

    // decpt is the exponent plus one: at precision 6, 100000 (decpt 6) stays plain and 1000000
    // (decpt 7) becomes "1e+006".
    if (decpt < -3 || decpt > precision) {
        out += count ? digits[0] : '0';
        if (count <= 1) {
            if (trailingMode == 2)
                out += ".0";
            else if (trailingMode == 1)
                out.append(1, '.').append(static_cast<size_t>(precision - 1), '0');
        } else {
            out += '.';
            int written = 0;
            for (int i = 1; i < count && written < precision - 1; ++i, ++written)
                out += digits[i];
            if (trailingMode == 1)
                out.append(static_cast<size_t>(precision - 1 - written), '0');
        }
        appendExponent(out, exponentLetter, decpt - 1);
        return;
    }

    if (decpt <= 0) {
        out += "0.";
        // These zeros do not count toward precision: 0.0012 has decpt -2 and gives "0.00" before
        // "12".
        out.append(static_cast<size_t>(-decpt), '0');
        int written = 0;
        for (; written < count && written < precision; ++written)
            out += digits[written];
        if (trailingMode == 1)
            out.append(static_cast<size_t>(precision - written), '0');
        return;
    }
    for (int i = 0; i < decpt; ++i)
        out += i < count ? digits[i] : '0';
    if (count > decpt) {
        out += '.';
        for (int i = decpt; i < count && i < precision; ++i)
            out += digits[i];
    } else if (trailingMode == 2)
        out += ".0";
    else if (trailingMode == 1)
        out.append(1, '.').append(static_cast<size_t>(precision - decpt), '0');
}
}  // namespace

OdString odDoubleToText(double value, OdChar letter, int precision, int trailingMode)
{
    if (precision < 0)
        precision = 0;
    std::string text;
    text.reserve(64);
    switch (letter) {
    case u'e':
    case u'E':
        exponentForm(text, value, static_cast<char>(letter), precision);
        break;
    case u'f':
        fixedForm(text, value, precision);
        break;
    case u'g':
    case u'G':
        generalForm(text, value, static_cast<char>(letter), precision, trailingMode);
        break;
    default:
        return OdString();
    }
    // The text is pure ASCII, so each char becomes one UTF-16 unit of the same value.
    std::u16string wide(text.begin(), text.end());
    return OdString(wide.c_str(), static_cast<int>(wide.size()));
}
