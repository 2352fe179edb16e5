// CPalette: a GDI logical palette. Owns its handle (see CGdiObject).
#pragma once

#include "CGdiObject.h"

// A declaration is enough here, since only a pointer is used; CPalette.cpp includes the full class
// to read m_hDC.
class CDC;

class CPalette : public CGdiObject {
    DECLARE_DYNAMIC(CPalette)

public:
    static CPalette* FromHandle(HPALETTE hPalette) { return FromHandleAs<CPalette>(hPalette); }

    BOOL CreatePalette(const LOGPALETTE* lpLogPalette) { return Attach(::CreatePalette(lpLogPalette)); }
    BOOL CreateHalftonePalette(CDC* pDC);

    operator HPALETTE() const { return static_cast<HPALETTE>(m_hObject); }

    // For a palette GDI writes just a WORD holding the number of entries, so the buffer is a WORD
    // and not a LOGPALETTE. Answers 0 on failure.
    int GetEntryCount() const {
        WORD count = 0;
        return GetObject(sizeof(count), &count) != 0 ? count : 0;
    }
    // Answers the number of entries copied; with a null buffer GDI answers the palette's entry
    // count instead.
    UINT GetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors) const {
        return ::GetPaletteEntries(*this, nStartIndex, nNumEntries, lpPaletteColors);
    }
    UINT SetPaletteEntries(UINT nStartIndex, UINT nNumEntries, const PALETTEENTRY* lpPaletteColors) {
        return ::SetPaletteEntries(*this, nStartIndex, nNumEntries, lpPaletteColors);
    }
    // Changes only entries created with the PC_RESERVED flag.
    void AnimatePalette(UINT nStartIndex, UINT nNumEntries, const PALETTEENTRY* lpPaletteColors) {
        ::AnimatePalette(*this, nStartIndex, nNumEntries, lpPaletteColors);
    }
    UINT GetNearestPaletteIndex(COLORREF crColor) const { return ::GetNearestPaletteIndex(*this, crColor); }
    BOOL ResizePalette(UINT nNumEntries) { return ::ResizePalette(*this, nNumEntries); }
};
