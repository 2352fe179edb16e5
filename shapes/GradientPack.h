// CGradientPack: one colour gradient of a document's gradient table: linear (turned by an angle in
// degrees, clockwise on the screen, 0 putting the first stop at the top) or radial (centred at an
// offset from the middle of the painted rectangle, in units of its width and height), with stops
// at positions 0.0 to 1.0 in ascending order and RGB colours 0x00BBGGRR (the high byte is ignored).
//
// The number of stops is the smaller of the two array lengths wherever a gradient is written or
// painted. Painting needs at least one stop and raises CInvalidArgException otherwise.
//
// Archive form (little-endian): int32 kind (1 radial, 0 linear; any non-zero value reads as
// radial), int32 stop count, per stop a float64 position and a uint32 colour, then the angle and
// the two centre offsets as float64.
// Native drawing-file record (little-endian, unpadded, 29 + 12n bytes): the radial byte, int32
// count, the stops as above, the three float64 values.
#pragma once

#include <afx.h>
#include <afxtempl.h>

#include <cstdint>
#include <vector>

namespace Gdiplus {
class GpGraphics;
}

class CGradientPack {
public:
    CGradientPack() = default;
    CGradientPack(const CGradientPack& other);
    virtual ~CGradientPack() = default;
    CGradientPack& operator=(const CGradientPack& other);
    bool operator==(const CGradientPack& other) const;

    // Back to the default: linear, no stops, angle and centre 0.
    void Clear();
    int GetStopCount() const;

    // The preset blend painting uses: from 0.0 to 1.0, the outer colours extended to the ends,
    // as GDI+ ARGB values with the given alpha.
    void MakeBlend(uint8_t alpha, std::vector<uint32_t>& colors, std::vector<float>& positions) const;

    // Painters; the caller clips the graphics to what is to be painted. rect is left, top,
    // right, bottom in device units; opacity 0-255. A radial gradient's work is bounded by the
    // part of rect that shows through the graphics' clip, however large rect and its circle are.
    void Paint(Gdiplus::GpGraphics* graphics, const RECT& rect, int opacity) const;
    void PaintLinear(Gdiplus::GpGraphics* graphics, const RECT& rect, double angle, int opacity) const;
    void PaintRadial(Gdiplus::GpGraphics* graphics, const RECT& rect, int opacity) const;
    void PaintDC(HDC dc, const RECT& rect, int opacity) const;
    void PaintLinearDC(HDC dc, const RECT& rect, double angle, int opacity) const;
    // A new 32 x 32 screen-compatible bitmap of the gradient over white; the caller owns it.
    HBITMAP MakeBitmap(int opacity) const;

    // The native drawing-file record. Reading raises CFileException (endOfFile) for a record cut
    // short and CInvalidArgException for a negative count; the gradient is unchanged then.
    void WriteNative(CFile& file) const;
    void ReadNative(CFile& file);

    uint8_t m_bRadial = 0;
    CArray<double, double> m_positions;
    CArray<uint32_t, uint32_t> m_colors;
    double m_angle = 0.0;
    double m_centerX = 0.0;
    double m_centerY = 0.0;
};

// Archive form. Reading raises CInvalidArgException for a negative count and the archive's
// end-of-file exception for a short stream; the gradient is unchanged then.
CArchive& AFXAPI operator<<(CArchive& ar, const CGradientPack& gradient);
CArchive& AFXAPI operator>>(CArchive& ar, CGradientPack& gradient);

// The gradient table of the native drawing file: int32 count, then that many native records.
void WriteGradientTable(CFile& file, const CGradientPack* table, int count);
// Reads a gradient table into table (capacity entries) and returns the number of entries filled:
// records beyond the capacity are read and dropped. A negative count raises CInvalidArgException.
int ReadGradientTable(CFile& file, CGradientPack* table, int capacity);
