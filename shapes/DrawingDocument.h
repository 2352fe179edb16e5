// What the drawing context reads of the drawing document: its logical palette (palette-index
// colours are resolved there for GDI+), its packed-item list (the patterns and gradients that
// kind-2 pens and fills name by index), its pattern table, its dash table and its Hide Fills
// setting. The drawing document implements it; a context may also work without one.
#pragma once

#include <afxwin.h>

#include <cstdint>

class CPackedDIB;
class CPackedItem;

class CDrawingDocument {
public:
    virtual HPALETTE GetPaletteHandle() const = 0;
    virtual int GetPackedItemCount() const = 0;
    // Item i of the packed-item list; null outside [0, GetPackedItemCount()).
    virtual const CPackedItem* GetPackedItem(int i) const = 0;
    // Entry i of the pattern table; null outside the table.
    virtual CPackedDIB* GetPatternEntry(int i) const = 0;
    // The 256-byte dash table (16 patterns of 16 bytes).
    virtual const uint8_t* GetDashTable() const = 0;
    virtual bool GetHideFills() const = 0;

    // Attaches to object the bitmap that item i makes for argument (a pattern: its screen
    // bitmap, the argument unused; a gradient: a 32 x 32 swatch at that opacity). Nothing is
    // attached for an index outside the list; false then.
    virtual BOOL GetPackedItemBitmap(int i, CGdiObject& object, int argument) const;

    // The RGB colour of a palette-index colour value (bit 0x01000000 set, entry in the low 16
    // bits); other values are returned as RGB. Black for an entry the palette does not have.
    COLORREF ResolveColor(COLORREF color) const;

protected:
    ~CDrawingDocument() = default;
};

// The same without a document: palette indexes resolve to black.
COLORREF ResolvePaletteColor(const CDrawingDocument* document, COLORREF color);
