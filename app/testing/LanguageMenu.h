// A menu resource of one language, whatever the thread's, for tests that read both resource sets.
// Owns the loaded menu: destroyed with the object.
#pragma once

#include <windows.h>

constexpr WORD kMenuEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
constexpr WORD kMenuJapanese = MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);

class LanguageMenu {
public:
    LanguageMenu(WORD id, WORD language) {
        HMODULE module = ::GetModuleHandleA(nullptr);
        if (HRSRC found = ::FindResourceExA(module, RT_MENU, MAKEINTRESOURCEA(id), language))
            m_menu = ::LoadMenuIndirectA(::LockResource(::LoadResource(module, found)));
    }
    ~LanguageMenu() {
        if (m_menu != nullptr) ::DestroyMenu(m_menu);
    }
    LanguageMenu(const LanguageMenu&) = delete;
    LanguageMenu& operator=(const LanguageMenu&) = delete;
    HMENU get() const { return m_menu; }

private:
    HMENU m_menu = nullptr;
};
