// Double-byte characters typed into the system's edit controls.
//
// The 8-bit message loop receives a typed double-byte character as two WM_CHAR messages, the lead
// byte and then the trail byte. The program's own windows take them one by one; the system's edit
// control of an 8-bit dialog converts each byte alone and so shows two unknown characters. The
// joiner keeps a lead byte meant for such an edit and, at the trail byte, replaces the edit's
// selection by the whole character, as typing would, whether or not a framework class subclasses
// the edit. An edit whose framework class handles typed characters itself gets the bytes through
// that handler, as before.
#pragma once

#include <windows.h>

class DoubleByteChars {
public:
    // codePage: the code page the typed bytes are in (the program's 8-bit code page).
    explicit DoubleByteChars(UINT codePage) : m_codePage(codePage) {}

    // True when the message was taken: a lead byte kept, or a whole character put into its edit.
    // Anything else leaves the message alone (and drops a kept lead byte that lost its trail).
    bool Translate(const MSG& msg);

private:
    UINT m_codePage;
    HWND m_hWndLead = nullptr;
    BYTE m_lead = 0;
};

// The joiner of the thread's message loops, in the program's code page.
DoubleByteChars& AfxGetDoubleByteChars();
