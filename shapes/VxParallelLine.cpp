/*
 * Implements a band of fixed width laid along a two-point segment. Only the segment, the pen and
 * the parallel attributes are kept; the four corners are derived again on each use, so they follow
 * a change to either the vertices or the width. Extent, fill, edge hits, explosion and record
 * output work from those corners, while DrawOutline and HitOutline hand the segment and its
 * attributes on. DXF output goes through Explode, so the order of its pieces is also the order in
 * the DXF.
 */
#include "shapes/VxParallelLine.h"

#include "shapes/DrawingContext.h"
#include "shapes/DrawingFileContext.h"
#include "shapes/Edge.h"
#include "shapes/Mapper.h"
#include "shapes/NativeRecords.h"
#include "shapes/OwnedShapeList.h"
#include "shapes/ShapeRecordLayout.h"
#include "shapes/SiblingRecords.h"
#include "shapes/VxParallelPolygon.h"

#include <afxcoll.h>

#include <cstring>
#include <memory>

IMPLEMENT_SERIAL(CVxParallelLine, CVxLineShape, 1)

namespace {

// Entry flag of a band point in the sibling record.
constexpr uint8_t kBandPointFlag = 0x90;

// The caller owns the returned line. With wholePen false the end marks are left out, so that marks
// on the original pen appear on one piece and not on each side and cap.
CVxLineShape* NewPiece(const LongPoint& from, const LongPoint& to, const PenModel& pen, bool wholePen) {
    auto line = std::make_unique<CVxLineShape>(from, to, 0);
    if (wholePen) {
        line->SetPen(pen);
    } else {
        line->SetPenParts(pen, PenModel::kPartsWithoutMarks);
    }
    line->UpdateExtent();
    line->SetDatumIndex(CVxShape::kDatumDefault);
    return line.release();
}

void Append(CObList& shapes, CVxShape* shape) {
    // AddTail allocates a node and can throw, so the shape stays owned here until it is in the
    // list. CObList does not delete its elements; whoever empties the list must.
    std::unique_ptr<CVxShape> owned(shape);
    shapes.AddTail(shape);
    owned.release();
}

}  // namespace

ParallelBand ComputeParallelBand(const LongPoint& a, const LongPoint& b, const ParallelModel& model) {
    ParallelBand band;
    OffsetSegment(a, b, model.width, model.alignment, band.s1a, band.s1b, band.s2a, band.s2b);
    return band;
}

void WriteDxfByExplode(CVxShape& shape, const DxfOutput& out, int endMarks) {
    if (!shape.CanExplode()) return;
    COwnedShapeList pieces;
    shape.Explode(pieces);
    while (!pieces.IsEmpty()) {
        // Taking each piece into a unique_ptr before writing frees it even if WriteDXF throws.
        std::unique_ptr<CVxShape> piece(pieces.RemoveHead());
        piece->WriteDXF(out, endMarks);
    }
}

int32_t ScaleParallelWidth(int32_t width, const ScaleRatio& ratio, double factor) {
    // With width 10, factor 3 and ratio 1:2 this gives 30 here and 15 after MulDiv, which keeps a
    // 64-bit product and rounds the quotient.
    if (factor != 0.0) width = RoundHalfAway(width * factor);
    return static_cast<int32_t>(::MulDiv(width, ratio.first, ratio.second));
}

int ParallelHitWidth(int32_t width) {
    // For a positive width, adding 0x7FFF rounds to nearest with an exact half going down: 0x18000
    // (1.5) becomes 0x1FFFF and yields 1.
    return width >= 0 ? (width + 0x7FFF) >> 16 : (width - 0x7FFF) >> 16;
}

CVxParallelLine::CVxParallelLine() = default;

CVxParallelLine::CVxParallelLine(const LongPoint& start, const LongPoint& end, const ParallelModel& parallel)
    : CVxLineShape(start, end, 0), m_parallel(parallel) {}

// The base part comes first in both directions; loading must read in the order used for storing.
void CVxParallelLine::Serialize(CArchive& ar) {
    CVxLineShape::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_parallel;
    } else {
        ar >> m_parallel;
    }
}

void CVxParallelLine::CalcExtent(LongRect& out) const {
    const ParallelBand band = Band();
    // Starting inverted lets the first corner set all four bounds. Pen thickness is not added.
    out = LongRect::Inverted();
    for (const LongPoint& p : {band.s1a, band.s1b, band.s2a, band.s2b}) out.UnionPoint(p);
}

// Only the attributes change here. The extent depends on them through CalcExtent and is not
// refreshed by this call.
void CVxParallelLine::SetParallelAttr(const ParallelModel& parallel) { m_parallel = parallel; }

CEdge* CVxParallelLine::GetEdge(int) const { return nullptr; }

CEdge* CVxParallelLine::HitEdge(const POINT& pt, const CMapper& mapper) {
    const ParallelBand band = Band();
    const LongPoint sides[2][2] = {{band.s1a, band.s1b}, {band.s2a, band.s2b}};
    for (const auto& side : sides) {
        POINT a;
        POINT b;
        mapper.DocToDevicePoint(&a, side[0]);
        mapper.DocToDevicePoint(&b, side[1]);
        // The test is made in device points, but the new edge keeps document coordinates, so
        // FindEdgeVertices can match it later. The caller owns it.
        if (HitSegment(pt, a.x, a.y, b.x, b.y, 1, kAlignCentred)) return new CEdge(side[0], side[1]);
    }
    return nullptr;
}

void CVxParallelLine::Draw(CDrawingContext& dc) {
    dc.SetPlainPen(true);
    if (dc.BeginPath()) {
        const ParallelBand band = Band();
        dc.MoveTo(band.s1a);
        dc.LineTo(band.s1b);
        // Side 2 is walked backwards so the path runs round the band; going to s2a first would
        // cross it into two triangles.
        dc.LineTo(band.s2b);
        dc.LineTo(band.s2a);
        dc.LineTo(band.s1a);
        CRgn region;
        if (dc.EndPathToRegion(&region) && region.m_hObject != nullptr) {
            dc.SetFill(m_parallel.fill);
            dc.PaintFillRegion(&region);
        }
    }
    // The outline comes after the fill so that the fill cannot cover it, and it is drawn even when
    // no region could be made.
    dc.SetPen(m_pen);
    DrawOutline(dc);
}

void CVxParallelLine::DrawOutline(CDrawingContext& dc) {
    dc.DrawParallelLine(m_points[0], m_points[1], m_parallel);
}

BOOL CVxParallelLine::HitOutline(const POINT& pt, const CMapper& mapper) {
    POINT a;
    POINT b;
    mapper.DocToDevicePoint(&a, m_points[0]);
    mapper.DocToDevicePoint(&b, m_points[1]);
    return HitSegment(pt, a.x, a.y, b.x, b.y, ParallelHitWidth(m_parallel.width), m_parallel.alignment) ? TRUE : FALSE;
}

void CVxParallelLine::Scale(const ScaleRatio& ratio, double factor) {
    // The base call deals with the shared shape data and knows nothing of the width, so the band
    // is scaled here by the same ratio and factor.
    m_parallel.width = ScaleParallelWidth(m_parallel.width, ratio, factor);
    CVxShape::Scale(ratio, factor);
}

void CVxParallelLine::Explode(CObList& shapes) {
    const ParallelBand band = Band();
    // The pieces run round the band. For (0,0)-(30,0), width 10, alignment 0 and both caps:
    // (0,10)-(30,10), (30,10)-(30,0), (30,0)-(0,0), (0,0)-(0,10).
    Append(shapes, NewPiece(band.s1a, band.s1b, m_pen, true));
    if ((m_parallel.endCaps & 2) != 0) Append(shapes, NewPiece(band.s1b, band.s2b, m_pen, false));
    Append(shapes, NewPiece(band.s2b, band.s2a, m_pen, false));
    if ((m_parallel.endCaps & 1) != 0) Append(shapes, NewPiece(band.s2a, band.s1a, m_pen, false));
}

BOOL CVxParallelLine::CanAddHandle(CVxShape** replacement) {
    auto polygon = std::make_unique<CVxParallelPolygon>(2, false, m_parallel);
    polygon->SetVertex(0, m_points[0]);
    polygon->SetVertex(1, m_points[1]);
    polygon->SetPen(m_pen);
    polygon->UpdateExtent();
    polygon->SetDatumIndex(kDatumDefault);
    // Ownership passes to the caller; with a null replacement the polygon is simply deleted and
    // the answer is still TRUE.
    if (replacement != nullptr) *replacement = polygon.release();
    return TRUE;
}

void CVxParallelLine::DrawTrack(CDrawingContext& dc, CTrackContext& context) {
    // The context must be a CLineTrackContext. Its points are used in place of m_points, so
    // tracking leaves the shape itself unchanged.
    const auto& c = static_cast<const CLineTrackContext&>(context);
    const ParallelBand band = ComputeParallelBand(c.m_points[0], c.m_points[1], m_parallel);
    dc.MoveTo(band.s1a);
    dc.LineTo(band.s1b);
    if ((m_parallel.endCaps & 2) != 0) {
        dc.LineTo(band.s2b);
    } else {
        // Without the end cap the pen is lifted to side 2, leaving that end open.
        dc.MoveTo(band.s2b);
    }
    dc.LineTo(band.s2a);
    if ((m_parallel.endCaps & 1) != 0) dc.LineTo(band.s1a);
}

void CVxParallelLine::WriteDXF(const DxfOutput& out, int endMarks) { WriteDxfByExplode(*this, out, endMarks); }

static_assert(BodyStart(RecordForm::kSibling, false) + ParallelLineLayout::Tail(RecordForm::kSibling) +
                  ParallelLineLayout::kTailSize ==
              CVxParallelLine::kRecordLength);
static_assert(BodyStart(RecordForm::kNative, false) + ParallelLineLayout::Tail(RecordForm::kNative) +
                  ParallelLineLayout::kTailSize ==
              CVxParallelLine::kNativeRecordLength);

int CVxParallelLine::WriteRecord(DrawingFileContext& context, RecordForm form) {
    // Sized for the longer native form and zeroed, so bytes that no field fills are written as 0.
    // The assertions above tie both layouts to the declared lengths.
    uint8_t record[kNativeRecordLength] = {};
    StartRecord(context, record, form, kRecordType);
    uint8_t* body = record + BodyStart(form, false);
    PutParallelRecord(context, m_parallel, form, body + ParallelLineLayout::kSettings);
    uint8_t* tail = body + ParallelLineLayout::Tail(form);
    const ParallelBand band = Band();
    const LongPoint points[6] = {m_points[0], band.s1a, band.s2a, m_points[1], band.s1b, band.s2b};
    PutMarkedPoints(tail + ParallelLineLayout::kPoints, points, 6);
    // Only the band corners get this flag; entries 0 and 3, the segment's own ends, keep the one
    // set by PutMarkedPoints. With 10-byte entries, corner 1 has its flag at byte 11 of the point
    // table.
    for (int i : {1, 2, 4, 5}) tail[ParallelLineLayout::kPoints + kTaggedPointSize * i + 1] = kBandPointFlag;
    // The same units in both forms; in the native one they do not line up with its fields (each
    // converted point takes a point's tag and six of its bytes). Readers undo the same units.
    uint8_t* cursor = record;
    // Swapping comes after every field is in place, and the calls walk the record from its head,
    // so their order and counts must follow the layout.
    SwapRecordHead(cursor, form, false);
    SwapShorts(cursor, 2);
    SwapLongs(cursor, 1);
    SwapShorts(cursor, 2);
    SwapFlaggedPoints(cursor, 6);
    const size_t length = static_cast<size_t>(tail + ParallelLineLayout::kTailSize - record);
    context.WriteRecord(record, length);
    WriteSiblingInfo(context);
    return 1;
}

CVxShape* CVxParallelLine::FindEdgeVertices(const CEdge& e, int& first, int& second) {
    const ParallelBand band = Band();
    const CEdge sides[2] = {CEdge(band.s1a, band.s1b), CEdge(band.s2a, band.s2b)};
    for (const CEdge& side : sides) {
        if (!e.IsEqual(side)) continue;
        // Either side maps to the same two vertices, since both derive from the one segment.
        // Without a match, first and second are left untouched.
        first = 0;
        second = 1;
        return this;
    }
    return nullptr;
}
