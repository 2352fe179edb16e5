/*
 * Turns drawing shapes into DXF group text appended to a CFile. The entity writers begin with
 * WriteEntityHead for name and layer, then add colour, line type and points, and all output ends
 * in DxfWriteText. Coordinates are 16.16 with y downwards and get flipped against the page's
 * bottom, either in WriteDrawingPoint or earlier, when the caller applies DxfRelative. Nothing is
 * remembered between calls, so a polyline is well formed only if the caller writes head, vertices
 * and SEQEND in that order.
 */
#include "shapes/DxfWriter.h"

#include "shapes/PenModel.h"
#include "shapes/ShapeDocument.h"

#include <charconv>
#include <cstdio>
#include <cstring>

namespace {

// Row r (1-based) is DXF colour number r - 1.
constexpr uint8_t kDxfColours[16][3] = {
    {0, 0, 0},     {255, 0, 0},   {255, 255, 0}, {0, 255, 0},   {0, 255, 255},   {0, 0, 255},
    {255, 0, 255}, {255, 255, 255}, {128, 128, 128}, {255, 0, 50}, {64, 0, 0},    {0, 128, 0},
    {0, 128, 128}, {0, 0, 128},   {255, 0, 173}, {192, 192, 192},
};

// GetPaletteEntries returns how many entries it copied, so a result other than 1 means the entry
// does not exist and black stands in for it.
COLORREF PaletteEntryColor(HPALETTE palette, int entry) {
    PALETTEENTRY e{};
    if (palette == nullptr || entry < 0 || ::GetPaletteEntries(palette, static_cast<UINT>(entry), 1, &e) != 1) {
        return RGB(0, 0, 0);
    }
    return RGB(e.peRed, e.peGreen, e.peBlue);
}

void WriteEntityHead(const DxfOutput& out, int keyword) {
    CString name;
    GetDxfKeyword(keyword, name, kDxfEntityNames);
    DxfWriteGroup(out.file, 0, name.GetString());
    DxfWriteGroup(out.file, 8, out.layer.GetString());
}

// The codes of one point differ by 10 per axis: firstCode 11 gives 11 for x, 21 for y and 31 for
// the constant z of 0.
void WriteScaledPoint(CFile& file, int firstCode, double x, double y) {
    DxfWriteReal(file, firstCode, x);
    DxfWriteReal(file, firstCode + 10, y);
    DxfWriteReal(file, firstCode + 20, 0.0);
}

// Subtracts in double, so a point far from the page cannot overflow 32 bits. With page left 10 and
// bottom 70 units at scale 1, the point (60, 45) becomes (50, 25).
void WriteDrawingPoint(const DxfOutput& out, int firstCode, const LongPoint& p) {
    const double x = (static_cast<double>(p.x) - out.page.left) / 65536.0 / out.scale;
    const double y = (static_cast<double>(out.page.bottom) - p.y) / 65536.0 / out.scale;
    WriteScaledPoint(out.file, firstCode, x, y);
}

void WriteRelativePoint(const DxfOutput& out, const LongPoint& relative) {
    WriteScaledPoint(out.file, 10, DxfLength(relative.x, out.scale), DxfLength(relative.y, out.scale));
}

}  // namespace

// -- Text form -------------------------------------------------------------------------------

void DxfWriteText(CFile& file, const char* text) {
    file.Write(text, static_cast<UINT>(std::strlen(text)));
}

// Only the code passes through the small buffer; the value goes straight to the file, so a layer
// name may have any length.
void DxfWriteGroup(CFile& file, int code, const char* value) {
    char head[16];
    std::snprintf(head, sizeof head, "%3d\r\n", code);
    DxfWriteText(file, head);
    DxfWriteText(file, value);
    DxfWriteText(file, "\r\n");
}

void DxfWriteGroup(CFile& file, int code, int value) {
    char text[32];
    std::snprintf(text, sizeof text, "%3d\r\n%3d\r\n", code, value);
    DxfWriteText(file, text);
}

CString DxfFormatReal(double value) {
    // to_chars never consults the locale: the decimal separator is always a point.
    char text[400];
    // to_chars adds no terminator, hence the byte held back for it. The largest double needs a
    // sign, 309 integer digits, a point and 6 decimals, 317 characters, so the conversion cannot
    // run out of room.
    const auto result = std::to_chars(text, text + sizeof text - 1, value, std::chars_format::fixed, 6);
    *result.ptr = '\0';
    return CString(text);
}

void DxfWriteReal(CFile& file, int code, double value) {
    DxfWriteGroup(file, code, DxfFormatReal(value).GetString());
}

// -- Conversions -----------------------------------------------------------------------------

LongPoint DxfRelative(const LongPoint& p, const LongRect& page) {
    return {WrapSub(p.x, page.left), WrapSub(page.bottom, p.y)};
}

double DxfLength(int32_t length, double scale) {
    return length / 65536.0 / scale;
}

// RGB(250, 10, 10) matches no row exactly; its squared distance is 225 to row 2 (255, 0, 0) and
// 1725 to row 10 (255, 0, 50), so the result is 2, which is colour number 1.
int DxfColorRow(COLORREF rgb) {
    const int r = GetRValue(rgb);
    const int g = GetGValue(rgb);
    const int b = GetBValue(rgb);
    for (int i = 0; i < 16; ++i) {
        if (kDxfColours[i][0] == r && kDxfColours[i][1] == g && kDxfColours[i][2] == b) return i + 1;
    }
    int best = 0;
    long bestDistance = -1;
    for (int i = 0; i < 16; ++i) {
        const long dr = kDxfColours[i][0] - r;
        const long dg = kDxfColours[i][1] - g;
        const long db = kDxfColours[i][2] - b;
        // Squared distances order the rows as the distances do.
        const long d = dr * dr + dg * dg + db * db;
        // A negative bestDistance means that no row has been measured yet. The strict comparison
        // keeps the earlier row on a tie.
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best + 1;
}

bool DxfColorNumber(HPALETTE palette, int n, int& row) {
    if (n <= 0) {
        row = 0;
        return false;
    }
    row = DxfColorRow(PaletteEntryColor(palette, n - 1));
    return true;
}

int DxfPenColor(const PenModel& pen, const CShapeDocument* colours) {
    const HPALETTE palette = colours != nullptr ? colours->GetPaletteHandle() : nullptr;
    int n = 0;
    switch (pen.kind) {
    case kKindNone:
        n = 1;
        break;
    case kKindColor: {
        const COLORREF value = static_cast<COLORREF>(pen.value);
        // An RGB colour needs no palette, so it is matched directly and returns here; the other
        // cases pick a palette entry through n.
        if ((value & kPaletteIndexFlag) == 0) return DxfColorRow(value & 0x00FFFFFF) - 1;
        // Palette indexes count from 0 (as GDI reads them); the colour number counts entries from 1.
        n = static_cast<int>(value & 0xFFFF) + 1;
        break;
    }
    default:
        n = 2;
        break;
    }
    int row = 0;
    return DxfColorNumber(palette, n, row) ? row - 1 : 0;
}

// The low five bits hold the width, so code 0x25 gives 5 and code 0 gives 0.
int DxfPenWidth(const PenModel& pen) {
    if (pen.width == PenModel::kWidthQuarter || pen.width == PenModel::kWidthHalf ||
        pen.width == PenModel::kWidthThreeQuarter) {
        return 1;
    }
    return pen.width & 0x1F;
}

int DxfDashIndex(const PenModel& pen) {
    return pen.style & PenModel::kDashMask;
}

// -- Entity writers --------------------------------------------------------------------------

void DxfWriteLineType(CFile& file, int dash) {
    if (dash == 0) return;
    CString keyword;
    GetDxfKeyword(kDxfLtype, keyword, kDxfTableNames);
    char text[48];
    // The dash is padded to two digits, so dash 3 gives LTYPE03. A reader resolves this name
    // through the file's line type table, so both must spell it alike.
    std::snprintf(text, sizeof text, "%3d\r\n%s%02d\r\n", 6, keyword.GetString(), dash);
    DxfWriteText(file, text);
}

void DxfWriteLine(const DxfOutput& out, const PenModel& pen, const LongPoint& p1, const LongPoint& p2) {
    WriteEntityHead(out, kDxfLine);
    DxfWriteGroup(out.file, 62, DxfPenColor(pen, out.colours));
    DxfWriteLineType(out.file, DxfDashIndex(pen));
    WriteDrawingPoint(out, 10, p1);
    WriteDrawingPoint(out, 11, p2);
}

void DxfWriteCircle(const DxfOutput& out, const LongPoint& centre, int32_t radius, const PenModel& pen) {
    WriteEntityHead(out, kDxfCircle);
    DxfWriteGroup(out.file, 62, DxfPenColor(pen, out.colours));
    DxfWriteLineType(out.file, DxfDashIndex(pen));
    WriteDrawingPoint(out, 10, centre);
    // A radius is a length, not a position: it is scaled but not measured from the page.
    DxfWriteReal(out.file, 40, DxfLength(radius, out.scale));
}

// Group 66 announces that vertices follow, so the caller must go on with DxfWriteVertex and finish
// with DxfWriteSeqEnd.
void DxfWritePolylineHead(const DxfOutput& out, const PenModel& pen, int flags) {
    WriteEntityHead(out, kDxfPolyline);
    DxfWriteLineType(out.file, DxfDashIndex(pen));
    DxfWriteGroup(out.file, 66, 1);
    DxfWriteGroup(out.file, 70, flags);
    DxfWriteGroup(out.file, 62, DxfPenColor(pen, out.colours));
    const int w = DxfPenWidth(pen);
    if (w > 1) {
        // w is already in whole units, not 16.16, so only the scale divides it: width 4 at scale 2
        // gives 2.0.
        DxfWriteReal(out.file, 40, w / out.scale);
        DxfWriteReal(out.file, 41, w / out.scale);
    }
}

void DxfWriteVertex(const DxfOutput& out, const LongPoint& relative, int dash) {
    WriteEntityHead(out, kDxfVertex);
    DxfWriteLineType(out.file, dash);
    WriteRelativePoint(out, relative);
}

void DxfWriteSeqEnd(const DxfOutput& out) {
    WriteEntityHead(out, kDxfSeqEnd);
}

// Writes no entity name or layer; the caller must already have started the entity that this point
// belongs to.
void DxfWritePoint(const DxfOutput& out, const LongPoint& relative, int dash) {
    DxfWriteLineType(out.file, dash);
    WriteRelativePoint(out, relative);
}
