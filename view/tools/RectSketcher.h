// The box tools: a rectangle or an ellipse dragged from one corner to the other (mode 1) or from
// its centre (mode 0, the corner opposite the pointer mirrors it through the press point), and
// the rounded rectangle. Shift keeps the box square.
#pragma once

#include "view/tools/Sketcher.h"

class CVxRectangle;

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
    // The shape a finished drag builds (its corners are set afterwards).
    virtual CVxRectangle* MakeShape();
    // The end moved so that the box is square on its shorter side.
    void SquareEnd();
};

class CEllipticSketcher : public CRectSketcher {
public:
    using CRectSketcher::CRectSketcher;
    void DrawFeedback(CDC* pDC) override;

protected:
    CVxRectangle* MakeShape() override;
};

// Corner kind 0 keeps the two corner radii apart (a quarter of each side); kinds 1 and 2 round
// both corners with the smaller.
class CRndRectSketcher : public CRectSketcher {
public:
    explicit CRndRectSketcher(int cornerKind) : CRectSketcher(1), m_nCornerKind(cornerKind) {}

    void DrawFeedback(CDC* pDC) override;
    void Update(const LongPoint* point) override;

    int m_nCornerKind;
    int32_t m_nCornerX = 0;
    int32_t m_nCornerY = 0;

protected:
    CVxRectangle* MakeShape() override;
};
