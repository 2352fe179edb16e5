#include "view/reports/ReportFrameLayout.h"

#include <algorithm>

ReportFrameLayout LayOutReportFrame(const CRect& client, int buttonAreaMax, int hBarHeight, int vBarWidth) {
    ReportFrameLayout layout;
    const int hs = hBarHeight - 1;
    const int vs = vBarWidth;
    layout.buttonWidth = std::min(buttonAreaMax, client.Width() - 4 * vs);
    if (layout.buttonWidth < 0) {
        layout.view = client;
        return layout;
    }
    layout.view = CRect(client.left, client.top, client.right - (vs - 1), client.bottom - hs);
    // The vertical bar overlaps the view's right edge by two pixels, as the strip overlaps its
    // bottom edge by one: the bars' own borders then stand on the view's.
    const int barLeft = layout.view.right - 2;
    layout.vertical = CRect(barLeft, client.top, barLeft + vs + 1, client.bottom - hs);
    const int stripTop = client.bottom - hs - 1;
    const int stripBottom = stripTop + hs + 2;
    layout.buttons = CRect(client.left, stripTop, client.left + layout.buttonWidth, stripBottom);
    layout.horizontal = CRect(layout.buttons.right, stripTop, barLeft, stripBottom);
    layout.sizeBox = CRect(barLeft, stripTop, client.right, stripBottom);
    return layout;
}
