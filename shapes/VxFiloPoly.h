// CVxFiloPoly: the two side outlines of a wide stroke, collected in device points while a curve is
// walked, then painted as the band between them (side B reversed, then side A) or, in outline
// mode, as a polyline along side A. Straight runs cost one point: a point that continues the run
// of the last two replaces the last. A side that grows beyond kMaxPoints paints the band so far
// and starts again from the last points of both sides, so that bands of any length stay cheap.
#pragma once

#include <afxwin.h>

#include <cstdint>
#include <vector>

class CDrawingContext;

class CVxFiloPoly {
public:
    static constexpr size_t kMaxPoints = 4096;

    explicit CVxFiloPoly(int32_t outlineMode = 0) : m_outlineMode(outlineMode) {}
    CVxFiloPoly(const CVxFiloPoly&) = delete;
    CVxFiloPoly& operator=(const CVxFiloPoly&) = delete;

    // Nothing when either side is empty. Band mode paints the region with the context's pen paint;
    // outline mode draws lines on the context's device context with its selected pen.
    void Paint(CDrawingContext& context);
    // Both last points (0, 0), both sides empty.
    void Reset();
    // Adding a point that ends a straight run may paint and restart a full buffer into context.
    void AddPointA(CDrawingContext& context, const POINT& p);
    void AddPointB(CDrawingContext& context, const POINT& p);
    // Added to every point when painting.
    void SetOffset(int32_t dx, int32_t dy);
    void FlushIfFull(CDrawingContext& context);

    const std::vector<POINT>& SideA() const { return m_sideA; }
    const std::vector<POINT>& SideB() const { return m_sideB; }

private:
    // True when p was appended (not merged into a straight run).
    static bool AddPoint(std::vector<POINT>& side, POINT& last, const POINT& p);

    POINT m_lastA{0, 0};
    POINT m_lastB{0, 0};
    int32_t m_offsetX = 0;
    int32_t m_offsetY = 0;
    int32_t m_outlineMode;
    std::vector<POINT> m_sideA;
    std::vector<POINT> m_sideB;
};
