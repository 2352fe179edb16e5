// A drawing's zoom: the zoom step (a power of two, negative to zoom out) or the free zoom factor
// when it is not 0, the step and factor before the last change with the scroll position they
// had, and the largest step the drawing's size allows.
#pragma once

#include <windows.h>

#include <cstdint>

struct ZoomState {
    // The smallest zoom step: an eighth.
    static constexpr int kMinZoomShift = -3;

    int32_t m_zoomShift = 0;
    int32_t m_prevZoomShift = 0;
    double m_zoomFactor = 0.0;
    double m_prevZoomFactor = 0.0;
    POINT m_prevScrollPos{0, 0};
    int32_t m_maxZoomShift = 5;
};
