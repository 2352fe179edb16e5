// A string resource as a value, for building messages and labels in one expression.
#pragma once

#include <afx.h>

// String id of the resource module, or an empty string when it has none.
inline CString LoadText(UINT id) {
    CString text;
    text.LoadString(id);
    return text;
}
