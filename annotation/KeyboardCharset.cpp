/*
 * Looks up the character set for the calling thread's keyboard layout; a step that fails leaves
 * the font alone.
 */
#include "annotation/KeyboardCharset.h"

#include <cstdlib>

void GetKeyboardCharset(LOGFONTA& font) {
    const LANGID language = LOWORD(reinterpret_cast<DWORD_PTR>(::GetKeyboardLayout(0)));
    char codePage[8] = {0};
    if (::GetLocaleInfoA(MAKELCID(language, SORT_DEFAULT), LOCALE_IDEFAULTANSICODEPAGE, codePage, sizeof(codePage)) ==
        0)
        return;
    const DWORD_PTR cp = static_cast<DWORD_PTR>(std::strtoul(codePage, nullptr, 10));
    CHARSETINFO info{};
    // With TCI_SRCCODEPAGE the first argument is the code page number itself, not an address.
    if (::TranslateCharsetInfo(reinterpret_cast<DWORD*>(cp), &info, TCI_SRCCODEPAGE))
        font.lfCharSet = static_cast<BYTE>(info.ciCharset);
}
