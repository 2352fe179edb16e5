// CPaintBuffer: an off-screen copy of a window's client area that a repaint draws into, put on
// the window with one copy at the end. Drawn straight on a window, every GDI call pays for the
// window system's surface locking and clipping, and a long paint is sent to the display in
// pieces while it is drawn; into memory it costs what drawing into a bitmap costs, and the
// window changes at once, so nothing flickers. The bitmap is kept between paints and made anew
// only when the client area outgrows it.
#pragma once

#include <afxwin.h>

class CPaintBuffer {
public:
    CPaintBuffer() = default;
    ~CPaintBuffer();
    CPaintBuffer(const CPaintBuffer&) = delete;
    CPaintBuffer& operator=(const CPaintBuffer&) = delete;

    // The context to paint on instead of `target`, a window's context in client pixels of a
    // client area of `client` size: it holds what the window shows inside the target's clip
    // box, is clipped to that box and uses the same pixel coordinates. Null when no bitmap of
    // that size can be had: paint on the target then.
    CDC* Begin(CDC& target, const CSize& client);
    // Puts the painted box on the target (which clips it as it clipped the paint) and leaves
    // the buffer's context as Begin found it. Does nothing without a Begin that succeeded.
    void End();

private:
    bool Fit(CDC& target, const CSize& client);

    CDC m_memory;
    CBitmap m_bitmap;
    CBitmap* m_old = nullptr;
    CSize m_size{0, 0};
    CDC* m_target = nullptr;
    CRect m_box{0, 0, 0, 0};
    int m_saved = 0;
};
