// A drawing document for drawing-context tests: a 16-entry palette (entry i is given by
// SetPaletteColor), a packed-item list of patterns and gradients it owns, the built-in dash table
// and a Hide Fills switch.
#pragma once

#include "shapes/DashTable.h"
#include "shapes/DrawingDocument.h"
#include "shapes/GradientPack.h"
#include "shapes/PackedDIB.h"
#include "shapes/PackedItem.h"

#include <memory>
#include <vector>

class CTestDrawingDocument : public CDrawingDocument {
public:
    CTestDrawingDocument();
    ~CTestDrawingDocument();
    CTestDrawingDocument(const CTestDrawingDocument&) = delete;
    CTestDrawingDocument& operator=(const CTestDrawingDocument&) = delete;

    void SetPaletteColor(int index, COLORREF color);
    // Appends a pattern item whose picture is a w x h 32-bit bitmap of the given pixels (row by
    // row from the top); answers its index.
    int AddPattern(int w, int h, const std::vector<COLORREF>& pixels);
    // Appends a linear gradient item from first to last colour (angle in degrees); its index.
    int AddGradient(COLORREF first, COLORREF last, double angle = 0.0);

    HPALETTE GetPaletteHandle() const override { return m_palette; }
    int GetPackedItemCount() const override { return static_cast<int>(m_items.size()); }
    const CPackedItem* GetPackedItem(int i) const override;
    CPackedDIB* GetPatternEntry(int i) const override;
    const uint8_t* GetDashTable() const override { return m_dashes; }
    bool GetHideFills() const override { return hideFills; }

    bool hideFills = false;
    uint8_t m_dashes[kDashTableSize];

private:
    HPALETTE m_palette = nullptr;
    std::vector<CPackedItem> m_items;
    std::vector<std::unique_ptr<CPackedDIB>> m_patterns;
    std::vector<std::unique_ptr<CGradientPack>> m_gradients;
};
