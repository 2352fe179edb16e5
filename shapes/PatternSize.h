// The one size every pattern is held to, in every form it is read from: a pattern table entry, a
// "ppat" pixel pattern, or the bitmap of a pen or fill (which saving makes a pattern of). A
// larger pattern would cost every fill drawn with it a bitmap of whatever size its file claims.
#pragma once

#include <afxwin.h>

inline constexpr LONG kMaxPatternSide = 32;

// Whether a pattern of that size in pixels is one a drawing holds: 1 to kMaxPatternSide a side.
constexpr bool IsPatternSize(LONG width, LONG height) {
    return width >= 1 && width <= kMaxPatternSide && height >= 1 && height <= kMaxPatternSide;
}
constexpr bool IsPatternSize(SIZE size) { return IsPatternSize(size.cx, size.cy); }
