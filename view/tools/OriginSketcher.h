// COriginSketcher: the rulers' corner press. It follows the pointer with a horizontal and a
// vertical dotted line across the visible drawing; the release leaves the last point, which the
// caller reads as the new zero point.
#pragma once

#include "view/tools/Sketcher.h"

class COriginSketcher : public CSketcher {
public:
    void Begin(CDC* pDC, const LongPoint* start) override;
    void Update(const LongPoint* point) override;
    void DrawFeedback(CDC* pDC) override;

    // The tracked point (16.16 drawing units).
    const LongPoint& GetOrigin() const { return m_ptPick; }

private:
    LongPoint m_ptPick{0, 0};
};
