#pragma once
// OdCharMapper: the process-wide table of the 45 code pages of 8-bit drawing text
// and the conversions between 8-bit text and UTF-16.
//
// Conversions go through the operating system's code-page conversion first and
// fall back to the mapper's own tables. Characters that cannot be converted travel
// through 8-bit text as escapes: "\U+XXXX" for a UTF-16 value and "\M+nXXXX" for a
// double-byte value of one of five East Asian code pages (n names the code page).
// Ids outside 0..44 behave as id 0, the thread's ANSI code page.

#include "runtime/OdArray.h"
#include "runtime/OdString.h"
#include "runtime/OdaCommon.h"

typedef OdArray<OdChar, OdMemoryAllocator<OdChar>> OdCharArray;
typedef OdArray<char, OdMemoryAllocator<char>> OdAnsiCharArray;

class OdCharMapper {
public:
    // Builds the code-page table and the big-font list; nothing when already built.
    static void initCodePageTable();

    // One character of a code page (a byte, or lead byte high and trail byte low)
    // to UTF-16. Returns eOk or eCharacterNotConvertible.
    static OdResult multiByteCharToWide(OdUInt16 code, OdCodePageId id, OdChar& result);
    // One UTF-16 character to a code page (a double-byte result has the lead byte
    // high). Returns eOk or eCharacterNotConvertible.
    static OdResult wideToMultiByteChar(OdChar ch, OdCodePageId id, OdUInt16& result, bool allowAnsiFallback);
    // As wideToMultiByteChar, first asking the font-link service for the code page
    // that holds the character (no such service here: goes straight on with the
    // ANSI fallback allowed).
    static OdResult wideCharToMultiByteCp(OdChar ch, OdCodePageId id, OdUInt16& result);

    // Whole texts; both stop at a zero or after length units and give a
    // zero-terminated array (its length includes the terminator). They never fail:
    // unconvertible characters become escapes or raw values.
    static void multiByteToWide(OdCodePageId id, const char* text, unsigned length, OdCharArray& result);
    static void wideToMultiByte(OdCodePageId id, const OdChar* text, int length, OdAnsiCharArray& result);
};

// The code-page id functions.
OdCodePageId odNormalizeCodePage(OdCodePageId id);
bool odIsBigFontCodePage(OdCodePageId id);
OdCodePageId odCodePageOfEscapeDigit(char digit);  // 0 for a digit that names none
char odEscapeDigitOfCodePage(OdCodePageId id);      // '0' for any other id
OdCodePageId odCodePageOfCharset(int charset);
// The code page a big-font file implies (0 when the file is not a known big font).
OdCodePageId odCodePageOfBigFont(const OdString& fileName);
// The name and Windows code page of an entry (ids outside 0..44 give entry 0).
OdString odCodePageName(OdCodePageId id);
unsigned odWindowsCodePageOf(OdCodePageId id);

bool odIsLeadByte(OdUInt8 byte, OdCodePageId id);

// Escapes in 8-bit text (either case of the letter and of the hex digits).
bool odIsUnicodeEscape(const char* text);
bool odIsMultiByteEscape(const char* text);
bool odParseUnicodeEscape(const char* text, OdChar& value);
bool odParseMultiByteEscape(const char* text, OdUInt16& value, OdCodePageId& id);
// Writes "\U+XXXX" (7 characters, no terminator); 0 when room is below 7.
int odWriteUnicodeEscape(char* out, int room, OdChar value);
// Writes "\M+nXXXX" as wide characters (8, no terminator); 0 when room is below 8.
int odWriteMultiByteEscape(OdChar* out, int room, OdUInt16 value, OdCodePageId id);
