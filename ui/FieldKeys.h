// Keys that belong to a text field with the focus. The frame's accelerators would otherwise take
// them from a palette's field: Ctrl+A there must select the field's text, not every shape.
#pragma once

#include <afxwin.h>

// The message is a key message for an edit control (an edit box, or the edit of a combo box)
// and a key that such a field edits or moves with: characters, Enter, Backspace, Delete, the
// arrow and paging keys with or without Shift, and Ctrl with A, C, V, X, Y, Z, Insert, Delete,
// Backspace or an arrow or paging key. Function keys, Escape, Tab and anything with Alt are not.
bool IsFieldKey(const MSG& msg);
