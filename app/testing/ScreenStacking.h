// The stacking of the program's windows as the X server shows them, read over a display
// connection of the test's own. Wine keeps a window order of its own and restacks the X windows
// only on some changes of it; with no window manager to restack them, what the user sees can
// differ from that order. Readable only when the program runs on Wine's X11 driver
// (scripts/display-env); under the null driver the windows have no X windows and nothing is read.
#pragma once

#include <windows.h>

#include <vector>

class ScreenStacking {
public:
    ScreenStacking();
    ~ScreenStacking();
    ScreenStacking(const ScreenStacking&) = delete;
    ScreenStacking& operator=(const ScreenStacking&) = delete;

    // Whether the X server's stacking can be read for this window (the program draws on X).
    bool IsReadable(HWND hWnd) const;
    // Whether upper stands above lower on screen. Both must be readable.
    bool IsAbove(HWND upper, HWND lower) const;
    // The window's place among the X server's top-level windows, counted from the lowest; -1
    // when it has none there.
    int Level(HWND hWnd) const;

private:
    // The X window Wine shows a top-level window in, 0 when it has none.
    static unsigned long XWindowOf(HWND hWnd);
    // The root window's children, lowest first.
    std::vector<unsigned long> Children() const;

    void* m_library = nullptr;
    void* m_display = nullptr;
    struct Calls;
    Calls* m_calls = nullptr;
};
