/*
 * Checks the lookup against whatever keyboard layout the test machine has, so a list of character
 * sets is accepted rather than one fixed value.
 */
#include "annotation/KeyboardCharset.h"

#include "platform/testing/gtest_wine.h"

namespace {

TEST(KeyboardCharset, TakesTheCharacterSetOfTheLayoutsCodePage) {
    LOGFONTA font{};
    font.lfCharSet = 0xEE;  // a value no code page gives
    GetKeyboardCharset(font);
    const BYTE known[] = {ANSI_CHARSET, SHIFTJIS_CHARSET, HANGUL_CHARSET, GB2312_CHARSET, CHINESEBIG5_CHARSET,
                          EASTEUROPE_CHARSET, RUSSIAN_CHARSET, GREEK_CHARSET, TURKISH_CHARSET, HEBREW_CHARSET,
                          ARABIC_CHARSET, BALTIC_CHARSET, VIETNAMESE_CHARSET, THAI_CHARSET};
    bool found = false;
    for (BYTE b : known) found = found || font.lfCharSet == b;
    // A BYTE would print as a character; the cast shows its number.
    EXPECT_TRUE(found) << static_cast<int>(font.lfCharSet);
}

}  // namespace
