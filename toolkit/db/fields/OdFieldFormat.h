#pragma once
// The small format language of field values: codes made of "%", two letters
// and a parameter (a decimal integer right after the letters, or a text in
// square brackets), with backslash escapes inside bracketed texts, prefixes and
// suffixes. Formats come from drawings: nothing here trusts them, and every
// format used whole as a printf-style format goes through checkedFormat first.

#include "runtime/OdString.h"

// The integer after the first occurrence of the code (blanks and a sign
// allowed before it, as scanf's "%d" reads it); defaultValue when the code is
// absent or no integer follows. Values beyond 32 bits are held at the limits.
int getFormatInt(const OdString& format, const OdChar* code, int defaultValue);

// The code's parameter as text: the unescaped text between "[" and the first
// unescaped "]" after it (when that text is not empty), else the character of
// the integer parameter (1 to 0xFFFF), else defaultValue.
OdString getFormatString(const OdString& format, const OdChar* code, const OdString& defaultValue);

// Replaces, each over the whole text and in this order, the escapes of ",",
// "[", "]", "'", "\"" and "\\".
OdString unescapeFormatText(const OdString& text);
// Whether an odd run of backslashes stands right before index i.
bool isEscapedAt(const OdString& text, int i);
// The first index at or after start of ch that is not escaped; -1 when none.
int findUnescaped(const OdString& text, OdChar ch, int start);
// The last unescaped ch outside brackets; -1 when none.
int findLastUnescaped(const OdString& text, OdChar ch);

// What checkedFormat accepts.
enum class OdFieldFormatArgs {
    kInteger,   // at most one of d, i, x, X, o, u: given one int
    kReal,      // at most one of f, F, e, E, g, G: given one double
    kReals6     // at most six floating conversions: given six doubles
};
// The format rebuilt for the run-time's formatter when each conversion suits
// the arguments (flags "-+ #0", width and precision of at most two digits each,
// length modifiers dropped; "%%" kept); false for any other conversion ("*",
// "n", "s", "p", "c", ...), a longer width or precision, or too many conversions.
bool checkedFormat(const OdString& format, OdFieldFormatArgs args, OdString& checked);
