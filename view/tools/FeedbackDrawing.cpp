/*
 * Maps both ends to device coordinates and draws between them, leaving the current position at b.
 */
#include "view/tools/FeedbackDrawing.h"

#include "shapes/LongPoint.h"
#include "shapes/Mapper.h"

void DrawLine(CDC* pDC, const CMapper& mapper, const LongPoint& a, const LongPoint& b) {
    POINT p;
    mapper.DocToDevicePoint(&p, a);
    pDC->MoveTo(p);
    mapper.DocToDevicePoint(&p, b);
    pDC->LineTo(p);
}
