// CSectionRows: the rows of a DIB section at its own depth, a band at a time, laid out as a
// bottom-up DIB's rows are, whatever order the section keeps them in (its description does not
// tell). Rows of 8 bits a pixel or fewer are moved by a blit into a band section of the same
// depth and colour table, which copies them as they are stored: GetDIBits converts such rows a
// pixel at a time, some fifty times slower a byte than deeper ones. Deeper rows come through
// GetDIBits, which copies them. Owns its band section and device contexts; the section read stays
// the caller's and must not be selected into another device context meanwhile.
#pragma once

#include <afx.h>

#include <cstdint>
#include <vector>

class CSectionRows {
public:
    // bandRows: the most rows one Read gives (at least 1).
    CSectionRows(HBITMAP section, int bandRows);
    ~CSectionRows();
    CSectionRows(const CSectionRows&) = delete;
    CSectionRows& operator=(const CSectionRows&) = delete;

    // False when the section is no DIB section or its band cannot be made.
    bool IsOpen() const { return m_open; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int BitsPerPixel() const { return m_bpp; }
    size_t Stride() const { return m_stride; }
    // The colour table (8 bits a pixel or fewer: the depth's count, or the header's where it names
    // fewer).
    const std::vector<RGBQUAD>& Colours() const { return m_colours; }

    // Scan lines first to first + count - 1 (count no more than the band), counted from the bottom
    // as GetDIBits counts them, at the DIB stride, the lowest first; null when they cannot be
    // read. Valid until the next Read.
    const uint8_t* Read(int first, int count);

private:
    bool m_open = false;
    HBITMAP m_section;
    int m_width = 0;
    int m_height = 0;
    int m_bpp = 0;
    size_t m_stride = 0;
    int m_bandRows = 0;
    std::vector<RGBQUAD> m_colours;
    // Blitted depths: the band section and the two device contexts holding it and the section.
    HBITMAP m_band = nullptr;
    uint8_t* m_bandBits = nullptr;
    HDC m_sourceDc = nullptr;
    HDC m_bandDc = nullptr;
    HGDIOBJ m_oldSource = nullptr;
    HGDIOBJ m_oldBand = nullptr;
    // Deeper rows: the request GetDIBits answers (header and masks) and the rows it fills.
    std::vector<uint8_t> m_request;
    std::vector<uint8_t> m_rows;
};
