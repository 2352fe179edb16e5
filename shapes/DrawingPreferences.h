// The application preferences that drawing code reads: "HideLineStyles" (every pen stroke drawn
// solid) and "ZoomLineWeights" (line weights follow the zoom), both off by default. The
// application sets them when it reads or changes its profile; drawing reads them at each use.
#pragma once

struct DrawingPreferences {
    bool hideLineStyles = false;
    bool zoomLineWeights = false;

    static DrawingPreferences& Current();
};
