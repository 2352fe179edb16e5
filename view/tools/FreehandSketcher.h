// The freehand tool: records the pointer's path while the button is held and builds an open or
// closed polygon of it. A stroke may hold tens of thousands of points, so each pass of the
// tracking loop draws only the newest segment for a move and redraws the whole stroke only
// around an automatic scroll. Escape does not end a stroke. Its points are allocated once, when
// the tool is made.
#pragma once

#include "view/tools/Sketcher.h"

#include <memory>

class CFreehandSketcher : public CSketcher {
public:
    static constexpr int kCapacity = 32001;
    static constexpr int kLastIndex = kCapacity - 1;

    explicit CFreehandSketcher(bool closed);

    void Begin(CDC* pDC, const LongPoint* start) override;
    void Cancel(CDC* pDC, const LongPoint* current) override;
    bool Finish(CDC* pDC, const LongPoint* current) override;
    int ClassifyMessage() override;
    void DrawFeedback(CDC* pDC) override;
    void AddPoint(const LongPoint* point) override;
    void Update(const LongPoint* point) override;
    // Draws (or, drawn again, removes) the newest segment.
    void DrawLastSegment(CDC* pDC);

    // The index of the last point.
    int m_nPoints = 0;
    std::unique_ptr<LongPoint[]> m_pts;
    bool m_bClosed;
    bool m_bShiftMode = false;
    bool m_bErased = false;
    LongPoint m_ptErased{};

protected:
    void Step(CDC& dc, int code, const LongPoint& current, POINT client) override;
    bool EscapeRedraws() const override { return false; }
};
