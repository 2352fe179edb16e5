/*
 * Collects edges into one path and then spends that path on a single new shape. BuildShape first
 * merges edges if asked, then measures whether the path closes and whether every edge is straight,
 * and these two answers pick the shape's class, vertex count and fill. Both branches leave the
 * path empty, so the context can collect again.
 */
#include "shapes/MetaContext.h"

#include "shapes/Edge.h"
#include "shapes/VxPolygonShape.h"

#include <memory>

CMetaContext::~CMetaContext() { DeleteAll(); }

void CMetaContext::AddShape(const CVxShape& shape, bool atTail, bool reversed) {
    AddShapeEdges(m_path, shape, atTail, reversed);
}

void CMetaContext::DeleteAll() {
    while (!m_path.IsEmpty()) delete m_path.RemoveHead();
}

void CMetaContext::JoinEdges() {
    POSITION keptPos = m_path.GetHeadPosition();
    if (keptPos == nullptr) return;
    POSITION pos = keptPos;
    m_path.GetNext(pos);
    while (pos != nullptr) {
        const POSITION here = pos;
        // GetNext moves pos on before the edge here may be removed, so the walk never stands on a
        // freed node.
        CEdge* next = m_path.GetNext(pos);
        if (m_path.GetAt(keptPos)->Join(*next)) {
            m_path.RemoveAt(here);
            delete next;
        } else {
            keptPos = here;
        }
    }
    // The last edge may continue into the first one across the path's start.
    const POSITION headPos = m_path.GetHeadPosition();
    // With one edge left, the guard keeps it from joining itself and being deleted. A rectangle
    // begun midway along a side has five edges and ends with four.
    if (keptPos != headPos && m_path.GetAt(keptPos)->Join(*m_path.GetHead())) delete m_path.RemoveHead();
}

CVxShape* CMetaContext::BuildShape(CVxShape* templateShape, bool join) {
    if (m_path.IsEmpty()) return nullptr;
    if (join) JoinEdges();
    const bool closed = PointsEqual(m_path.GetHead()->GetStart(), m_path.GetTail()->GetEnd());
    bool straight = true;
    for (POSITION pos = m_path.GetHeadPosition(); pos != nullptr && straight;)
        straight = m_path.GetNext(pos)->GetKind() == CEdge::kStraight;

    std::unique_ptr<CVxShape> shape;
    if (straight) {
        const int n = static_cast<int>(m_path.GetCount());
        // Three open edges need four vertices, three closed ones only three.
        auto polygon = std::make_unique<CVxPolygonShape>(CVxPolygonShape::kPolygon, closed ? n : n + 1, closed);
        int i = 0;
        for (POSITION pos = m_path.GetHeadPosition(); pos != nullptr; ++i)
            polygon->SetVertex(i, m_path.GetNext(pos)->GetStart());
        if (!closed) polygon->SetVertex(n, m_path.GetTail()->GetEnd());
        shape = std::move(polygon);
        DeleteAll();
    } else {
        shape = std::make_unique<CVxMetaPolyShape>(m_path);
        // The composite shape now owns the edges, so only the list's pointers are dropped.
        m_path.RemoveAll();
    }
    if (templateShape != nullptr) {
        shape->SetPen(*templateShape->GetPen());
        if (closed) shape->SetFill(*templateShape->GetFill());
    }
    shape->UpdateExtent();
    shape->SetDatumIndex(CVxShape::kDatumDefault);
    return shape.release();
}
