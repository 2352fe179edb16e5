// How a new layer or report of a drawing is named: the name given while it is free, else what the
// user gives the rename dialog (the one the application installs) until it is free; without a
// name the pattern with the first free number from count + 1.
#pragma once

#include <afx.h>

#include <functional>

struct FreeNameRule {
    UINT wordId;                              // the word the rename dialog shows
    UINT patternId;                           // the "%d" pattern of an unnamed one
    LPCSTR fallbackPattern;                   // used when the string is missing
    int count;                                // how many there are
    std::function<bool(LPCSTR)> isUnique;
};

// False when the user cancels.
bool ChooseFreeName(const FreeNameRule& rule, LPCSTR name, CString& out);
