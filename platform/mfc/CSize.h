// CSize: a Win32 SIZE (32-bit cx, cy) with arithmetic.
#pragma once

#include "AfxTypes.h"

// Pairs a width and a height as a Win32 SIZE with no fields of its own, so it can be passed
// wherever the API wants a SIZE. Arithmetic works on cx and cy separately and unchecked, and a
// plain SIZE converts implicitly, so both kinds mix in expressions.
class CSize : public tagSIZE {
public:
    CSize() : tagSIZE{0, 0} {}
    CSize(int initCX, int initCY) : tagSIZE{initCX, initCY} {}
    CSize(SIZE initSize) : tagSIZE(initSize) {}  // NOLINT: implicit as in the framework
    explicit CSize(POINT initPt) : tagSIZE{initPt.x, initPt.y} {}
    // Each half is sign-extended: 0xFFFF0005 gives cx 5 and cy -1, not 65535.
    explicit CSize(DWORD dwSize)
        : tagSIZE{static_cast<short>(LOWORD(dwSize)), static_cast<short>(HIWORD(dwSize))} {}

    BOOL operator==(SIZE size) const { return cx == size.cx && cy == size.cy; }
    BOOL operator!=(SIZE size) const { return !(*this == size); }
    void operator+=(SIZE size) {
        cx += size.cx;
        cy += size.cy;
    }
    void operator-=(SIZE size) {
        cx -= size.cx;
        cy -= size.cy;
    }
    void SetSize(int CX, int CY) {
        cx = CX;
        cy = CY;
    }
    CSize operator+(SIZE size) const { return CSize(cx + size.cx, cy + size.cy); }
    CSize operator-(SIZE size) const { return CSize(cx - size.cx, cy - size.cy); }
    CSize operator-() const { return CSize(-cx, -cy); }
};
