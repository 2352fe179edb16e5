#include "document/formats/BitmapFileRle.h"

#include "document/formats/PictureFileChecks.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kFileHeader = 14;
constexpr size_t kInfoHeader = 40;
constexpr uint32_t kRle8 = 1;
constexpr uint32_t kRle4 = 2;

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t U32(const uint8_t* p) { return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24; }
void Put16(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
void Put32(uint8_t* p, uint32_t v) {
    Put16(p, v);
    Put16(p + 2, v >> 16);
}

struct RleHeader {
    uint32_t infoSize = 0;
    int64_t width = 0;
    int64_t height = 0;
    uint16_t bits = 0;
    uint32_t colours = 0;
    uint32_t pixelsAt = 0;
};

bool ReadHeader(const uint8_t* data, size_t size, RleHeader& h) {
    if (size < kFileHeader + kInfoHeader || data[0] != 'B' || data[1] != 'M') return false;
    h.pixelsAt = U32(data + 10);
    const uint8_t* info = data + kFileHeader;
    h.infoSize = U32(info);
    if (h.infoSize < kInfoHeader || h.infoSize > size - kFileHeader) return false;
    h.width = static_cast<int32_t>(U32(info + 4));
    h.height = static_cast<int32_t>(U32(info + 8));
    h.bits = U16(info + 14);
    const uint32_t compression = U32(info + 16);
    if (!((h.bits == 8 && compression == kRle8) || (h.bits == 4 && compression == kRle4))) return false;
    const uint32_t used = U32(info + 32);
    h.colours = used == 0 || used > (1u << h.bits) ? 1u << h.bits : used;
    return true;
}

}  // namespace

bool IsRunLengthBitmapFile(const uint8_t* data, size_t size) {
    RleHeader h;
    return ReadHeader(data, size, h);
}

bool ExpandRunLengthBitmapFile(const uint8_t* data, size_t size, std::vector<uint8_t>& out) {
    out.clear();
    RleHeader h;
    if (!ReadHeader(data, size, h)) return false;
    // Compressed pictures are stored bottom-up only.
    constexpr auto kMaxSide = static_cast<int64_t>(kMaxImportSide);
    if (h.width <= 0 || h.height <= 0 || h.width > kMaxSide || h.height > kMaxSide) return false;
    const size_t tableAt = kFileHeader + h.infoSize;
    const size_t tableBytes = size_t{h.colours} * 4;
    if (tableAt + tableBytes > size || h.pixelsAt > size || h.pixelsAt < tableAt) return false;
    const auto width = static_cast<size_t>(h.width);
    const auto height = static_cast<size_t>(h.height);
    const size_t stride = (width + 3) & ~size_t{3};
    const size_t pixelsOut = kFileHeader + kInfoHeader + 256 * 4;
    out.assign(pixelsOut + stride * height, 0);
    out[0] = 'B';
    out[1] = 'M';
    Put32(&out[2], static_cast<uint32_t>(out.size()));
    Put32(&out[10], static_cast<uint32_t>(pixelsOut));
    uint8_t* info = &out[kFileHeader];
    Put32(info, kInfoHeader);
    Put32(info + 4, static_cast<uint32_t>(width));
    Put32(info + 8, static_cast<uint32_t>(height));
    Put16(info + 12, 1);
    Put16(info + 14, 8);
    Put32(info + 20, static_cast<uint32_t>(stride * height));
    Put32(info + 32, 256);
    std::memcpy(&out[kFileHeader + kInfoHeader], data + tableAt, tableBytes);

    uint8_t* pixels = &out[pixelsOut];
    size_t x = 0;
    size_t y = 0;  // rows from the bottom
    const auto put = [&](uint8_t index) {
        if (x < width && y < height) pixels[y * stride + x] = index;
        ++x;
    };
    const uint8_t* p = data + h.pixelsAt;
    const uint8_t* end = data + size;
    const bool four = h.bits == 4;
    while (y < height && end - p >= 2) {
        const uint8_t count = p[0];
        const uint8_t value = p[1];
        p += 2;
        if (count > 0) {
            // Pixels past the row are dropped without being visited.
            const size_t room = x < width ? std::min<size_t>(count, width - x) : 0;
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
            const size_t padded = (bytes + 1) & ~size_t{1};
            const size_t present = std::min<size_t>(padded, static_cast<size_t>(end - p));
            for (unsigned i = 0; i < value; ++i) {
                const size_t at = four ? i / 2 : i;
                if (at >= present) break;
                put(static_cast<uint8_t>(four ? (i % 2 == 0 ? p[at] >> 4 : p[at] & 15) : p[at]));
            }
            p += present;
        }
    }
    return true;
}
