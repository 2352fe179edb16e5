// CPackedDIB: a device-independent bitmap packed into one movable global memory block (header,
// colour table and pixels contiguous, as the Windows packed-DIB format lays them out), from which
// GDI bitmaps are made on demand. The pattern tables of documents hold these.
//
// The block is owned when the owned flag is set: it is then freed when replaced or destroyed. An
// object made as not owned never frees a block, also one it allocated while reading an archive.
// The block's contents are untrusted: a header that does not fit the block makes no bitmap.
//
// Archive form: int32 byte count of the block, then the bytes (a null block has count 0).
#pragma once

#include <afx.h>

#include <cstdint>

class CPackedDIB {
public:
    explicit CPackedDIB(HGLOBAL memory = nullptr, BOOL owned = TRUE);
    virtual ~CPackedDIB();
    CPackedDIB(const CPackedDIB&) = delete;
    CPackedDIB& operator=(const CPackedDIB&) = delete;

    // A DIB section with the block's header, colour table and pixels; null when the block holds
    // none or fewer pixel bytes than the header describes. A header without an image size gets
    // the section's, written back into the block: the picture stays as it was, so this counts as
    // reading it.
    HBITMAP CreateBitmap() const;
    // A bitmap compatible with the screen holding the picture; null when the block holds none.
    HBITMAP CreateDeviceBitmap() const;
    // Takes the contents of a DIB section (anything else leaves the object as it was). When
    // memory runs out the handle is left null.
    void SetBitmap(HBITMAP bitmap);
    // Takes a copy of another block (null for none).
    void CopyFrom(HGLOBAL memory);
    // Takes a copy of the program's bitmap resource id; true when a block was made.
    BOOL LoadFromResource(UINT id);

    // Bytes of colour table (or bit-field masks) after a packed header: for an info header the
    // stored colour count x 4, else the full table of depths up to 8 bits, else 12 for bit
    // fields given after a 40-byte header, else 0; for a 12-byte core header 3-byte entries.
    static uint16_t GetColorTableSize(const BITMAPINFOHEADER* header);
    // The width and (unsigned) height the block's header states; 0 x 0 when the block holds no
    // header that fits it. Only the header is read: the picture may still make no bitmap.
    SIZE GetPictureSize() const;

    HGLOBAL m_memory = nullptr;
    uint8_t m_owned = 1;

private:
    void FreeIfOwned();
};

CArchive& AFXAPI operator<<(CArchive& ar, const CPackedDIB& dib);
// Frees an owned old block; the owned flag is left as it was. A negative count raises a
// CArchiveException (genericException), a short stream endOfFile; the object then holds no block.
CArchive& AFXAPI operator>>(CArchive& ar, CPackedDIB& dib);
