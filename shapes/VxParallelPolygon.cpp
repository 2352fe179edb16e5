/*
 * Turns a chain of vertices into two side chains by computing one band per segment and crossing
 * the side lines of neighbouring bands at the corners. The chains are not stored: extent, hit
 * tests, drawing, exploding and record writing derive them afresh from the vertices and the
 * parallel attributes, so they cannot go stale. An empty first chain means fewer than two
 * vertices, and users of the chains check for it or loop over a segment count that is then zero.
 * Edge picking works in two steps, first making an edge from a band side and later matching that
 * edge back to its two vertices.
 */
#include "shapes/VxParallelPolygon.h"

#include "shapes/DrawingContext.h"
#include "shapes/DrawingFileContext.h"
#include "shapes/Edge.h"
#include "shapes/Mapper.h"
#include "shapes/NativeRecords.h"
#include "shapes/ShapeRecordLayout.h"
#include "shapes/SiblingRecords.h"
#include "shapes/VxParallelLine.h"

#include <afxcoll.h>

#include <cstring>
#include <memory>

IMPLEMENT_SERIAL(CVxParallelPolygon, CVxPolygonShape, 1)

namespace {

// Second byte of each point entry in a record: the first n entries, the vertices, get kVertexFlag
// and the points of both side chains get kBandPointFlag.
constexpr uint8_t kVertexFlag = 0x81;
constexpr uint8_t kBandPointFlag = 0x90;
// Tell DrawParallelCaps which end of the segment it is given takes the cap: kStartEnd goes with
// the first segment, kLastEnd with the last.
constexpr int kStartEnd = 0x1000;
constexpr int kLastEnd = 0x2000;

// Hands the shape over to the list. The release comes after AddTail, so if AddTail throws for lack
// of memory the unique_ptr still deletes the shape.
void Append(CObList& shapes, std::unique_ptr<CVxShape> shape) {
    shapes.AddTail(shape.get());
    shape.release();
}

std::unique_ptr<CVxShape> NewLine(const LongPoint& from, const LongPoint& to, const PenModel& pen) {
    auto line = std::make_unique<CVxLineShape>(from, to, 0);
    line->SetPenParts(pen, PenModel::kPartsWithoutMarks);
    line->UpdateExtent();
    line->SetDatumIndex(CVxShape::kDatumDefault);
    return line;
}

// False when there is no main window at all, as in a program without a frame, so DrawTrack then
// leaves out the markers.
bool MainWindowShown() {
    const CWnd* frame = AfxGetMainWnd();
    return frame != nullptr && ::IsWindowVisible(frame->GetSafeHwnd());
}

}  // namespace

// Fewer than two points give two empty chains; otherwise each chain has exactly one point per
// vertex, so a vertex index is valid in both.
ParallelOutlines ComputeParallelOutlines(std::span<const LongPoint> points, bool closed, const ParallelModel& model) {
    ParallelOutlines out;
    const size_t n = points.size();
    if (n < 2) return out;
    const size_t segments = closed ? n : n - 1;
    std::vector<ParallelBand> bands(segments);
    // The modulo matters only for a closed shape, whose last segment returns to the start: with
    // four points, segment 3 runs from point 3 to point 0.
    for (size_t j = 0; j < segments; ++j) bands[j] = ComputeParallelBand(points[j], points[(j + 1) % n], model);
    out.s1.resize(n);
    out.s2.resize(n);
    // Vertex i lies between segments i - 1 and i. Adding segments before subtracting keeps the
    // unsigned index from wrapping below zero: in a closed square, vertex 0 joins bands 3 and 0.
    auto joint = [&](size_t i) {
        const ParallelBand& before = bands[(i + segments - 1) % segments];
        const ParallelBand& after = bands[i % segments];
        // Parallel sides do not cross: the joint is the earlier side's end.
        LineIntersection(before.s1a, before.s1b, after.s1a, after.s1b, out.s1[i]);
        LineIntersection(before.s2a, before.s2b, after.s2a, after.s2b, out.s2[i]);
    };
    if (closed) {
        for (size_t i = 0; i < n; ++i) joint(i);
        return out;
    }
    // The two ends of an open chain have only one neighbouring band, so they take that band's ends
    // uncrossed. With two points no joints are left for the loop.
    out.s1[0] = bands[0].s1a;
    out.s2[0] = bands[0].s2a;
    out.s1[n - 1] = bands[n - 2].s1b;
    out.s2[n - 1] = bands[n - 2].s2b;
    for (size_t i = 1; i + 1 < n; ++i) joint(i);
    return out;
}

CVxParallelPolygon::CVxParallelPolygon() = default;

CVxParallelPolygon::CVxParallelPolygon(int count, bool closed, const ParallelModel& parallel)
    : CVxPolygonShape(kParallel, count, closed), m_parallel(parallel) {}

// Only the vertices and attributes travel. The order must be the same in both directions, or
// loading would read the attributes from the wrong place.
void CVxParallelPolygon::Serialize(CArchive& ar) {
    CVxPolygonShape::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_parallel;
    } else {
        ar >> m_parallel;
    }
}

// Zero for fewer than two vertices, exactly when Outlines() is empty. Loops bounded by this count
// may therefore index both chains without checking them.
int CVxParallelPolygon::SegmentCount() const {
    const int n = GetVertexCount();
    if (n < 2) return 0;
    return IsClosed() ? n : n - 1;
}

// The sides are straight, so their corner points bound them. The rectangle starts inverted so that
// the first point sets all four edges; the pen's width is not added here.
void CVxParallelPolygon::CalcExtent(LongRect& out) const {
    const ParallelOutlines o = Outlines();
    if (o.s1.empty()) {
        CVxShape::CalcExtent(out);
        return;
    }
    out = LongRect::Inverted();
    for (const LongPoint& p : o.s1) out.UnionPoint(p);
    for (const LongPoint& p : o.s2) out.UnionPoint(p);
}

// Leaves the extent as it was. The extent depends on width and alignment, so a caller changing
// either calls UpdateExtent afterwards.
void CVxParallelPolygon::SetParallelAttr(const ParallelModel& parallel) { m_parallel = parallel; }

// Tests in device coordinates but returns the edge in document coordinates, the form
// FindEdgeVertices compares. Segments are tried in order, side 1 before side 2, and the first hit
// wins. The caller owns the new edge.
CEdge* CVxParallelPolygon::HitEdge(const POINT& pt, const CMapper& mapper) {
    const ParallelOutlines o = Outlines();
    const int n = GetVertexCount();
    for (int j = 0; j < SegmentCount(); ++j) {
        const size_t a = static_cast<size_t>(j);
        const size_t b = static_cast<size_t>((j + 1) % n);
        for (const std::vector<LongPoint>* chain : {&o.s1, &o.s2}) {
            POINT p;
            POINT q;
            mapper.DocToDevicePoint(&p, (*chain)[a]);
            mapper.DocToDevicePoint(&q, (*chain)[b]);
            if (HitSegment(pt, p.x, p.y, q.x, q.y, 1, kAlignCentred)) return new CEdge((*chain)[a], (*chain)[b]);
        }
    }
    return nullptr;
}

// Paints from the back forwards: own fill, bands, then outline. The bands are gathered into one
// region first, so an area where two of them overlap is painted once.
void CVxParallelPolygon::Draw(CDrawingContext& dc) {
    DrawFill(dc);
    dc.SetPlainPen(true);
    const ParallelOutlines o = Outlines();
    const int n = GetVertexCount();
    CRgn bands;
    // CombineRgn needs an existing region as its target, hence the empty rectangle. If it cannot
    // be created the band fill is skipped, but the outline is still drawn.
    if (bands.CreateRectRgn(0, 0, 0, 0)) {
        for (int j = 0; j < SegmentCount(); ++j) {
            const size_t a = static_cast<size_t>(j);
            const size_t b = static_cast<size_t>((j + 1) % n);
            // A band reaching far past what shows is cut to it first: its region holds rectangles
            // for each of its rows, as many as the band is high at the zoom.
            const LongPoint band[4] = {o.s1[a], o.s1[b], o.s2[b], o.s2[a]};
            CRgn showing;
            if (dc.MakeShowingPolygonRegion(showing, band, 4)) {
                bands.CombineRgn(&bands, &showing, RGN_OR);
                continue;
            }
            if (!dc.BeginPath()) continue;
            dc.MoveTo(o.s1[a]);
            dc.LineTo(o.s1[b]);
            dc.LineTo(o.s2[b]);
            dc.LineTo(o.s2[a]);
            dc.LineTo(o.s1[a]);
            CRgn piece;
            // A segment whose path or region fails is left out, and the other bands are still
            // painted.
            if (dc.EndPathToRegion(&piece) && piece.m_hObject != nullptr) bands.CombineRgn(&bands, &piece, RGN_OR);
        }
        dc.SetFill(m_parallel.fill);
        dc.PaintFillRegion(&bands);
    }
    dc.SetPen(m_pen);
    DrawOutline(dc);
}

void CVxParallelPolygon::DrawOutline(CDrawingContext& dc) {
    const ParallelOutlines o = Outlines();
    const int n = GetVertexCount();
    if (o.s1.empty()) return;
    const bool open = !IsClosed();
    if (open && (m_parallel.endCaps & 1) != 0) dc.DrawParallelCaps(m_points[0], m_points[1], m_parallel, kStartEnd);
    if (m_parallel.joints != 0) {
        // An open shape has joints only at its inner vertices, because its ends belong to the
        // caps. With four vertices that is 1 to 2 when open and 0 to 3 when closed; with two open
        // vertices the range is empty.
        const int first = open ? 1 : 0;
        const int last = open ? n - 2 : n - 1;
        for (int i = first; i <= last; ++i) {
            dc.DrawLine(o.s1[static_cast<size_t>(i)], o.s2[static_cast<size_t>(i)]);
            dc.ResetJoin();
        }
    }
    if (open && (m_parallel.endCaps & 2) != 0) {
        dc.DrawParallelCaps(m_points[static_cast<size_t>(n - 2)], m_points[static_cast<size_t>(n - 1)], m_parallel,
                            kLastEnd);
    }
    dc.DrawPolyline(o.s1.data(), n, IsClosed());
    dc.ResetJoin();
    dc.DrawPolyline(o.s2.data(), n, IsClosed());
    dc.ResetJoin();
}

void CVxParallelPolygon::DrawFillPath(CDrawingContext& dc) {
    if (!m_points.empty()) dc.DrawPolyline(m_points.data(), GetVertexCount(), IsClosed());
}

// Works from the defining segments, using the band's width and alignment, instead of the side
// chains. A point between the two sides therefore counts as a hit, not just one on a drawn line.
BOOL CVxParallelPolygon::HitOutline(const POINT& pt, const CMapper& mapper) {
    const int n = GetVertexCount();
    const int width = ParallelHitWidth(m_parallel.width);
    for (int i = 0; i < SegmentCount(); ++i) {
        POINT a;
        POINT b;
        mapper.DocToDevicePoint(&a, m_points[static_cast<size_t>(i)]);
        mapper.DocToDevicePoint(&b, m_points[static_cast<size_t>((i + 1) % n)]);
        if (HitSegment(pt, a.x, a.y, b.x, b.y, width, m_parallel.alignment)) return TRUE;
    }
    return FALSE;
}

void CVxParallelPolygon::Scale(const ScaleRatio& ratio, double factor) {
    // The width is scaled first so that an extent worked out during the base call already uses the
    // new one.
    m_parallel.width = ScaleParallelWidth(m_parallel.width, ratio, factor);
    CVxPolygonShape::Scale(ratio, factor);
}

// The pieces become independent shapes owned by the list. Lines are appended as they are made,
// while both outlines are held back until their areas are known. With fewer than two vertices the
// list is left as it was.
void CVxParallelPolygon::Explode(CObList& shapes) {
    const ParallelOutlines o = Outlines();
    const int n = GetVertexCount();
    if (o.s1.empty()) return;
    auto outline = [&](const std::vector<LongPoint>& chain) {
        auto polygon = std::make_unique<CVxPolygonShape>(kPolygon, n, IsClosed());
        for (int i = 0; i < n; ++i) polygon->SetVertex(i, chain[static_cast<size_t>(i)]);
        return polygon;
    };
    std::unique_ptr<CVxPolygonShape> o1 = outline(o.s1);
    std::unique_ptr<CVxPolygonShape> o2 = outline(o.s2);
    const bool open = !IsClosed();
    if (open && (m_parallel.endCaps & 1) != 0) Append(shapes, NewLine(o.s1[0], o.s2[0], m_pen));
    if (m_parallel.joints != 0) {
        const int first = open ? 1 : 0;
        const int last = open ? n - 2 : n - 1;
        for (int i = first; i <= last; ++i) {
            Append(shapes, NewLine(o.s1[static_cast<size_t>(i)], o.s2[static_cast<size_t>(i)], m_pen));
        }
    }
    if (open && (m_parallel.endCaps & 2) != 0) {
        Append(shapes, NewLine(o.s1[static_cast<size_t>(n - 1)], o.s2[static_cast<size_t>(n - 1)], m_pen));
    }
    const ScaleRatio one{1, 1};
    // Which chain is the smaller depends on the direction of the vertices, so it is decided by
    // area. A centred band of width 10 on a square of side 100 gives 90 x 90 = 8100 against 110 x
    // 110 = 12100.
    if (o2->GetArea(one) < o1->GetArea(one)) std::swap(o1, o2);
    auto finish = [&](std::unique_ptr<CVxPolygonShape> polygon, const FillModel& fill) {
        polygon->SetPenParts(m_pen, PenModel::kPartsWithoutMarks);
        polygon->SetFill(fill);
        polygon->UpdateExtent();
        polygon->SetDatumIndex(kDatumDefault);
        Append(shapes, std::move(polygon));
    };
    finish(std::move(o1), m_fill);
    finish(std::move(o2), m_parallel.fill);
}

// An index out of range changes nothing. Going from three vertices to two also changes this
// object, even when no replacement is asked for; the replacement is a separate new shape that the
// caller owns.
void CVxParallelPolygon::DeleteHandle(int index, CVxShape** replacement) {
    const int n = GetVertexCount();
    if (index < 0 || index >= n) return;
    m_points.erase(m_points.begin() + index);
    if (n == 3) {
        m_closed = 0;
        m_fill.kind = kKindNone;
        if (replacement != nullptr) {
            // The erase has already happened, so points 0 and 1 are the two survivors: deleting
            // index 1 of (0, 0), (50, 0), (50, 50) gives the line from (0, 0) to (50, 50).
            auto line = std::make_unique<CVxParallelLine>(m_points[0], m_points[1], m_parallel);
            line->SetPen(m_pen);
            line->UpdateExtent();
            line->SetDatumIndex(kDatumDefault);
            *replacement = line.release();
        }
    }
    UpdateExtent();
    EnsureDatum();
}

// Draws from the points in the tracking context, leaving the shape's own vertices alone. The cast
// is unchecked, so the context must be a CPolyTrackContext.
void CVxParallelPolygon::DrawTrack(CDrawingContext& dc, CTrackContext& context) {
    const auto& c = static_cast<const CPolyTrackContext&>(context);
    const ParallelOutlines o = ComputeParallelOutlines(c.m_points, IsClosed(), m_parallel);
    const size_t n = c.m_points.size();
    if (o.s1.empty()) return;
    auto line = [&](const LongPoint& a, const LongPoint& b) {
        dc.MoveTo(a);
        dc.LineTo(b);
    };
    const bool open = !IsClosed();
    if (open && (m_parallel.endCaps & 1) != 0) line(o.s1[0], o.s2[0]);
    auto sides = [&](size_t from, size_t to) {
        line(o.s1[from], o.s1[to]);
        line(o.s2[from], o.s2[to]);
    };
    // Each pass draws the segment ending at vertex i, then its joint. A closed shape begins with
    // the closing segment, from n - 1 to 0. An open one stops before its last vertex, whose
    // segment follows below without a joint.
    for (size_t i = open ? 1 : 0; i < (open ? n - 1 : n); ++i) {
        sides((i + n - 1) % n, i);
        if (m_parallel.joints != 0) line(o.s1[i], o.s2[i]);
    }
    if (open) {
        sides(n - 2, n - 1);
        if ((m_parallel.endCaps & 2) != 0) line(o.s1[n - 1], o.s2[n - 1]);
    }
    if (c.m_handle >= 0 && MainWindowShown()) DrawTrackMarkers(dc, c);
}

void CVxParallelPolygon::WriteDXF(const DxfOutput& out, int endMarks) { WriteDxfByExplode(*this, out, endMarks); }

// The fixed part is followed by three runs of n points: vertices, side 1, side 2. In the sibling
// form a square takes 58 + 3 * 10 * 4 = 178 bytes.
int CVxParallelPolygon::WriteRecord(DrawingFileContext& context, RecordForm form) {
    const size_t n = m_points.size();
    const size_t points = static_cast<size_t>(BodyStart(form, true) + ParallelPolygonLayout::Tail(form) +
                                              ParallelPolygonLayout::kPoints);
    const size_t length = points + 3 * kTaggedPointSize * n;
    // Refused before a byte is written: a shape left out would be lost without a word.
    if (length > DrawingFileContext::kMaxRecordLength) AfxThrowFileException(CFileException::genericException);
    ParallelOutlines o = Outlines();
    // Without side chains the vertices are used for both, so that there are still 3n entries, the
    // number the record's length was worked out for.
    if (o.s1.empty()) o.s1 = o.s2 = {m_points.begin(), m_points.end()};
    std::vector<LongPoint> entries(m_points.begin(), m_points.end());
    entries.insert(entries.end(), o.s1.begin(), o.s1.end());
    entries.insert(entries.end(), o.s2.begin(), o.s2.end());

    RecordBytes record(length);
    StartFilledRecord(context, record.data(), form, kRecordType);
    uint8_t* body = record.data() + BodyStart(form, true);
    PutParallelRecord(context, m_parallel, form, body + ParallelPolygonLayout::kSettings);
    uint8_t* tail = body + ParallelPolygonLayout::Tail(form);
    tail[ParallelPolygonLayout::kClosed] = IsClosed() ? 1 : 0;
    // The count is that of the vertices, not of all entries. At three entries per vertex, the
    // length check above keeps it well within 16 bits.
    const int16_t count = static_cast<int16_t>(n);
    std::memcpy(tail + ParallelPolygonLayout::kCount, &count, sizeof count);
    PutMarkedPoints(record.data() + points, entries.data(), static_cast<int>(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i) {
        // Set after PutMarkedPoints has filled the entries, so that these flags are the ones that
        // remain.
        record[points + kTaggedPointSize * i + 1] = i < n ? kVertexFlag : kBandPointFlag;
    }
    // As for the parallel line: the same units in both forms, not lined up with the native fields.
    uint8_t* cursor = record.data();
    // The swaps walk the record front to back, each moving the cursor on, so their order is the
    // layout. In the sibling form the band width is at byte 48, the settings short at 52, the
    // closed flag at 54 within the two bytes stepped over, the count at 56 and the points from 58.
    SwapRecordHead(cursor, form, true);
    SwapShorts(cursor, 2);
    SwapLongs(cursor, 1);
    SwapShorts(cursor, 1);
    cursor += 2;
    SwapShorts(cursor, 1);
    SwapFlaggedPoints(cursor, static_cast<int>(entries.size()));
    context.WriteRecord(record.data(), length);
    WriteSiblingInfo(context);
    return 1;
}

// Undoes HitEdge by computing the chains again and comparing edges, so the shape must not have
// changed since the edge was made. The closing segment of a square gives 3 and 0. Without a match,
// first and second are left untouched.
CVxShape* CVxParallelPolygon::FindEdgeVertices(const CEdge& e, int& first, int& second) {
    const ParallelOutlines o = Outlines();
    const int n = GetVertexCount();
    for (int j = 0; j < SegmentCount(); ++j) {
        const size_t a = static_cast<size_t>(j);
        const size_t b = static_cast<size_t>((j + 1) % n);
        for (const std::vector<LongPoint>* chain : {&o.s1, &o.s2}) {
            if (!e.IsEqual(CEdge((*chain)[a], (*chain)[b]))) continue;
            first = j;
            second = (j + 1) % n;
            return this;
        }
    }
    return nullptr;
}
