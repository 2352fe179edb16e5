// The window messages the program's own windows send each other, registered by name at start-up
// (static initialisation) so that every window of the process agrees on their numbers. Each
// global holds the number RegisterWindowMessageA gave for its name.
#pragma once

#include <windows.h>

// The attribute and transparency settings windows refresh from the active drawing.
extern const UINT UM_ATTRIBSETTINGS_UPDATE;
// A floating palette frame's caption button was clicked (wParam 0, lParam 0).
extern const UINT UM_MAXIMIZE_CLICK;
// The end-mark window takes new end caps.
extern const UINT UM_SETCAPS;
// The line-width window refreshes.
extern const UINT UM_LINEWIDTH_UPDATE;
// "UM_DELAY_SIZE", registered twice: the report editor frame's and the report preview frame's.
extern const UINT UM_DELAY_SIZE_EDIT;
extern const UINT UM_DELAY_SIZE_PREVIEW;
// The show-size window refreshes its bitmap.
extern const UINT UM_SHOWBMP_UPDATE;
