/*
 * Reads parameters out of field format strings and rebuilds printf-style formats before they reach
 * the run-time formatter. getFormatInt and getFormatString look up the first occurrence of a code
 * and fall back to the caller's default. The escape helpers decide by the parity of the
 * backslashes before a character, so "\\]" with one backslash is text and with two it ends a
 * bracket. checkedFormat stands apart: it copies accepted conversions piece by piece and refuses
 * the rest. No state is kept between calls.
 */
#include "db/fields/OdFieldFormat.h"

#include <climits>
#include <string>
#include <vector>

namespace {

bool isDigitChar(OdChar ch)
{
    return ch >= u'0' && ch <= u'9';
}

bool isBlankChar(OdChar ch)
{
    return ch == u' ' || ch == u'\t' || ch == u'\n' || ch == u'\r' || ch == u'\v' || ch == u'\f';
}

// Reads an integer as scanf's "%d" does, from text + at; false without digits.
bool scanInteger(const OdChar* text, int length, int at, int& value)
{
    while (at < length && isBlankChar(text[at]))
        ++at;
    bool negative = false;
    if (at < length && (text[at] == u'+' || text[at] == u'-'))
        negative = text[at++] == u'-';
    if (at >= length || !isDigitChar(text[at]))
        return false;
    long long n = 0;
    for (; at < length && isDigitChar(text[at]); ++at) {
        // Accumulation stops once n passes INT_MAX, so a long digit run cannot overflow the 64-bit
        // total; the value is then held at the limit below.
        if (n <= INT_MAX)
            n = n * 10 + (text[at] - u'0');
    }
    if (negative)
        n = -n;
    value = n > INT_MAX ? INT_MAX : n < INT_MIN ? INT_MIN : int(n);
    return true;
}

int formatCodeLength(const OdChar* code)
{
    int length = 0;
    while (code[length])
        ++length;
    return length;
}

// Copies into a second buffer in one pass, so replacement text is not searched again. The searched
// text must not be empty, since the position advances by its length.
void replaceAllIn(std::u16string& text, const std::u16string& from, const std::u16string& to)
{
    std::u16string out;
    out.reserve(text.size());
    std::size_t at = 0;
    for (;;) {
        const std::size_t hit = text.find(from, at);
        if (hit == std::u16string::npos)
            break;
        out.append(text, at, hit - at);
        out += to;
        at = hit + from.size();
    }
    out.append(text, at, std::u16string::npos);
    text.swap(out);
}

}  // namespace

int getFormatInt(const OdString& format, const OdChar* code, int defaultValue)
{
    const int at = format.find(code);
    if (at < 0)
        return defaultValue;
    int value = 0;
    // For "%lu2%pr1" and "%pr" the code is found at 4, scanning starts at 7 and the result is 1.
    return scanInteger(format.c_str(), format.getLength(), at + formatCodeLength(code), value) ? value : defaultValue;
}

OdString getFormatString(const OdString& format, const OdChar* code, const OdString& defaultValue)
{
    const int at = format.find(code);
    if (at < 0)
        return defaultValue;
    const int open = at + formatCodeLength(code);
    if (open < format.getLength() && format.getAt(open) == u'[') {
        const int close = findUnescaped(format, u']', open + 1);
        // Empty brackets fall through to the integer form, which finds no digit at "[" and so ends
        // in the default.
        if (close > open + 1)
            return unescapeFormatText(format.mid(open + 1, close - open - 1));
    }
    // A failed scan leaves -1, which the range test rejects. "%ds44" gives character 44, a comma.
    int value = -1;
    scanInteger(format.c_str(), format.getLength(), open, value);
    if (value >= 1 && value <= 0xFFFF)
        return OdString(OdChar(value), 1);
    return defaultValue;
}

OdString unescapeFormatText(const OdString& text)
{
    std::u16string s(text.c_str(), std::size_t(text.getLength()));
    replaceAllIn(s, u"\\,", u",");
    replaceAllIn(s, u"\\[", u"[");
    replaceAllIn(s, u"\\]", u"]");
    replaceAllIn(s, u"\\'", u"'");
    replaceAllIn(s, u"\\\"", u"\"");
    // The doubled backslash is replaced last. Done first, it would leave a single backslash that a
    // later step could take for the start of another escape.
    replaceAllIn(s, u"\\\\", u"\\");
    return OdString(s.c_str(), int(s.size()));
}

bool isEscapedAt(const OdString& text, int i)
{
    int run = 0;
    for (int k = i - 1; k >= 0 && text.getAt(k) == u'\\'; --k)
        ++run;
    return (run & 1) != 0;
}

int findUnescaped(const OdString& text, OdChar ch, int start)
{
    const OdChar* p = text.c_str();
    const int length = text.getLength();
    int run = 0;  // backslashes right before the current index
    // The walk begins at 0 rather than at start, so that backslashes lying before start still
    // count towards the parity.
    for (int i = 0; i < length; ++i) {
        if (i >= start && p[i] == ch && (run & 1) == 0)
            return i;
        run = p[i] == u'\\' ? run + 1 : 0;
    }
    return -1;
}

int findLastUnescaped(const OdString& text, OdChar ch)
{
    // Which characters are escaped, found in one pass so that long runs of
    // backslashes cost no more than other text.
    const OdChar* p = text.c_str();
    const int length = text.getLength();
    std::vector<bool> escaped(std::size_t(length), false);
    int run = 0;
    for (int i = 0; i < length; ++i) {
        escaped[std::size_t(i)] = (run & 1) != 0;
        run = p[i] == u'\\' ? run + 1 : 0;
    }
    // Scanning from the right, "]" opens a nested level and "[" closes it. In "%lu2%ps[a%b]" the
    // "%" inside the brackets is passed over and index 4 is returned.
    int depth = 0;
    for (int i = length - 1; i >= 0; --i) {
        const bool bEscaped = escaped[std::size_t(i)];
        if (p[i] == u']' && !bEscaped)
            ++depth;
        else if (p[i] == u'[' && !bEscaped && depth > 0)
            --depth;
        else if (p[i] == ch && depth == 0 && !bEscaped)
            return i;
    }
    return -1;
}

// Rebuilds the format one conversion at a time, for example "%08.3lf" as "%08.3f". The output
// argument is written just on success, so callers must supply their own fallback when this returns
// false.
bool checkedFormat(const OdString& format, OdFieldFormatArgs args, OdString& checked)
{
    const OdChar* p = format.c_str();
    const int length = format.getLength();
    const int maxConversions = args == OdFieldFormatArgs::kReals6 ? 6 : 1;
    int conversions = 0;
    std::u16string out;
    out.reserve(std::size_t(length));
    for (int i = 0; i < length; ++i) {
        if (p[i] != u'%') {
            out += p[i];
            continue;
        }
        if (i + 1 < length && p[i + 1] == u'%') {
            out += u"%%";
            ++i;
            continue;
        }
        std::u16string spec = u"%";
        int k = i + 1;
        while (k < length && (p[k] == u'-' || p[k] == u'+' || p[k] == u' ' || p[k] == u'#' || p[k] == u'0'))
            spec += p[k++];
        int digits = 0;
        // Up to three digits are read so that the third reveals a width that is too long. Leading
        // zeros were already taken as flags and do not count.
        while (k < length && isDigitChar(p[k]) && digits < 3) {
            spec += p[k++];
            ++digits;
        }
        if (digits > 2)
            return false;
        if (k < length && p[k] == u'.') {
            spec += p[k++];
            digits = 0;
            while (k < length && isDigitChar(p[k]) && digits < 3) {
                spec += p[k++];
                ++digits;
            }
            if (digits > 2)
                return false;
        }
        while (k < length && (p[k] == u'l' || p[k] == u'L' || p[k] == u'h'))
            ++k;  // the arguments have fixed types of their own
        // The formatter reads 'F' and 'N' as far and near size prefixes, never as conversions:
        // they are passed over here too, so that the letter checked is the letter it converts.
        while (k < length && (p[k] == u'F' || p[k] == u'N'))
            ++k;
        // A format that ends inside a conversion, such as a lone "%" at the end, is refused.
        if (k >= length)
            return false;
        const OdChar conversion = p[k];
        const bool bInteger = conversion == u'd' || conversion == u'i' || conversion == u'x' || conversion == u'X' ||
                              conversion == u'o' || conversion == u'u';
        const bool bReal = conversion == u'f' || conversion == u'e' || conversion == u'E' || conversion == u'g' ||
                           conversion == u'G';
        if (args == OdFieldFormatArgs::kInteger ? !bInteger : !bReal)
            return false;
        // The limit must match the number of arguments the caller passes, because the formatter
        // would otherwise read arguments that do not exist.
        if (++conversions > maxConversions)
            return false;
        spec += conversion;
        out += spec;
        i = k;
    }
    checked = OdString(out.c_str(), int(out.size()));
    return true;
}
