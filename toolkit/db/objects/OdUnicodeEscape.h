#pragma once
// The Unicode escape of texts: a backslash, "U" or "u", "+" and four
// hexadecimal digits name one UTF-16 code unit.

#include "runtime/OdString.h"

// The code of the escape at the start of text (a zero-terminated text; null
// gives false). False, with code untouched, when the text does not begin with a
// whole escape.
bool decodeUnicodeEscape(const OdChar* text, OdUInt16& code);
