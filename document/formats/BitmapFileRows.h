// The pixels of a Windows bitmap file, read one way for every route that takes one: File > Open,
// Import... and a drop hold them in a section at the file's own depth, Import Image as 32-bit
// pixels. Rows stored top-down or bottom-up, 1, 4, 8, 16, 24 and 32 bits, bit fields and
// run-length compression all come out as the picture shows, top row at the top. The layout is
// the one CheckBitmapFile found; the pixels come from a source that reads the file's bytes at an
// offset, so that a file is never held whole beside its picture (the compressed bytes of a
// run-length picture, read in one piece, excepted).
//
// Channels narrower than 8 bits widen as the system's drawing widens them (the high bits repeated
// into the low ones), so that a picture held at its own depth and the same picture taken in 32 bits
// show the same colours. An index past the colour table is black.
#pragma once

#include "document/formats/PictureFileChecks.h"
#include "document/formats/ReadOutcome.h"

#include <afxwin.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class BitmapFileRows {
public:
    // Reads count bytes at offset at into out; false when they do not all come.
    using Source = std::function<bool(uint64_t at, uint8_t* out, size_t count)>;

    // layout as CheckBitmapFile gave it for head (the file's first bytes: headers and colour
    // table); the pixels are read from source.
    BitmapFileRows(const BitmapFileLayout& layout, const uint8_t* head, size_t headSize, Source source);

    int Width() const { return m_layout.width; }
    int Height() const { return m_layout.height; }
    // The depth MakeSection holds the picture at: the file's (run-length pixels too), but 32 for
    // bit fields other than 5-5-5 at 16 bits and 8-8-8 at 32.
    int HeldBits() const { return m_heldBits; }

    // A new bottom-up section of HeldBits() with the file's colour table and pixels (the
    // caller's); null, with the reason in outcome, when the pixels do not come (cannot read) or
    // the section cannot be made (too large).
    HBITMAP MakeSection(ReadOutcome& outcome);
    // The same in 32 bits.
    HBITMAP MakeSection32(ReadOutcome& outcome);
    // Row y of the picture (0 the top) as width 32-bit pixels (blue, green, red, then alpha: the
    // stored byte of plain 32-bit rows, the alpha field where the file has one, else opaque);
    // false when it does not come. Run-length pixels are decoded whole at the first row asked for
    // and held, at the file's depth, until this reader goes.
    bool Row32(int y, uint32_t* pixels);

private:
    struct Field {
        uint32_t mask = 0;
        int shift = 0;
        int length = 0;
    };
    void WidenRow(const uint8_t* stored, uint32_t* pixels) const;
    uint32_t FromFields(uint32_t value) const;
    size_t StoredStride() const;
    // The stored row that shows as row y from the top.
    uint64_t StoredRowAt(int y) const;
    bool ReadRunLengthIndexes(uint8_t* pixels, size_t stride);

    BitmapFileLayout m_layout;
    Source m_source;
    int m_heldBits = 0;
    RGBQUAD m_colours[256] = {};
    Field m_fields[4];
    std::vector<uint8_t> m_indexes;  // decoded run-length pixels, bottom row first, StoredStride() a row
    std::vector<uint8_t> m_stored;   // one stored row
    bool m_widened = false;  // bit fields held in 32 bits, each pixel widened
};
