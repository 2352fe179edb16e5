// Where a report window's children lie in its frame's client area: the view, the vertical scroll
// bar along the right edge, and along the bottom a strip with the frame's buttons from the left,
// the horizontal scroll bar and the size box in the corner. Device pixels of the client area,
// right and bottom edges exclusive.
#pragma once

#include <afxwin.h>

struct ReportFrameLayout {
    int buttonWidth = 0;  // the buttons' area, from x 0; negative when the frame is too narrow
    CRect view;
    // The rest is laid out only when the buttons fit (buttonWidth >= 0).
    CRect vertical;
    CRect buttons;
    CRect horizontal;
    CRect sizeBox;
};

// The layout for a client area, the widest the buttons' area may be, the height of a horizontal
// scroll bar and the width of a vertical one (the system's metrics): the buttons' area is the
// smaller of buttonAreaMax and the client width less four vertical bars.
ReportFrameLayout LayOutReportFrame(const CRect& client, int buttonAreaMax, int hBarHeight, int vBarWidth);
