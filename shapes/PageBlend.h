// CPageBlend: a 32-bit section blended onto a page recorded for the print preview (a metafile that
// stands for paper). GDI+ drawing on such a page keeps to the recording screen's pixel size, which
// a page recorded finer than the screen outgrows; GDI records bitmaps whole. So what blends (a
// gradient, a see-through colour or pattern, an image with alpha) goes onto the page as a section
// that GDI blends in, clipped to what it paints. The section serves also as a paint's result that
// GDI copies or blends onto a screen (CResultSection).
#pragma once

#include <afxwin.h>

#include <cstddef>
#include <cstdint>

class CPageBlend {
public:
    // True when pDC records a page for the print preview.
    static bool RecordsPage(const CDC* pDC);
    // Blends width x height pixels of source over target on pDC, stretched, inside region only
    // (null: no clip of its own). perPixel: the source holds premultiplied alpha; otherwise it is
    // laid on whole at opacity (0-255).
    static void Blend(CDC* pDC, HRGN region, const RECT& target, CDC& source, int width, int height, bool perPixel,
                      int opacity);

    // A top-down section of width x height pixels, selected into a DC of its own, made for pDC (null:
    // the screen); Bits() is null when it could not be made.
    CPageBlend(CDC* pDC, int width, int height);
    ~CPageBlend();
    CPageBlend(const CPageBlend&) = delete;
    CPageBlend& operator=(const CPageBlend&) = delete;

    uint32_t* Bits() const { return m_bits; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // The DC the section is selected into.
    CDC& Dc() { return m_dc; }
    // Turns the section's straight ARGB pixels into the premultiplied ones GDI blends.
    void Premultiply();
    // The same for width x height pixels in rows stride pixels apart.
    static void Premultiply(uint32_t* bits, int width, int height, size_t stride);
    void BlendOnto(CDC* pDC, HRGN region, const RECT& target, bool perPixel, int opacity) {
        if (m_bits != nullptr) Blend(pDC, region, target, m_dc, m_width, m_height, perPixel, opacity);
    }

private:
    int m_width;
    int m_height;
    CBitmap m_section;
    CDC m_dc;
    CBitmap* m_old = nullptr;
    uint32_t* m_bits = nullptr;
};
