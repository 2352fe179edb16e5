/*
 * Assembles a PNG in memory without a compression library. PngFile writes the signature and
 * header, then the palette and transparency if given, then the pixel rows as one zlib stream from
 * Stored, then the empty end chunk. Every chunk goes through PutChunk, which adds the length and
 * checksum a reader needs to accept it.
 */
#include "document/testing/PngTesting.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

// The lookup table is filled on the first call and kept, so later chunks only pay for the loop
// over their own bytes.
uint32_t PngCrc(const uint8_t* bytes, size_t size) {
    static const std::array<uint32_t, 256> kTable = [] {
        std::array<uint32_t, 256> table{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        return table;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) c = kTable[(c ^ bytes[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void PutBig32(Bytes& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void PutChunk(Bytes& out, const char* type, const Bytes& body) {
    PutBig32(out, static_cast<uint32_t>(body.size()));
    // Noted after the length is written, because the checksum covers the type and the body but not
    // the length.
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    PutBig32(out, PngCrc(out.data() + typeAt, out.size() - typeAt));
}

// A zlib stream of the bytes in stored (uncompressed) blocks.
Bytes Stored(const Bytes& data) {
    Bytes out = {0x78, 0x01};
    size_t at = 0;
    // The test comes last so that empty data still gives one block, of length 0 and marked final;
    // a zlib stream needs at least one.
    do {
        // A stored block holds its length in 16 bits, so 70000 bytes go out as a block of 65535
        // and a final one of 4465.
        const size_t length = std::min<size_t>(data.size() - at, 0xFFFF);
        out.push_back(at + length == data.size() ? 1 : 0);
        out.push_back(static_cast<uint8_t>(length));
        out.push_back(static_cast<uint8_t>(length >> 8));
        // The length is repeated with its bits inverted, low byte first like the length itself; a
        // decoder rejects the block if the two disagree.
        out.push_back(static_cast<uint8_t>(~length));
        out.push_back(static_cast<uint8_t>(~length >> 8));
        out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                   data.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += length;
    } while (at < data.size());
    // The Adler-32 sum of the uncompressed data, stored high byte first. A single byte 5 gives a =
    // 6 and b = 6, so 0x00060006.
    uint32_t a = 1;
    uint32_t b = 0;
    for (uint8_t v : data) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    PutBig32(out, b << 16 | a);
    return out;
}

}  // namespace

Bytes PngFile(const PngImageSpec& image) {
    Bytes out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    Bytes header;
    PutBig32(header, image.width);
    PutBig32(header, image.height);
    header.insert(header.end(), {image.depth, image.colourType, 0, 0, 0});
    PutChunk(out, "IHDR", header);
    if (!image.palette.empty()) PutChunk(out, "PLTE", image.palette);
    if (!image.transparency.empty()) PutChunk(out, "tRNS", image.transparency);
    // Each row behind a filter byte of 0: its samples as they are.
    const int channels = image.colourType == 2 ? 3 : image.colourType == 4 ? 2 : image.colourType == 6 ? 4 : 1;
    // Rows start on a whole byte, so the bits round up: 5 grey pixels of 4 bits are 20 bits and
    // take 3 bytes. image.rows must hold this many bytes for each of the height rows.
    const size_t rowBytes = (size_t{image.width} * image.depth * static_cast<size_t>(channels) + 7) / 8;
    Bytes filtered;
    for (uint32_t y = 0; y < image.height; ++y) {
        filtered.push_back(0);
        const auto row = image.rows.begin() + static_cast<std::ptrdiff_t>(rowBytes * y);
        filtered.insert(filtered.end(), row, row + static_cast<std::ptrdiff_t>(rowBytes));
    }
    PutChunk(out, "IDAT", Stored(filtered));
    PutChunk(out, "IEND", {});
    return out;
}
