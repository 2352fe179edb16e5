// Help > Kestrane Online Manual: the manual is a PDF file (named by string 673) in the program's
// own folder, opened with the file's associated viewer.
#pragma once

#include <afx.h>

// The manual's path: the folder of the program file (up to its last backslash) and the name.
CString GetManualPath(LPCSTR programFileName, LPCSTR manualName);

enum class ManualResult { kOpened, kMissing, kCannotOpen };

// Opens the manual of the running program. On failure message holds the text to show in a plain
// OK box (string 671 or 672 with the file name).
ManualResult OpenOnlineManual(CString& message);
