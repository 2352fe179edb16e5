/*
 * Answers whether keys are held by asking Windows, unless a CKeyStateOverride is alive: g_override
 * then points at the newest one and its Holds answers instead. Overrides form a chain through
 * m_previous, which the constructors extend and the destructor unlinks. HeldMouseKeyFlags reads
 * through IsKeyDown and so follows an override, while IsPrimaryButtonDownNow goes past it.
 */
#include "platform/input/KeyState.h"

namespace {

CKeyStateOverride* g_override = nullptr;

}  // namespace

bool IsKeyDown(int virtualKey) {
    if (g_override != nullptr) return g_override->Holds(virtualKey);
    // The high bit of the 16-bit result means held, so a held key reads as negative.
    return ::GetKeyState(virtualKey) < 0;
}

bool IsKeyDownNow(int virtualKey) {
    if (g_override != nullptr) return g_override->Holds(virtualKey);
    return ::GetAsyncKeyState(virtualKey) < 0;
}

bool IsKeyToggled(int virtualKey) {
    if (g_override != nullptr) return g_override->Holds(virtualKey);
    return (::GetKeyState(virtualKey) & 1) != 0;
}

WPARAM HeldMouseKeyFlags() {
    WPARAM flags = 0;
    if (IsKeyDown(VK_LBUTTON)) flags |= MK_LBUTTON;
    if (IsKeyDown(VK_RBUTTON)) flags |= MK_RBUTTON;
    if (IsKeyDown(VK_MBUTTON)) flags |= MK_MBUTTON;
    if (IsKeyDown(VK_SHIFT)) flags |= MK_SHIFT;
    if (IsKeyDown(VK_CONTROL)) flags |= MK_CONTROL;
    return flags;
}

bool IsPrimaryButtonDownNow() {
    // With the buttons swapped, the right physical button is the one a drag starts with.
    return ::GetAsyncKeyState(::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON) < 0;
}

CKeyStateOverride::CKeyStateOverride(std::initializer_list<int> held) : m_previous(g_override) {
    for (int key : held) {
        // Dropping keys outside 1 to 255 keeps the write inside m_held.
        if (key > 0 && key < 256) m_held[key] = true;
    }
    g_override = this;
}

CKeyStateOverride::CKeyStateOverride(bool (*held)(int)) : m_heldFunction(held), m_previous(g_override) {
    g_override = this;
}

CKeyStateOverride::~CKeyStateOverride() {
    // Usually the innermost ends first; one that ends out of turn is taken out of the chain.
    if (g_override == this) {
        g_override = m_previous;
        return;
    }
    // If outer ends before inner, inner's m_previous becomes outer's own, so inner goes on
    // answering and does not restore a dead object when it ends.
    for (CKeyStateOverride* o = g_override; o != nullptr; o = o->m_previous) {
        if (o->m_previous == this) {
            o->m_previous = m_previous;
            return;
        }
    }
}

bool CKeyStateOverride::Holds(int virtualKey) const {
    if (m_heldFunction != nullptr) return m_heldFunction(virtualKey);
    return virtualKey > 0 && virtualKey < 256 && m_held[virtualKey];
}
