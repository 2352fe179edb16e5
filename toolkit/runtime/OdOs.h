#pragma once
// The toolkit's small operating-system layer: what the run-time would otherwise
// ask of Win32 (code-page conversion, case mapping, thread ids).
//
// Code pages are Windows code-page numbers (1252, 932, 28591, ...), converted
// through the C library's iconv. The process's "ANSI" and "OEM" code pages are
// fixed at 1252 and 437, as on an English system.

#include "runtime/OdaCommon.h"

constexpr unsigned kOdOsAnsiCodePage = 1252;
constexpr unsigned kOdOsOemCodePage = 437;

// Converts one character of a code page (one byte, or lead byte then trail byte)
// to one UTF-16 unit. False when the code page does not define it, when it
// converts to more than one unit, or when the code page is unknown.
bool odOsMultiByteToWide(unsigned codePage, const unsigned char* bytes, int nBytes, OdChar& result);

// Converts one UTF-16 unit to at most two bytes of a code page. False when the
// code page cannot hold the character (Windows would use its default character).
bool odOsWideToMultiByte(unsigned codePage, OdChar ch, unsigned char bytes[2], int& nBytes);

// True when the byte starts a double-byte character in the code page.
bool odOsIsLeadByte(unsigned codePage, unsigned char byte);

// Whole-string case mapping of one UTF-16 unit (simple Unicode mappings;
// surrogates are left alone).
OdChar odOsToUpper(OdChar ch);
OdChar odOsToLower(OdChar ch);

// Compares two wide texts without regard to case: <0, 0 or >0.
int odOsCompareNoCase(const OdChar* a, int nA, const OdChar* b, int nB);

// A stable 32-bit id of the calling thread.
OdUInt32 odOsCurrentThreadId();

// The code page a font-link service would pick for the character: the first of a
// fixed list of Windows code pages (the Western ones, then the East Asian ones)
// that holds it. False when none does.
bool odOsFontLinkCodePage(OdChar ch, unsigned& codePage);
