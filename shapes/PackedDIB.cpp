/*
 * Turns packed bitmap blocks into GDI bitmaps and back, and fills such blocks from other handles,
 * resources and archives. Both ways to a GDI bitmap lock the block, let Inspect measure header,
 * colour table and pixels against the block's size, and go on only when the described pixels are
 * there. The ways that fill an object drop an owned old block and leave the handle null when no
 * new block can be made. GetColorTableSize decides where the pixels begin, for reading and for
 * packing alike.
 */
#include "shapes/PackedDIB.h"

#include "platform/mfc/GlobalBlock.h"

#include <algorithm>
#include <cstring>
#include <vector>

// The header structures are copied to and from the block byte for byte and told apart by their
// stored size, so their layout must match the packed format exactly.
static_assert(sizeof(BITMAPCOREHEADER) == 12);
static_assert(sizeof(BITMAPINFOHEADER) == 40);

namespace {

constexpr DWORD kInfoHeaderSize = 40;
constexpr size_t kReadChunk = 1 << 20;
// A stored colour count beyond this cannot describe a colour table a 16-bit size can hold.
constexpr DWORD kMaxColorCount = 0x3FFF;

// Rows of a DIB are padded to whole 32-bit words: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32
// = 3 words, so 12 bytes.
uint64_t RowBytes(int64_t width, int bitCount) {
    return ((static_cast<uint64_t>(width) * static_cast<uint64_t>(bitCount) + 31) / 32) * 4;
}

// Where the pixels of a packed DIB start and how many bytes of them the block holds.
struct PackedLayout {
    DWORD headerSize = 0;
    size_t offset = 0;
    size_t available = 0;
    uint64_t needed = 0;  // pixel bytes the header describes
};

// Measures the block from its own header and fails when header or colour table reach past its end.
// It does not compare available with needed; the callers do. A 2 x 2 picture of 8 bits with a
// 40-byte header and no colour count gets offset 40 + 1024 = 1064 and needed 8.
bool Inspect(const uint8_t* p, size_t size, PackedLayout& out) {
    if (p == nullptr || size < sizeof(DWORD)) return false;
    std::memcpy(&out.headerSize, p, sizeof(DWORD));
    if (out.headerSize == sizeof(BITMAPCOREHEADER)) {
        if (size < sizeof(BITMAPCOREHEADER)) return false;
        BITMAPCOREHEADER h;
        std::memcpy(&h, p, sizeof(h));
        out.needed = RowBytes(h.bcWidth, h.bcBitCount) * h.bcHeight;
    } else {
        // Sizes between the core header and the 40-byte header are refused, so the copy below
        // finds a whole info header.
        if (out.headerSize < kInfoHeaderSize || out.headerSize > size) return false;
        BITMAPINFOHEADER h;
        std::memcpy(&h, p, sizeof(h));
        if (h.biClrUsed > kMaxColorCount || h.biWidth <= 0 || h.biHeight == INT32_MIN) return false;
        // A negative height marks a top-down picture; only its magnitude counts for the size.
        const int64_t height = h.biHeight < 0 ? -static_cast<int64_t>(h.biHeight) : h.biHeight;
        const bool plain = h.biCompression == BI_RGB || h.biCompression == BI_BITFIELDS;
        // Compressed rows have no fixed length, so the image size stated in the header is the only
        // measure.
        out.needed = plain ? RowBytes(h.biWidth, h.biBitCount) * static_cast<uint64_t>(height) : h.biSizeImage;
    }
    out.offset = out.headerSize + CPackedDIB::GetColorTableSize(reinterpret_cast<const BITMAPINFOHEADER*>(p));
    // An offset equal to the size passes and leaves no pixel bytes available.
    if (out.offset > size) return false;
    out.available = size - out.offset;
    return true;
}

using LockedBlock = CGlobalLock<uint8_t>;

// A copy of the bytes in a block the caller owns; null when the memory is not there.
HGLOBAL AllocateCopy(const void* bytes, size_t size) {
    return CGlobalBlock::CopyOf(bytes, size).Release();
}

}  // namespace

// Takes over the handle itself without a copy; an owned one must be memory that GlobalFree can
// release.
CPackedDIB::CPackedDIB(HGLOBAL memory, BOOL owned) : m_memory(memory), m_owned(owned ? 1 : 0) {}

CPackedDIB::~CPackedDIB() {
    FreeIfOwned();
}

// A block that is not owned keeps its handle here, so code that replaces the block must overwrite
// m_memory itself.
void CPackedDIB::FreeIfOwned() {
    if (m_owned != 0 && m_memory != nullptr) ::GlobalFree(m_memory);
    if (m_owned != 0) m_memory = nullptr;
}

SIZE CPackedDIB::GetPictureSize() const {
    LockedBlock block(m_memory);
    const uint8_t* p = block.Get();
    const size_t size = block.Size();
    int64_t width = 0, height = 0;
    DWORD headerSize = 0;
    if (p != nullptr && size >= sizeof(DWORD)) std::memcpy(&headerSize, p, sizeof(DWORD));
    if (headerSize == sizeof(BITMAPCOREHEADER) && size >= sizeof(BITMAPCOREHEADER)) {
        BITMAPCOREHEADER h;
        std::memcpy(&h, p, sizeof(h));
        width = h.bcWidth;
        height = h.bcHeight;
    } else if (headerSize >= sizeof(BITMAPINFOHEADER) && size >= sizeof(BITMAPINFOHEADER)) {
        BITMAPINFOHEADER h;
        std::memcpy(&h, p, sizeof(h));
        width = h.biWidth;
        height = h.biHeight < 0 ? -int64_t{h.biHeight} : h.biHeight;
    }
    // The clamp matters for a stored height of -2147483648: its magnitude is one more than a LONG
    // holds and becomes 2147483647.
    return SIZE{static_cast<LONG>(std::clamp<int64_t>(width, INT32_MIN, INT32_MAX)),
                static_cast<LONG>(std::clamp<int64_t>(height, INT32_MIN, INT32_MAX))};
}

uint16_t CPackedDIB::GetColorTableSize(const BITMAPINFOHEADER* header) {
    if (header->biSize != sizeof(BITMAPCOREHEADER)) {
        // The stored count goes before the depth, so a 24-bit picture may have a table too. The
        // cap keeps the result within 16 bits: 0x3FFF x 4 = 65532.
        if (header->biClrUsed != 0) return static_cast<uint16_t>(std::min<DWORD>(header->biClrUsed, kMaxColorCount) * 4);
        if (header->biBitCount < 9) return static_cast<uint16_t>((1u << header->biBitCount) * 4);
        // Masks follow only a plain info header; the larger headers carry them inside.
        if (header->biCompression == BI_BITFIELDS && header->biSize == kInfoHeaderSize) return 12;
        return 0;
    }
    const auto* core = reinterpret_cast<const BITMAPCOREHEADER*>(header);
    return core->bcBitCount < 9 ? static_cast<uint16_t>((1u << core->bcBitCount) * 3) : 0;
}

HBITMAP CPackedDIB::CreateBitmap() const {
    LockedBlock block(m_memory);
    PackedLayout layout;
    // A header may declare a picture far larger than the block: the section would be made (and
    // then copied and hashed) at the declared size.
    if (!Inspect(block.Get(), block.Size(), layout) || layout.available < layout.needed) return nullptr;
    void* bits = nullptr;
    HBITMAP section = ::CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(block.Get()), DIB_RGB_COLORS,
                                         &bits, nullptr, 0);
    if (section == nullptr) return nullptr;
    if (bits == nullptr) {
        ::DeleteObject(section);
        return nullptr;
    }
    // GDI chose the row width and address of the section, so the size of its pixel memory is asked
    // of it rather than worked out from the header.
    DIBSECTION ds{};
    ::GetObjectA(section, sizeof(ds), &ds);
    const size_t sectionBytes = static_cast<size_t>(ds.dsBm.bmWidthBytes) * static_cast<size_t>(ds.dsBm.bmHeight);
    size_t imageSize = sectionBytes;
    // A core header has no image size field; the section's size stands for it.
    if (layout.headerSize >= kInfoHeaderSize) {
        auto* header = reinterpret_cast<BITMAPINFOHEADER*>(block.Get());
        if (header->biSizeImage == 0) header->biSizeImage = static_cast<DWORD>(sectionBytes);
        imageSize = header->biSizeImage;
    }
    // The smallest of the three sizes keeps the copy inside both the section and the block,
    // whatever image size the header states. The rows need no reordering, because the section was
    // made from the same header and runs in the same direction.
    std::memcpy(bits, block.Get() + layout.offset, std::min({imageSize, sectionBytes, layout.available}));
    return section;
}

HBITMAP CPackedDIB::CreateDeviceBitmap() const {
    LockedBlock block(m_memory);
    PackedLayout layout;
    if (!Inspect(block.Get(), block.Size(), layout) || layout.available < layout.needed) return nullptr;
    // The screen's device context decides the format of the new bitmap; the pixels are converted
    // to it. The caller deletes the result.
    HDC screen = ::GetDC(nullptr);
    HBITMAP bitmap = ::CreateDIBitmap(screen, reinterpret_cast<const BITMAPINFOHEADER*>(block.Get()), CBM_INIT,
                                      block.Get() + layout.offset,
                                      reinterpret_cast<const BITMAPINFO*>(block.Get()), DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
    return bitmap;
}

void CPackedDIB::SetBitmap(HBITMAP bitmap) {
    DIBSECTION ds{};
    // GetObject fills a whole DIBSECTION only for a section; for a device-dependent bitmap it
    // returns the smaller size of a BITMAP, and the object stays untouched.
    if (bitmap == nullptr || ::GetObjectA(bitmap, sizeof(ds), &ds) != static_cast<int>(sizeof(ds)) ||
        ds.dsBm.bmBits == nullptr)
        return;
    BITMAPINFOHEADER header = ds.dsBmih;
    // This must come before the table size is asked for: masks are counted as 12 bytes behind the
    // header only when the header size is 40.
    header.biSize = kInfoHeaderSize;
    header.biHeight = ds.dsBm.bmHeight < 0 ? -ds.dsBm.bmHeight : ds.dsBm.bmHeight;
    const size_t sectionBytes = static_cast<size_t>(ds.dsBm.bmWidthBytes) * static_cast<size_t>(ds.dsBm.bmHeight);
    header.biSizeImage = static_cast<DWORD>(sectionBytes);
    const size_t tableSize = GetColorTableSize(&header);

    // From here the old picture is gone. m_memory stays null until the rows have arrived, so each
    // early return below leaves an object without a block.
    FreeIfOwned();
    m_memory = nullptr;
    m_owned = 1;
    CGlobalBlock block(kInfoHeaderSize + tableSize + header.biSizeImage);
    LockedBlock locked(block);
    if (!locked) return;
    uint8_t* p = locked.Get();
    std::memcpy(p, &header, kInfoHeaderSize);
    if (tableSize != 0 && header.biBitCount <= 8) {
        // The colour table can be read only through a device context that has the section
        // selected.
        HDC dc = ::CreateCompatibleDC(nullptr);
        HGDIOBJ old = ::SelectObject(dc, bitmap);
        ::GetDIBColorTable(dc, 0, static_cast<UINT>(tableSize / sizeof(RGBQUAD)),
                           reinterpret_cast<RGBQUAD*>(p + kInfoHeaderSize));
        ::SelectObject(dc, old);
        ::DeleteDC(dc);
    } else if (tableSize == 12) {
        std::memcpy(p + kInfoHeaderSize, ds.dsBitfields, 12);
    }
    // The rows come through GDI, bottom-up: the description reports a positive height for a
    // top-down section too, so its memory alone does not tell the order of its rows.
    struct {
        // GetDIBits may write to the header and colours it is given, so it works on this scratch
        // copy, with room for the 256 colours of an 8-bit picture, and not on the packed block.
        BITMAPINFOHEADER header;
        RGBQUAD colors[256];
    } request{};
    request.header = header;
    if (header.biCompression == BI_BITFIELDS) std::memcpy(request.colors, ds.dsBitfields, 12);
    // GetDIBits wants a bitmap that is not selected into a device context; the colour table step
    // has put the old object back by now.
    HDC dc = ::CreateCompatibleDC(nullptr);
    const int lines = dc != nullptr ? ::GetDIBits(dc, bitmap, 0, static_cast<UINT>(header.biHeight),
                                                  p + kInfoHeaderSize + tableSize,
                                                  reinterpret_cast<BITMAPINFO*>(&request), DIB_RGB_COLORS)
                                    : 0;
    if (dc != nullptr) ::DeleteDC(dc);
    if (lines != header.biHeight) return;
    m_memory = block.Release();
}

// The copy is made before the old block is freed, so the object's own handle may be passed in. If
// the copy fails, the old block is dropped all the same.
void CPackedDIB::CopyFrom(HGLOBAL memory) {
    HGLOBAL copy = nullptr;
    if (memory != nullptr) {
        LockedBlock source(memory);
        copy = AllocateCopy(source.Get(), source.Size());
    }
    FreeIfOwned();
    m_memory = copy;
    m_owned = 1;
}

BOOL CPackedDIB::LoadFromResource(UINT id) {
    FreeIfOwned();
    m_memory = nullptr;
    m_owned = 1;
    HINSTANCE module = AfxGetResourceHandle();
    HRSRC found = ::FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(2));
    if (found == nullptr) return FALSE;
    HGLOBAL loaded = ::LoadResource(module, found);
    const void* bytes = loaded != nullptr ? ::LockResource(loaded) : nullptr;
    if (bytes == nullptr) return FALSE;
    // A bitmap resource has no file header, so its bytes already are a packed DIB. They are copied
    // because resource memory belongs to the module and must not go to GlobalFree.
    m_memory = AllocateCopy(bytes, ::SizeofResource(module, found));
    return m_memory != nullptr;
}

CArchive& AFXAPI operator<<(CArchive& ar, const CPackedDIB& dib) {
    LockedBlock block(dib.m_memory);
    ar << static_cast<int32_t>(block.Size());
    if (block.Size() > 0) ar.Write(block.Get(), static_cast<UINT>(block.Size()));
    return ar;
}

// The handle is cleared before the first read, so an exception on the way leaves no pointer to
// freed memory.
CArchive& AFXAPI operator>>(CArchive& ar, CPackedDIB& dib) {
    if (dib.m_owned != 0 && dib.m_memory != nullptr) ::GlobalFree(dib.m_memory);
    dib.m_memory = nullptr;
    int32_t size = 0;
    ar >> size;
    if (size < 0) AfxThrowArchiveException(CArchiveException::genericException);
    // The bytes arrive in pieces, so that a damaged count meets the end of the stream first.
    std::vector<uint8_t> bytes;
    // With a stored count of 0x7FFFFFFF and two bytes left in the stream, the vector grows to 1
    // MiB and EnsureRead throws there, before the 2 GiB are asked for.
    for (size_t done = 0; done < static_cast<size_t>(size);) {
        const size_t n = std::min(kReadChunk, static_cast<size_t>(size) - done);
        bytes.resize(done + n);
        ar.EnsureRead(bytes.data() + done, static_cast<UINT>(n));
        done += n;
    }
    if (size == 0) return ar;
    dib.m_memory = AllocateCopy(bytes.data(), bytes.size());
    if (dib.m_memory == nullptr) AfxThrowMemoryException();
    return ar;
}
