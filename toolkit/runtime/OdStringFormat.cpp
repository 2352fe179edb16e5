// printf-style formatting of OdString with the wide-character conventions.
// Numbers are formatted by the C library into narrow buffers and widened; texts
// and characters are placed here, so no wide-character formatter is involved.

#include "runtime/OdString.h"

#include "runtime/OdError.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// The length modifier decides which type va_arg reads, so it must match what the caller passed or
// the arguments after it are misread as well.
enum class Size { Default, Short, Long, LongLong, LongDouble };

// One conversion as parsed by formatV, which starts a fresh one for each `%` so that nothing
// carries over to the next field.
struct FieldFormat {
    bool leftAlign = false;
    // Holds `+`, space, `#` and `0` as written. The minus is kept apart in leftAlign because a
    // negative `*` width sets it too.
    std::string flags;
    int width = 0;
    // A negative value means no precision: appendNumber leaves it out and texts are not cut. A
    // negative `*` argument therefore counts as absent.
    int precision = -1;
    Size size = Size::Default;
};

// Pads with spaces only, so a `0` flag has no effect on texts. Width 5 with the two characters of
// "cd" gives a pad of 3; a text longer than the width is not cut.
void appendPadded(std::u16string& out, const OdChar* text, int n, const FieldFormat& field)
{
    const int pad = field.width > n ? field.width - n : 0;
    if (!field.leftAlign)
        out.append(std::size_t(pad), u' ');
    out.append(text, std::size_t(n));
    if (field.leftAlign)
        out.append(std::size_t(pad), u' ');
}

// Formats one numeric conversion with the C library and widens the ASCII result.
template <class T>
void appendNumber(std::u16string& out, const FieldFormat& field, const char* lengthModifier, char conversion, T value)
{
    // Rebuilds the conversion in narrow form from the parsed field: `%05d` has flags "0" and width
    // 5 and becomes `%05d` again, while a `*` width appears as its digits. T must be the type that
    // lengthModifier and conversion name, since snprintf cannot check it.
    std::string fmt = "%";
    if (field.leftAlign)
        fmt += '-';
    fmt += field.flags;
    if (field.width > 0)
        fmt += std::to_string(field.width);
    if (field.precision >= 0)
        fmt += "." + std::to_string(field.precision);
    fmt += lengthModifier;
    fmt += conversion;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    // The first call only measures. The second needs one character more than n for the terminator,
    // which the widening loop then leaves out.
    const int n = std::snprintf(nullptr, 0, fmt.c_str(), value);
    if (n < 0)
        throw OdError(eInvalidInput);
    std::string text(std::size_t(n) + 1, '\0');
    std::snprintf(text.data(), text.size(), fmt.c_str(), value);
#pragma GCC diagnostic pop
    for (int i = 0; i < n; ++i)
        out.push_back(OdChar(static_cast<unsigned char>(text[std::size_t(i)])));
}

}  // namespace

OdString& OdString::format(const OdChar* formatText, ...)
{
    va_list args;
    va_start(args, formatText);
    try {
        // formatV walks its own copy of the list, so this one is still to be ended here, on the
        // normal path and on a throw.
        formatV(formatText, args);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
    return *this;
}

OdString& OdString::formatV(const OdChar* formatText, va_list argList)
{
    va_list args;
    va_copy(args, argList);
    // The result is collected here and the string's own buffer is touched only after the last
    // argument is read. That lets an argument point into this very string, and a throw while
    // formatting leaves the old text in place.
    std::u16string out;
    // The buffer is reserved from an estimate made while walking the format: a fixed
    // allowance per conversion, as much as any conversion it knows can produce.
    int estimate = 0;
    const OdChar* p = formatText ? formatText : u"";
    try {
        while (*p) {
            if (*p != u'%') {
                out.push_back(*p++);
                // Plain characters count as two, so `ab%5s` with "cd" estimates 2 + 2 + 5 = 9 and
                // reserves 10.
                estimate += 2;
                continue;
            }
            ++p;
            if (*p == u'%') {
                out.push_back(u'%');
                estimate += 2;
                ++p;
                continue;
            }
            FieldFormat field;
            for (;; ++p) {
                if (*p == u'-')
                    field.leftAlign = true;
                else if (*p == u'+' || *p == u' ' || *p == u'#' || *p == u'0') {
                    field.flags += char(*p);
                    estimate += *p == u'#' ? 2 : 0;
                } else {
                    break;
                }
            }
            if (*p == u'*') {
                field.width = va_arg(args, int);
                // A negative width argument means left alignment, as in C: -5 acts like `%-5`.
                if (field.width < 0) {
                    field.leftAlign = true;
                    field.width = -field.width;
                }
                ++p;
            } else {
                while (*p >= u'0' && *p <= u'9')
                    field.width = field.width * 10 + (*p++ - u'0');
            }
            if (*p == u'.') {
                ++p;
                // A point without digits means precision 0, so `%.s` prints no characters.
                field.precision = 0;
                if (*p == u'*') {
                    field.precision = va_arg(args, int);
                    ++p;
                } else {
                    while (*p >= u'0' && *p <= u'9')
                        field.precision = field.precision * 10 + (*p++ - u'0');
                }
            }
            // `ll` has to be tested before `l`, which would otherwise match first and leave the
            // second l as the conversion letter. The && chain stops at the terminating zero, so a
            // format ending here is not read past its end.
            if (p[0] == u'I' && p[1] == u'6' && p[2] == u'4') {
                field.size = Size::LongLong;
                p += 3;
            } else if (p[0] == u'l' && p[1] == u'l') {
                field.size = Size::LongLong;
                p += 2;
            } else if (*p == u'l') {
                field.size = Size::Long;
                ++p;
            } else if (*p == u'h') {
                field.size = Size::Short;
                ++p;
            } else if (*p == u'L') {
                field.size = Size::LongDouble;
                ++p;
            }
            // These letters are passed over as prefixes: `%Fs` is handled as `%s`.
            while (*p == u'F' || *p == u'N')
                ++p;
            const OdChar conversion = *p;
            // A format that ends inside a conversion adds nothing for it; this break leaves the
            // while loop, not the switch.
            if (conversion == 0)
                break;
            ++p;
            const int widthAndPrecision = field.width + std::max(field.precision, 0);
            switch (conversion) {
            case u'c':
            case u'C': {
                const int value = va_arg(args, int);
                // `%C` takes a narrow character unless `l` is given, `%c` a wide one unless `h`
                // is. Either way the argument arrives as an int through the variadic call.
                const bool narrowChar = (conversion == u'C' && field.size != Size::Long) || field.size == Size::Short;
                OdChar ch = OdChar(value);
                if (narrowChar) {
                    // Codes below 128 are the same in both forms; the others are mapped through
                    // the narrow code page by a one-character string.
                    const char c = char(value);
                    ch = static_cast<unsigned char>(c) < 128 ? OdChar(c)
                                                             : OdString(&c, 1, kOdStringNarrowCodePage).getAt(0);
                }
                appendPadded(out, &ch, 1, field);
                estimate += 2;
                break;
            }
            case u's':
            case u'S': {
                // Chooses between reading a `char` pointer and an OdChar pointer: `%S` and `%hs`
                // are narrow, `%s`, `%ls` and `%lS` wide.
                const bool narrowText = (conversion == u'S' && field.size != Size::Long) || field.size == Size::Short;
                OdString text;
                if (narrowText) {
                    const char* s = va_arg(args, const char*);
                    text = OdString(s ? s : "(null)", kOdStringNarrowCodePage);
                } else {
                    const OdChar* s = va_arg(args, const OdChar*);
                    text = OdString(s ? s : u"(null)");
                }
                int n = text.getLength();
                // Precision can only shorten the text. The argument must still end in a zero,
                // because the string above is built from all of it before the cut.
                if (field.precision >= 0 && field.precision < n)
                    n = field.precision;
                appendPadded(out, text.c_str(), n, field);
                // Counts the full length, at least 1, unless a precision from 1 up to that length
                // replaces it: `%.3s` of "abcdef" counts 3.
                const int counted = std::max(narrowText ? text.narrowLength() : text.getLength(), 1);
                estimate += std::max(field.width, field.precision > 0 && field.precision <= counted ? field.precision
                                                                                                      : counted);
                break;
            }
            case u'd':
            case u'i':
            case u'o':
            case u'u':
            case u'x':
            case u'X': {
                const char conv = char(conversion);
                const bool isSigned = conversion == u'd' || conversion == u'i';
                if (field.size == Size::LongLong) {
                    if (isSigned)
                        appendNumber(out, field, "ll", conv, va_arg(args, long long));
                    else
                        appendNumber(out, field, "ll", conv, va_arg(args, unsigned long long));
                } else if (field.size == Size::Long) {
                    if (isSigned)
                        appendNumber(out, field, "l", conv, va_arg(args, long));
                    else
                        appendNumber(out, field, "l", conv, va_arg(args, unsigned long));
                } else if (field.size == Size::Short) {
                    // Short arguments are promoted to int in a variadic call, so they are read as
                    // int; the `h` passed on makes snprintf convert the value back to short.
                    if (isSigned)
                        appendNumber(out, field, "h", conv, va_arg(args, int));
                    else
                        appendNumber(out, field, "h", conv, va_arg(args, unsigned int));
                } else {
                    if (isSigned)
                        appendNumber(out, field, "", conv, va_arg(args, int));
                    else
                        appendNumber(out, field, "", conv, va_arg(args, unsigned int));
                }
                estimate += std::max(widthAndPrecision, 32);
                break;
            }
            case u'e':
            case u'E':
            case u'f':
            case u'g':
            case u'G':
            case u'a':
            case u'A':
                if (field.size == Size::LongDouble)
                    appendNumber(out, field, "L", char(conversion), va_arg(args, long double));
                else
                    appendNumber(out, field, "", char(conversion), va_arg(args, double));
                // Fixed notation adds its precision on top of the allowance: `%.2f` counts 2 + 319
                // = 321. The field width is not counted here, and a wider result is covered by the
                // comparison with n below.
                if (conversion == u'f')
                    estimate += std::max(std::max(field.precision, 0) + 319, 128);
                else if (conversion != u'a' && conversion != u'A')
                    estimate += std::max(widthAndPrecision, 128);
                break;
            case u'p':
                appendNumber(out, field, "", 'p', va_arg(args, void*));
                estimate += std::max(widthAndPrecision, 32);
                break;
            case u'n':
                // Writing the count through a pointer is not supported: the argument
                // is consumed and nothing is written.
                (void)va_arg(args, void*);
                break;
            // An unknown letter is printed by itself, without its flags or width, and takes no
            // argument of its own.
            default:
                out.push_back(conversion);
                break;
            }
        }
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
    const int n = int(out.size());
    // Conversions the estimate does not know ('a', unknown letters) may outgrow it.
    OdChar* buffer = getBuffer(std::max(estimate, n) + 1);
    for (int i = 0; i < n; ++i)
        buffer[i] = out[std::size_t(i)];
    // n also counts zero characters that `%c` may have placed in the text, where a search for the
    // terminator would stop early.
    releaseBuffer(n);
    return *this;
}
