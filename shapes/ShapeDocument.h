// CShapeDocument: what shapes, their records and the drawing context ask of the document they
// belong to: its version (older versions lack some fields), its pattern and gradient tables, its
// packed-item list (the patterns and gradients that kind-2 pens and fills name by index), its
// logical palette (palette-index colours are resolved there for GDI+), its dash table and its
// Hide Fills setting; and of a drawing, the active layer's scale, its units' area format, the
// text attributes new texts take, adding and removing shapes of the active layer (area read-outs
// are shapes of their own there), and what dimensions measure with: the units (English or
// metric), the formatting of lengths and angles in them, and the snap-grid steps. The drawing
// document implements it.
//
// Shapes read through an archive find their document as the archive's framework document
// (CArchive::m_pDocument) when that document implements this interface; a drawing context is
// given it. Both work without one: the current version, no patterns, palette indexes as black.
//
// The tables belong to the document; pointers into them stay valid for the document's life.
#pragma once

#include <afxwin.h>

#include <cstdint>

class CGradientPack;
class CPackedDIB;
class CPackedItem;
class CVxShape;
struct LongRect;
struct ScaleRatio;
struct TextModel;

// The bit of a colour value that makes its low 16 bits an index into the document's palette, as
// PALETTEINDEX does; colours without it are RGB values.
inline constexpr uint32_t kPaletteIndexFlag = 0x01000000;

// A colour value as the drawing files hold it, for a palette of paletteSize entries: a reference
// to an entry the palette has, named by its low byte, or else the value's RGB part. Other bits (a
// damaged archive's) are let go, as the native and sibling writers let them go.
inline constexpr uint32_t HeldColour(uint32_t colour, int paletteSize) {
    if ((colour & kPaletteIndexFlag) != 0 && static_cast<int>(colour & 0xFF) < paletteSize) {
        return kPaletteIndexFlag | (colour & 0xFF);
    }
    return colour & 0x00FFFFFF;
}

class CShapeDocument {
public:
    // Version of documents made now; an archive without a document counts as this version.
    static constexpr int32_t kCurrentVersion = 2;
    // Entries of the pattern table and of the gradient table.
    static constexpr int kTableSize = 512;

    virtual int32_t GetDocumentVersion() const = 0;
    // The first of kTableSize entries each. Shapes read entries and complete their headers.
    virtual const CPackedDIB* GetPatternTable() const = 0;
    virtual CPackedDIB* GetPatternTable() = 0;
    virtual const CGradientPack* GetGradientTable() const = 0;
    virtual CGradientPack* GetGradientTable() = 0;
    virtual int GetPackedItemCount() const = 0;
    // Item i of the packed-item list; null outside [0, GetPackedItemCount()).
    virtual const CPackedItem* GetPackedItem(int i) const = 0;
    virtual HPALETTE GetPaletteHandle() const = 0;
    // The 256-byte dash table (16 patterns of 16 bytes).
    virtual const uint8_t* GetDashTable() const = 0;
    virtual bool GetHideFills() const = 0;

    // Saving turns the bitmaps of pens and fills into pattern entries: the tables grow here.
    // The HashBitmapBits value of each pattern entry (kTableSize of them).
    virtual const int32_t* GetPatternHashes() const = 0;
    virtual int32_t* GetPatternHashes() = 0;
    // Pattern entries in use: 0 up to kTableSize.
    virtual int GetPatternCount() const = 0;
    virtual void SetPatternCount(int count) = 0;
    // Appends an item to the packed-item list.
    virtual void AddPackedItem(const CPackedItem& item) = 0;

    // The scale ratio with which drawing lengths and areas of the active layer become user values.
    virtual void GetActiveLayerScale(ScaleRatio& out) const = 0;
    // An area in square user units, formatted in the document's units.
    virtual void FormatArea(CString& out, double area) const = 0;
    // The text attributes that new texts take.
    virtual const TextModel& GetCurrentTextModel() const = 0;
    // Adds the shape at the head of the active layer, which owns it from then on (or puts it in
    // place of replaced, which is deleted); the views are told.
    virtual void AddShape(CVxShape* shape, CVxShape* replaced) = 0;
    // Takes the shape and its vertex links out of the active layer and deletes it.
    virtual void RemoveShape(CVxShape* shape) = 0;
    // Enlarges the drawing by whole pages until it holds the rectangle (drawing units); a
    // document without pages does nothing.
    virtual void FitDrawingToRect(const LongRect&) {}

    // Whether the document measures in inches and feet (its dimensions' standards then hold
    // inches).
    virtual bool IsEnglishUnits() const = 0;
    // A 16.16 drawing length at the scale ratio as the document's units show it; noUnits leaves
    // out the unit names (tolerance texts).
    virtual void FormatDimLength(CString& out, int32_t length, const ScaleRatio& ratio, uint8_t noUnits) const = 0;
    // A 16.16 angle in the document's angle format.
    virtual void FormatDimAngle(CString& out, int32_t angle) const = 0;
    // Snap-grid step n (1 and up) of the active layer's scale as a reduced ratio.
    virtual void GetGridStep(int step, ScaleRatio& out) const = 0;

    // Entry i of the pattern table; null outside the table.
    const CPackedDIB* GetPatternEntry(int i) const;
    CPackedDIB* GetPatternEntry(int i);
    // A new bitmap with the contents of pattern entry i (the caller owns it), or null when the
    // entry holds no bitmap or lies outside the table.
    HBITMAP CreatePatternBitmap(int i) const;
    // Attaches to object the bitmap that item i makes for argument (a pattern: its screen
    // bitmap, the argument unused; a gradient: a 32 x 32 swatch at that opacity). Nothing is
    // attached for an index outside the list; false then.
    BOOL GetPackedItemBitmap(int i, CGdiObject& object, int argument) const;
    // The RGB colour of a palette-index colour value (bit 0x01000000 set, entry in the low 16
    // bits); other values are returned as RGB. Black for an entry the palette does not have.
    COLORREF ResolveColor(COLORREF color) const;
    // The pattern entry whose bitmap equals bitmap (found by hash, then compared), or -1.
    int FindPattern(HBITMAP bitmap) const;
    // The first pattern item of the packed-item list on pattern entry i, or -1.
    int FindItemOfPattern(int i) const;
    // The first pattern item of the packed-item list whose pattern equals bitmap, or -1; the
    // bitmap's HashBitmapBits value may be given.
    int FindPatternItem(HBITMAP bitmap) const;
    int FindPatternItem(HBITMAP bitmap, int32_t hash) const;
    // The pattern entry whose bitmap equals bitmap (found by hash, then compared), or a new
    // entry taking its contents at the end of the table. A full table raises the archive
    // exception (badIndex) before anything changes.
    int FindOrAddPattern(HBITMAP bitmap);
    // The same for fills, over the packed-item list: the index of a pattern item whose pattern
    // equals bitmap, or of a new pattern item appended for a new pattern entry.
    int FindOrAddPatternItem(HBITMAP bitmap);

    // The archive's document as a shape document, or null. Asked for every pen and fill of a load
    // or store: the cast is made once for the archive's document and kept in the archive.
    static const CShapeDocument* FromArchive(const CArchive& ar) {
        if (ar.m_pDocument == nullptr) return nullptr;
        if (ar.m_pViewedDocument != ar.m_pDocument) ViewArchiveDocument(ar);
        return static_cast<const CShapeDocument*>(ar.m_pDocumentView);
    }
    // The version that governs the archive's fields.
    static int32_t ArchiveVersion(const CArchive& ar) {
        const CShapeDocument* doc = FromArchive(ar);
        return doc == nullptr ? kCurrentVersion : doc->GetDocumentVersion();
    }

protected:
    CShapeDocument() = default;
    ~CShapeDocument() = default;
    CShapeDocument(const CShapeDocument&) = delete;
    CShapeDocument& operator=(const CShapeDocument&) = delete;

private:
    static void ViewArchiveDocument(const CArchive& ar);
};

// ResolveColor without a document: palette indexes resolve to black.
COLORREF ResolvePaletteColor(const CShapeDocument* document, COLORREF color);
