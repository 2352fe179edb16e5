// A framework document that is a shape document, for the tests of shapes, their records and the
// drawing context: a version of its own, pattern and gradient tables, a packed-item list of the
// patterns and gradients added to it (item i's pattern is also pattern entry i, as in a drawing
// whose list begins with its patterns; the pattern count and hashes follow the added patterns), a 16-entry palette (entry i is given by SetPaletteColor),
// the built-in dash table and a Hide Fills switch. Archives name it as their document. Its
// active layer is a list of shapes that it owns (deleted with it), at a scale ratio the test
// sets; areas are formatted "%.2f".
#pragma once

#include "shapes/DashTable.h"
#include "shapes/FixedGeometry.h"
#include "shapes/GradientPack.h"
#include "shapes/PackedDIB.h"
#include "shapes/PackedItem.h"
#include "shapes/ShapeDocument.h"
#include "shapes/TextModel.h"

#include <afxwin.h>

#include <memory>
#include <vector>

class CTestShapeDocument : public CDocument, public CShapeDocument {
public:
    explicit CTestShapeDocument(int32_t version = kCurrentVersion);
    ~CTestShapeDocument() override;

    void SetPaletteColor(int index, COLORREF color);
    // Appends a pattern item whose picture is a w x h 32-bit bitmap of the given pixels (row by
    // row from the top); answers its index.
    int AddPattern(int w, int h, const std::vector<COLORREF>& pixels);
    // Appends a linear gradient item from first to last colour (angle in degrees); its index.
    int AddGradient(COLORREF first, COLORREF last, double angle = 0.0);

    int32_t GetDocumentVersion() const override { return m_version; }
    const CPackedDIB* GetPatternTable() const override;
    CPackedDIB* GetPatternTable() override;
    const CGradientPack* GetGradientTable() const override { return m_gradients.get(); }
    CGradientPack* GetGradientTable() override { return m_gradients.get(); }
    int GetPackedItemCount() const override { return static_cast<int>(m_items.size()); }
    const CPackedItem* GetPackedItem(int i) const override;
    HPALETTE GetPaletteHandle() const override { return m_palette; }
    const uint8_t* GetDashTable() const override { return m_dashes; }
    bool GetHideFills() const override { return hideFills; }
    const int32_t* GetPatternHashes() const override { return m_hashes.get(); }
    int32_t* GetPatternHashes() override { return m_hashes.get(); }
    int GetPatternCount() const override { return m_patternCount; }
    void SetPatternCount(int count) override { m_patternCount = count; }
    void AddPackedItem(const CPackedItem& item) override { m_items.push_back(item); }
    void GetActiveLayerScale(ScaleRatio& out) const override { out = scale; }
    void FormatArea(CString& out, double area) const override;
    const TextModel& GetCurrentTextModel() const override { return textModel; }
    void AddShape(CVxShape* shape, CVxShape* replaced) override;
    void RemoveShape(CVxShape* shape) override;
    bool IsEnglishUnits() const override { return english; }
    // User values "%.2f" (tolerances alike), angles "%.2f" degrees.
    void FormatDimLength(CString& out, int32_t length, const ScaleRatio& ratio, uint8_t noUnits) const override;
    void FormatDimAngle(CString& out, int32_t angle) const override;
    // Step n is n times gridStep.
    void GetGridStep(int step, ScaleRatio& out) const override;

    bool hideFills = false;
    uint8_t m_dashes[kDashTableSize];
    // How often the pattern table was asked for.
    mutable int patternTableReads = 0;
    ScaleRatio scale;
    TextModel textModel;
    bool english = false;
    ScaleRatio gridStep;
    // The active layer, head first.
    std::vector<CVxShape*> layer;

private:
    int32_t m_version;
    HPALETTE m_palette = nullptr;
    std::unique_ptr<CPackedDIB[]> m_patterns;
    std::unique_ptr<CGradientPack[]> m_gradients;
    std::unique_ptr<int32_t[]> m_hashes;
    int m_patternCount = 0;
    std::vector<CPackedItem> m_items;
};
