// A small 32-bit top-down DIB section selected into a memory CDC, for rendering tests: draw
// through Dc(), then read pixels back as COLORREF values (alpha byte dropped).
#pragma once

#include <afxwin.h>

#include <cstdint>

class DibSurface {
public:
    DibSurface(int width, int height, COLORREF background = RGB(255, 255, 255));
    ~DibSurface();
    DibSurface(const DibSurface&) = delete;
    DibSurface& operator=(const DibSurface&) = delete;

    CDC& Dc() { return m_dc; }
    HBITMAP Bitmap() const { return static_cast<HBITMAP>(m_bitmap.m_hObject); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool IsValid() const { return m_bits != nullptr; }

    void Clear(COLORREF color);
    COLORREF Pixel(int x, int y) const;
    // Pixels of the given colour inside [left, right) x [top, bottom).
    int CountPixels(COLORREF color, int left, int top, int right, int bottom) const;
    int CountPixels(COLORREF color) const { return CountPixels(color, 0, 0, m_width, m_height); }
    // Pixels that differ from the same pixel of another surface of the same size.
    int CountDifferences(const DibSurface& other) const;

private:
    int m_width;
    int m_height;
    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_oldBitmap = nullptr;
    uint32_t* m_bits = nullptr;
};
