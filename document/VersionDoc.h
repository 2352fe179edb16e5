// CVersionDoc: the base of the drawing document and the symbol-library document. It holds the
// document version that archive readers consult (opacity exists from version 2; version-1 fill
// patterns above the built-in ones are pattern numbers), the pattern and gradient tables, and
// the list of fill items the palettes offer: the parts of the shape document that both kinds of
// document share. Shapes read through an archive that names it find it as their document.
//
// Ownership: the document owns its pattern blocks, its gradients and the fill items; the items
// borrow from the tables unless they were read from an archive.
#pragma once

#include "shapes/GradientPack.h"
#include "shapes/PackedDIB.h"
#include "shapes/PackedItem.h"
#include "shapes/ShapeDocument.h"

#include <afxtempl.h>
#include <afxwin.h>

#include <cstdint>

class CVersionDoc : public CDocument, public CShapeDocument {
    DECLARE_DYNAMIC(CVersionDoc)

public:
    ~CVersionDoc() override;

    int32_t GetDocumentVersion() const override { return m_version; }
    CPackedDIB* GetPatternTable() const override { return const_cast<CPackedDIB*>(m_patterns); }
    CGradientPack* GetGradientTable() const override { return const_cast<CGradientPack*>(m_gradients); }
    int GetPackedItemCount() const override { return static_cast<int>(m_fillItems.GetSize()); }
    const CPackedItem* GetPackedItem(int i) const override;
    int32_t* GetPatternHashes() override { return m_patternValues; }
    int GetPatternCount() const override { return m_patternCount; }
    void SetPatternCount(int count) override { m_patternCount = count; }
    void AddPackedItem(const CPackedItem& item) override { m_fillItems.Add(item); }
    // Fills the rectangle with fill item index: a pattern brush, or the gradient painted at the
    // opacity argument. A negative index does nothing; one beyond the list raises the
    // invalid-argument exception.
    void FillPackedItemRect(int index, CDC* dc, const RECT& rect, int argument) const;
    // A failed open or save is told through the prompts, in the framework's words.
    void ReportSaveLoadException(LPCSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault) override;

    // 2 from construction and whenever the archive form is written.
    int32_t m_version = kCurrentVersion;
    CPackedDIB m_patterns[kTableSize];
    int32_t m_patternValues[kTableSize] = {};  // HashBitmapBits of each pattern
    int32_t m_patternCount = 0;
    CGradientPack m_gradients[kTableSize];
    int32_t m_gradientCount = 0;
    CArray<CPackedItem, const CPackedItem&> m_fillItems;

protected:
    CVersionDoc();
};
