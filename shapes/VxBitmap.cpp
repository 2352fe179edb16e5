/*
 * Holds a picture as a bitmap, a source rectangle in image pixels and a destination rectangle in
 * drawing units, and draws, transforms, crops and stores it. The shape owns the bitmap handle;
 * loading and flipping replace it, and the destructor frees it. The destination is put in order
 * after construction, loading, mapping and dragging, and the source is clipped to the image
 * whenever it is set. A drag changes a rectangle in the track context through Track, and EndTrack
 * copies it back and turns a crop into a new source rectangle.
 */
#include "shapes/VxBitmap.h"

#include "shapes/BitmapUtilities.h"
#include "shapes/DrawingContext.h"
#include "shapes/DrawingFileContext.h"
#include "shapes/Mapper.h"
#include "shapes/NativeRecords.h"
#include "shapes/PolygonCurves.h"
#include "shapes/ShapeRecordLayout.h"
#include "shapes/ShapeView.h"
#include "shapes/SiblingRecords.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

IMPLEMENT_SERIAL(CVxBitmap, CVxFillShape, 1)

namespace {

// The value 1.0 for ratios with 16 fraction bits; 0x8000 is one half.
constexpr int32_t kOne = 0x10000;
// Measurement-strip kinds "X = " and "Y = ".
constexpr int kMeasureX = 1;
constexpr int kMeasureY = 2;

// The destination as the picture keeps it (see the constructor).
LongRect Normalized(LongRect r) {
    r.Normalize();
    return r;
}

// Adds half the size to the near side instead of halving the sum of both sides, which could
// overflow for large coordinates.
LongPoint Middle(const LongRect& r) {
    return {WrapAdd(r.left, WrapSub(r.right, r.left) >> 1), WrapAdd(r.top, WrapSub(r.bottom, r.top) >> 1)};
}

void OutlineOf(CDrawingContext& dc, const LongRect& r) {
    // Starting at the last corner lets four lines through corners 0 to 3 close the outline.
    dc.MoveTo(r.GetCorner(3));
    for (int i = 0; i < 4; ++i) dc.LineTo(r.GetCorner(i));
}

// Moves the sides of handle h to the point.
void MoveSides(LongRect& r, int h, int32_t x, int32_t y) {
    // 0 to 3 are the corners clockwise from the top left; 4 to 7 are the top, right, bottom and
    // left sides. A side may pass its opposite one here, and the rectangle stays inverted until
    // EndTrack puts it in order.
    switch (h) {
    case 0: r.left = x; r.top = y; break;
    case 1: r.right = x; r.top = y; break;
    case 2: r.right = x; r.bottom = y; break;
    case 3: r.left = x; r.bottom = y; break;
    case 4: r.top = y; break;
    case 5: r.right = x; break;
    case 6: r.bottom = y; break;
    case 7: r.left = x; break;
    default: break;
    }
}

// MulDiv multiplies in 64 bits and rounds to the nearest: 200 at ratio 0x8000 gives 100.
int32_t Scaled(int32_t v, int32_t ratio) { return static_cast<int32_t>(::MulDiv(v, ratio, kOne)); }

// Half the growth of a side handle's other direction: (ratio - 1) x 0.5 x size.
int32_t SideGrowth(int32_t ratio, int32_t size) {
    // With ratio 1.5 and size 100 this is 0.5 x 0.5 x 100 = 25; added at both ends it makes the
    // size 150.
    return RoundHalfAway((static_cast<double>(ratio) / kOne - 1.0) * 0.5 * size);
}

SIZE ImageSize(HBITMAP bitmap) {
    BITMAP bm{};
    // A null handle or a failed query gives an empty size, so callers get zeros and not an error.
    if (bitmap == nullptr || ::GetObjectA(bitmap, sizeof bm, &bm) == 0) return {0, 0};
    return {bm.bmWidth, bm.bmHeight};
}

// A memory device context compatible with the screen holding a bitmap for its lifetime.
class SelectedBitmap {
public:
    // GDI allows a bitmap in one device context at a time, so two of these must not hold the same
    // bitmap at once. The destructor puts the old object back before deleting the context, which
    // leaves the bitmap free to be selected elsewhere or deleted.
    explicit SelectedBitmap(HBITMAP bitmap) : m_dc(::CreateCompatibleDC(nullptr)) {
        if (m_dc == nullptr) AfxThrowResourceException();
        m_old = ::SelectObject(m_dc, bitmap);
    }
    ~SelectedBitmap() {
        ::SelectObject(m_dc, m_old);
        ::DeleteDC(m_dc);
    }
    // A copy would delete the same device context twice.
    SelectedBitmap(const SelectedBitmap&) = delete;
    SelectedBitmap& operator=(const SelectedBitmap&) = delete;
    HDC Get() const { return m_dc; }

private:
    HDC m_dc;
    HGDIOBJ m_old = nullptr;
};

}  // namespace

// The destination is kept with its left at most its right and its top at most its bottom, however
// it was given or stored, so that every form reads one picture alike (an inverted one draws
// nothing, and the files store it by its corners).
CVxBitmap::CVxBitmap(const RECT& source, const LongRect& destination, HBITMAP bitmap)
    : m_destination(Normalized(destination)), m_source(source), m_bitmap(bitmap) {
    m_fill = FillModel(kKindColor, 0x01000000);
    // Comes last because it reads both the bitmap and the source.
    ClipSourceToImage();
}

CVxBitmap::~CVxBitmap() {
    // The handle given to the constructor belongs to the shape from then on.
    if (m_bitmap != nullptr) ::DeleteObject(m_bitmap);
}

// Layout after the base class data: four 32-bit source sides, four destination sides, then the
// bitmap. Both branches must keep this order.
void CVxBitmap::Serialize(CArchive& ar) {
    CVxFillShape::Serialize(ar);
    if (ar.IsStoring()) {
        // Copied into fixed-width integers in the order left, top, right, bottom, so the stored
        // bytes do not depend on how RECT is declared.
        const int32_t source[4] = {m_source.left, m_source.top, m_source.right, m_source.bottom};
        ar.Write(source, sizeof source);
        ar << m_destination.left << m_destination.top << m_destination.right << m_destination.bottom;
        WriteDIBToArchive(ar, m_bitmap);
        return;
    }
    int32_t source[4] = {0, 0, 0, 0};
    ar.EnsureRead(source, sizeof source);
    LongRect destination;
    ar >> destination.left >> destination.top >> destination.right >> destination.bottom;
    HBITMAP bitmap = ReadDIBFromArchive(ar);
    // The old bitmap is freed only once the new one has been read, so an exception while reading
    // leaves the shape with a valid handle.
    if (m_bitmap != nullptr) ::DeleteObject(m_bitmap);
    m_bitmap = bitmap;
    // Set after the new bitmap is in place, since clipping measures the source against that image.
    m_source = {source[0], source[1], source[2], source[3]};
    m_destination = Normalized(destination);
    ClipSourceToImage();
    // The stored extent was worked out from the destination as stored.
    if (!(m_destination == destination)) UpdateExtent();
    CheckLoadedDatum();
}

void CVxBitmap::ClipSourceToImage() {
    // Without a bitmap there is nothing to clip against, and the source stays as given.
    if (m_bitmap == nullptr) return;
    const SIZE image = ImageSize(m_bitmap);
    m_source = SourceOnPicture(m_source, image.cx, std::abs(image.cy));
}

void CVxBitmap::GetCentroid(LongPoint& out) const { out = Middle(m_destination); }

// Ignores the index: any vertex asked for is the top-left corner.
void CVxBitmap::GetVertex(LongPoint& out, int) const { out = m_destination.GetCorner(0); }

void CVxBitmap::GetHandle(LongPoint& out, int index) const {
    if (index < 4) {
        out = m_destination.GetCorner(index);
        return;
    }
    // Handle 4 lies between corners 0 and 1, handle 5 between 1 and 2, handle 6 between 2 and 3,
    // and handle 7 between 3 and 0. This must match the numbering in MoveSides.
    out = HalfwayPoint(m_destination.GetCorner(index % 4), m_destination.GetCorner((index + 1) % 4));
}

void CVxBitmap::Draw(CDrawingContext& dc) {
    dc.SetPen(m_pen);
    dc.SetFill(m_fill);
    dc.DrawBitmap(m_source, m_destination, m_bitmap);
}

void CVxBitmap::DrawOutline(CDrawingContext& dc) { OutlineOf(dc, m_destination); }

// Tests the four sides as device segments with the pen's pixel width and alignment. A point well
// inside the picture does not count here.
BOOL CVxBitmap::HitOutline(const POINT& pt, const CMapper& mapper) {
    const int width = mapper.PenPixelWidth(m_pen.width);
    POINT device[4];
    for (int i = 0; i < 4; ++i) mapper.DocToDevicePoint(&device[i], m_destination.GetCorner(i));
    for (int i = 0; i < 4; ++i) {
        const POINT& a = device[i];
        const POINT& b = device[(i + 1) % 4];
        if (HitSegment(pt, a.x, a.y, b.x, b.y, width, m_pen.Alignment())) return TRUE;
    }
    return FALSE;
}

void CVxBitmap::Offset(const LongPoint& v) {
    m_destination = {WrapAdd(m_destination.left, v.x), WrapAdd(m_destination.top, v.y),
                     WrapAdd(m_destination.right, v.x), WrapAdd(m_destination.bottom, v.y)};
    CVxShape::Offset(v);
}

// Works on the sides one by one in two rounding steps: with ratio 3 : 2 and factor 0.5, a side at
// 100 goes to 150 and then to 75. A factor of 0 means there is no second step.
void CVxBitmap::Scale(const ScaleRatio& ratio, double factor) {
    for (int32_t* c : {&m_destination.left, &m_destination.top, &m_destination.right, &m_destination.bottom}) {
        *c = static_cast<int32_t>(::MulDiv(*c, ratio.first, ratio.second));
        if (factor != 0.0) *c = RoundHalfAway(*c * factor);
    }
    CVxShape::Scale(ratio, factor);
}

void CVxBitmap::MapRect(const LongRect& from, const LongRect& to, CVxShape** replacement) {
    const int32_t fromWidth = WrapSub(from.right, from.left);
    const int32_t fromHeight = WrapSub(from.bottom, from.top);
    // Keeps a point's relative place: from 0..200 to 100..200, x = 50 becomes 100 + 50 x 100 / 200
    // = 125. A source rectangle without width or height sends the points to the target's left or
    // top, as there is nothing to divide by.
    auto map = [&](const LongPoint& v) {
        return LongPoint{
            fromWidth == 0 ? to.left
                           : WrapAdd(to.left, ::MulDiv(WrapSub(v.x, from.left), WrapSub(to.right, to.left), fromWidth)),
            fromHeight == 0 ? to.top
                            : WrapAdd(to.top, ::MulDiv(WrapSub(v.y, from.top), WrapSub(to.bottom, to.top), fromHeight))};
    };
    const LongPoint a = map(m_destination.GetCorner(0));
    const LongPoint b = map(m_destination.GetCorner(2));
    m_destination = {a.x, a.y, b.x, b.y};
    // A target given with its sides swapped would otherwise leave the destination inverted.
    m_destination.Normalize();
    CVxShape::MapRect(from, to, replacement);
}

// Moves the picture across the line through a and b without reversing the image. The centre
// travels twice its distance to the line: a centre at x = 10 and a vertical line at x = 0 give a
// move of -20. If no foot can be found, nothing moves.
void CVxBitmap::Mirror(const LongPoint& a, const LongPoint& b) {
    const LongPoint centre = Middle(m_destination);
    LongPoint foot;
    if (!PerpendicularFoot(centre, a, b, foot)) return;
    const LongPoint half = foot - centre;
    Offset({WrapAdd(half.x, half.x), WrapAdd(half.y, half.y)});
}

// Reverses the pixels themselves by copying them into a new bitmap of the same format; source and
// destination rectangles stay as they are. The point argument is not used.
void CVxBitmap::Flip(uint8_t vertical, const LongPoint*) {
    DIBSECTION ds{};
    // GetObject fills a whole DIBSECTION only for a DIB section; for another kind of bitmap it
    // returns a smaller size and the picture is left alone.
    if (m_bitmap == nullptr || ::GetObjectA(m_bitmap, sizeof ds, &ds) != static_cast<int>(sizeof ds)) return;
    const int w = ds.dsBm.bmWidth;
    const int h = ds.dsBm.bmHeight;
    // CreateDIBSection expects the colours directly behind the header. 256 entries hold the
    // largest table, that of 8 bits per pixel, and also have room for the three colour masks.
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colors[256];
    } info{};
    info.header = ds.dsBmih;
    // The copied header may state a larger size, which would make GDI look for the colours in the
    // wrong place.
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biSizeImage = 0;
    // With this compression three channel masks stand where the colour table would be.
    if (info.header.biCompression == BI_BITFIELDS) std::memcpy(info.colors, ds.dsBitfields, sizeof ds.dsBitfields);
    void* bits = nullptr;
    HBITMAP flipped = ::CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
    if (flipped == nullptr) AfxThrowMemoryException();
    // From here on the new bitmap has to be freed if anything throws, as SelectedBitmap does when
    // it gets no device context. The selections are undone before the handler runs, so the bitmap
    // can be deleted, and m_bitmap is still the old picture.
    try {
        if (info.header.biBitCount <= 8) {
            // A header that counts no colours has the depth's full table.
            const UINT full = 1u << info.header.biBitCount;
            // Four bits per pixel give 16 entries when the header says 0 and also when it claims
            // 300.
            const UINT count = info.header.biClrUsed == 0 ? full : std::min<UINT>(info.header.biClrUsed, full);
            std::vector<RGBQUAD> table(count, RGBQUAD{0, 0, 0, 0});
            {
                // The inner block ends this selection before the same bitmap is selected again for
                // the copy.
                const SelectedBitmap old(m_bitmap);
                ::GetDIBColorTable(old.Get(), 0, count, table.data());
            }
            const SelectedBitmap made(flipped);
            ::SetDIBColorTable(made.Get(), 0, count, table.data());
        }
        const SelectedBitmap target(flipped);
        const SelectedBitmap source(m_bitmap);
        // A negative extent makes StretchBlt run backwards, so the target starts at its last row
        // or column, h - 1 or w - 1, and counts down.
        if (vertical) {
            ::StretchBlt(target.Get(), 0, h - 1, w, -h, source.Get(), 0, 0, w, h, SRCCOPY);
        } else {
            ::StretchBlt(target.Get(), w - 1, 0, -w, h, source.Get(), 0, 0, w, h, SRCCOPY);
        }
    } catch (...) {
        ::DeleteObject(flipped);
        throw;
    }
    ::GdiFlush();
    ::DeleteObject(m_bitmap);
    // Reached only when the copy has gone through and both bitmaps are out of their device
    // contexts, so the old one could be deleted.
    m_bitmap = flipped;
}

CTrackContext* CVxBitmap::CreateTrackContext(int handle, void* parameter, const CMapper& mapper) {
    auto* context = new CBitmapTrackContext(handle, parameter);
    context->m_rect = m_destination;
    // Just the address is kept, so the mapper must outlive the context.
    context->m_mapper = &mapper;
    return context;
}

void CVxBitmap::Track(int x, int y, CTrackContext& context) {
    auto& c = static_cast<CBitmapTrackContext&>(context);
    LongRect& t = c.m_rect;
    const int h = c.m_handle;
    // For the whole shape, x and y are a step added to the rectangle as tracked so far; for a
    // handle they are the point it should reach.
    if (h == CTrackContext::kWholeShape) {
        t = {WrapAdd(t.left, x), WrapAdd(t.top, y), WrapAdd(t.right, x), WrapAdd(t.bottom, y)};
        return;
    }
    if (h < 0 || h > 7) return;
    // Set again on each handle move, so releasing a key turns the crop off, and EndTrack goes by
    // the state at the last move.
    c.m_crop = c.m_shift != 0 && c.m_alt != 0 ? 1 : 0;
    const int32_t sourceWidth = m_source.right - m_source.left;
    const int32_t sourceHeight = m_source.bottom - m_source.top;
    // A crop may not reach past the image, so the pointer is first held within the area the whole
    // image would cover at the present scale.
    if (c.m_crop != 0 && c.m_mapper != nullptr && sourceWidth != 0 && sourceHeight != 0) {
        // The whole image's edges, in drawing units from the destination's top-left.
        const SIZE image = ImageSize(m_bitmap);
        RECT device{};
        c.m_mapper->DocToDeviceRect(&device, m_destination);
        const int deviceWidth = device.right - device.left;
        const int deviceHeight = device.bottom - device.top;
        // Turns image pixels into drawing units. If 100 source pixels fill 200 device pixels, 30
        // image pixels left of the crop become the length of 30 device pixels times 200 / 100, so
        // the left side can go out by 60 device pixels.
        auto reach = [&](int pixels, int deviceSize, int32_t sourceSize) {
            int32_t length = 0;
            c.m_mapper->DeviceToDocLength(&length, pixels);
            return static_cast<int32_t>(::MulDiv(length, deviceSize, sourceSize));
        };
        const int32_t minX = WrapAdd(m_destination.left, reach(-m_source.left, deviceWidth, sourceWidth));
        const int32_t maxX = WrapAdd(m_destination.left, reach(image.cx - m_source.left, deviceWidth, sourceWidth));
        const int32_t minY = WrapAdd(m_destination.top, reach(-m_source.top, deviceHeight, sourceHeight));
        const int32_t maxY = WrapAdd(m_destination.top, reach(image.cy - m_source.top, deviceHeight, sourceHeight));
        // clamp needs its bounds in ascending order, and the two edges need not come out that way.
        x = std::clamp(x, std::min(minX, maxX), std::max(minX, maxX));
        y = std::clamp(y, std::min(minY, maxY), std::max(minY, maxY));
    }
    const int32_t w = WrapSub(t.right, t.left);
    const int32_t ht = WrapSub(t.bottom, t.top);
    LongRect candidate = t;
    MoveSides(candidate, h, x, y);
    // Without Shift the sides simply follow the pointer. With a width or height of zero there is
    // no ratio to work out, so that case does the same.
    if (c.m_shift == 0 || w == 0 || ht == 0) {
        t = candidate;
        return;
    }
    // New size over tracked size, with 16 fraction bits. A crop has Shift down as well, so it
    // takes this proportional path too.
    const int32_t rx = static_cast<int32_t>(::MulDiv(WrapSub(candidate.right, candidate.left), kOne, w));
    const int32_t ry = static_cast<int32_t>(::MulDiv(WrapSub(candidate.bottom, candidate.top), kOne, ht));
    // Corners use the smaller ratio so the result stays within what was dragged: 200 x 100 pulled
    // to 300 x 120 has ratios 1.5 and 1.2 and becomes 240 x 120.
    const int32_t k = std::min(rx, ry);
    switch (h) {
    // In the four corner cases the opposite corner stays put; here that is the bottom right.
    case 0:
        t.top = WrapSub(t.bottom, Scaled(ht, k));
        t.left = WrapSub(t.right, Scaled(w, k));
        break;
    case 1:
        t.right = WrapAdd(t.left, Scaled(w, k));
        t.top = WrapSub(t.bottom, Scaled(ht, k));
        break;
    case 2:
        t.right = WrapAdd(t.left, Scaled(w, k));
        t.bottom = WrapAdd(t.top, Scaled(ht, k));
        break;
    case 3:
        t.left = WrapSub(t.right, Scaled(w, k));
        t.bottom = WrapAdd(t.top, Scaled(ht, k));
        break;
    case 4:
    case 6: {
        // Dragging the top or bottom sets the height directly, and the width grows by the same
        // share, half on either side, so the picture stays centred across.
        const int32_t grow = SideGrowth(ry, w);
        if (h == 4) t.top = y; else t.bottom = y;
        t.left = WrapSub(t.left, grow);
        t.right = WrapAdd(t.right, grow);
        break;
    }
    // Just handles 5 and 7 get here, because others were turned away above. They mirror the
    // previous case, with width and height changing places.
    default: {
        const int32_t grow = SideGrowth(rx, ht);
        if (h == 5) t.right = x; else t.left = x;
        t.top = WrapSub(t.top, grow);
        t.bottom = WrapAdd(t.bottom, grow);
        break;
    }
    }
}

void CVxBitmap::ShowTrackSize(CTrackContext& context) {
    if (context.m_view == nullptr) return;
    const LongRect& t = static_cast<const CBitmapTrackContext&>(context).m_rect;
    // Taken from the rectangle as tracked, so a size turns negative when a side has been dragged
    // past its opposite.
    context.m_view->SetMeasureField(0, kMeasureX, WrapSub(t.right, t.left));
    context.m_view->SetMeasureField(1, kMeasureY, WrapSub(t.bottom, t.top));
}

void CVxBitmap::DrawTrack(CDrawingContext& dc, CTrackContext& context) {
    OutlineOf(dc, static_cast<const CBitmapTrackContext&>(context).m_rect);
}

// Commits the tracked rectangle. A plain drag leaves the source alone and so stretches the image;
// a crop also moves the source sides, which keeps the scale.
void CVxBitmap::EndTrack(CTrackContext& context) {
    const auto& c = static_cast<const CBitmapTrackContext&>(context);
    LongRect t = c.m_rect;
    t.Normalize();
    const int32_t sourceWidth = m_source.right - m_source.left;
    const int32_t sourceHeight = m_source.bottom - m_source.top;
    // Must run before m_destination is replaced, since the offsets are measured from the old
    // destination.
    if (c.m_crop != 0 && c.m_mapper != nullptr && sourceWidth != 0 && sourceHeight != 0) {
        RECT device{};
        c.m_mapper->DocToDeviceRect(&device, m_destination);
        const int deviceWidth = device.right - device.left;
        const int deviceHeight = device.bottom - device.top;
        if (deviceWidth != 0 && deviceHeight != 0) {
            // The reverse of reach in Track: with 100 source pixels across 200 device pixels,
            // pulling the left side in by 40 device pixels moves the source's left side by 20.
            auto pixels = [&](int32_t offset, int32_t sourceSize, int deviceSize) {
                const int32_t scaled = static_cast<int32_t>(::MulDiv(offset, sourceSize, deviceSize));
                return c.m_mapper->DocToDeviceLength(&scaled);
            };
            // Kept because m_source.left and top are overwritten before right and bottom are
            // worked out from them.
            const RECT old = m_source;
            m_source.left = old.left + pixels(WrapSub(t.left, m_destination.left), sourceWidth, deviceWidth);
            m_source.right = old.left + pixels(WrapSub(t.right, m_destination.left), sourceWidth, deviceWidth);
            m_source.top = old.top + pixels(WrapSub(t.top, m_destination.top), sourceHeight, deviceHeight);
            m_source.bottom = old.top + pixels(WrapSub(t.bottom, m_destination.top), sourceHeight, deviceHeight);
            // Rounding can push a side slightly off the image.
            ClipSourceToImage();
        }
    }
    m_destination = t;
    UpdateExtent();
}

// The record buffer below is sized by one of these constants, so a layout change that is not
// carried over to them stops the build.
static_assert(RecordLength(RecordForm::kSibling, true, BitmapLayout::kSize) == CVxBitmap::kRecordLength);
static_assert(RecordLength(RecordForm::kNative, true, BitmapLayout::kSize) == CVxBitmap::kNativeRecordLength);

// Fills the record in the machine's byte order, then swaps it in place. The bitmap itself goes to
// the context, and the record carries its index.
int CVxBitmap::WriteRecord(DrawingFileContext& context, RecordForm form) {
    uint8_t record[kNativeRecordLength] = {};
    StartFilledRecord(context, record, form, kRecordType);
    uint8_t* body = record + BodyStart(form, true);
    LongPoint corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = m_destination.GetCorner(i);
    PutMarkedPoints(body + BitmapLayout::kCorners, corners, 4);
    // Clears the second byte of the tagged points that PutMarkedPoints has just filled in, so the
    // corners go out without a flag.
    for (int i = 0; i < 4; ++i) body[BitmapLayout::kCorners + kTaggedPointSize * i + 1] = 0;
    // The record wants top, left, bottom, right, not the order of RECT, and keeps the low 16 bits
    // of each.
    const uint16_t source[4] = {static_cast<uint16_t>(m_source.top), static_cast<uint16_t>(m_source.left),
                                static_cast<uint16_t>(m_source.bottom), static_cast<uint16_t>(m_source.right)};
    std::memcpy(body + BitmapLayout::kSource, source, sizeof source);
    const uint16_t index = static_cast<uint16_t>(context.AddBitmap(m_bitmap));
    std::memcpy(body + BitmapLayout::kIndex, &index, sizeof index);
    uint8_t* cursor = record;
    // The swaps move the cursor along, so they must follow the record's layout: head, four
    // corners, then five shorts, which are the four source sides and the bitmap index.
    SwapRecordHead(cursor, form, true);
    SwapFlaggedPoints(cursor, 4);
    SwapShorts(cursor, 5);
    context.WriteRecord(record, static_cast<size_t>(RecordLength(form, true, BitmapLayout::kSize)));
    WriteSiblingInfo(context);
    return 1;
}
