// CDistributeSketcher: the user draws a line and the selected shapes are spread along it at
// equal steps, in selection order, the first at the line's start. A shape's reference point is
// the middle of its extent, or its datum when the tool was made with Alt held. Dimension texts
// take no place; an associative dimension tied to a shape keeps its place but still counts.
#pragma once

#include "view/tools/LineSketcher.h"

#include <afxcoll.h>

class CDistributeSketcher : public CLineSketcher {
public:
    // The view's selection (not owned).
    CDistributeSketcher(CObList* selection, int byDatum);

    bool Finish(CDC* pDC, const LongPoint* current) override;
    void DrawFeedback(CDC* pDC) override;

    CObList* m_pSelection;
    int m_nByDatum;
    int m_nGaps;

private:
    // Whether the shape moves onto the line, and where its reference point is now.
    bool TakesPart(CVxShape* shape) const;
    LongPoint ReferencePoint(CVxShape* shape) const;
    // The move that brings the k-th shape taking part onto its place.
    LongPoint Offset(int k, CVxShape* shape) const;
};
