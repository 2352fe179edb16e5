// The dotted frame the view's tools draw while the mouse moves (a zoom area, a selection box, a
// text box). It is drawn by XOR, as a focus rectangle is, so that drawing it a second time in the
// same place removes it; unlike a focus rectangle it stays visible over mid grey.
#pragma once

#include <afxwin.h>

// Every other pixel of the frame's one-pixel edges (left and top inclusive, right and bottom
// exclusive, in the device context's logical units) has the two upper bits of each colour channel
// flipped: white, black and every grey change by at least a quarter of the range. An empty
// rectangle draws nothing.
void DrawTrackingFrame(CDC* pDC, const RECT& rect);
