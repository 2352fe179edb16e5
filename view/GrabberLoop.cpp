/*
 * Runs a message loop of its own that turns each pointer move into a scroll and passes other
 * messages on as usual.
 */
#include "view/GrabberLoop.h"

#include "platform/input/KeyState.h"
#include "shapes/TrackingLoop.h"
#include "view/ArrowDrag.h"
#include "view/CursorDecorations.h"
#include "view/DrawingWindow.h"
#include "view/ScrollingWindow.h"
#include "view/ToolPrompts.h"

#include <windowsx.h>

void CGrabberLoop::Track() {
    CPoint previous;
    ::GetCursorPos(&previous);
    {
        // The inner block ends this loop object before the pick mode is ended.
        CTrackingLoop loop(m_window.GetWnd(), ArrowDragOptions(nullptr, nullptr, nullptr));
        MSG msg{};
        while (loop.Next(msg) && !CTrackingLoop::IsRelease(msg)) {
            if (msg.message == WM_MOUSEMOVE) {
                // Both points are in screen coordinates: moving from x 100 to 90 scrolls by +10.
                CPoint now(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
                ::ClientToScreen(msg.hwnd, &now);
                m_decorations.ShowCrosshair(false, true);
                m_scrolling.OnScrollBy(CSize(previous.x - now.x, previous.y - now.y), TRUE);
                m_decorations.ShowCrosshair(true, true);
                previous = now;
                continue;
            }
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
    if (!IsKeyDown(VK_SPACE)) m_prompts.EndPickMode();
}
