// The character set of the active keyboard layout, for text that is typed or pasted as plain
// text: the layout's language gives its default ANSI code page, which gives the character set.
#pragma once

#include <afx.h>

// Stores the keyboard layout's character set in font.lfCharSet; leaves it as it was when the
// layout's code page has no character set.
void GetKeyboardCharset(LOGFONTA& font);
