// The line tools: the free line, the constrained lines (angle steps), the lines that start on a
// picked object (kind 0 from a fixed point, 3 square to an edge, 5 tangent from a circle, 6 a
// parallel copy of a straight edge), the tangent to two circles, and two pickers that build
// nothing: the reference line (an axis) and the reference point (a centre).
#pragma once

#include "view/tools/Sketcher.h"

#include <cstdint>

class CEdge;

class CLineSketcher : public CSketcher {
public:
    CLineSketcher() = default;

    void Begin(CDC* pDC, const LongPoint* start) override;
    bool Finish(CDC* pDC, const LongPoint* current) override;
    int ClassifyMessage() override;
    void DrawFeedback(CDC* pDC) override;
    void Update(const LongPoint* point) override;

    LongPoint m_ptStart{};
    LongPoint m_ptEnd{};

protected:
    // Shows "X = " (or "Perpn = ") with the length and "A° = " with the direction.
    void ShowLineFields(int lengthKind = 1);
    // Pushes "Creation" and adds a line of the given angle step with the document's pen.
    bool BuildLine(int32_t angleStep);
};

class CConstrLineSketcher : public CLineSketcher {
public:
    explicit CConstrLineSketcher(int angleStep) : m_nAngleStep(angleStep) {}

    bool Finish(CDC* pDC, const LongPoint* current) override;
    void Update(const LongPoint* point) override;

    int m_nAngleStep;
};

class CSpecialLineSketcher : public CLineSketcher {
public:
    enum : int16_t { kFromPoint = 0, kOffEdge = 3, kFromCircle = 5, kParallelToEdge = 6 };

    // Kind 0: from a fixed point.
    explicit CSpecialLineSketcher(const LongPoint& start) : m_nKind(kFromPoint), m_ptFixed(start) {}
    // Kinds 3 and 6: off an edge (owned by the caller, which outlives the tool).
    CSpecialLineSketcher(CEdge* edge, int16_t kind) : m_nKind(kind), m_pEdge(edge) {}
    // Kind 5: tangent from the circle of this centre and radius.
    CSpecialLineSketcher(const LongPoint& centre, int32_t radius)
        : m_nKind(kFromCircle), m_ptFixed(centre), m_nRadius(radius) {}

    void Begin(CDC* pDC, const LongPoint* start) override;
    void Cancel(CDC* pDC, const LongPoint* current) override;
    bool Finish(CDC* pDC, const LongPoint* current) override;
    int ClassifyMessage() override;
    void Update(const LongPoint* point) override;

    int16_t m_nKind;
    LongPoint m_ptFixed{};
    int32_t m_nRadius = 0;
    CEdge* m_pEdge = nullptr;
};

// Draws nothing while it tracks: the press picks the first circle, a click the second.
class CTangentLineSketcher : public CSketcher {
public:
    explicit CTangentLineSketcher(CVxShape* first) : m_pFirst(first) {}

    void Begin(CDC* pDC, const LongPoint* start) override;
    void Cancel(CDC* pDC, const LongPoint* current) override;
    bool Finish(CDC* pDC, const LongPoint* current) override;
    int ClassifyMessage() override;

    // The tangent from the first circle (clicked at click1) to the second (clicked at click2):
    // the outer one when both clicks lie on one side of the line through the centres, else the
    // inner one. False when no such tangent exists.
    static bool TangentPoints(const LongPoint& c1, int32_t r1, const LongPoint& click1, const LongPoint& c2,
                              int32_t r2, const LongPoint& click2, LongPoint& contact1, LongPoint& contact2);

    CVxShape* m_pFirst;
    CVxShape* m_pSecond = nullptr;
    LongPoint m_ptFirstClick{};
};

class CRefLineSketcher : public CLineSketcher {
public:
    bool Finish(CDC* pDC, const LongPoint* current) override;
    void DrawFeedback(CDC* pDC) override;
};

class CRefPointSketcher : public CSketcher {
public:
    // Waits for a click anywhere in the view's drawing area; false when it was cancelled.
    static bool PickPoint(ITrackingSite& site, LongPoint& out);

    void Begin(CDC* pDC, const LongPoint* start) override;
    void Cancel(CDC* pDC, const LongPoint* current) override;
    bool Finish(CDC* pDC, const LongPoint* current) override;
    int ClassifyMessage() override;
    void DrawFeedback(CDC* pDC) override;
    void Update(const LongPoint* point) override;

    LongPoint m_ptPick{};
};
