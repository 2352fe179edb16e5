// Edge lists: the outlines of curved and combined shapes, each edge drawing its own piece.
#include "shapes/DrawingContext.h"

#include "shapes/Edge.h"
#include "shapes/GDIGuards.h"

#include <afxcoll.h>

void CDrawingContext::DrawEdgeList(const CObList& edges, bool closed) {
    if (edges.IsEmpty()) return;
    // One path for the whole figure lets GDI's pen join every corner, the closing one too.
    const bool path = CanStrokePath() && BeginPath();
    m_joinPending = false;
    {
        FigureTrace figure(*this, static_cast<const CEdge*>(edges.GetHead())->GetStart());
        for (POSITION pos = edges.GetHeadPosition(); pos != nullptr;)
            static_cast<const CEdge*>(edges.GetNext(pos))->Draw(*this);
    }
    if (path) {
        EndPathStroke(closed);
        return;
    }
    if (!closed) return;
    CGDIObject<CPen> pen(m_pDC, GetGdiPen());
    CGDIObject<CBrush> brush(m_pDC, GetPenBrush());
    CloseJoin();
}
