/*
 * Decodes the compressed strips of a TIFF image into rows, for LZW, PackBits and CCITT modified
 * Huffman data. NewStripDecoder picks the decoder from the compression number; the caller then
 * asks Next for one band of rows after another, from the top down. Each decoder keeps its input
 * position between calls, so bands cannot be skipped or repeated. The input is pointed to, not
 * copied, and must outlive the decoder. LZW also overrides Finish, to be called after the last
 * band, which checks that the data ends where the rows do.
 */
#include "document/formats/TiffDecompression.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace tiff {

namespace {

// ---- LZW ----

constexpr uint16_t kLzwClear = 256;
constexpr uint16_t kLzwEnd = 257;
// Codes 0 to 255 stand for single bytes and the next two are Clear and End, so learned strings
// start here.
constexpr uint32_t kLzwFirstFree = 258;
// As many entries as a 12-bit code, the widest read, can name.
constexpr uint32_t kLzwTableSize = 4096;

// A string of the table: its last byte and its first, its length and the code of all but its
// last byte.
struct LzwEntry {
    uint16_t prefix;
    uint16_t length;
    uint8_t last;
    // Kept so that a new entry can be made without walking back along the prefixes.
    uint8_t first;
};

// Reads codes most significant bit first.
class CLzwCodeReader {
public:
    CLzwCodeReader(const uint8_t* in, size_t size) : m_in(in), m_size(size) {}
    // False when fewer than width bits are left.
    bool Next(int width, uint16_t& code) {
        // Widths reach 12, so at most 19 bits are waiting here; older ones may fall off the top of
        // the buffer harmlessly.
        while (m_count < width) {
            if (m_at == m_size) return false;
            m_buffer = (m_buffer << 8) | m_in[m_at++];
            m_count += 8;
        }
        m_count -= width;
        // The mask drops bits taken earlier that still sit above. With width 9, the bytes 0x80
        // 0x00 leave 7 bits waiting and give 0x100, the Clear code.
        code = static_cast<uint16_t>((m_buffer >> m_count) & ((1u << width) - 1));
        return true;
    }

private:
    const uint8_t* m_in;
    size_t m_size;
    size_t m_at = 0;
    uint32_t m_buffer = 0;  // bits read and not yet taken: the lowest m_count
    int m_count = 0;
};

// The code width once `next` table entries are in use: the width grows one code early, as the
// writers of this variant do.
int LzwWidth(uint32_t next) {
    // With 510 entries in use the width is still 9; at 511 it becomes 10, before code 512 exists.
    if (next + 1 < 512) return 9;
    if (next + 1 < 1024) return 10;
    if (next + 1 < 2048) return 11;
    return 12;
}

// A string that ends past a band is spelled whole and the rest of it kept for the next band.
class CLzwStripDecoder final : public CStripDecoder {
public:
    CLzwStripDecoder(const uint8_t* in, size_t inSize, size_t rowBytes, size_t totalRows)
        : m_reader(in, inSize), m_rowBytes(rowBytes), m_left(rowBytes * totalRows) {
        // The single-byte strings are set once and last through every Clear, which only moves
        // m_next back.
        for (uint32_t i = 0; i < 256; ++i) {
            m_table[i] = {0, 1, static_cast<uint8_t>(i), static_cast<uint8_t>(i)};
        }
    }

    Status Next(uint8_t* out, size_t rows) override {
        size_t room = rows * m_rowBytes;
        // What an earlier string left over goes out first. A band smaller than that takes part of
        // it and leaves the rest for the next call.
        const size_t carried = std::min(room, m_pendingSize - m_pendingAt);
        std::memcpy(out, m_pending + m_pendingAt, carried);
        m_pendingAt += carried;
        out += carried;
        room -= carried;
        while (room > 0 && !m_ended) {
            uint16_t code = 0;
            const Status status = Advance(code);
            if (status != kOk) return status;
            // End can come before the band is full; the rest of out is then not written.
            if (m_ended) break;
            const size_t length = m_table[code].length;
            if (length <= room) {
                Spell(code, out);
                out += length;
                room -= length;
            } else {
                // Room is left only once the pending bytes have all gone out, so the buffer is
                // free to reuse. With room for 3 bytes and a string of 5, 3 go out now and 2 open
                // the next band.
                Spell(code, m_pending);
                std::memcpy(out, m_pending, room);
                m_pendingAt = room;
                m_pendingSize = length;
                room = 0;
            }
        }
        return kOk;
    }

    // Reads on to the End code, passing over any Clear. Input that runs out before End is corrupt.
    // Call it only after all rows are taken, as strings read here are not written anywhere.
    Status Finish() override {
        // Every byte the rows hold has been given: a code with output now is more than they hold.
        while (!m_ended) {
            uint16_t code = 0;
            const Status status = Advance(code);
            if (status != kOk) return status;
        }
        return kOk;
    }

private:
    // Reads codes up to the next one that gives output (its string is table[code], counted off
    // what the strip's rows hold) or to End.
    Status Advance(uint16_t& code) {
        for (;;) {
            // The width depends on the entries made so far, so m_next must be up to date before
            // each read.
            if (!m_reader.Next(LzwWidth(m_next), code)) return kCorruptLzw;
            // The strip has to open with a Clear code, even though the table already starts out
            // empty.
            if (m_first) {
                if (code != kLzwClear) return kLzwWithoutClear;
                m_first = false;
            }
            if (code == kLzwEnd) {
                m_ended = true;
                return kOk;
            }
            // Old entries stay in the table but are out of reach, since codes are compared with
            // m_next before use.
            if (code == kLzwClear) {
                m_next = kLzwFirstFree;
                m_afterClear = true;
                continue;
            }
            // No string comes before this one to extend, so it must be a single byte and adds no
            // entry.
            if (m_afterClear) {
                if (code >= 256) return kCorruptLzw;
                m_afterClear = false;
            } else {
                // With the table full, only Clear or End may follow.
                if (m_next >= kLzwTableSize) return kCorruptLzw;
                const LzwEntry& previous = m_table[m_previous];
                // The usual case: the new entry is the previous string plus the first byte of this
                // one.
                if (code < m_next) {
                    m_table[m_next] = {m_previous, static_cast<uint16_t>(previous.length + 1), m_table[code].first,
                                       previous.first};
                } else if (code == m_next) {
                    // The code names the entry being made right now, so its last byte is the
                    // previous string's own first byte. For AAA the codes are 65 and then 258,
                    // which becomes AA here.
                    m_table[m_next] = {m_previous, static_cast<uint16_t>(previous.length + 1), previous.first,
                                       previous.first};
                } else {
                    return kCorruptLzw;
                }
                ++m_next;
            }
            m_previous = code;
            const size_t length = m_table[code].length;
            // Checked before anything is spelled, so the strip can never give more bytes than its
            // rows hold.
            if (length > m_left) return kCorruptLzw;
            m_left -= length;
            return kOk;
        }
    }

    // Writes the string of code at out, from its end back along its prefixes.
    void Spell(uint16_t code, uint8_t* out) const {
        // Filled backwards because each entry knows only its last byte and its prefix. The caller
        // must have room at out for the whole string.
        for (size_t i = m_table[code].length; i-- > 0;) {
            out[i] = m_table[code].last;
            code = m_table[code].prefix;
        }
    }

    CLzwCodeReader m_reader;
    size_t m_rowBytes;
    size_t m_left;  // the bytes the strip's rows still hold for output
    LzwEntry m_table[kLzwTableSize] = {};
    // The next entry to fill; codes from 258 up to just below it are defined.
    uint32_t m_next = kLzwFirstFree;
    // The last code that gave output; read only when m_afterClear is false.
    uint16_t m_previous = 0;
    bool m_first = true;
    bool m_afterClear = true;
    bool m_ended = false;
    // Large enough for any string: each new entry is at most one byte longer than the one before,
    // so the longest is 3839 bytes.
    uint8_t m_pending[kLzwTableSize] = {};
    // Bytes from m_pendingAt up to m_pendingSize still wait for output; equal values mean none do.
    size_t m_pendingAt = 0;
    size_t m_pendingSize = 0;
};

// ---- CCITT modified Huffman ----

// Codes by index: 0-63 terminating codes of runs 0-63, 64-103 makeup codes of runs
// (index - 63) x 64 (64 to 1728 for the colour, then the shared ones from 1792 to 2560).
constexpr int kCcittCodes = 104;
// The length of the longest code, found among the black makeup codes.
constexpr int kCcittLookupBits = 13;
// Lies above the highest code index, 103, so it cannot be mistaken for one.
constexpr uint8_t kCcittUnused = 255;

// Decoding uses each string's length as the number of bits to consume, so an entry must hold
// exactly its code's digits. The order matters too, as the run length comes from the index.
const char* const kWhiteCodes[kCcittCodes] = {
    "00110101", "000111", "0111", "1000", "1011", "1100", "1110", "1111", "10011", "10100", "00111",
    "01000", "001000", "000011", "110100", "110101", "101010", "101011", "0100111", "0001100", "0001000",
    "0010111", "0000011", "0000100", "0101000", "0101011", "0010011", "0100100", "0011000", "00000010",
    "00000011", "00011010", "00011011", "00010010", "00010011", "00010100", "00010101", "00010110",
    "00010111", "00101000", "00101001", "00101010", "00101011", "00101100", "00101101", "00000100",
    "00000101", "00001010", "00001011", "01010010", "01010011", "01010100", "01010101", "00100100",
    "00100101", "01011000", "01011001", "01011010", "01011011", "01001010", "01001011", "00110010",
    "00110011", "00110100",
    // makeup 64 to 1728
    "11011", "10010", "010111", "0110111", "00110110", "00110111", "01100100", "01100101", "01101000",
    "01100111", "011001100", "011001101", "011010010", "011010011", "011010100", "011010101", "011010110",
    "011010111", "011011000", "011011001", "011011010", "011011011", "010011000", "010011001", "010011010",
    "011000", "010011011",
    // shared makeup 1792 to 2560
    "00000001000", "00000001100", "00000001101", "000000010010", "000000010011", "000000010100",
    "000000010101", "000000010110", "000000010111", "000000011100", "000000011101", "000000011110",
    "000000011111"};

const char* const kBlackCodes[kCcittCodes] = {
    "0000110111", "010", "11", "10", "011", "0011", "0010", "00011", "000101", "000100", "0000100",
    "0000101", "0000111", "00000100", "00000111", "000011000", "0000010111", "0000011000", "0000001000",
    "00001100111", "00001101000", "00001101100", "00000110111", "00000101000", "00000010111",
    "00000011000", "000011001010", "000011001011", "000011001100", "000011001101", "000001101000",
    "000001101001", "000001101010", "000001101011", "000011010010", "000011010011", "000011010100",
    "000011010101", "000011010110", "000011010111", "000001101100", "000001101101", "000011011010",
    "000011011011", "000001010100", "000001010101", "000001010110", "000001010111", "000001100100",
    "000001100101", "000001010010", "000001010011", "000000100100", "000000110111", "000000111000",
    "000000100111", "000000101000", "000001011000", "000001011001", "000000101011", "000000101100",
    "000001011010", "000001100110", "000001100111",
    // makeup 64 to 1728
    "0000001111", "000011001000", "000011001001", "000001011011", "000000110011", "000000110100",
    "000000110101", "0000001101100", "0000001101101", "0000001001010", "0000001001011", "0000001001100",
    "0000001001101", "0000001110010", "0000001110011", "0000001110100", "0000001110101", "0000001110110",
    "0000001110111", "0000001010010", "0000001010011", "0000001010100", "0000001010101", "0000001011010",
    "0000001011011", "0000001100100", "0000001100101",
    // shared makeup 1792 to 2560
    "00000001000", "00000001100", "00000001101", "000000010010", "000000010011", "000000010100",
    "000000010101", "000000010110", "000000010111", "000000011100", "000000011101", "000000011110",
    "000000011111"};

// A 13-bit lookup: the index of the code that begins the 13 bits, kCcittUnused where none does.
struct CcittLookup {
    std::array<uint8_t, 1u << kCcittLookupBits> index;
    // Becomes false when two codes claim the same slot, which means one begins with the other or
    // equals it.
    bool prefixFree = true;
};

// Each code fills every slot whose top bits match it, so one read finds it whatever bits follow.
// The black code 11 is 2 bits long and fills 2048 slots, 6144 to 8191, with index 2.
CcittLookup BuildCcittLookup(const char* const (&codes)[kCcittCodes]) {
    CcittLookup lookup;
    lookup.index.fill(kCcittUnused);
    for (int i = 0; i < kCcittCodes; ++i) {
        const size_t length = std::strlen(codes[i]);
        uint32_t bits = 0;
        for (size_t b = 0; b < length; ++b) bits = (bits << 1) | (codes[i][b] == '1' ? 1u : 0u);
        const uint32_t first = bits << (kCcittLookupBits - length);
        const uint32_t span = 1u << (kCcittLookupBits - length);
        for (uint32_t e = first; e < first + span; ++e) {
            if (lookup.index[e] != kCcittUnused) lookup.prefixFree = false;
            lookup.index[e] = static_cast<uint8_t>(i);
        }
    }
    return lookup;
}

const CcittLookup& WhiteLookup() {
    // Built on first use and then shared by all decoders.
    static const CcittLookup lookup = BuildCcittLookup(kWhiteCodes);
    return lookup;
}

const CcittLookup& BlackLookup() {
    static const CcittLookup lookup = BuildCcittLookup(kBlackCodes);
    return lookup;
}

}  // namespace

namespace {

// Decodes each row by itself: a run may not cross into the next row, and one that would is
// refused.
class CPackBitsStripDecoder final : public CStripDecoder {
public:
    CPackBitsStripDecoder(const uint8_t* in, size_t inSize, size_t rowBytes)
        : m_in(in), m_inSize(inSize), m_rowBytes(rowBytes) {}

    Status Next(uint8_t* out, size_t rows) override {
        for (size_t row = 0; row < rows; ++row) {
            uint8_t* line = out + row * m_rowBytes;
            size_t filled = 0;
            while (filled < m_rowBytes && m_at < m_inSize) {
                const uint8_t control = m_in[m_at++];
                if (control < 128) {
                    // A control byte below 128 announces that many literal bytes plus one, so 0
                    // copies a single byte.
                    size_t n = static_cast<size_t>(control) + 1;
                    // A literal run cut by the end of the input or of the row keeps what fits.
                    n = std::min({n, m_inSize - m_at, m_rowBytes - filled});
                    std::memcpy(line + filled, m_in + m_at, n);
                    // Can pass the end of the input when the run is cut, but the length check
                    // below then returns before another read.
                    m_at += static_cast<size_t>(control) + 1;
                    filled += n;
                    if (static_cast<size_t>(control) + 1 > n) return kPackBitsRowLength;
                } else {
                    if (m_at >= m_inSize) return kPackBitsRowLength;
                    const uint8_t value = m_in[m_at++];
                    // A control byte of 254 repeats the next byte 3 times.
                    const size_t n = 257 - static_cast<size_t>(control);
                    const size_t fit = std::min(n, m_rowBytes - filled);
                    std::memset(line + filled, value, fit);
                    filled += fit;
                    if (fit < n) return kPackBitsRowLength;
                }
            }
            // Reached with a short row when the input ended first.
            if (filled != m_rowBytes) return kPackBitsRowLength;
        }
        return kOk;
    }

private:
    const uint8_t* m_in;
    size_t m_inSize;
    size_t m_rowBytes;
    size_t m_at = 0;
};

// Reads each row as alternating white and black runs that must add up to exactly the width in
// pixels. Rows start on byte boundaries of the input, and no end-of-line codes are expected.
class CCcittStripDecoder final : public CStripDecoder {
public:
    CCcittStripDecoder(const uint8_t* in, size_t inSize, uint32_t width)
        : m_in(in), m_inBits(static_cast<uint64_t>(inSize) * 8), m_width(width) {}

    Status Next(uint8_t* out, size_t rows) override {
        const CcittLookup& white = WhiteLookup();
        const CcittLookup& black = BlackLookup();
        // Worked out from the width, so the caller's rows must be spaced by the same number of
        // bytes.
        const size_t rowBytes = (static_cast<size_t>(m_width) + 7) / 8;
        for (size_t row = 0; row < rows; ++row) {
            uint8_t* line = out + row * rowBytes;
            // White is 1 here. The row starts out all white and black runs clear their bits, so
            // padding bits at the end stay 1.
            std::memset(line, 0xFF, rowBytes);
            uint64_t x = 0;
            // A row that begins with black therefore opens with a white run of 0.
            bool isWhite = true;
            while (x < m_width) {
                uint64_t run = 0;
                // Makeup codes add up until a terminating code closes the run: a white run of 200
                // is index 66 for 192, then index 8.
                for (;;) {
                    const CcittLookup& lookup = isWhite ? white : black;
                    const uint8_t index = lookup.index[Peek()];
                    if (index == kCcittUnused) return kBadCcittCode;
                    const size_t length = std::strlen(isWhite ? kWhiteCodes[index] : kBlackCodes[index]);
                    // Peek pads with zeros past the end, so a match may rest on bits the input
                    // does not have.
                    if (m_bit + length > m_inBits) return kBadCcittCode;
                    m_bit += length;
                    if (index < 64) {
                        run += index;
                        break;
                    }
                    run += static_cast<uint64_t>(index - 63) * 64;
                    // Also tested between makeup codes, so a long chain of them stops as soon as
                    // it passes the width.
                    if (x + run > m_width) return kCcittRowTooLong;
                }
                if (x + run > m_width) return kCcittRowTooLong;
                if (!isWhite) {
                    // The leftmost pixel is the highest bit: pixel 10 clears 0x20 in byte 1.
                    for (uint64_t p = x; p < x + run; ++p) line[p >> 3] &= static_cast<uint8_t>(~(0x80u >> (p & 7)));
                }
                x += run;
                isWhite = !isWhite;
            }
            // Skips the fill bits after a row: a cursor at bit 17 moves to 24, one at 16 stays.
            m_bit = (m_bit + 7) & ~uint64_t{7};
        }
        return kOk;
    }

private:
    // The 13 bits at the cursor, zeros past the input's end.
    uint32_t Peek() const {
        uint32_t value = 0;
        for (int i = 0; i < kCcittLookupBits; ++i) {
            const uint64_t p = m_bit + static_cast<uint64_t>(i);
            const uint32_t b = p < m_inBits ? (m_in[p >> 3] >> (7 - (p & 7))) & 1u : 0u;
            value = (value << 1) | b;
        }
        return value;
    }

    const uint8_t* m_in;
    uint64_t m_inBits;
    uint32_t m_width;
    // The cursor in bits from the start of the input, kept from one band to the next.
    uint64_t m_bit = 0;
};

}  // namespace

// Only LZW uses totalRows and only CCITT uses width. CCITT ignores rowBytes, which must therefore
// equal the width in bits rounded up to whole bytes. An unsupported compression gives null, so
// callers must test the result.
std::unique_ptr<CStripDecoder> NewStripDecoder(uint16_t compression, const uint8_t* in, size_t inSize,
                                               size_t rowBytes, uint32_t width, size_t totalRows) {
    switch (compression) {
    case 5: return std::make_unique<CLzwStripDecoder>(in, inSize, rowBytes, totalRows);
    case 32773: return std::make_unique<CPackBitsStripDecoder>(in, inSize, rowBytes);
    case 2: return std::make_unique<CCcittStripDecoder>(in, inSize, width);
    default: return nullptr;
    }
}

// True means no slot was claimed twice, so what a lookup finds does not depend on the order the
// codes were entered.
bool CcittCodeTablesArePrefixFree() { return WhiteLookup().prefixFree && BlackLookup().prefixFree; }

}  // namespace tiff
