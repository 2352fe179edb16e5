/*
 * Expands run-length codes into packed colour indexes with a write position (x, y) that each code
 * moves. Input is taken two bytes at a time: a non-zero first byte is a run, a zero one introduces
 * a line end, the picture's end, a move or a literal span. The position may leave the picture;
 * writes there are dropped.
 */
#include "document/formats/BitmapFileRle.h"

#include <algorithm>

void DecodeRunLengthPixels(const uint8_t* data, size_t size, bool four, size_t width, size_t height,
                           uint8_t* pixels, size_t stride) {
    size_t x = 0;
    size_t y = 0;  // rows from the bottom
    const auto put = [&](uint8_t index) {
        if (x < width && y < height) {
            if (four) {
                uint8_t& pair = pixels[y * stride + x / 2];
                pair = x % 2 == 0 ? static_cast<uint8_t>((pair & 0x0F) | index << 4)
                                  : static_cast<uint8_t>((pair & 0xF0) | index);
            } else {
                pixels[y * stride + x] = index;
            }
        }
        // x advances even when nothing was written, so that later codes keep their place.
        ++x;
    };
    const uint8_t* p = data;
    const uint8_t* end = data + size;
    while (y < height && end - p >= 2) {
        const uint8_t count = p[0];
        const uint8_t value = p[1];
        p += 2;
        if (count > 0) {
            // Pixels past the row are dropped without being visited.
            const size_t room = x < width ? std::min<size_t>(count, width - x) : 0;
            // In 4-bit runs the two halves alternate: count 5 with value 0x12 writes 1, 2, 1, 2,
            // 1.
            for (size_t i = 0; i < room; ++i) put(static_cast<uint8_t>(four ? (i % 2 == 0 ? value >> 4 : value & 15) : value));
            x += count - room;
            continue;
        }
        if (value == 0) {
            x = 0;
            ++y;
        } else if (value == 1) {
            break;
        } else if (value == 2) {
            if (end - p < 2) break;
            x += p[0];
            y += p[1];
            p += 2;
        } else {
            const size_t bytes = four ? (value + 1u) / 2 : value;
            // Literal spans are padded to an even length: 5 four-bit pixels take 3 bytes, stored
            // as 4.
            const size_t padded = (bytes + 1) & ~size_t{1};
            // A span cut short by the end of the data yields the pixels it still has.
            const size_t present = std::min<size_t>(padded, static_cast<size_t>(end - p));
            for (unsigned i = 0; i < value; ++i) {
                const size_t at = four ? i / 2 : i;
                if (at >= present) break;
                put(static_cast<uint8_t>(four ? (i % 2 == 0 ? p[at] >> 4 : p[at] & 15) : p[at]));
            }
            p += present;
        }
    }
}
