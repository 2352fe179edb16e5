// The box tools: a rectangle dragged from one corner to the other (mode 1) or from its centre
// (mode 0, the corner opposite the pointer mirrors it through the press point). Shift keeps the
// box square.
#pragma once

#include "view/tools/Sketcher.h"

class CRectSketcher : public CSketcher {
public:
    explicit CRectSketcher(int mode) : m_nMode(mode) {}

    void Begin(CDC* pDC, const LongPoint* start) override;
    bool Finish(CDC* pDC, const LongPoint* current) override;
    void DrawFeedback(CDC* pDC) override;
    void Update(const LongPoint* point) override;

    // The corner opposite the moving one: the press point, or its mirror image from the centre.
    LongPoint FirstCorner() const;

    int m_nMode;
    LongPoint m_ptStart{};
    LongPoint m_ptEnd{};

protected:
    // Whether Shift (square box) is held; a seam so that tests need no keyboard.
    virtual bool ShiftDown() const;
};
