// CPoint: a Win32 POINT (32-bit x, y) with arithmetic; a CSize moves it.
#pragma once

#include "CSize.h"

class CPoint : public tagPOINT {
public:
    CPoint() : tagPOINT{0, 0} {}
    CPoint(int initX, int initY) : tagPOINT{initX, initY} {}
    CPoint(POINT initPt) : tagPOINT(initPt) {}  // NOLINT: implicit as in the framework
    explicit CPoint(SIZE initSize) : tagPOINT{initSize.cx, initSize.cy} {}
    // Signed low and high words, as mouse messages pack a position.
    explicit CPoint(LPARAM dwPoint)
        : tagPOINT{static_cast<short>(LOWORD(dwPoint)), static_cast<short>(HIWORD(dwPoint))} {}

    void Offset(int xOffset, int yOffset) {
        x += xOffset;
        y += yOffset;
    }
    void Offset(POINT point) { Offset(point.x, point.y); }
    void Offset(SIZE size) { Offset(size.cx, size.cy); }
    void SetPoint(int X, int Y) {
        x = X;
        y = Y;
    }

    BOOL operator==(POINT point) const { return x == point.x && y == point.y; }
    BOOL operator!=(POINT point) const { return !(*this == point); }
    void operator+=(SIZE size) { Offset(size); }
    void operator-=(SIZE size) { Offset(-size.cx, -size.cy); }
    void operator+=(POINT point) { Offset(point); }
    void operator-=(POINT point) { Offset(-point.x, -point.y); }

    CPoint operator+(SIZE size) const { return CPoint(x + size.cx, y + size.cy); }
    CPoint operator-(SIZE size) const { return CPoint(x - size.cx, y - size.cy); }
    CPoint operator-() const { return CPoint(-x, -y); }
    CPoint operator+(POINT point) const { return CPoint(x + point.x, y + point.y); }
    // The difference of two points is the size between them.
    CSize operator-(POINT point) const { return CSize(x - point.x, y - point.y); }
};

inline CPoint operator+(const CSize& size, POINT point) { return CPoint(size.cx + point.x, size.cy + point.y); }
inline CPoint operator-(const CSize& size, POINT point) { return CPoint(size.cx - point.x, size.cy - point.y); }
