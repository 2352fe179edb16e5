// The circle tools: by the ends of a diameter (mode 0), by centre and a point of the circle
// (mode 1), or through three points (mode 2: a drag fixes two, a click the third).
#pragma once

#include "view/tools/Sketcher.h"

class CCircleSketcher : public CSketcher {
public:
    explicit CCircleSketcher(int mode) : m_nMode(mode) {}

    void Begin(CDC* pDC, const LongPoint* start) override;
    bool Finish(CDC* pDC, const LongPoint* current) override;
    int ClassifyMessage() override;
    void DrawFeedback(CDC* pDC) override;
    LongPoint AdjustPoint(LongPoint point) override;
    void AddPoint(const LongPoint* point) override;
    void Update(const LongPoint* point) override;

    int m_nMode;
    int m_nFixed = 0;
    LongPoint m_pt[3]{};
};
