// How a drawing's slide show runs: every m_slideShowDelay seconds to the next layer (0: at a
// click or key), over the first layer as a master slide when m_masterSlide is 1.
#pragma once

#include <cstdint>

struct SlideShowSettings {
    int32_t m_slideShowDelay = 0;
    uint8_t m_masterSlide = 0;
};
