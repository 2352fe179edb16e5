// The rows of a picture the image library loaded, each as 32-bit pixels (blue, green, red, alpha)
// with the values the library's own 32-bit conversion gives them, read one row at a time from the
// library's picture, so that the picture is never held a second time in the library's form on its
// way into a section. Kinds read: the standard ones of 1, 4 and 8 bits (a palette; alpha from the
// transparency table where the picture has one, else opaque), 24 bits (opaque) and 32 bits (alpha
// as stored), and 16-bit grey and 16-bit red, green, blue (and alpha) channels (their high bytes;
// opaque without alpha).
#pragma once

#include <cstddef>
#include <cstdint>

struct FIBITMAP;

class FreeImageRows {
public:
    // image stays the caller's and outlives this reader.
    explicit FreeImageRows(FIBITMAP* image);

    // Whether the picture is of a kind read here; when not, no row comes.
    bool Readable() const { return m_form != Form::kNone; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Row y (0 the top) as Width() pixels; false for a row the picture does not have or a kind not
    // read here.
    bool Row32(int y, uint32_t* pixels) const;

private:
    enum class Form { kNone, kIndexed, kBgr, kBgra, kGrey16, kRgb16, kRgba16 };

    Form m_form = Form::kNone;
    int m_bits = 0;  // of an indexed pixel
    int m_width = 0;
    int m_height = 0;
    const uint8_t* m_rows = nullptr;  // bottom row first
    size_t m_pitch = 0;
    uint32_t m_colours[256] = {};  // an indexed picture's colours, alpha included
};
