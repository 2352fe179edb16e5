/*
 * Draws a centre mark: a small cross on the centre and four arms that reach past the radii of a
 * circle or ellipse. UpdateLayout turns the standard's mark sizes into drawing lengths kept in the
 * shape, and Segments builds the lines from them for both drawing and explosion, so the layout has
 * to be current before either. A drag works on a copy of centre and radii that EndTrack takes
 * over, while a linked shape overwrites them directly. The archive form stores the laid-out
 * lengths as well.
 */
#include "annotation/VxCenterDim.h"

#include "annotation/DimLayout.h"

#include "shapes/DrawingContext.h"
#include "shapes/DrawingFileContext.h"
#include "shapes/Mapper.h"
#include "shapes/ShapeRecordLayout.h"
#include "shapes/ShapeView.h"
#include "shapes/SiblingRecords.h"
#include "shapes/VxCircle.h"
#include "shapes/VxLineShape.h"

#include <afxcoll.h>

#include <cstdlib>
#include <cstring>
#include <memory>

IMPLEMENT_SERIAL(CVxCenterDim, CVxAssocDim, VERSIONABLE_SCHEMA | 2)

namespace {

// Must stay equal to the number in IMPLEMENT_SERIAL. Because that schema is versionable, the
// archive lets other versions through and Serialize has to sort them out itself.
constexpr UINT kSchema = 2;
// Both ends of a segment take the pen's alignment.
constexpr int kCappedEnds = 0x3000;

}  // namespace

CVxCenterDim::CVxCenterDim() = default;

CVxCenterDim::CVxCenterDim(const DimStandard& standard, const DimFormat& format, const LongPoint& centre, int32_t rx,
                           int32_t ry)
    : CVxAssocDim(standard, format, 6, 6), m_center(centre), m_radii(rx, ry) {}

void CVxCenterDim::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        CVxAssocDim::Serialize(ar);
        ar << m_center.x << m_center.y << m_radii.x << m_radii.y << m_markLength << m_markGap << m_markExtension;
        return;
    }
    // Asked before anything else is read: reading the value text consumes it.
    const UINT schema = ar.GetObjectSchema();
    // The value -1 means that no schema is known, as when Serialize is called directly and not
    // through ReadObject; such data is read in the current layout. A schema above 2 is refused.
    if (schema != static_cast<UINT>(-1) && schema > kSchema) AfxThrowArchiveException(CArchiveException::badSchema);
    CVxAssocDim::Serialize(ar);
    // Read into locals first: if the archive throws partway, the centre, radii and mark lengths
    // keep their old values, although the base part has already been replaced.
    LongPoint centre;
    LongPoint radii;
    ar >> centre.x >> centre.y >> radii.x >> radii.y;
    int32_t length = 0;
    int32_t gap = 0;
    int32_t extension = 0;
    // Schema 1 data ends after the radii, so its three mark lengths become 0 and no cross is drawn
    // until UpdateLayout has run.
    if (schema == static_cast<UINT>(-1) || schema >= kSchema) ar >> length >> gap >> extension;
    m_center = centre;
    m_radii = radii;
    m_markLength = length;
    m_markGap = gap;
    m_markExtension = extension;
    CheckLoadedDatum();
}

// The box before any rotation; m_angle is not applied here. With centre (100, 100), radii (50, 30)
// and extension 5 it runs from (45, 65) to (155, 135).
void CVxCenterDim::CalcExtent(LongRect& out) const {
    const int32_t e = m_markExtension;
    out = {WrapSub(WrapSub(m_center.x, m_radii.x), e), WrapSub(WrapSub(m_center.y, m_radii.y), e),
           WrapAdd(WrapAdd(m_center.x, m_radii.x), e), WrapAdd(WrapAdd(m_center.y, m_radii.y), e)};
}

// Handles 1 to 4 lie on the radii, without the extension, at smaller y, larger x, larger y and
// smaller x; Track relies on this numbering. Any other index gives the centre, which returns early
// because turning about itself would not move it.
void CVxCenterDim::GetHandle(LongPoint& out, int index) const {
    const LongPoint& c = m_center;
    switch (index) {
    case 1: out = {c.x, WrapSub(c.y, m_radii.y)}; break;
    case 2: out = {WrapAdd(c.x, m_radii.x), c.y}; break;
    case 3: out = {c.x, WrapAdd(c.y, m_radii.y)}; break;
    case 4: out = {WrapSub(c.x, m_radii.x), c.y}; break;
    default: out = c; return;
    }
    if (m_angle != 0) out = RotatePoint(out, m_angle, c);
}

// Fills out and returns how many segments are valid: six with the cross, four without it, so out
// must have room for six. With centre 0, length 10, gap 2, extension 3 and radius 50, the cross
// runs from -5 to 5 and the right arm from 7 to 53. An odd length loses one unit: 11 gives a half
// of 5.
int CVxCenterDim::Segments(LongPoint out[6][2]) const {
    const int32_t cx = m_center.x;
    const int32_t cy = m_center.y;
    const int32_t h = m_markLength >> 1;
    const int32_t g = m_markGap;
    const int32_t e = m_markExtension;
    const int32_t rx = m_radii.x;
    const int32_t ry = m_radii.y;
    int n = 0;
    const auto add = [&](LongPoint a, LongPoint b) {
        out[n][0] = a;
        out[n][1] = b;
        ++n;
    };
    if (m_markLength > 0) {
        add({cx - h, cy}, {cx + h, cy});
        add({cx, cy - h}, {cx, cy + h});
    }
    add({cx + h + g, cy}, {cx + rx + e, cy});
    add({cx - h - g, cy}, {cx - rx - e, cy});
    add({cx, cy - h - g}, {cx, cy - ry - e});
    add({cx, cy + h + g}, {cx, cy + ry + e});
    // The sine and cosine are worked out once and used for all the end points, up to twelve of
    // them.
    if (m_angle != 0) {
        const SinCos sc = AngleSinCos(m_angle);
        for (int i = 0; i < n; ++i) {
            for (LongPoint& p : out[i]) p = RotatePointSC(p, sc, m_center);
        }
    }
    return n;
}

void CVxCenterDim::Draw(CDrawingContext& dc) {
    dc.SetPen(m_pen);
    DrawOutline(dc);
}

// Strokes with whatever pen the context holds; Draw selects the shape's own pen first, and another
// caller may choose a different one.
void CVxCenterDim::DrawOutline(CDrawingContext& dc) {
    LongPoint segments[6][2];
    const int n = Segments(segments);
    if (dc.IsPlainLines()) {
        for (int i = 0; i < n; ++i) dc.DrawLine(segments[i][0], segments[i][1]);
        return;
    }
    // Free ends: a round pen centred on the segment, any other pushed out by half its width at
    // both ends, so the arms reach their full length.
    const PenModel pen = dc.GetPen();
    // Only the alignment bits of the copy change: 1 for a round pen, 2 for any other. The pen
    // found in the context is put back after the loop.
    PenModel capped = pen;
    capped.style = static_cast<uint8_t>((capped.style & ~PenModel::kAlignMask) | ((pen.IsRoundPen() ? 1 : 2) << 4));
    dc.SetPen(capped);
    for (int i = 0; i < n; ++i) {
        dc.ResetJoin();
        dc.DrawLine(segments[i][0], segments[i][1], 0, 0, kCappedEnds);
        dc.ResetJoin();
    }
    dc.SetPen(pen);
}

// Tests two full lines through the centre, not the separate segments, so a click in the gap
// between cross and arm also hits. The extension is taken afresh from the standard through the
// given mapper.
BOOL CVxCenterDim::HitOutline(const POINT& pt, const CMapper& mapper) {
    const int32_t e = StandardToFixed(mapper, m_standard.centerMarkExtension);
    const int32_t cx = m_center.x;
    const int32_t cy = m_center.y;
    LongPoint lines[2][2] = {{{cx - m_radii.x - e, cy}, {cx + m_radii.x + e, cy}},
                             {{cx, cy - m_radii.y - e}, {cx, cy + m_radii.y + e}}};
    const auto turned = [&](const LongPoint& q) { return m_angle != 0 ? RotatePoint(q, m_angle, m_center) : q; };
    return HitDimSegments(pt, mapper,
                          {{turned(lines[0][0]), turned(lines[0][1])}, {turned(lines[1][0]), turned(lines[1][1])}})
               ? TRUE
               : FALSE;
}

void CVxCenterDim::Scale(const ScaleRatio& ratio, double factor) {
    for (int32_t* r : {&m_radii.x, &m_radii.y}) {
        // A factor of 0.0 means that there is none. Otherwise it is applied and rounded before the
        // ratio: 100 with factor 1.5 and ratio 2 to 1 becomes 150, then 300. The mark lengths are
        // not touched here, as they derive from the standard.
        if (factor != 0.0) *r = RoundHalfAway(*r * factor);
        *r = ::MulDiv(*r, ratio.first, ratio.second);
    }
    CVxAssocDim::Scale(ratio, factor);
}

// CalcExtent reads the extension set here, so an extent computed before this call still reflects
// the old one.
void CVxCenterDim::UpdateLayout(const CMapper& mapper) {
    m_markGap = StandardToFixed(mapper, m_standard.centerMarkGap);
    m_markExtension = StandardToFixed(mapper, m_standard.centerMarkExtension);
    m_markLength = StandardToFixed(mapper, m_standard.centerMarkLength);
}

void CVxCenterDim::Explode(CObList& shapes) {
    LongPoint segments[6][2];
    const int n = Segments(segments);
    for (int i = 0; i < n; ++i) {
        auto* line = new CVxLineShape(segments[i][0], segments[i][1], 0);
        // The pen goes in before the extent is computed, because the extent includes the pen's
        // width. Segments has already turned the points, so the lines need no angle. The list
        // holds plain pointers and does not delete the lines.
        line->SetPen(m_pen);
        line->UpdateExtent();
        line->SetDatumIndex(kDatumDefault);
        shapes.AddTail(line);
    }
}

// The drag starts from copies, so the shape itself stays unchanged until EndTrack.
CTrackContext* CVxCenterDim::CreateTrackContext(int handle, void* parameter, const CMapper&) {
    auto* context = new CCenterDimTrackContext(handle, parameter);
    context->center = m_center;
    context->radii = m_radii;
    return context;
}

void CVxCenterDim::Track(int x, int y, CTrackContext& base) {
    auto& context = static_cast<CCenterDimTrackContext&>(base);
    const int handle = context.m_handle;
    if (handle == 0) return;
    CVxShape* linked = nullptr;
    // A mark whose centre is linked takes its geometry from the other shape, so neither moving nor
    // resizing has an effect. Without a view there is no link to look up and the drag goes on.
    if (context.m_view != nullptr && context.m_view->FindLinkVertex(this, kCentreLink, linked)) return;
    switch (handle) {
    // For the whole shape x and y are a displacement, added at each step; for the radius handles
    // they are the pointer's position.
    case CTrackContext::kWholeShape: context.center = context.center + LongPoint{x, y}; break;
    case 2:
    // The absolute value keeps the radius positive when the pointer crosses the centre: centre 100
    // and pointer 70 give 30.
    case 4: context.radii.x = std::abs(WrapSub(context.center.x, x)); break;
    case 1:
    case 3: context.radii.y = std::abs(WrapSub(context.center.y, y)); break;
    default: break;
    }
}

void CVxCenterDim::DrawTrack(CDrawingContext& dc, CTrackContext& base) {
    auto& context = static_cast<CCenterDimTrackContext&>(base);
    if (context.m_handle == 0 || context.m_handle == CTrackContext::kRotation) return;
    // The drag shows the ellipse being measured, not the cross and its arms.
    dc.StrokeEllipse(context.center, context.radii, m_angle);
}

void CVxCenterDim::EndTrack(CTrackContext& base) {
    auto& context = static_cast<CCenterDimTrackContext&>(base);
    m_center = context.center;
    m_radii = context.radii;
    UpdateExtent();
}

BOOL CVxCenterDim::UpdateLinkedVertex(CShapeView& view, int vertex, CVxShape* moved, int handle) {
    if (vertex != kCentreLink) return CVxAssocDim::UpdateLinkedVertex(view, vertex, moved, handle);
    // Without a shape that has a centre the mark stays as it is.
    if (moved == nullptr || !moved->HasCenter()) return FALSE;
    moved->GetCenter(m_center);
    moved->GetRadii(m_radii);
    // A circle looks the same at any angle, so the mark keeps its own; any other shape passes its
    // angle on.
    if (!moved->IsKindOf(RUNTIME_CLASS(CVxCircle))) SetAngle(moved->GetAngle());
    UpdateExtent();
    // The geometry has been updated either way; the answer only tells whether the mark is on the
    // active layer.
    return view.ActiveLayerContains(this) ? TRUE : FALSE;
}

int CVxCenterDim::WriteRecord(DrawingFileContext& context, RecordForm form) {
    // Sized for the longer native form, so one buffer serves both; the length written is measured
    // from where own starts.
    uint8_t record[kNativeRecordLength] = {};
    uint8_t* own = BeginRecord(context, record, form, kRecordType);
    PutMarkedPoints(own + CenterDimLayout::kCentre, &m_center, 1);
    std::memcpy(own + CenterDimLayout::kRadii, &m_radii.x, 4);
    std::memcpy(own + CenterDimLayout::kRadii + 4, &m_radii.y, 4);
    uint8_t* cursor = record;
    // The swaps share one cursor and must follow the record's order: head, centre, then the two
    // radii. SwapDimHead leaves the cursor at the dimension's own part, byte 244 or 248 depending
    // on the form.
    SwapDimHead(cursor, form);
    SwapFlaggedPoints(cursor, 1);
    SwapLongs(cursor, 2);
    // A native reader expects the label's record after every dimension whose format announces one.
    return EndRecord(context, record, static_cast<size_t>(own + CenterDimLayout::kSize - record),
                     form == RecordForm::kNative);
}
