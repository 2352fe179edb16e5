// How a drawing shows itself in its windows: whether text, fills, page breaks and grid lines are
// hidden, whether the rulers are shown and in standard form, the rulers' zero point, and whether
// points snap to shapes. A plain value: the document holds one and hands out copies.
#pragma once

#include "shapes/FixedGeometry.h"

#include <cstdint>

struct DisplaySettings {
    uint8_t m_hideText = 0;
    uint8_t m_hideFills = 0;
    uint8_t m_hidePageBreaks = 0;
    uint8_t m_hideGridLines = 0;
    uint8_t m_showRulers = 0;
    uint8_t m_standardRulers = 0;
    LongPoint m_zeroPoint;
    uint8_t m_snapToObject = 0;
};
