// The zoom tools. CZoomSketcher: a rectangle dragged in the drawing chooses the area to zoom
// into; the factor that fills the window with it is cut to the leading bits of the scale (so the
// zoom lands on a scale step) and to the largest zoom, and a drag of up to 5 pixels is a plain
// click. CZoomInSketcher: the area a zoom-in step will show, centred on the pointer and kept
// inside the drawing area. Rectangles are in device pixels (view pixels, scroll included).
#pragma once

#include "view/tools/Sketcher.h"

#include <cstdint>

class CKestraneDoc;

class CZoomSketcher : public CSketcher {
public:
    CZoomSketcher() = default;

    void Begin(CDC* pDC, const LongPoint* start) override;
    void DrawFeedback(CDC* pDC) override;
    void Update(const LongPoint* point) override;

    // The zoom that shows the dragged rectangle (w x h pixels) in a client of W x H pixels on
    // the drawing: the factor, the zoom steps and the result rectangle's size.
    static double ZoomFactor(const CKestraneDoc& drawing, int W, int H, int w, int h);
    static int16_t ZoomSteps(const CKestraneDoc& drawing, int W, int H, int w, int h);

    LongPoint m_ptStart{};
    LongPoint m_ptCurrent{};
    uint8_t m_bDragged = 0;
    int16_t m_nZoomSteps = 0;
    double m_dFactor = 0.0;
    RECT m_rcDragged{};
    RECT m_rcResult{};
};

class CZoomInSketcher : public CSketcher {
public:
    explicit CZoomInSketcher(int step) : m_nShift(step + 1) {}

    void Begin(CDC* pDC, const LongPoint* start) override;
    void DrawFeedback(CDC* pDC) override;
    void Update(const LongPoint* point) override;

    LongPoint m_ptCursor{};
    RECT m_rc{};
    SIZE m_halfSize{};
    int m_nShift;
};
