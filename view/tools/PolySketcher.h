// The click-by-click tools: polygons and polylines, Bezier curves with dragged handles, and
// smooth cubic curves through clicked points. Their points live in fixed arrays inside the tool;
// the last stored point follows the pointer. No click, Backspace or double click writes past
// the arrays: at capacity the last point is replaced instead.
#pragma once

#include "view/tools/Sketcher.h"

class CPolySketcher : public CSketcher {
public:
    static constexpr int kCapacity = 301;
    static constexpr int kMaxFixed = 300;

    explicit CPolySketcher(bool closed) : m_bClosed(closed) {}

    void Begin(CDC* pDC, const LongPoint* start) override;
    bool Finish(CDC* pDC, const LongPoint* current) override;
    int ClassifyMessage() override;
    void DrawFeedback(CDC* pDC) override;
    void AddPoint(const LongPoint* point) override;
    void Update(const LongPoint* point) override;

    // Whether two points lie closer than the current pen's width (at least 3 pixels).
    bool IsNear(const LongPoint& a, const LongPoint& b) const;

    // The index of the moving point, which is also the number of fixed points.
    int m_nPoints = 0;
    LongPoint m_pts[kCapacity]{};
    bool m_bClosed;
    bool m_bBackspace = false;
};

class CBezierSketcher : public CSketcher {
public:
    static constexpr int kCapacity = 301;

    void Begin(CDC* pDC, const LongPoint* start) override;
    void Cancel(CDC* pDC, const LongPoint* current) override;
    bool Finish(CDC* pDC, const LongPoint* current) override;
    int ClassifyMessage() override;
    void DrawFeedback(CDC* pDC) override;
    void AddPoint(const LongPoint* point) override;
    void Update(const LongPoint* point) override;

    // The index of the last stored point: anchors at even indexes, each followed by its handle.
    int m_nPoints = 0;
    LongPoint m_pts[kCapacity]{};
    bool m_bButtonDown = false;
    bool m_bShiftMode = false;
    bool m_bBackspace = false;
};

class CCubicSketcher : public CSketcher {
public:
    static constexpr int kCapacity = 300;

    void Begin(CDC* pDC, const LongPoint* start) override;
    bool Finish(CDC* pDC, const LongPoint* current) override;
    int ClassifyMessage() override;
    void DrawFeedback(CDC* pDC) override;
    void AddPoint(const LongPoint* point) override;
    void Update(const LongPoint* point) override;

    // The index of the moving point.
    int m_nPoints = 0;
    LongPoint m_pts[kCapacity]{};
    bool m_bBackspace = false;
};
