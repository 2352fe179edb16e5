// The marks outside ASCII that the program writes into lengths, angles and areas and reads back
// from typed text, each named once here by the character it is. Program texts are 8-bit in the
// program's code page (CStyledText::GetCodePage(), the system's by default), where a mark's bytes
// depend on the code page: the degree sign is 0xB0 in code page 1252 and 0x81 0x8B in 932. Code
// that writes or reads a mark asks for its bytes here, never spelling them itself.
#pragma once

#include <afx.h>

#include <vector>

enum class TextMark : WCHAR {
    kDegree = 0x00B0,
    kSuperscriptTwo = 0x00B2,
    kRightSingleQuote = 0x2019,  // a typographic foot or minute mark
    kRightDoubleQuote = 0x201D,  // a typographic inch or second mark
};

// The mark in the program's code page, or in the one given. Where that code page has no such
// character, its plain spelling: "d" for the degree sign (which the angle reader takes too), "2"
// for the superscript two, the straight quote for a typographic one.
CString MarkText(TextMark mark);
CString MarkText(TextMark mark, UINT codePage);

// The text, in the program's code page, as UTF-16 (an undecodable byte as U+FFFD). The 8-bit
// text functions read bytes in the code page of the selected font's character set; drawn from
// this form, a text shows the characters it holds whatever that character set is.
std::vector<WCHAR> WideText(LPCSTR text, int length);
