// Comparing object-information texts: 8-bit texts of a code page, equal when they differ at most
// in case. A lead byte is kept with its trail byte, so the trail byte of a double-byte
// character is never folded as if it were a letter of its own.
#pragma once

#include <afx.h>

// True when a and b are the same text in codePage but for case. A text that is not valid in
// the code page equals only the same bytes.
bool InfoTextsEqualNoCase(const CString& a, const CString& b, UINT codePage);
