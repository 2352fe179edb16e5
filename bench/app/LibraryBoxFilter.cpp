/*
 * Reduces part of a picture with FreeImage's box filter, as a yardstick for the paint benchmarks.
 * The constructor copies the caller's pixels into a library picture, Reduce rescales a part of it
 * and discards the result, and the destructor frees the picture. All go through one table of
 * functions loaded at run time; without it no picture is made and Reduce returns false.
 */
#include "document/formats/FreeImageHeader.h"

#include "LibraryBoxFilter.h"

#include <dlfcn.h>

#include <cstring>

namespace {

// The library's functions the reference calls, opened once; each null when missing.
struct Calls {
    Calls() {
        handle = ::dlopen("libfreeimage.so.3", RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) return;
        fromRawBits = reinterpret_cast<decltype(fromRawBits)>(::dlsym(handle, "FreeImage_ConvertFromRawBits"));
        palette = reinterpret_cast<decltype(palette)>(::dlsym(handle, "FreeImage_GetPalette"));
        rescaleRect = reinterpret_cast<decltype(rescaleRect)>(::dlsym(handle, "FreeImage_RescaleRect"));
        unload = reinterpret_cast<decltype(unload)>(::dlsym(handle, "FreeImage_Unload"));
        // A null handle also marks an incomplete set, so callers test the handle alone before
        // using any function.
        if (fromRawBits == nullptr || palette == nullptr || rescaleRect == nullptr || unload == nullptr) handle = nullptr;
    }
    void* handle = nullptr;
    decltype(&FreeImage_ConvertFromRawBits) fromRawBits = nullptr;
    decltype(&FreeImage_GetPalette) palette = nullptr;
    decltype(&FreeImage_RescaleRect) rescaleRect = nullptr;
    decltype(&FreeImage_Unload) unload = nullptr;
};

const Calls& Library() {
    static const Calls calls;
    return calls;
}

}  // namespace

LibraryBoxFilter::LibraryBoxFilter(const void* rows, int width, int height, int bits, const uint32_t* colours) {
    const Calls& calls = Library();
    if (calls.handle == nullptr) return;
    // Rows are padded to 4 bytes, as in a DIB section: 4,095 pixels of 24 bits take 12,285 bytes,
    // so the pitch is 12,288.
    const int pitch = (width * bits + 31) / 32 * 4;
    // The final FALSE says the rows are stored bottom-up.
    FIBITMAP* picture = calls.fromRawBits(static_cast<BYTE*>(const_cast<void*>(rows)), width, height, pitch,
                                          static_cast<unsigned>(bits), 0xFF0000, 0xFF00, 0xFF, FALSE);
    if (picture == nullptr) return;
    if (bits <= 8 && colours != nullptr) {
        RGBQUAD* table = calls.palette(picture);
        // Copies 2^bits entries of 4 bytes, 1,024 bytes at 8 bits, so colours must hold that many.
        if (table != nullptr) std::memcpy(table, colours, sizeof(RGBQUAD) << bits);
    }
    m_picture = picture;
}

LibraryBoxFilter::~LibraryBoxFilter() {
    if (m_picture != nullptr) Library().unload(static_cast<FIBITMAP*>(m_picture));
}

bool LibraryBoxFilter::Reduce(int left, int top, int right, int bottom, int columns, int rows) {
    if (m_picture == nullptr) return false;
    FIBITMAP* reduced =
        Library().rescaleRect(static_cast<FIBITMAP*>(m_picture), columns, rows, left, top, right, bottom, FILTER_BOX, 0);
    if (reduced == nullptr) return false;
    // Freed at once, so a timed call includes allocating and releasing the result.
    Library().unload(reduced);
    return true;
}
