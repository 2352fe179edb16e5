/*
 * Builds DIB sections from raw pixel bytes and runs callbacks over MFC archives held in memory.
 * Bytes returned by Store can go straight into Load or LoadCause, or a test can assemble them by
 * hand with PutInt32. Nothing is shared between calls, and whoever receives a bitmap handle must
 * delete it.
 */
#include "shapes/testing/DibTesting.h"

#include <cstring>

namespace dibtesting {

HBITMAP MakeSection(int width, int height, int bitCount, const ByteVector& pixels, const std::vector<RGBQUAD>& colors,
                    const DWORD* masks) {
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colors[256];
    } info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = width;
    info.header.biHeight = height;
    info.header.biPlanes = 1;
    info.header.biBitCount = static_cast<WORD>(bitCount);
    info.header.biCompression = masks != nullptr ? BI_BITFIELDS : BI_RGB;
    info.header.biClrUsed = static_cast<DWORD>(colors.size());
    if (masks != nullptr) {
        // Three DWORD masks take 12 bytes and sit right after the header, where GDI looks for them
        // under BI_BITFIELDS.
        std::memcpy(info.colors, masks, 12);
    } else {
        for (size_t i = 0; i < colors.size() && i < 256; ++i) info.colors[i] = colors[i];
    }
    void* bits = nullptr;
    HBITMAP section =
        ::CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
    // The length comes from pixels, so the caller must not pass more bytes than the section holds.
    if (section != nullptr && bits != nullptr && !pixels.empty()) std::memcpy(bits, pixels.data(), pixels.size());
    return section;
}

ByteVector Store(const std::function<void(CArchive&)>& fn) {
    CMemFile file(1024);
    {
        CArchive ar(&file, CArchive::store);
        fn(ar);
        // Close flushes the archive's buffer into the file; without it GetLength could come up
        // short.
        ar.Close();
    }
    ByteVector bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    if (!bytes.empty()) file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

void Load(const ByteVector& bytes, const std::function<void(CArchive&)>& fn) {
    CMemFile file(1024);
    if (!bytes.empty()) file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    fn(ar);
}

int LoadCause(const ByteVector& bytes, const std::function<void(CArchive&)>& fn) {
    try {
        Load(bytes, fn);
    } catch (CArchiveException* e) {
        // The cause is copied out first because Delete frees the exception.
        const int cause = e->m_cause;
        e->Delete();
        return cause;
    } catch (CException* e) {
        e->Delete();
        return -2;
    }
    return -1;
}

void PutInt32(ByteVector& b, int32_t v) {
    // The low byte goes first: 0x01020304 is appended as 04 03 02 01.
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
}

HBITMAP MakeSolidDib(int width, int height, uint32_t pixel) {
    const std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), pixel);
    const auto* bytes = reinterpret_cast<const uint8_t*>(pixels.data());
    return MakeSection(width, height, 32, ByteVector(bytes, bytes + pixels.size() * sizeof(uint32_t)));
}

uint32_t FirstPixel(HBITMAP bitmap) {
    DIBSECTION ds{};
    // GetObject fills a whole DIBSECTION only for a DIB section; a device-dependent bitmap returns
    // a smaller size and ends here as 0.
    if (bitmap == nullptr || ::GetObjectA(bitmap, sizeof(ds), &ds) != sizeof(ds) || ds.dsBm.bmBits == nullptr) return 0;
    return *static_cast<const uint32_t*>(ds.dsBm.bmBits);
}

}  // namespace dibtesting
