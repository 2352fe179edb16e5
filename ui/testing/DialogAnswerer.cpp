#include "ui/testing/DialogAnswerer.h"

#include <cstring>

namespace {
DialogAnswerer* g_current = nullptr;
}

DialogAnswerer::DialogAnswerer(std::function<void(HWND)> answer) : m_answer(std::move(answer)) {
    g_current = this;
    m_hook = ::SetWindowsHookExA(WH_CBT, &DialogAnswerer::Hook, nullptr, ::GetCurrentThreadId());
}

DialogAnswerer::~DialogAnswerer() {
    ::UnhookWindowsHookEx(m_hook);
    g_current = nullptr;
}

LRESULT CALLBACK DialogAnswerer::Hook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE && g_current != nullptr) {
        const HWND hWnd = reinterpret_cast<HWND>(wParam);
        char className[16] = {};
        ::GetClassNameA(hWnd, className, sizeof(className));
        if (std::strcmp(className, "#32770") == 0) {
            ++g_current->m_shown;
            g_current->m_answer(hWnd);
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}
