// CZoomInSketcher: shows, centred on the pointer, the area a zoom-in step will fill the window
// with (the client size shifted right by step + 1), kept inside the drawing; a click takes it.
// The rectangle is in drawing pixels (client pixels plus the scroll offset).
#pragma once

#include "view/tools/Sketcher.h"

class CZoomInSketcher : public CSketcher {
public:
    explicit CZoomInSketcher(int step) : m_nShift(step + 1) {}

    void Begin(CDC* pDC, const LongPoint* start) override;
    void DrawFeedback(CDC* pDC) override;
    void Update(const LongPoint* point) override;

    LongPoint m_ptCursor;
    RECT m_rect{0, 0, 0, 0};
    SIZE m_halfSize{0, 0};
    int m_nShift;
};
