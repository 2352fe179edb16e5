// Ctrl+A in a text field selects the whole field. The system's edit control has no such key of its
// own, so the thread's message loops (the main one and every modal one) give it to every edit
// field, of a dialog, a palette or a view, before any pre-translation or accelerator can take it.
#pragma once

#include <windows.h>

// True when the message was taken: a key-down of A with Ctrl (without Alt) for an edit control
// (an edit box, or the edit of a combo box), whose whole text is then selected.
bool SelectAllOnCtrlA(const MSG& msg);
