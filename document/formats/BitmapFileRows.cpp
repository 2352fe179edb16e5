/*
 * Turns the stored pixels of a bitmap file into GDI sections or 32-bit rows. The constructor
 * prepares the colour table, the channel fields and the depth to hold; after that, pixel bytes are
 * fetched through the source on demand. MakeSection copies rows unchanged where a section can hold
 * them as stored, and otherwise hands over to MakeSection32, which builds the picture from Row32.
 * Run-length data is decoded whole by ReadRunLengthIndexes, either straight into the section or
 * into m_indexes for Row32.
 */
#include "document/formats/BitmapFileRows.h"

#include "document/formats/BitmapFileRle.h"
#include "document/formats/CheckedBytes.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>
#include <vector>

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

bool IsRunLength(BitmapFileRowForm form) {
    return form == BitmapFileRowForm::kRunLength8 || form == BitmapFileRowForm::kRunLength4;
}

// A channel of length bits widened (or narrowed) to 8: the high bits repeated into the low ones.
uint32_t ToEightBits(uint32_t value, int length) {
    if (length <= 0) return 0;
    if (length >= 8) return (value >> (length - 8)) & 0xFF;
    uint32_t wide = 0;
    // Copies of the value are laid from the top bit down until the byte is full. Five bits 10110
    // (22) give 22 << 3 = 176, then 22 >> 2 = 5, together 181. A single set bit gives 255.
    for (int at = 8 - length; at > -length; at -= length) wide |= at >= 0 ? value << at : value >> -at;
    return wide & 0xFF;
}

}  // namespace

BitmapFileRows::BitmapFileRows(const BitmapFileLayout& layout, const uint8_t* head, size_t headSize, Source source)
    : m_layout(layout), m_source(std::move(source)) {
    const CheckedSpan table(head, headSize, ByteOrder::kLittleEndian);
    const uint64_t entryBytes = layout.tripleColours ? 3 : 4;
    // The cap keeps the index inside m_colours whatever count the layout states. Entries beyond
    // the head read as zero through the checked span, and so become black.
    for (uint32_t i = 0; i < std::min<uint32_t>(layout.colourCount, 256); ++i) {
        const uint64_t at = layout.tableAt + entryBytes * i;
        m_colours[i] = {table.U8(at), table.U8(at + 1), table.U8(at + 2), 0};
    }
    // Order is red, green, blue, alpha, the same as kPlace in FromFields. Without bit fields,
    // 16-bit pixels get the 5-5-5 masks.
    uint32_t masks[4] = {};
    if (layout.form == BitmapFileRowForm::kBitFields) {
        std::copy(std::begin(layout.masks), std::end(layout.masks), masks);
    } else if (layout.bits == 16) {
        masks[0] = 0x7C00;
        masks[1] = 0x03E0;
        masks[2] = 0x001F;
    } else if (layout.bits == 32) {
        masks[0] = 0xFF0000;
        masks[1] = 0x00FF00;
        masks[2] = 0x0000FF;
    }
    for (int i = 0; i < 4; ++i) {
        Field& field = m_fields[i];
        field.mask = masks[i];
        // Mask 0x07E0 has five zero bits below it and six set, so shift is 5 and length 6. An
        // absent mask keeps length 0, for which ToEightBits answers 0.
        field.shift = masks[i] != 0 ? std::countr_zero(masks[i]) : 0;
        field.length = masks[i] != 0 ? std::bit_width(masks[i] >> field.shift) : 0;
    }

    m_heldBits = layout.bits;
    if (layout.form == BitmapFileRowForm::kBitFields) {
        // An uncompressed (BI_RGB) section carries no masks, and GDI reads it as 5-5-5 at 16 bits
        // and 8-8-8 at 32. Fields laid out just so can be copied as they are; others would show
        // wrong colours and must be widened.
        const bool fiveFiveFive = layout.bits == 16 && masks[0] == 0x7C00 && masks[1] == 0x03E0 &&
                                  masks[2] == 0x001F && masks[3] == 0;
        const bool eightEightEight = layout.bits == 32 && masks[0] == 0xFF0000 && masks[1] == 0x00FF00 &&
                                     masks[2] == 0x0000FF && (masks[3] == 0 || masks[3] == 0xFF000000u);
        m_widened = !fiveFiveFive && !eightEightEight;
        if (m_widened) m_heldBits = 32;
    }
}

size_t BitmapFileRows::StoredStride() const {
    // Rows are padded to whole 4-byte units: 3 pixels of 24 bits are 72 bits, rounded up to 96, so
    // 12 bytes.
    return (static_cast<size_t>(m_layout.width) * m_layout.bits + 31) / 32 * 4;
}

uint64_t BitmapFileRows::StoredRowAt(int y) const {
    // In a bottom-up file of height 10, the top row (y = 0) is stored row 9.
    const int stored = m_layout.topDown ? y : m_layout.height - 1 - y;
    return m_layout.pixelsAt + StoredStride() * static_cast<uint64_t>(stored);
}

uint32_t BitmapFileRows::FromFields(uint32_t value) const {
    uint32_t pixel = 0;
    // Blue lands in the lowest byte, red in the third, alpha in the top one.
    constexpr int kPlace[4] = {16, 8, 0, 24};
    for (int i = 0; i < 4; ++i) {
        const Field& field = m_fields[i];
        // With mask 0xF800 a value of 0xF800 gives 31 after the shift, widens to 255 and lands as
        // 0x00FF0000.
        pixel |= ToEightBits((value & field.mask) >> field.shift, field.length) << kPlace[i];
    }
    return m_fields[3].mask != 0 ? pixel : pixel | kOpaque;
}

void BitmapFileRows::WidenRow(const uint8_t* stored, uint32_t* pixels) const {
    const auto width = static_cast<size_t>(m_layout.width);
    const auto colour = [&](uint32_t index) {
        if (index >= m_layout.colourCount) return kOpaque;
        const RGBQUAD& c = m_colours[index];
        return kOpaque | uint32_t{c.rgbRed} << 16 | uint32_t{c.rgbGreen} << 8 | c.rgbBlue;
    };
    switch (m_layout.bits) {
    case 1:
        // The leftmost pixel sits in the highest bit of its byte.
        for (size_t x = 0; x < width; ++x) pixels[x] = colour((stored[x / 8] >> (7 - x % 8)) & 1);
        break;
    case 4:
        for (size_t x = 0; x < width; ++x) pixels[x] = colour(x % 2 == 0 ? stored[x / 2] >> 4 : stored[x / 2] & 15);
        break;
    case 8:
        for (size_t x = 0; x < width; ++x) pixels[x] = colour(stored[x]);
        break;
    case 16:
        for (size_t x = 0; x < width; ++x) pixels[x] = FromFields(uint32_t{stored[2 * x]} | uint32_t{stored[2 * x + 1]} << 8);
        break;
    case 24:
        for (size_t x = 0; x < width; ++x) {
            const uint8_t* p = stored + 3 * x;
            pixels[x] = kOpaque | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
        }
        break;
    case 32:
        for (size_t x = 0; x < width; ++x) {
            const uint8_t* p = stored + 4 * x;
            const uint32_t value = uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
            // Plain 32-bit pixels bypass the fields, so their fourth byte comes through as alpha,
            // even when it is 0.
            pixels[x] = m_layout.form == BitmapFileRowForm::kPlain ? value : FromFields(value);
        }
        break;
    default: std::fill(pixels, pixels + width, kOpaque); break;
    }
}

// Expects pixels to be cleared beforehand, because the decoder leaves positions that no code
// writes untouched. Nothing is decoded unless the source delivers all compressed bytes.
bool BitmapFileRows::ReadRunLengthIndexes(uint8_t* pixels, size_t stride) {
    std::vector<uint8_t> compressed(static_cast<size_t>(m_layout.pixelBytes));
    if (!m_source(m_layout.pixelsAt, compressed.data(), compressed.size())) return false;
    DecodeRunLengthPixels(compressed.data(), compressed.size(), m_layout.form == BitmapFileRowForm::kRunLength4,
                          static_cast<size_t>(m_layout.width), static_cast<size_t>(m_layout.height), pixels, stride);
    return true;
}

bool BitmapFileRows::Row32(int y, uint32_t* pixels) {
    if (y < 0 || y >= m_layout.height) return false;
    if (IsRunLength(m_layout.form)) {
        const size_t stride = StoredStride();
        // An empty m_indexes means not decoded yet, which is why a failed read must clear it
        // again: otherwise the next call would return a blank row as a success.
        if (m_indexes.empty()) {
            m_indexes.assign(stride * static_cast<size_t>(m_layout.height), 0);
            if (!ReadRunLengthIndexes(m_indexes.data(), stride)) {
                m_indexes.clear();
                return false;
            }
        }
        // Decoded rows lie bottom row first, so y is turned over here rather than through
        // StoredRowAt, which gives file positions.
        WidenRow(m_indexes.data() + stride * static_cast<size_t>(m_layout.height - 1 - y), pixels);
        return true;
    }
    m_stored.resize(StoredStride());
    if (!m_source(StoredRowAt(y), m_stored.data(), m_stored.size())) return false;
    WidenRow(m_stored.data(), pixels);
    return true;
}

namespace {

// A new bottom-up section, its bits in bits; null when it cannot be made.
HBITMAP NewBottomUpSection(int width, int height, int bits, const RGBQUAD* colours, uint32_t colourCount,
                           uint8_t*& pixels) {
    // Room for 256 entries is allotted and zeroed whatever the depth. With a colour count of 0 GDI
    // assumes the full table for the depth, and then finds black entries inside this memory.
    std::vector<uint8_t> memory(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    auto* info = reinterpret_cast<BITMAPINFO*>(memory.data());
    // No more entries than the depth can index: at most 16 for 4 bits.
    const uint32_t entries = bits <= 8 ? std::min<uint32_t>(colourCount, 1u << bits) : 0;
    info->bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, static_cast<WORD>(bits), BI_RGB, 0, 0, 0,
                       entries, 0};
    if (entries > 0) std::memcpy(info->bmiColors, colours, sizeof(RGBQUAD) * entries);
    void* bitsOut = nullptr;
    HBITMAP section = ::CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &bitsOut, nullptr, 0);
    pixels = static_cast<uint8_t*>(bitsOut);
    if (section != nullptr && pixels == nullptr) {
        ::DeleteObject(section);
        return nullptr;
    }
    return section;
}

// The section once its rows are in, or null (the section deleted) when a row could not be read.
HBITMAP Finished(HBITMAP section, bool read, ReadOutcome& outcome) {
    ::GdiFlush();
    if (!read) {
        ::DeleteObject(section);
        outcome = ReadOutcome::Refused(ReadRefusal::kCannotRead);
        return nullptr;
    }
    outcome = ReadOutcome::Read();
    return section;
}

}  // namespace

HBITMAP BitmapFileRows::MakeSection(ReadOutcome& outcome) {
    if (m_widened) return MakeSection32(outcome);
    // Set ahead so that the early null return already carries its reason; Finished replaces it
    // once the section exists.
    outcome = ReadOutcome::Refused(ReadRefusal::kTooLarge);
    uint8_t* bits = nullptr;
    HBITMAP section =
        NewBottomUpSection(m_layout.width, m_layout.height, m_heldBits, m_colours, m_layout.colourCount, bits);
    if (section == nullptr) return nullptr;
    // Without widening m_heldBits is the file's own depth, so this equals StoredStride() and the
    // rows can be read in one piece, padding included.
    const size_t stride = (static_cast<size_t>(m_layout.width) * m_heldBits + 31) / 32 * 4;
    const auto height = static_cast<size_t>(m_layout.height);
    bool read = false;
    if (IsRunLength(m_layout.form)) {
        read = ReadRunLengthIndexes(bits, stride);
    } else {
        // Stored rows (bit fields too, where the section holds them as they are) are the
        // section's rows: read whole, then turned over if stored top-down.
        read = m_source(m_layout.pixelsAt, bits, stride * height);
        if (read && m_layout.topDown) {
            std::vector<uint8_t> swap(stride);
            // Rows are swapped from both ends towards the middle: with height 5, rows 0 and 4,
            // then 1 and 3, while row 2 stays.
            for (size_t low = 0, high = height - 1; low < high; ++low, --high) {
                std::memcpy(swap.data(), bits + low * stride, stride);
                std::memcpy(bits + low * stride, bits + high * stride, stride);
                std::memcpy(bits + high * stride, swap.data(), stride);
            }
        }
    }
    return Finished(section, read, outcome);
}

HBITMAP BitmapFileRows::MakeSection32(ReadOutcome& outcome) {
    outcome = ReadOutcome::Refused(ReadRefusal::kTooLarge);
    uint8_t* bits = nullptr;
    HBITMAP section = NewBottomUpSection(m_layout.width, m_layout.height, 32, nullptr, 0, bits);
    if (section == nullptr) return nullptr;
    // Four bytes a pixel need no row padding, so Row32 can write straight into the section.
    const size_t stride = static_cast<size_t>(m_layout.width) * 4;
    const auto height = static_cast<size_t>(m_layout.height);
    bool read = true;
    // Stops at the first row that does not come; Finished then deletes the partly filled section.
    for (int y = 0; y < m_layout.height && read; ++y) {
        read = Row32(y, reinterpret_cast<uint32_t*>(bits + stride * (height - 1 - static_cast<size_t>(y))));
    }
    // Emptied once the rows are copied, so a later Row32 on a run-length picture reads and decodes
    // it again.
    m_indexes = {};
    return Finished(section, read, outcome);
}
