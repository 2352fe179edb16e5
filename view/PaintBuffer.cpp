#include "view/PaintBuffer.h"

namespace {

// On a display of 24 or 32 bits a pixel, a 32-bit DIB section: the pixels the window shows, and
// a bitmap that the drawing context's direct pixel paths can write to, as they do when painting
// into memory. On other displays a bitmap of the window's own format, so that the colours drawn
// are those the window shows.
HBITMAP MakeBitmapFor(CDC& target, const CSize& client) {
    if (target.GetDeviceCaps(BITSPIXEL) < 24)
        return ::CreateCompatibleBitmap(target.GetSafeHdc(), client.cx, client.cy);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = client.cx;
    info.bmiHeader.biHeight = -client.cy;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    return ::CreateDIBSection(target.GetSafeHdc(), &info, DIB_RGB_COLORS, &bits, nullptr, 0);
}

}  // namespace

CPaintBuffer::~CPaintBuffer() {
    if (m_old != nullptr) m_memory.SelectObject(m_old);
}

bool CPaintBuffer::Fit(CDC& target, const CSize& client) {
    if (m_old != nullptr && client.cx <= m_size.cx && client.cy <= m_size.cy) return true;
    if (m_memory.GetSafeHdc() == nullptr && !m_memory.CreateCompatibleDC(&target)) return false;
    if (m_old != nullptr) {
        m_memory.SelectObject(m_old);
        m_old = nullptr;
    }
    m_bitmap.DeleteObject();
    m_size = CSize(0, 0);
    HBITMAP bitmap = MakeBitmapFor(target, client);
    if (bitmap == nullptr) return false;
    if (!m_bitmap.Attach(bitmap)) {
        ::DeleteObject(bitmap);
        return false;
    }
    m_old = m_memory.SelectObject(&m_bitmap);
    if (m_old == nullptr) {
        m_bitmap.DeleteObject();
        return false;
    }
    m_size = client;
    return true;
}

CDC* CPaintBuffer::Begin(CDC& target, const CSize& client) {
    m_target = nullptr;
    if (client.cx <= 0 || client.cy <= 0 || !Fit(target, client)) return nullptr;
    target.GetClipBox(&m_box);
    m_box.IntersectRect(&m_box, CRect(0, 0, client.cx, client.cy));
    m_saved = m_memory.SaveDC();
    if (m_saved == 0) return nullptr;
    // What the window shows, so that pixels the paint leaves alone and marks inverted on it come
    // out as they would on the window itself.
    m_memory.IntersectClipRect(&m_box);
    if (!m_box.IsRectEmpty())
        m_memory.BitBlt(m_box.left, m_box.top, m_box.Width(), m_box.Height(), &target, m_box.left, m_box.top, SRCCOPY);
    m_target = &target;
    return &m_memory;
}

void CPaintBuffer::End() {
    if (m_target == nullptr) return;
    m_memory.RestoreDC(m_saved);
    if (!m_box.IsRectEmpty())
        m_target->BitBlt(m_box.left, m_box.top, m_box.Width(), m_box.Height(), &m_memory, m_box.left, m_box.top,
                         SRCCOPY);
    m_target = nullptr;
}
