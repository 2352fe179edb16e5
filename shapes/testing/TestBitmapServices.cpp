/*
 * Copies DIB sections in memory and stores them in an archive as a BITMAPINFOHEADER followed by
 * the raw bits. Writer and reader both depend on ImageSize: the writer puts its result in
 * biSizeImage, and the reader recomputes it and rejects a header that disagrees. Returned bitmaps
 * belong to the caller.
 */
#include "shapes/testing/TestBitmapServices.h"

#include <cstring>
#include <vector>

namespace {

HBITMAP CreateSection(const BITMAPINFOHEADER& header, void** bits) {
    BITMAPINFO info{};
    info.bmiHeader = header;
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

uint32_t ImageSize(const BITMAPINFOHEADER& h) {
    // Rows are padded to whole 32-bit units: 3 pixels of 24 bits are 72 bits, so (72 + 31) / 32 =
    // 3 units, or 12 bytes.
    const uint32_t stride = ((static_cast<uint32_t>(h.biWidth) * h.biBitCount + 31) / 32) * 4;
    // A negative height marks a top-down bitmap, so its magnitude is the row count.
    const uint32_t rows = static_cast<uint32_t>(h.biHeight < 0 ? -h.biHeight : h.biHeight);
    return stride * rows;
}

}  // namespace

HBITMAP MakeSolidDib(int width, int height, uint32_t pixel) {
    BITMAPINFOHEADER h{};
    h.biSize = sizeof(h);
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = 32;
    h.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateSection(h, &bits);
    auto* p = static_cast<uint32_t*>(bits);
    for (int i = 0; i < width * height; ++i) p[i] = pixel;
    return bitmap;
}

uint32_t FirstPixel(HBITMAP bitmap) {
    DIBSECTION ds{};
    if (bitmap == nullptr || GetObjectA(bitmap, sizeof(ds), &ds) != sizeof(ds) || ds.dsBm.bmBits == nullptr) return 0;
    return *static_cast<const uint32_t*>(ds.dsBm.bmBits);
}

HBITMAP CTestBitmapServices::CopyBitmapToDIBSection(HBITMAP bitmap) {
    // Counted before the check, so failed copies count too.
    ++copies;
    DIBSECTION ds{};
    if (GetObjectA(bitmap, sizeof(ds), &ds) != sizeof(ds)) return nullptr;
    void* bits = nullptr;
    HBITMAP copy = CreateSection(ds.dsBmih, &bits);
    if (copy != nullptr) std::memcpy(bits, ds.dsBm.bmBits, ImageSize(ds.dsBmih));
    return copy;
}

void CTestBitmapServices::WriteDIBToArchive(CArchive& ar, HBITMAP bitmap) {
    DIBSECTION ds{};
    if (bitmap == nullptr || GetObjectA(bitmap, sizeof(ds), &ds) != sizeof(ds)) AfxThrowNotSupportedException();
    BITMAPINFOHEADER h = ds.dsBmih;
    h.biSizeImage = ImageSize(h);
    ar.Write(&h, sizeof(h));
    ar.Write(ds.dsBm.bmBits, h.biSizeImage);
}

HBITMAP CTestBitmapServices::ReadDIBFromArchive(CArchive& ar) {
    BITMAPINFOHEADER h{};
    ar.EnsureRead(&h, sizeof(h));
    // The header is checked before biSizeImage sizes the buffer. A 2 x 2 bitmap must carry 2 * 4 *
    // 2 = 16 there.
    if (h.biSize != sizeof(h) || h.biBitCount != 32 || h.biWidth <= 0 || h.biWidth > 4096 || h.biHeight == 0 ||
        h.biSizeImage != ImageSize(h)) {
        AfxThrowArchiveException(CArchiveException::genericException);
    }
    std::vector<uint8_t> pixels(h.biSizeImage);
    // EnsureRead throws when the data runs short; reading into the vector before the section
    // exists means no bitmap handle leaks then.
    ar.EnsureRead(pixels.data(), h.biSizeImage);
    void* bits = nullptr;
    HBITMAP bitmap = CreateSection(h, &bits);
    if (bitmap != nullptr) std::memcpy(bits, pixels.data(), pixels.size());
    return bitmap;
}
