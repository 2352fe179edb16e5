/*
 * Gives shapes their common behaviour, written against the virtual vertex methods so that a class
 * which supplies its vertices gets moving, scaling, mapping, turning and mirroring from here.
 * Edits rewrite the vertices first; where the extent and the datum are then derived again, the
 * extent comes first, since EnsureDatum tests the datum against it. Features that a plain shape
 * lacks have defaults that refuse or do nothing. Storing and loading share one table of byte
 * positions, and Clone copies a shape by passing it through that same archive code.
 */
#include "shapes/VxShape.h"

#include "shapes/DrawingContext.h"
#include "shapes/EndMarkTable.h"
#include "shapes/InfoText.h"
#include "shapes/ShapeLoadScope.h"
#include "shapes/ShapePool.h"
#include "shapes/TrackContext.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>

IMPLEMENT_SERIAL(CVxShape, CObject, 1)

namespace {

// The attached text is a CVxDimStr; the class is looked up by name so that the base does not
// depend on the text classes. Until they exist, any shape is accepted in its place. Classes are
// all registered before anything is read, so the answer is looked up once, not for every shape.
const CRuntimeClass* AttachedTextClass() {
    static const CRuntimeClass* const attached = [] {
        const CRuntimeClass* cls = CRuntimeClass::FromName("CVxDimStr");
        return cls != nullptr ? cls : RUNTIME_CLASS(CVxShape);
    }();
    return attached;
}

// The class is looked up by name, and if none is registered the answer is simply FALSE.
BOOL IsAssociativeDimension(const CVxShape& shape) {
    const CRuntimeClass* cls = CRuntimeClass::FromName("CVxAssocDim");
    return cls != nullptr && shape.IsKindOf(cls);
}

// Painted reach of a pen beyond the outline, 16.16.
int32_t PenReach(const PenModel& pen, int alignment) {
    const int w = pen.width;
    if (alignment == kAlignInside || w == PenModel::kWidthQuarter) return 0;
    if (w == PenModel::kWidthHalf) return 0xC000;
    if (w == PenModel::kWidthThreeQuarter) return 0x8000;
    // The low five bits hold a whole width: 3 reaches 3 units beyond the outline, or 1.5 when the
    // pen is centred. The fractional widths above return fixed reaches, which centring does not
    // halve.
    int32_t reach = (w & 0x1F) * 0x10000;
    if (alignment == kAlignCentred) reach >>= 1;
    return reach;
}

// The mark's direction is not looked at, so the box reaches its length to all four sides, plus one
// unit right and down. A length of 6 at (10, 10) covers 4 to 17 on both axes.
void UniteEndMark(LongRect& r, int code, int widthCode, const LongPoint& p) {
    const int32_t h = GetEndMarkLength(code, GetEndMarkIndex(code, widthCode)) * 0x10000;
    r.Union({WrapSub(p.x, h), WrapSub(p.y, h), WrapAdd(WrapAdd(p.x, h), 0x10000), WrapAdd(WrapAdd(p.y, h), 0x10000)});
}

const FillModel& SharedDefaultFill() {
    static FillModel fill;
    return fill;
}

// A shape record's fixed fields (after the pen), at their places in its kFixedBytes; the last
// byte is the lock.
constexpr size_t kFixedBytes = 31;
// The fields take 4 + 2 + 8 + 16 = 30 bytes in the archive and the lock is byte 30. In memory the
// compiler may pad after datumKind, so the struct must not be copied as one block.
struct FixedFields {
    int32_t angle;
    int16_t datumKind;
    LongPoint datum;
    LongRect extent;
};
// Storing and loading both go through this list, which keeps their offsets in step. Changing a
// position or a type here changes the file format.
template <typename Fields, typename Visit>
void VisitFixedFields(Fields& fields, Visit&& visit) {
    visit(fields.angle, 0);
    visit(fields.datumKind, 4);
    visit(fields.datum.x, 6);
    visit(fields.datum.y, 10);
    visit(fields.extent.left, 14);
    visit(fields.extent.top, 18);
    visit(fields.extent.right, 22);
    visit(fields.extent.bottom, 26);
}

// A shape's five information strings, or null when all are empty (almost every shape): one
// string is read into, and the five are made only when one of them has text.
std::unique_ptr<CString[]> ReadInfoStrings(CArchive& ar) {
    std::unique_ptr<CString[]> info;
    CString read;
    for (int i = 0; i < ShapeInfoStrings::kCount; ++i) {
        ar >> read;
        // An empty string still has to be read, or the archive would stand at the wrong place for
        // the next one.
        if (read.IsEmpty()) continue;
        if (info == nullptr) info = std::make_unique<CString[]>(ShapeInfoStrings::kCount);
        // An information field is text: the drawing files end it at a zero byte.
        info[i] = CString(read.GetString());
    }
    return info;
}

}  // namespace

CVxShape::CVxShape() = default;

uint64_t CVxShape::RuntimeId::Next() {
    // Only the user-interface thread makes the shapes of a drawing, but the readers' tests make
    // shapes on others: the count is atomic.
    static std::atomic<uint64_t> last{0};
    // The first id is 1, which leaves 0 free to mean no id. Relaxed order is enough, because the
    // ids need to be distinct and order no other memory.
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

void* CVxShape::operator new(std::size_t size) {
    CShapeReuse::BeforeMake();
    return CShapePool::Allocate(size);
}

// CObject's destructor is virtual, so size is that of the object's real class and matches what
// operator new was given for the block.
void CVxShape::operator delete(void* block, std::size_t size) noexcept { CShapePool::Free(block, size); }

// The attached text is not deleted here; SetDimStr and DeleteDimStr do that.
CVxShape::~CVxShape() { CShapeLoadScope::Released(this); }

CVxShape* CVxShape::New() {
    return new CVxShape;
}

// The order in the archive is pen, 31 fixed bytes, five strings, then the attached text. When
// loading, the pen goes straight into its member, but the other fields are assigned after the last
// read, so an exception on the way leaves them as they were.
void CVxShape::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_pen;
        // The fixed fields in one write, with the five zero lengths of a shape without
        // information strings: encoded in place in the archive's buffer when it has room, since a
        // block copy of bytes just stored one field at a time waits for every store to land.
        const bool withoutInfo = m_info.IsEmpty();
        // An empty string is stored as a single zero length byte, so a shape without strings takes
        // 31 + 5 = 36 bytes here.
        const size_t bytes = withoutInfo ? kFixedBytes + ShapeInfoStrings::kCount : kFixedBytes;
        uint8_t local[kFixedBytes + ShapeInfoStrings::kCount];
        BYTE* const room = ar.ReserveBuffered(bytes);
        BYTE* const fixed = room != nullptr ? room : local;
        FixedFields fields{m_angle, m_datumKind, m_datum, m_extent};
        VisitFixedFields(fields, [fixed](const auto& value, size_t at) { std::memcpy(fixed + at, &value, sizeof(value)); });
        fixed[kFixedBytes - 1] = m_locked ? 1 : 0;
        if (withoutInfo) std::memset(fixed + kFixedBytes, 0, ShapeInfoStrings::kCount);
        if (room != nullptr) {
            ar.CommitBuffered(bytes);
        } else {
            ar.Write(local, static_cast<UINT>(bytes));
        }
        if (!withoutInfo) {
            for (int i = 0; i < ShapeInfoStrings::kCount; ++i) ar << m_info[i];
        }
        // A null text is written too, as a null reference, so the loading side can read an object
        // here without a flag.
        ar.WriteObject(m_pDimStr);
        return;
    }
    ar >> m_pen;
    // The fixed fields decoded straight from the archive's buffer when it holds them with the
    // five zero lengths of a shape without information strings; otherwise in one checked read.
    constexpr size_t kWithoutInfo = kFixedBytes + ShapeInfoStrings::kCount;
    uint8_t read[kFixedBytes];
    // Peeking takes nothing from the archive. If fewer than 36 bytes are buffered or a string has
    // text, the checked read below starts at the same byte.
    const BYTE* fixed = ar.PeekBuffered(kWithoutInfo);
    const bool withoutInfo =
        fixed != nullptr && std::all_of(fixed + kFixedBytes, fixed + kWithoutInfo, [](BYTE b) { return b == 0; });
    if (!withoutInfo) {
        ar.EnsureRead(read, kFixedBytes);
        fixed = read;
    }
    FixedFields fields{};
    VisitFixedFields(fields, [fixed](auto& value, size_t at) { std::memcpy(&value, fixed + at, sizeof(value)); });
    const uint8_t locked = fixed[kFixedBytes - 1];
    // The bytes are taken after the fields and the lock have been copied out, since the peeked
    // pointer refers to the archive's own buffer.
    if (withoutInfo) ar.TakeBuffered(kWithoutInfo);
    const auto& [angle, datumKind, datum, extent] = fields;
    // Just the lower bound can be tested now, because a derived class has not read its vertices
    // yet. CheckLoadedDatum tests the upper one.
    if (datumKind < kDatumDefault) AfxThrowArchiveException(CArchiveException::badIndex);
    std::unique_ptr<CString[]> info = withoutInfo ? nullptr : ReadInfoStrings(ar);
    // The mark tells a text created by this read from a reference to an object loaded earlier,
    // which is not noted as made here.
    const size_t mark = ar.GetLoadMark();
    CObject* text = ar.ReadObject(AttachedTextClass());
    // A text written inside this shape is held here until a list takes it.
    if (text != nullptr && ar.IsLoadedSince(mark, text)) CShapeLoadScope::NoteMade(this, static_cast<CVxShape*>(text));
    m_angle = NormalizeAngle(angle);
    m_datumKind = datumKind;
    m_datum = datum;
    m_extent = extent;
    // Any byte other than 1 loads as unlocked.
    m_locked = locked == 1 ? 1 : 0;
    if (info != nullptr) {
        m_info.Assign(info.get());
    } else if (!m_info.IsEmpty()) {
        // Loading over a shape that already had strings must clear them.
        m_info = ShapeInfoStrings();
    }
    m_pDimStr = static_cast<CVxShape*>(text);
}

// To be called once the vertices are loaded. With four vertices, kinds 0 to 3 pass and 4 throws;
// the negative kinds down to kDatumDefault name no vertex and pass as well.
void CVxShape::CheckLoadedDatum() const {
    if (m_datumKind < kDatumDefault || (m_datumKind >= 0 && m_datumKind >= GetVertexCount())) {
        AfxThrowArchiveException(CArchiveException::badIndex);
    }
}

BOOL CVxShape::IsClosed() const { return FALSE; }
int16_t CVxShape::GetDefaultDatum() const { return 0; }

void CVxShape::GetDefaultDatumPoint(LongPoint& out) const {
    GetVertex(out, 0);
}

// The mean of the vertices, not the centre of the area. The sums are doubles because adding a few
// 16.16 coordinates could overflow 32 bits.
void CVxShape::GetCentroid(LongPoint& out) const {
    const int n = GetVertexCount();
    if (n <= 0) {
        out = kNullPoint;
        return;
    }
    double sx = 0.0;
    double sy = 0.0;
    for (int i = 0; i < n; ++i) {
        LongPoint v;
        GetVertex(v, i);
        sx += v.x;
        sy += v.y;
    }
    out = {TruncateToInt32(sx / n), TruncateToInt32(sy / n)};
}

const LongPoint& CVxShape::GetDatum(LongPoint& out) const {
    out = m_datum;
    return out;
}

// Marks the datum as free, so later edits carry the point along instead of deriving it from a
// vertex or the centroid.
void CVxShape::SetDatum(const LongPoint& point) {
    m_datumKind = kDatumFree;
    m_datum = point;
}

void CVxShape::SetDatumIndex(int16_t kind) {
    // Asking for a free datum does not keep the current point but falls back to the class's
    // default, as does an index past the last vertex. With four vertices and a default of 0, kind
    // 7 selects vertex 0. If the default is itself free, the class supplies the point.
    if (kind == kDatumFree || kind == kDatumDefault || kind >= GetVertexCount()) {
        kind = GetDefaultDatum();
        if (kind == kDatumFree) GetDefaultDatumPoint(m_datum);
    }
    if (kind == kDatumCentroid) {
        GetCentroid(m_datum);
    } else if (kind >= 0) {
        GetVertex(m_datum, kind);
    }
    m_datumKind = kind;
}

void CVxShape::CalcExtent(LongRect& out) const {
    // Starting inverted lets the first point set all four sides. A shape without vertices keeps
    // the inverted rectangle.
    out = LongRect::Inverted();
    const int n = GetVertexCount();
    for (int i = 0; i < n; ++i) {
        LongPoint v;
        GetVertex(v, i);
        out.UnionPoint(v);
    }
}

void CVxShape::AdjustExtentForPen(LongRect& r) const {
    AdjustExtentForPenAligned(r, m_pen.Alignment());
}

LongPoint CVxShape::GetRotationCentre(const RotationParams& rotation) const {
    LongPoint centre = kNullPoint;
    switch (rotation.centreKind) {
    case 0: centre = GetExtentCentre(); break;
    case 1: GetDatum(centre); break;
    case 2: centre = rotation.point; break;
    default: break;
    }
    return centre;
}

// Widens a bare extent to what is painted. End marks count for open shapes alone, and their boxes
// are placed at the end vertices, so they may reach further than the pen.
void CVxShape::AdjustExtentForPenAligned(LongRect& r, int alignment) const {
    const PenModel& pen = m_pen;
    const int32_t reach = PenReach(pen, alignment);
    r = {WrapSub(r.left, reach), WrapSub(r.top, reach), WrapAdd(r.right, reach), WrapAdd(r.bottom, reach)};
    if (IsClosed()) return;
    const int widthCode = pen.width & 0x1F;
    const int first = pen.FirstMark();
    const int last = pen.LastMark();
    if (first != 0) {
        LongPoint p;
        GetFirstVertex(p);
        UniteEndMark(r, first, widthCode, p);
    }
    if (last != 0) {
        LongPoint p;
        GetLastVertex(p);
        UniteEndMark(r, last, widthCode, p);
    }
}

// The stored extent is that of the geometry; the pen's reach is added on request by
// AdjustExtentForPen.
void CVxShape::UpdateExtent() {
    CalcExtent(m_extent);
}

const LongRect* CVxShape::GetExtent() const { return &m_extent; }
void CVxShape::SetExtent(const LongRect& r) { m_extent = r; }

PenModel* CVxShape::GetPen() { return &m_pen; }

void CVxShape::SetPen(const PenModel& pen) { SetPenParts(pen, PenModel::kAllParts); }

// End marks are refused for closed shapes, shapes with a centre, parallels and associative
// dimensions. The other parts of the mask still apply, so FALSE means that the marks were dropped,
// not that nothing changed.
BOOL CVxShape::SetPenParts(const PenModel& pen, uint8_t mask) {
    BOOL result = TRUE;
    if ((mask & PenModel::kPartMarks) != 0 &&
        (IsClosed() || HasCenter() || HasParallelAttr() || IsAssociativeDimension(*this))) {
        mask = static_cast<uint8_t>(mask & ~PenModel::kPartMarks);
        result = FALSE;
    }
    if (mask != 0) {
        m_pen.SetParts(pen, mask);
        UpdateExtent();
    }
    return result;
}

// Copies the pen whole, without the filter for end marks in SetPenParts and without refreshing the
// extent.
void CVxShape::CopyPen(const PenModel& pen) {
    m_pen = pen;
}

BOOL CVxShape::HasFill() const { return FALSE; }

FillModel* CVxShape::GetFill() {
    // Shared by every shape without a fill: callers only read it.
    return const_cast<FillModel*>(&SharedDefaultFill());
}

void CVxShape::SetFill(const FillModel&) {}
BOOL CVxShape::GetFillRgn(CRgn&, CDrawingContext&) { return FALSE; }

// The parts are merged into a copy and passed to the virtual SetFill, so the default fill shared
// by shapes without one is not written to.
void CVxShape::SetFillParts(const FillModel& fill, uint8_t mask) {
    FillModel merged = *GetFill();
    merged.SetParts(fill, mask);
    SetFill(merged);
}

void CVxShape::SetFillOpacity(int32_t) {}
BOOL CVxShape::GetFillOpacity(int32_t&) { return FALSE; }

BOOL CVxShape::HasParallelAttr() const { return FALSE; }

// One static object serves all shapes without the attribute, so a write through the pointer would
// show up in the others. GetTextAttr works the same way.
ParallelModel* CVxShape::GetParallelAttr() {
    static ParallelModel parallel(0);
    return &parallel;
}

void CVxShape::SetParallelAttr(const ParallelModel&) {}

BOOL CVxShape::HasTextAttr(uint8_t) const { return FALSE; }

TextModel* CVxShape::GetTextAttr() {
    static TextModel text;
    return &text;
}

void CVxShape::SetTextAttr(const TextModel&) {}
void CVxShape::SetTextAttrParts(const TextModel&, uint8_t, CDrawingContext*) {}

BOOL CVxShape::HasCenter() const { return FALSE; }
void CVxShape::GetCenter(LongPoint& out) const { out = kNullPoint; }
void CVxShape::GetRadii(LongPoint& out) const { out = kNullPoint; }

int CVxShape::GetVertexCount() const { return 0; }
void CVxShape::GetVertex(LongPoint& out, int) const { out = kNullPoint; }
void CVxShape::SetVertex(int, const LongPoint&) {}

// With duplicate points the lowest index wins, and -1 means that no vertex matches.
int CVxShape::FindVertex(const LongPoint& point) const {
    const int n = GetVertexCount();
    for (int i = 0; i < n; ++i) {
        LongPoint v;
        GetVertex(v, i);
        if (PointsEqual(v, point)) return i;
    }
    return -1;
}

void CVxShape::GetFirstVertex(LongPoint& out) const { GetVertex(out, 0); }
void CVxShape::GetLastVertex(LongPoint& out) const { GetVertex(out, GetVertexCount() - 1); }
// Handles are the vertices unless a class has more, as the rounded rectangle does with its radius
// handle. Such a class has to override the count and GetHandle together.
int CVxShape::GetHandleCount() const { return GetVertexCount(); }
void CVxShape::GetHandle(LongPoint& out, int index) const { GetVertex(out, index); }
int CVxShape::GetEdgeCount() const { return 0; }
CEdge* CVxShape::GetEdge(int) const { return nullptr; }

void CVxShape::Draw(CDrawingContext&) {}
void CVxShape::DrawFill(CDrawingContext&) {}

void CVxShape::DrawHandles(CDrawingContext& dc) {
    const int count = GetHandleCount();
    for (int i = 0; i < count; ++i) {
        LongPoint handle;
        GetHandle(handle, i);
        dc.DrawHandle(handle, IsLocked());
    }
}
void CVxShape::DrawOutline(CDrawingContext&) {}
void CVxShape::DrawFillPath(CDrawingContext&) {}

// The fill is tried first, and the outline is tested just when the fill misses.
BOOL CVxShape::HitTest(const POINT& pt, const CMapper& mapper) {
    return HitFill(pt, mapper) || HitOutline(pt, mapper);
}

BOOL CVxShape::HitOutline(const POINT&, const CMapper&) { return FALSE; }
BOOL CVxShape::HitFill(const POINT&, const CMapper&) { return FALSE; }

// Vertices, datum and extent shift by the same vector, so nothing needs deriving again and the
// datum's kind stays. The attached text is not moved here; MoveTo does that.
void CVxShape::Offset(const LongPoint& v) {
    const int n = GetVertexCount();
    for (int i = 0; i < n; ++i) {
        LongPoint p;
        GetVertex(p, i);
        SetVertex(i, p + v);
    }
    m_datum = m_datum + v;
    m_extent = {WrapAdd(m_extent.left, v.x), WrapAdd(m_extent.top, v.y), WrapAdd(m_extent.right, v.x),
                WrapAdd(m_extent.bottom, v.y)};
}

void CVxShape::MoveTo(const LongPoint& point) {
    // The vector is taken before Offset, which changes m_datum; the text then needs the same
    // vector.
    const LongPoint v = point - m_datum;
    Offset(v);
    if (CVxShape* text = GetDimStr()) text->Offset(v);
}

void CVxShape::Scale(const ScaleRatio& ratio, double factor) {
    auto scaled = [&](int32_t c) {
        if (factor != 0.0) c = RoundHalfAway(c * factor);
        return static_cast<int32_t>(MulDiv(c, ratio.first, ratio.second));
    };
    const int n = GetVertexCount();
    for (int i = 0; i < n; ++i) {
        LongPoint p;
        GetVertex(p, i);
        SetVertex(i, {scaled(p.x), scaled(p.y)});
    }
    // A free datum has to be scaled here, since EnsureDatum can derive the other kinds from the
    // new vertices but not this one.
    if (m_datumKind == kDatumFree) SetDatum({scaled(m_datum.x), scaled(m_datum.y)});
    UpdateExtent();
    EnsureDatum();
}

// A target with right below left, or bottom above top, flips that axis. The angle follows by the
// same rule as in Flip: with both axes flipped, 30 degrees becomes -30 and then 210. Going from
// 0..40 to 0..160, a coordinate of 10 maps to 40. The replacement pointer is left untouched.
void CVxShape::MapRect(const LongRect& from, const LongRect& to, CVxShape**) {
    const int32_t toWidth = WrapSub(to.right, to.left);
    const int32_t toHeight = WrapSub(to.bottom, to.top);
    const int32_t fromWidth = WrapSub(from.right, from.left);
    const int32_t fromHeight = WrapSub(from.bottom, from.top);
    if (toWidth < 0) m_angle = NormalizeAngle(WrapSub(0, m_angle));
    if (toHeight < 0) m_angle = NormalizeAngle(WrapSub(kHalfTurn, m_angle));
    // A source without width or height maps that axis onto the target's left or top edge.
    auto map = [&](const LongPoint& v) {
        return LongPoint{
            fromWidth == 0 ? to.left : WrapAdd(MulDiv(WrapSub(v.x, from.left), toWidth, fromWidth), to.left),
            fromHeight == 0 ? to.top : WrapAdd(MulDiv(WrapSub(v.y, from.top), toHeight, fromHeight), to.top)};
    };
    const int n = GetVertexCount();
    for (int i = 0; i < n; ++i) {
        LongPoint p;
        GetVertex(p, i);
        SetVertex(i, map(p));
    }
    if (m_datumKind == kDatumFree) SetDatum(map(m_datum));
    UpdateExtent();
    EnsureDatum();
}

// Kind 0 turns about the shape's own centre or the middle of its extent, 1 about the datum and 2
// about the given point. Any other kind, or 2 without a point, uses the null point. The centre is
// fixed before the vertices change.
void CVxShape::Rotate(int32_t angle, int16_t centreKind, const LongPoint* point) {
    LongPoint c = kNullPoint;
    if (centreKind == 0) {
        if (HasCenter()) {
            GetCenter(c);
        } else {
            // Half the difference is added to the left edge because the sum of both edges could
            // overflow 32 bits.
            c = {WrapAdd(m_extent.left, WrapSub(m_extent.right, m_extent.left) >> 1),
                 WrapAdd(m_extent.top, WrapSub(m_extent.bottom, m_extent.top) >> 1)};
        }
    } else if (centreKind == 1) {
        c = m_datum;
    } else if (centreKind == 2 && point != nullptr) {
        c = *point;
    }
    const int32_t a = NormalizeAngle(angle);
    m_angle = NormalizeAngle(WrapAdd(m_angle, a));
    const int n = GetVertexCount();
    for (int i = 0; i < n; ++i) {
        LongPoint p;
        GetVertex(p, i);
        SetVertex(i, RotatePoint(p, a, c));
    }
    // When the shape turns about its datum, that point stays exactly where it was. Otherwise it
    // turns along, and its kind is kept.
    if (centreKind != 1) m_datum = RotatePoint(m_datum, a, c);
    UpdateExtent();
}

void CVxShape::Mirror(const LongPoint& a, const LongPoint& b) {
    const int32_t lineAngle = VectorAngle(b - a);
    // Mirroring takes an angle to twice the line's angle minus itself: a shape at 30 degrees
    // becomes 60 across a line at 45.
    m_angle = NormalizeAngle(WrapSub(WrapAdd(lineAngle, lineAngle), m_angle));
    auto mirrored = [&](const LongPoint& v) {
        LongPoint f;
        // A mirrored point lies as far behind the foot of its perpendicular as it was in front,
        // hence twice the foot minus the point. If no foot can be found, the null point is used
        // for it.
        if (!PerpendicularFoot(v, a, b, f)) f = kNullPoint;
        return LongPoint{WrapSub(WrapAdd(f.x, f.x), v.x), WrapSub(WrapAdd(f.y, f.y), v.y)};
    };
    const int n = GetVertexCount();
    for (int i = 0; i < n; ++i) {
        LongPoint p;
        GetVertex(p, i);
        SetVertex(i, mirrored(p));
    }
    // A datum on a vertex is read back from the moved vertex, other kinds mirror the stored point.
    // Both ways end in SetDatum, so the datum is free afterwards.
    if (m_datumKind < 0) {
        SetDatum(mirrored(m_datum));
    } else {
        LongPoint p;
        GetVertex(p, m_datumKind);
        SetDatum(p);
    }
    UpdateExtent();
}

void CVxShape::Flip(uint8_t vertical, const LongPoint* axis) {
    m_angle = NormalizeAngle(WrapSub(vertical ? kHalfTurn : 0, m_angle));
    // This is the sum of the two opposite edges, twice the middle, so one subtraction flips a
    // coordinate. With edges at 10 and 60 the sum is 70 and 10 becomes 60. An axis passed in must
    // be doubled in the same way.
    const LongPoint c = axis != nullptr ? *axis
                                        : LongPoint{WrapAdd(m_extent.left, m_extent.right),
                                                    WrapAdd(m_extent.top, m_extent.bottom)};
    auto flipped = [&](const LongPoint& v) {
        return vertical ? LongPoint{v.x, WrapSub(c.y, v.y)} : LongPoint{WrapSub(c.x, v.x), v.y};
    };
    const int n = GetVertexCount();
    for (int i = 0; i < n; ++i) {
        LongPoint p;
        GetVertex(p, i);
        SetVertex(i, flipped(p));
    }
    if (m_datumKind >= 0) {
        LongPoint p;
        GetVertex(p, m_datumKind);
        SetDatum(p);
    } else {
        SetDatum(flipped(m_datum));
    }
}

void CVxShape::UpdateLayout(const CMapper&) {}

// Points on the rectangle's edges count as inside and the first match wins. Without a match, out
// keeps its old value.
int CVxShape::FindVertexInRect(LongPoint& out, const LongRect& r, int16_t) const {
    const int n = GetVertexCount();
    for (int i = 0; i < n; ++i) {
        LongPoint v;
        GetVertex(v, i);
        if (v.x >= r.left && v.x <= r.right && v.y >= r.top && v.y <= r.bottom) {
            out = v;
            return i;
        }
    }
    return -1;
}

// From here on the questions answer no and the matching actions do nothing. A class that says yes
// to one has to override the action as well.
BOOL CVxShape::CanSmooth() const { return FALSE; }
void CVxShape::Smooth() {}
BOOL CVxShape::CanUnsmooth() const { return FALSE; }
void CVxShape::Unsmooth() {}
BOOL CVxShape::CanExplode() const { return FALSE; }
void CVxShape::Explode(CObList&) {}
BOOL CVxShape::CanAddHandle(CVxShape**) { return FALSE; }
int CVxShape::AddHandle(const POINT&, const CMapper&) { return -1; }
BOOL CVxShape::CanDeleteHandle() const { return FALSE; }
void CVxShape::DeleteHandle(int, CVxShape**) {}
CTrackContext* CVxShape::CreateTrackContext(int, void*, const CMapper&) { return nullptr; }
void CVxShape::Track(int, int, CTrackContext&) {}
void CVxShape::ShowTrackSize(CTrackContext&) {}
void CVxShape::DrawTrack(CDrawingContext&, CTrackContext&) {}
void CVxShape::EndTrack(CTrackContext&) {}

BOOL CVxShape::CanShowArea() const { return FALSE; }
long double CVxShape::GetArea(const ScaleRatio&) const { return 0.0L; }

// A hidden text is reported as none, so callers that must reach it use m_pDimStr itself, as
// HasAreaText does.
CVxShape* CVxShape::GetDimStr() const {
    return m_pDimStr != nullptr && m_pDimStr->IsTextShown() ? m_pDimStr : nullptr;
}

BOOL CVxShape::IsTextShown() const { return FALSE; }
void CVxShape::SetTextOwner(CVxShape*) {}
void CVxShape::SetStrings(CDrawingContext&, const CString&, const CString&, const CString&) {}

// Measures from a fresh extent, not the stored one, so the result does not depend on UpdateExtent
// having run.
double CVxShape::GetWidth(const ScaleRatio& ratio) const {
    LongRect r;
    CalcExtent(r);
    return WidthToUserUnits(ratio, WrapSub(r.right, r.left));
}

double CVxShape::GetHeight(const ScaleRatio& ratio) const {
    LongRect r;
    CalcExtent(r);
    return WidthToUserUnits(ratio, WrapSub(r.bottom, r.top));
}

double CVxShape::GetUnrotatedWidth(const ScaleRatio& ratio) const {
    if (m_angle == 0) return GetWidth(ratio);
    // A copy is turned back, so the shape itself stays unchanged and free of rounding. Cloning
    // goes through an archive, which is why an angle of 0 takes the short way above.
    std::unique_ptr<CVxShape> upright(Clone());
    upright->Rotate(WrapSub(0, m_angle), 0, nullptr);
    return upright->GetWidth(ratio);
}

double CVxShape::GetUnrotatedHeight(const ScaleRatio& ratio) const {
    if (m_angle == 0) return GetHeight(ratio);
    std::unique_ptr<CVxShape> upright(Clone());
    upright->Rotate(WrapSub(0, m_angle), 0, nullptr);
    return upright->GetHeight(ratio);
}

double CVxShape::GetLength(const ScaleRatio& ratio) const {
    const double w = GetUnrotatedWidth(ratio);
    const double h = GetUnrotatedHeight(ratio);
    return w > h ? w : h;
}

double CVxShape::GetPerimeter(const ScaleRatio& ratio) const { return GetLength(ratio); }
long double CVxShape::GetTotalArea(const ScaleRatio& ratio) const { return GetArea(ratio); }

// Codes 9 to 13 select strings 0 to 4. The whole string is checked first, so "12a" gives 0 and not
// 12. Leading spaces are skipped and reading stops at the next space: "12 34" gives 12.
int64_t CVxShape::GetInfoValue(int16_t code) const {
    if (code < 9 || code > 13) return 0;
    const CString& s = m_info[code - 9];
    for (const char* p = s.GetString(); *p != '\0'; ++p) {
        if (!std::isdigit(static_cast<unsigned char>(*p)) && *p != ' ') return 0;
    }
    const char* p = s.GetString();
    while (*p == ' ') ++p;
    int64_t value = 0;
    for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
        // More digits than 64 bits hold: the field is no number a report can total.
        if (__builtin_mul_overflow(value, 10, &value) || __builtin_add_overflow(value, *p - '0', &value)) return 0;
    }
    return value;
}

// Conditions are joined by and. Codes 1 to 5 select strings 0 to 4; an empty value or any other
// code sets no condition, so a search without conditions matches.
BOOL CVxShape::MatchInfo(const int16_t codes[6], const CString values[6]) const {
    for (int i = 0; i < 6; ++i) {
        const int16_t c = codes[i];
        if (c == 0 || c == 6 || c == 128 || values[i].IsEmpty()) continue;
        if (c < 1 || c > 5) continue;
        if (!InfoTextsEqualNoCase(m_info[c - 1], values[i], ::GetACP())) return FALSE;
    }
    return TRUE;
}

const int32_t* CVxShape::GetCoordFields() const { return nullptr; }
void CVxShape::GetCoords(CoordRecord& record, int&) const {
    record.values[CoordRecord::kDatumX].length = m_datum.x;
    record.values[CoordRecord::kDatumY].length = m_datum.y;
}

// The entered point is where the datum should be, so the whole shape shifts by the difference: a
// datum moved from (5, 5) to (8, 5) moves everything 3 to the right.
void CVxShape::SetCoords(const CoordRecord& record, int&) {
    const LongPoint target{record.values[CoordRecord::kDatumX].length, record.values[CoordRecord::kDatumY].length};
    Offset(target - m_datum);
    UpdateExtent();
    EnsureDatum();
}

int CVxShape::GetShapeCount() const { return 1; }

// The copy has the shape's real class and its own attached text, and belongs to the caller. A
// member that Serialize leaves out does not reach it.
CVxShape* CVxShape::Clone() const {
    CMemFile file(1024);
    {
        CArchive store(&file, CArchive::store, 4096);
        store.WriteObject(this);
        // The store must be closed before the file is rewound, since closing writes out what is
        // still in the buffer.
        store.Close();
    }
    file.SeekToBegin();
    CArchive load(&file, CArchive::load, 4096);
    CObject* copy = load.ReadObject(RUNTIME_CLASS(CVxShape));
    load.Close();
    return static_cast<CVxShape*>(copy);
}

// Needs a current m_extent. A free datum is kept while it lies in the extent, edges included, and
// otherwise falls back to the default; the other kinds are derived again.
void CVxShape::EnsureDatum() {
    if (m_datumKind != kDatumFree) {
        SetDatumIndex(m_datumKind);
        return;
    }
    const LongRect& e = m_extent;
    const bool inside = m_datum.x >= e.left && m_datum.x <= e.right && m_datum.y >= e.top && m_datum.y <= e.bottom;
    if (!inside) SetDatumIndex(kDatumDefault);
}

// Takes ownership of the text and deletes the one it replaces. Setting the same text again must
// not delete it, hence the comparison.
void CVxShape::SetDimStr(CVxShape* text) {
    if (m_pDimStr != nullptr && m_pDimStr != text) delete m_pDimStr;
    m_pDimStr = text;
    if (text != nullptr) text->SetTextOwner(this);
}

void CVxShape::DeleteDimStr() {
    delete m_pDimStr;
    m_pDimStr = nullptr;
}

// Gives the text to the caller without deleting it, and tells the load scope that it has found an
// owner.
CVxShape* CVxShape::DetachDimStr() {
    CVxShape* text = m_pDimStr;
    m_pDimStr = nullptr;
    if (text != nullptr) CShapeLoadScope::Adopted(text);
    return text;
}

BOOL CVxShape::HasAreaText() const {
    return CanShowArea() && m_pDimStr != nullptr;
}

void CVxShape::GetInfoStrings(CString& s1, CString& s2, CString& s3, CString& s4, CString& s5) const {
    s1 = m_info[0];
    s2 = m_info[1];
    s3 = m_info[2];
    s4 = m_info[3];
    s5 = m_info[4];
}

void CVxShape::SetInfoStrings(const CString& s1, const CString& s2, const CString& s3, const CString& s4,
                              const CString& s5) {
    const CString strings[ShapeInfoStrings::kCount] = {s1, s2, s3, s4, s5};
    m_info.Assign(strings);
}

void CVxShape::SetInfoStringArray(const CString strings[5]) {
    m_info.Assign(strings);
}

void CVxShape::CopyInfoStrings(const CVxShape& other) {
    m_info = other.m_info;
}

// Corners 0 and 2 and the angle determine the result; corners 1 and 3 are rebuilt without being
// read. Corner 2 is turned back about corner 0 to get the upright frame, whose four corners are
// then turned forward again, so the result has true right angles.
void NormalizeRotatedRect(LongPoint corners[4], int32_t angle) {
    const LongPoint origin = corners[0];
    const LongPoint opposite = RotatePoint(corners[2], NormalizeAngle(WrapSub(0, angle)), origin);
    const LongRect frame = LongRect::FromPoints(origin, opposite);
    for (int i = 0; i < 4; ++i) corners[i] = RotatePoint(frame.GetCorner(i), angle, origin);
}
