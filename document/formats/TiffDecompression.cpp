#include "document/formats/TiffDecompression.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace tiff {

namespace {

// ---- LZW ----

constexpr uint16_t kLzwClear = 256;
constexpr uint16_t kLzwEnd = 257;
constexpr uint32_t kLzwFirstFree = 258;
constexpr uint32_t kLzwTableSize = 4096;

struct LzwEntry {
    uint8_t last;
    uint16_t length;
    uint16_t prefix;
};

// Reads codes most significant bit first.
class CLzwCodeReader {
public:
    CLzwCodeReader(const uint8_t* in, size_t size) : m_in(in), m_bits(static_cast<uint64_t>(size) * 8) {}
    // False when fewer than width bits are left.
    bool Next(int width, uint16_t& code) {
        if (m_position + static_cast<uint64_t>(width) > m_bits) return false;
        uint32_t value = 0;
        for (int i = 0; i < width; ++i, ++m_position) {
            const uint8_t byte = m_in[m_position >> 3];
            value = (value << 1) | ((byte >> (7 - (m_position & 7))) & 1u);
        }
        code = static_cast<uint16_t>(value);
        return true;
    }

private:
    const uint8_t* m_in;
    uint64_t m_bits;
    uint64_t m_position = 0;
};

// The code width once `next` table entries are in use: the width grows one code early, as the
// writers of this variant do.
int LzwWidth(uint32_t next) {
    if (next + 1 < 512) return 9;
    if (next + 1 < 1024) return 10;
    if (next + 1 < 2048) return 11;
    return 12;
}

// ---- CCITT modified Huffman ----

// Codes by index: 0-63 terminating codes of runs 0-63, 64-103 makeup codes of runs
// (index - 63) x 64 (64 to 1728 for the colour, then the shared ones from 1792 to 2560).
constexpr int kCcittCodes = 104;
constexpr int kCcittLookupBits = 13;
constexpr uint8_t kCcittUnused = 255;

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
    bool prefixFree = true;
};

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
    static const CcittLookup lookup = BuildCcittLookup(kWhiteCodes);
    return lookup;
}

const CcittLookup& BlackLookup() {
    static const CcittLookup lookup = BuildCcittLookup(kBlackCodes);
    return lookup;
}

}  // namespace

Status DecodeLzwStrip(const uint8_t* in, size_t inSize, uint8_t* out, size_t outSize) {
    std::vector<LzwEntry> table(kLzwTableSize);
    for (uint32_t i = 0; i < 256; ++i) table[i] = {static_cast<uint8_t>(i), 1, 0};
    CLzwCodeReader reader(in, inSize);
    uint32_t next = kLzwFirstFree;
    size_t written = 0;
    bool first = true;
    bool afterClear = true;
    uint16_t previous = 0;

    // Writes the string of code at the output's end; false when it would pass outSize.
    auto emit = [&](uint16_t code) {
        const size_t length = table[code].length;
        if (length > outSize - written) return false;
        uint16_t c = code;
        for (size_t i = length; i-- > 0;) {
            out[written + i] = table[c].last;
            c = table[c].prefix;
        }
        written += length;
        return true;
    };
    auto firstChar = [&](uint16_t code) {
        while (table[code].length > 1) code = table[code].prefix;
        return table[code].last;
    };

    for (;;) {
        uint16_t code = 0;
        if (!reader.Next(LzwWidth(next), code)) return kCorruptLzw;
        if (first) {
            if (code != kLzwClear) return kLzwWithoutClear;
            first = false;
        }
        if (code == kLzwEnd) return kOk;
        if (code == kLzwClear) {
            next = kLzwFirstFree;
            afterClear = true;
            continue;
        }
        if (afterClear) {
            if (code >= 256) return kCorruptLzw;
            if (!emit(code)) return kCorruptLzw;
            previous = code;
            afterClear = false;
            continue;
        }
        if (next >= kLzwTableSize) return kCorruptLzw;
        if (code < next) {
            if (code == kLzwClear || code == kLzwEnd) return kCorruptLzw;
            if (!emit(code)) return kCorruptLzw;
            table[next] = {firstChar(code), static_cast<uint16_t>(table[previous].length + 1), previous};
        } else if (code == next) {
            table[next] = {firstChar(previous), static_cast<uint16_t>(table[previous].length + 1), previous};
            if (!emit(code)) return kCorruptLzw;
        } else {
            return kCorruptLzw;
        }
        ++next;
        previous = code;
    }
}

Status DecodePackBitsStrip(const uint8_t* in, size_t inSize, uint8_t* out, size_t rowBytes, size_t rows) {
    size_t at = 0;
    for (size_t row = 0; row < rows; ++row) {
        uint8_t* line = out + row * rowBytes;
        size_t filled = 0;
        while (filled < rowBytes && at < inSize) {
            const uint8_t control = in[at++];
            if (control < 128) {
                size_t n = static_cast<size_t>(control) + 1;
                // A literal run cut by the end of the input or of the row keeps what fits.
                n = std::min({n, inSize - at, rowBytes - filled});
                std::memcpy(line + filled, in + at, n);
                at += static_cast<size_t>(control) + 1;
                filled += n;
                if (static_cast<size_t>(control) + 1 > n) return kPackBitsRowLength;
            } else {
                if (at >= inSize) return kPackBitsRowLength;
                const uint8_t value = in[at++];
                const size_t n = 257 - static_cast<size_t>(control);
                const size_t fit = std::min(n, rowBytes - filled);
                std::memset(line + filled, value, fit);
                filled += fit;
                if (fit < n) return kPackBitsRowLength;
            }
        }
        if (filled != rowBytes) return kPackBitsRowLength;
    }
    return kOk;
}

Status DecodeCcittStrip(const uint8_t* in, size_t inSize, uint8_t* out, uint32_t width, size_t rows) {
    const CcittLookup& white = WhiteLookup();
    const CcittLookup& black = BlackLookup();
    const size_t rowBytes = (static_cast<size_t>(width) + 7) / 8;
    const uint64_t inBits = static_cast<uint64_t>(inSize) * 8;
    uint64_t bit = 0;
    auto peek = [&]() {
        uint32_t value = 0;
        for (int i = 0; i < kCcittLookupBits; ++i) {
            const uint64_t p = bit + static_cast<uint64_t>(i);
            const uint32_t b = p < inBits ? (in[p >> 3] >> (7 - (p & 7))) & 1u : 0u;
            value = (value << 1) | b;
        }
        return value;
    };
    for (size_t row = 0; row < rows; ++row) {
        uint8_t* line = out + row * rowBytes;
        std::memset(line, 0xFF, rowBytes);
        uint64_t x = 0;
        bool isWhite = true;
        while (x < width) {
            uint64_t run = 0;
            for (;;) {
                const CcittLookup& lookup = isWhite ? white : black;
                const uint8_t index = lookup.index[peek()];
                if (index == kCcittUnused) return kBadCcittCode;
                const size_t length = std::strlen(isWhite ? kWhiteCodes[index] : kBlackCodes[index]);
                if (bit + length > inBits) return kBadCcittCode;
                bit += length;
                if (index < 64) {
                    run += index;
                    break;
                }
                run += static_cast<uint64_t>(index - 63) * 64;
                if (x + run > width) return kCcittRowTooLong;
            }
            if (x + run > width) return kCcittRowTooLong;
            if (!isWhite) {
                for (uint64_t p = x; p < x + run; ++p) line[p >> 3] &= static_cast<uint8_t>(~(0x80u >> (p & 7)));
            }
            x += run;
            isWhite = !isWhite;
        }
        bit = (bit + 7) & ~uint64_t{7};
    }
    return kOk;
}

bool CcittCodeTablesArePrefixFree() { return WhiteLookup().prefixFree && BlackLookup().prefixFree; }

}  // namespace tiff
