#include "AfxResourceLanguage.h"

#include <afx.h>

namespace {
thread_local LANGID t_resourceLanguage = 0;

// Whether the module has the string table block of the application title in the language.
bool HasLanguage(LANGID langid) {
    const UINT kTitleBlock = 0xE000 / 16 + 1;
    return ::FindResourceExA(AfxGetResourceHandle(), reinterpret_cast<LPCSTR>(RT_STRING),
                             MAKEINTRESOURCEA(kTitleBlock), langid) != nullptr;
}
}  // namespace

LANGID AfxGetResourceLanguage() {
    return t_resourceLanguage != 0 ? t_resourceLanguage : LANGIDFROMLCID(::GetThreadLocale());
}

void AfxSetResourceLanguage(LANGID langid) {
    t_resourceLanguage = langid;
    // The system's resource lookup follows the thread's interface language (and, under Wine,
    // the thread locale), so both name the chosen language.
    ::SetThreadUILanguage(langid);
    ::SetThreadLocale(MAKELCID(langid, SORT_DEFAULT));
}

LANGID AfxChooseResourceLanguage() {
    LANGID user = ::GetUserDefaultUILanguage();
    if (HasLanguage(user)) return user;
    LANGID primary = MAKELANGID(PRIMARYLANGID(user), SUBLANG_DEFAULT);
    if (HasLanguage(primary)) return primary;
    return MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
}
