// The settings a drawing has when no stored default applies: the 83-colour palette, the 71
// patterns (8 x 8 monochrome), the 8 gradients and the names of the five object-information
// fields are built here; the dash table is the built-in one of the shape model.
#pragma once

#include <afxwin.h>

#include "platform/mfc/GlobalBlock.h"

#include <algorithm>
#include <cstdint>

class CGradientPack;

inline constexpr int kFactoryPaletteSize = 83;
inline constexpr int kFactoryPatternCount = 71;
inline constexpr int kFactoryGradientCount = 8;
inline constexpr WORD kPaletteVersion = 0x300;

// The pattern count of a drawing prepared with `prepared` patterns once a file listing `stored`
// has been read over it: a list shorter than the standard patterns keeps the drawing's own past
// its end (as a short palette keeps the standard colours), so that no form reads a drawing of
// fewer patterns than another form's reader would give back.
inline int PatternCountAfterRead(int stored, int prepared) {
    return std::max(stored, std::min(prepared, kFactoryPatternCount));
}

// Entry i of the factory palette as RGB(r, g, b).
COLORREF FactoryPaletteColor(int i);
// A new logical palette holding the factory colours (flags 0); false when GDI refuses it.
BOOL CreateFactoryPalette(CPalette& palette);
// A new movable packed DIB (8 x 8, one bit per pixel, black and white colour table) of factory
// pattern i. Empty outside [0, kFactoryPatternCount).
CGlobalBlock MakeFactoryPatternBlock(int i);
// Gradient i of the factory set; other indexes leave the gradient cleared.
void MakeFactoryGradient(int i, CGradientPack& gradient);
