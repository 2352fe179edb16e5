// Which keys and mouse buttons are held: the one place the program reads them.
//
// IsKeyDown answers for the message being handled (the thread's key state, which moves as
// messages are taken from the queue): a Shift-click stays a Shift-click however soon Shift is let
// go, and a modal loop that has taken a key's message sees the key as that message left it. While
// a CKeyStateOverride lives, it answers instead; tests hold keys with it.
//
// IsKeyDownNow asks the device itself, for work that takes no messages while it runs (a long
// drawing watching for a break, a command reading a key held as it starts); an override answers
// it as it answers IsKeyDown.
//
// IsKeyToggled answers whether a lock key (Caps Lock, Num Lock, ...) is on, for the message
// being handled; an override counts the keys it holds as on.
//
// IsPrimaryButtonDownNow asks the device too. Only a modal loop whose queue has run dry uses
// it, to learn whether the button that started the loop is still down; no override touches it.
#pragma once

#include <windows.h>

#include <initializer_list>

bool IsKeyDown(int virtualKey);
bool IsKeyDownNow(int virtualKey);
bool IsKeyToggled(int virtualKey);

// The MK_ flags of a mouse message made up now: the buttons, Shift and Ctrl, as IsKeyDown sees them.
WPARAM HeldMouseKeyFlags();

bool IsPrimaryButtonDownNow();

// While it lives, IsKeyDown, IsKeyDownNow, IsKeyToggled and HeldMouseKeyFlags see exactly the
// keys given (or those the function says are held, asked at each reading); overrides nest, and
// the one before comes back when an inner one ends. One thread only.
class CKeyStateOverride {
public:
    CKeyStateOverride(std::initializer_list<int> held);
    explicit CKeyStateOverride(bool (*held)(int virtualKey));
    ~CKeyStateOverride();
    CKeyStateOverride(const CKeyStateOverride&) = delete;
    CKeyStateOverride& operator=(const CKeyStateOverride&) = delete;

    bool Holds(int virtualKey) const;

private:
    bool m_held[256] = {};
    bool (*m_heldFunction)(int) = nullptr;
    CKeyStateOverride* m_previous;
};
