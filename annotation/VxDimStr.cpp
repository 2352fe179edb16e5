/*
 * Lays out, draws, stores and exports the text block of a dimension: a value with optional upper
 * and lower tolerance lines. Measure turns strings and font into m_size, ComputeCorners places
 * that box around m_anchor by alignment and angle, and drawing, hit testing, extents and export
 * then work from m_corners. A change of strings, font, anchor, alignment or angle must therefore
 * be followed by ComputeCorners, and by UpdateExtent where the extent matters. CVxArea builds on
 * the same text, moves its datum along with the anchor, and writes two file records instead of
 * one.
 */
#include "annotation/VxDimStr.h"

#include "annotation/DimLayout.h"

#include "shapes/DimStandard.h"
#include "shapes/DrawingContext.h"
#include "shapes/DrawingFileContext.h"
#include "shapes/DxfWriter.h"
#include "shapes/Mapper.h"
#include "shapes/NativeRecords.h"
#include "shapes/ShapeLoadScope.h"
#include "shapes/ShapeRecordLayout.h"
#include "shapes/SiblingRecords.h"

#include <afxcoll.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

IMPLEMENT_SERIAL(CVxDimStr, CVxFillShape, 1)
IMPLEMENT_SERIAL(CVxArea, CVxDimStr, 1)

namespace {

constexpr int32_t kUnit = 0x10000;
constexpr int32_t kDefaultGap = 2 * kUnit;
constexpr int32_t kHeightMargin = 4 * kUnit;
// Corner hits of a text without a fill region, in device pixels.
constexpr int kCornerReach = 5;
constexpr int16_t kKindText = 2;
constexpr int16_t kKindAreaText = 6;

void PutNative16(uint8_t* out, uint16_t v) { std::memcpy(out, &v, 2); }
void PutNative32(uint8_t* out, uint32_t v) { std::memcpy(out, &v, 4); }

LongPoint MirroredPoint(const LongPoint& v, const LongPoint& a, const LongPoint& b) {
    LongPoint f;
    if (!PerpendicularFoot(v, a, b, f)) f = kNullPoint;
    return {WrapSub(WrapAdd(f.x, f.x), v.x), WrapSub(WrapAdd(f.y, f.y), v.y)};
}

LongPoint MeasureOne(CDrawingContext& dc, const CString& text, const LOGFONTA& font, bool tolerance) {
    LongPoint size;
    if (!text.IsEmpty()) dc.MeasureText(size, text, &font, tolerance);
    return size;
}

}  // namespace

// Both context values are saved even when standard is null, because the destructor restores them
// in either case. Scopes on one context must end in the reverse order of their start.
CDimStandardScope::CDimStandardScope(CDrawingContext& dc, const DimStandard* standard)
    : m_dc(dc), m_saved(dc.m_dimStandard), m_savedScale(dc.m_toleranceTextScale) {
    if (standard == nullptr) return;
    dc.m_dimStandard = standard;
    dc.m_toleranceTextScale = standard->toleranceTextScale;
}

CDimStandardScope::~CDimStandardScope() {
    m_dc.m_dimStandard = m_saved;
    m_dc.m_toleranceTextScale = m_savedScale;
}

CVxDimStr::CVxDimStr(uint8_t shown, CVxShape* owner) : m_shown(shown), m_owner(owner) {
    // Serialize writes the whole structure as raw bytes, so the unused ones, such as those after
    // the face name, must be defined.
    std::memset(&m_font, 0, sizeof m_font);
    m_font.lfHeight = -16;
    m_font.lfWeight = FW_NORMAL;
    m_font.lfCharSet = SHIFTJIS_CHARSET;
    m_font.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    m_font.lfQuality = PROOF_QUALITY;
    m_font.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
}

CVxArea::CVxArea(uint8_t shown, CVxShape* owner) : CVxDimStr(shown, owner) {
    m_font.lfCharSet = ANSI_CHARSET;
    m_font.lfFaceName[0] = '\0';
}

void CVxDimStr::Serialize(CArchive& ar) {
    CVxFillShape::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_value << m_upper << m_lower;
        ar << m_anchor.x << m_anchor.y << m_size.x << m_size.y;
        ar << m_alignKind;
        for (const LongPoint& p : m_corners) ar << p.x << p.y;
        ar.Write(&m_font, sizeof m_font);
        ar << static_cast<uint8_t>(m_shown != 0 ? 1 : 0);
        ar.WriteObject(m_owner);
        return;
    }
    // Read into locals first so a refused form leaves this text as it was.
    CString value, upper, lower;
    ar >> value >> upper >> lower;
    LongPoint anchor, size;
    ar >> anchor.x >> anchor.y >> size.x >> size.y;
    int32_t alignKind = 0;
    ar >> alignKind;
    if (!IsAlignKind(alignKind)) AfxThrowArchiveException(CArchiveException::badIndex);
    LongPoint corners[4];
    for (LongPoint& p : corners) ar >> p.x >> p.y;
    LOGFONTA font;
    if (ar.Read(&font, sizeof font) != sizeof font) AfxThrowArchiveException(CArchiveException::endOfFile);
    uint8_t shown = 0;
    ar >> shown;
    // Taken before the owner is read, so that IsLoadedSince can tell an owner created by this read
    // from one the archive already held.
    const size_t mark = ar.GetLoadMark();
    CObject* owner = ar.ReadObject(RUNTIME_CLASS(CVxShape));
    // An owner written inside its text is held here until a list takes it.
    if (owner != nullptr && ar.IsLoadedSince(mark, owner)) CShapeLoadScope::NoteMade(this, static_cast<CVxShape*>(owner));
    m_value = value;
    m_upper = upper;
    m_lower = lower;
    m_anchor = anchor;
    m_size = size;
    m_alignKind = alignKind;
    std::copy(std::begin(corners), std::end(corners), m_corners);
    m_font = font;
    // The stored bytes may lack a terminator; this cuts the face name off at 31 characters.
    m_font.lfFaceName[LF_FACESIZE - 1] = '\0';
    m_shown = shown == 1 ? 1 : 0;
    m_owner = static_cast<CVxShape*>(owner);
    CheckLoadedDatum();
}

void CVxDimStr::SetStrings(CDrawingContext& dc, const CString& value, const CString& upper, const CString& lower) {
    m_value = value;
    m_upper = upper;
    m_lower = lower;
    Measure(dc);
    ComputeCorners();
}

void CVxDimStr::GetStrings(CString& value, CString& upper, CString& lower) const {
    value = m_value;
    upper = m_upper;
    lower = m_lower;
}

// The width is the value, two gaps and the wider tolerance line; the height is the taller of the
// value and the two tolerance lines stacked, plus a margin. Without a standard, a value of 40 by
// 10 units alone gives 44 by 14.
void CVxDimStr::Measure(CDrawingContext& dc) {
    const LongPoint v = MeasureOne(dc, m_value, m_font, false);
    LongPoint u = MeasureOne(dc, m_upper, m_font, true);
    LongPoint l = MeasureOne(dc, m_lower, m_font, true);
    int32_t gap = kDefaultGap;
    if (const DimStandard* standard = dc.m_dimStandard) {
        dc.GetMapper()->UnitsToFixed(&gap, standard->textGap);
        // Tolerance lines stand half-way to their spaced height.
        const auto spaced = [&](int32_t t) {
            // With a spacing scale of 140, a line of 100 would grow to 140 when fully spaced; half
            // of the increase is added, giving 120.
            return WrapAdd(t, WrapSub(::MulDiv(t, standard->toleranceSpaceScale, 100), t) >> 1);
        };
        u.y = spaced(u.y);
        l.y = spaced(l.y);
    }
    m_size.x = WrapAdd(WrapAdd(v.x, WrapAdd(gap, gap)), std::max(u.x, l.x));
    m_size.y = WrapAdd(std::max(v.y, WrapAdd(u.y, l.y)), kHeightMargin);
}

// First builds an upright box with the anchor at its centre or at the middle of one edge, then
// turns it about the anchor, which therefore keeps its place. For kAbove with a height of 14 and
// the anchor at y 100, the box runs from 100 to 114 before turning. WriteDXF relies on the corner
// order: 0 to 1 is the reading direction, and 0 and 3 bound the left edge.
const LongPoint& CVxDimStr::ComputeCorners() {
    const int32_t w = m_size.x;
    const int32_t h = m_size.y;
    const int32_t c = w >> 1;
    const int32_t d = h >> 1;
    const int32_t x = m_anchor.x;
    const int32_t y = m_anchor.y;
    LongRect box{WrapSub(x, c), WrapSub(y, d), WrapAdd(x, c), WrapAdd(y, d)};
    switch (m_alignKind) {
    case kLeft: box = {x, WrapSub(y, d), WrapAdd(x, w), WrapAdd(y, d)}; break;
    case kRight: box = {WrapSub(x, w), WrapSub(y, d), x, WrapAdd(y, d)}; break;
    case kAbove: box = {WrapSub(x, c), y, WrapAdd(x, c), WrapAdd(y, h)}; break;
    case kBelow: box = {WrapSub(x, c), WrapSub(y, h), WrapAdd(x, c), y}; break;
    default: break;
    }
    for (int i = 0; i < 4; ++i) m_corners[i] = RotatePoint(box.GetCorner(i), m_angle, m_anchor);
    return m_anchor;
}

// Returns null for a filled text and when neither the corner polygon nor the fill region can be
// made. The caller owns the result.
std::unique_ptr<CRgn> CVxDimStr::GetClipRegion(CDrawingContext& dc) {
    if (m_fill.kind != kKindNone) return nullptr;
    auto region = std::make_unique<CRgn>();
    if (!dc.MakeShowingPolygonRegion(*region, m_corners, 4) && !GetFillRgn(*region, dc)) return nullptr;
    return region;
}

void CVxDimStr::WriteDXFFrame(const DxfOutput& out) {
    for (int i = 0; i < 4; ++i) DxfWriteLine(out, m_pen, m_corners[i], m_corners[(i + 1) & 3]);
}

CVxShape* CVxDimStr::GetDimStr() const { return m_shown != 0 ? m_owner : nullptr; }

void CVxDimStr::CalcExtent(LongRect& out) const {
    out = LongRect::Inverted();
    for (const LongPoint& p : m_corners) out.UnionPoint(p);
}

// The returned model is a copy refreshed on each call. Writing to it does not change the text's
// font; SetTextAttrParts does that.
TextModel* CVxDimStr::GetTextAttr() {
    m_textModel.font = m_font;
    return &m_textModel;
}

void CVxDimStr::SetTextAttrParts(const TextModel& text, uint8_t mask, CDrawingContext* dc) {
    if ((mask & 0x01) != 0) m_font = text.font;
    // Without a context nothing can be measured, so size and corners stay as they were until a
    // later Measure and ComputeCorners.
    if (dc == nullptr) return;
    Measure(*dc);
    ComputeCorners();
}

void CVxDimStr::GetVertex(LongPoint& out, int) const { out = m_anchor; }

void CVxDimStr::SetVertex(int, const LongPoint& point) {
    m_anchor = point;
    ComputeCorners();
}

void CVxDimStr::Draw(CDrawingContext& dc) {
    DrawFill(dc);
    dc.SetPen(m_pen);
    dc.DrawDimText(m_value, m_upper, m_lower, m_corners, m_font);
}

void CVxDimStr::DrawHandles(CDrawingContext& dc) {
    for (const LongPoint& p : m_corners) dc.DrawHandle(p, IsLocked());
}

void CVxDimStr::DrawOutline(CDrawingContext& dc) {
    dc.MoveTo(m_corners[3]);
    for (int i = 0; i < 4; ++i) dc.LineTo(m_corners[i]);
}

// The fill region is tried first. Where it cannot be made or is missed, a point close to a corner
// in both x and y still hits: 5 pixels off counts, 6 does not.
BOOL CVxDimStr::HitFill(const POINT& pt, const CMapper& mapper) {
    CDC memory;
    if (memory.CreateCompatibleDC(nullptr)) {
        CDrawingContext dc(&memory, const_cast<CMapper*>(&mapper));
        CRgn region;
        if (GetFillRgn(region, dc) && region.PtInRegion(pt)) return TRUE;
    }
    for (const LongPoint& corner : m_corners) {
        POINT device{};
        mapper.DocToDevicePoint(&device, corner);
        if (std::abs(device.x - pt.x) <= kCornerReach && std::abs(device.y - pt.y) <= kCornerReach) return TRUE;
    }
    return FALSE;
}

void CVxDimStr::Mirror(const LongPoint& a, const LongPoint& b) {
    CVxFillShape::Mirror(a, b);
    // Keeps the text readable by taking off half a turn when the mirrored angle is upside down.
    // The corners are computed afterwards, since they depend on the angle.
    if (UpsideDown(m_angle)) m_angle = NormalizeAngle(WrapSub(m_angle, kHalfTurn));
    ComputeCorners();
    UpdateExtent();
}

// Rotation by handle is refused with null. Otherwise the context gets its own copy of the corners,
// so the text is not touched until EndTrack copies them back; the caller takes over the new
// object.
CTrackContext* CVxDimStr::CreateTrackContext(int handle, void* parameter, const CMapper&) {
    if (handle == CTrackContext::kRotation) return nullptr;
    auto* context = new CDimStrTrackContext(handle, parameter);
    std::copy(std::begin(m_corners), std::end(m_corners), context->trackCorners);
    return context;
}

void CVxDimStr::Track(int x, int y, CTrackContext& base) {
    if (base.m_handle != CTrackContext::kWholeShape) return;
    auto& context = static_cast<CDimStrTrackContext&>(base);
    for (LongPoint& p : context.trackCorners) p = p + LongPoint{x, y};
}

void CVxDimStr::DrawTrack(CDrawingContext& dc, CTrackContext& base) {
    const auto& context = static_cast<const CDimStrTrackContext&>(base);
    dc.MoveTo(context.trackCorners[0]);
    for (int i = 1; i <= 4; ++i) dc.LineTo(context.trackCorners[i & 3]);
}

void CVxDimStr::EndTrack(CTrackContext& base) {
    const auto& context = static_cast<const CDimStrTrackContext&>(base);
    std::copy(std::begin(context.trackCorners), std::end(context.trackCorners), m_corners);
    UpdateExtent();
}

void CVxDimStr::WriteDXF(const DxfOutput& out, int) {
    if (m_value.IsEmpty() && m_upper.IsEmpty() && m_lower.IsEmpty()) return;
    CDC screen;
    if (!screen.CreateCompatibleDC(nullptr)) return;
    LOGFONTA lf = m_font;
    // Scaled so that one pixel stands for one point, which lets the pixel extents below be used as
    // points: at 96 pixels per inch a height of -16 becomes -12.
    lf.lfHeight = ::MulDiv(m_font.lfHeight, 72, ScreenPixelsPerInchY());
    CFont font;
    if (!font.CreateFontIndirect(&lf)) return;
    CFont* old = screen.SelectObject(&font);
    // Width and height of a text in points, as 16.16 values.
    const auto measure = [&](const CString& s) {
        const CSize size = screen.GetTextExtent(s, s.GetLength());
        return LongPoint{size.cx * kUnit, size.cy * kUnit};
    };
    const int32_t theta = VectorAngle(m_corners[1] - m_corners[0]);
    // Offsets below are given in the text's own frame, x along the reading direction, and turned
    // to match the corners.
    const auto r = [&](int32_t x, int32_t y) { return RotateVector({x, y}, theta); };
    const LongPoint left = MiddlePoint(m_corners[0], m_corners[3]);
    const LongPoint right = MiddlePoint(m_corners[1], m_corners[2]);
    const LongPoint top = MiddlePoint(m_corners[0], m_corners[1]);
    const LongPoint bottom = MiddlePoint(m_corners[2], m_corners[3]);
    const int32_t three = 3 * kUnit;
    const int points = std::abs(lf.lfHeight);
    const auto write = [&](const CString& text, const LongPoint& at, int32_t width) {
        CFile& file = out.file;
        const LongPoint relative = DxfRelative(at, out.page);
        const double x = DxfLength(relative.x, out.scale);
        const double y = DxfLength(relative.y, out.scale);
        DxfWriteGroup(file, 0, "TEXT");
        DxfWriteGroup(file, 8, out.layer.GetString());
        DxfWriteGroup(file, 62, DxfPenColor(m_pen, out.colours));
        DxfWriteReal(file, 10, x);
        DxfWriteReal(file, 20, y);
        DxfWriteReal(file, 30, 0.0);
        DxfWriteReal(file, 40, points / out.scale);
        DxfWriteGroup(file, 1, text.GetString());
        if (m_angle != 0) DxfWriteReal(file, 50, m_angle / 65536.0);
        // The value 5 asks for the text to be fitted between the points of groups 10 and 11, so
        // group 11 is set one measured width further along x.
        DxfWriteGroup(file, 72, 5);
        DxfWriteReal(file, 11, x + DxfLength(width, out.scale));
        DxfWriteReal(file, 21, y);
        DxfWriteReal(file, 31, 0.0);
    };
    if (!m_value.IsEmpty()) {
        const LongPoint s = measure(m_value);
        write(m_value, left + r(three, WrapSub(0, s.y >> 1)), s.x);
    }
    // Where the upper line goes depends on what else there is. Without a lower line it is centred
    // on the middle of the right edge; with both value and lower line it sits a full height up so
    // that the two stack; with only the lower line it goes to the top edge.
    if (!m_upper.IsEmpty()) {
        const LongPoint s = measure(m_upper);
        LongPoint at;
        if (m_lower.IsEmpty()) {
            at = right + r(-three, WrapSub(0, s.y >> 1));
        } else if (!m_value.IsEmpty()) {
            at = right + r(-three, WrapSub(0, s.y));
        } else {
            at = top + r(s.x >> 1, three);
        }
        write(m_upper, at - LongPoint{s.x, 0}, s.x);
    }
    if (!m_lower.IsEmpty()) {
        const LongPoint s = measure(m_lower);
        const LongPoint at = !m_value.IsEmpty() ? right + r(-three, s.y) : bottom + r(s.x >> 1, -three);
        write(m_lower, at - s, s.x);
    }
    // The font must leave the context before it is destroyed, and it is destroyed ahead of screen.
    screen.SelectObject(old);
}

static_assert(RecordLength(RecordForm::kSibling, true, DimStrLayout::kSize) == CVxDimStr::kRecordLength);

// The identity is a parameter because CVxArea writes this record under a second number of its own.
// Only the value is stored; the tolerance lines are not.
void CVxDimStr::WriteTextRecord(DrawingFileContext& context, uint32_t identity, int16_t kind, uint32_t owner,
                                RecordForm form) {
    uint8_t record[RecordLength(RecordForm::kNative, true, DimStrLayout::kSize)] = {};
    StartFilledRecord(context, record, form, kRecordType);
    PutNative32(record + HeadLayout::kId, identity);
    uint8_t* body = record + BodyStart(form, true);
    PutNative16(body + DimStrLayout::kKind, static_cast<uint16_t>(m_shown != 0 ? kind + 1 : kind));
    TextModel model;
    model.font = m_font;
    int16_t fontNumber = 0;
    int16_t points = 0;
    uint8_t style = 0;
    TextModelToFileRecord(context, model, fontNumber, points, style);
    PutNative16(body + DimStrLayout::kFont, static_cast<uint16_t>(fontNumber));
    PutNative16(body + DimStrLayout::kPoints, static_cast<uint16_t>(points));
    PutMarkedPoints(body + DimStrLayout::kAnchor, &m_anchor, 1);
    PutMarkedPoints(body + DimStrLayout::kNull, &kNullPoint, 1);
    PutNative32(body + DimStrLayout::kOwner, owner);
    MakePascalString(m_value.GetString(), body + DimStrLayout::kValue, DimStrLayout::kValueSize);
    uint8_t* cursor = record;
    SwapRecordHead(cursor, form, true);
    SwapShorts(cursor, 3);
    SwapFlaggedPoints(cursor, 2);
    SwapLongs(cursor, 1);
    context.WriteRecord(record, static_cast<size_t>(RecordLength(form, true, DimStrLayout::kSize)));
    WriteSiblingInfo(context);
}

int CVxDimStr::WriteRecord(DrawingFileContext& context, RecordForm form) {
    WriteTextRecord(context, context.GetShapeId(this), kKindText, context.GetShapeId(m_owner), form);
    return 1;
}

template <typename Transform>
void CVxArea::MoveAnchorAndDatum(Transform t) {
    // Must come first: the last branch takes the datum from the anchor already moved.
    SetVertex(0, t(m_anchor));
    if (m_datumKind < 0) {
        SetDatum(t(m_datum));
    } else {
        SetDatum(m_anchor);
    }
    UpdateExtent();
}

void CVxArea::Mirror(const LongPoint& a, const LongPoint& b) {
    MoveAnchorAndDatum([&](const LongPoint& v) { return MirroredPoint(v, a, b); });
}

void CVxArea::Flip(uint8_t vertical, const LongPoint* axis) {
    // By default c holds the sum of opposite edges, which is twice the centre, so c minus v
    // reflects v: edges at 10 and 30 give 40, and 12 becomes 28. An axis passed in must be doubled
    // in the same way.
    const LongPoint c = axis != nullptr ? *axis
                                        : LongPoint{WrapAdd(m_extent.left, m_extent.right),
                                                    WrapAdd(m_extent.top, m_extent.bottom)};
    MoveAnchorAndDatum([&](const LongPoint& v) {
        return vertical ? LongPoint{v.x, WrapSub(c.y, v.y)} : LongPoint{WrapSub(c.x, v.x), v.y};
    });
}

static_assert(RecordLength(RecordForm::kSibling, false, AreaLayout::kSize) == CVxArea::kAreaRecordLength);
static_assert(RecordLength(RecordForm::kNative, false, AreaLayout::kSize) == CVxArea::kNativeAreaRecordLength);

int CVxArea::WriteRecord(DrawingFileContext& context, RecordForm form) {
    const uint32_t identity = context.GetShapeId(this);
    uint8_t record[kNativeAreaRecordLength] = {};
    StartFilledRecord(context, record, form, kAreaRecordType);
    // Over the fill's kind; the rest of the fill stays in image order.
    uint8_t* body = record + BodyStart(form, false);
    PutNative16(body + AreaLayout::kShown, m_shown != 0 ? 1 : 0);
    PutNative32(body + AreaLayout::kOwner, context.GetShapeId(m_owner));
    // The text record that follows uses the next number, so identity + 1 has to be free of other
    // shapes.
    PutNative32(body + AreaLayout::kText, identity + 1);
    uint8_t* cursor = record;
    SwapRecordHead(cursor, form, false);
    SwapShorts(cursor, 1);
    cursor = body + AreaLayout::kOwner;
    SwapLongs(cursor, 2);
    context.WriteRecord(record, static_cast<size_t>(RecordLength(form, false, AreaLayout::kSize)));
    WriteSiblingInfo(context);
    WriteTextRecord(context, identity + 1, kKindAreaText, identity, form);
    return 2;
}
