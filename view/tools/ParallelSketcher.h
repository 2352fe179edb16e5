// The parallel (double) line and the parallel polygon or polyline: the line and polygon tools'
// input, drawn as the two sides of a band of the tool's own copy of the parallel attributes.
#pragma once

#include "shapes/ParallelModel.h"
#include "view/tools/LineSketcher.h"
#include "view/tools/PolySketcher.h"

class CParallelLineSketcher : public CLineSketcher {
public:
    explicit CParallelLineSketcher(const ParallelModel& parallel) : m_parallel(parallel) {}

    bool Finish(CDC* pDC, const LongPoint* current) override;
    void DrawFeedback(CDC* pDC) override;
    LongPoint AdjustPoint(LongPoint point) override;

    ParallelModel m_parallel;
};

class CParallelPolySketcher : public CPolySketcher {
public:
    CParallelPolySketcher(bool closed, const ParallelModel& parallel) : CPolySketcher(closed), m_parallel(parallel) {}

    bool Finish(CDC* pDC, const LongPoint* current) override;
    void DrawFeedback(CDC* pDC) override;

    ParallelModel m_parallel;
};
