// NamedFilePrompt: a message about a file that names it, as the reports of failed opens do: the
// path on a first line of its own, unless the message names the file already.
#pragma once

#include "CString.h"

inline CString NamedFilePrompt(LPCSTR lpszPathName, const CString& prompt) {
    if (lpszPathName == nullptr || *lpszPathName == '\0' || prompt.Find(lpszPathName) >= 0) return prompt;
    return CString(lpszPathName) + "\n" + prompt;
}
