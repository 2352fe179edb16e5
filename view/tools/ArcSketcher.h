// The arc tools: an arc by its centre (mode 0), through three points (mode 2) or on an ellipse
// (mode 1: centre, box corner, start, end), and the tools that draw a concentric copy of a
// picked circular arc or circle at a new radius.
#pragma once

#include "view/tools/Sketcher.h"

#include "shapes/ArcDirection.h"

#include <cstdint>

class CVxArcShape;
class CVxCircle;

class CArcSketcher : public CSketcher {
public:
    explicit CArcSketcher(int mode) : m_nMode(mode) {}

    void Begin(CDC* pDC, const LongPoint* start) override;
    bool Finish(CDC* pDC, const LongPoint* current) override;
    int ClassifyMessage() override;
    void DrawFeedback(CDC* pDC) override;
    LongPoint AdjustPoint(LongPoint point) override;
    void AddPoint(const LongPoint* point) override;
    void Update(const LongPoint* point) override;

    int m_nMode;
    int m_nFixed = 0;
    // 0 the press (centre, or the first point of a three-point arc), 1 the start (a point on a
    // three-point arc), 2 the end, 3 the ellipse's box corner.
    LongPoint m_pt[4]{};
    // 1 counter-clockwise on the screen from start to end, 2 clockwise.
    int m_nDirection = kArcCounterClockwise;
    bool m_bRoundRadius = true;

private:
    int32_t Radius() const;
};

// Shared by the offset tools: a click ends them, Escape and the right button cancel.
class COffsetSketcher : public CSketcher {
public:
    void Cancel(CDC* pDC, const LongPoint* current) override;
    int ClassifyMessage() override;

protected:
    void BeginOffset(CDC* pDC);
};

class COffsetArcSketcher : public COffsetSketcher {
public:
    explicit COffsetArcSketcher(CVxArcShape* source) : m_pSource(source) {}

    void Begin(CDC* pDC, const LongPoint* start) override;
    bool Finish(CDC* pDC, const LongPoint* current) override;
    void DrawFeedback(CDC* pDC) override;
    void Update(const LongPoint* point) override;

    LongPoint m_ptCentre{};
    LongPoint m_ptVertices[3]{};
    int32_t m_nRadius = 0;
    CVxArcShape* m_pSource;
};

class COffsetCircleSketcher : public COffsetSketcher {
public:
    explicit COffsetCircleSketcher(CVxCircle* source) : m_pSource(source) {}

    void Begin(CDC* pDC, const LongPoint* start) override;
    bool Finish(CDC* pDC, const LongPoint* current) override;
    void DrawFeedback(CDC* pDC) override;
    void Update(const LongPoint* point) override;

    LongPoint m_ptCentre{};
    LongPoint m_ptRadius{};
    CVxCircle* m_pSource;
};
