#include "ui/testing/DialogAnswerer.h"

#include <cstring>

namespace {

DialogAnswerer* g_current = nullptr;
// One hook for the whole chain, so that each dialog is answered once.
HHOOK g_hook = nullptr;

}  // namespace

DialogAnswerer::DialogAnswerer(std::function<void(HWND)> answer) : m_answer(std::move(answer)), m_previous(g_current) {
    if (g_hook == nullptr) g_hook = ::SetWindowsHookExA(WH_CBT, &DialogAnswerer::Hook, nullptr, ::GetCurrentThreadId());
    g_current = this;
}

DialogAnswerer::~DialogAnswerer() {
    // Usually the newest ends first; one that ends out of turn is taken out of the chain.
    if (g_current == this) {
        g_current = m_previous;
    } else {
        for (DialogAnswerer* a = g_current; a != nullptr; a = a->m_previous) {
            if (a->m_previous == this) {
                a->m_previous = m_previous;
                break;
            }
        }
    }
    if (g_current == nullptr && g_hook != nullptr) {
        ::UnhookWindowsHookEx(g_hook);
        g_hook = nullptr;
    }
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
