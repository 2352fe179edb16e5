// CVersionDoc: the base of the drawing document and the symbol-library document. It holds the
// document version that archive readers consult (opacity exists from version 2; version-1 fill
// patterns above the built-in ones are pattern numbers), the pattern and gradient tables of 512
// entries each, and the list of fill items the palettes offer. It registers itself as the shape
// document of the archives that name it, so that shapes read through those archives find it.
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

class CVersionDoc : public CDocument, public CShapeDocument, public CPackedTables {
    DECLARE_DYNAMIC(CVersionDoc)

public:
    ~CVersionDoc() override;

    int32_t GetDocumentVersion() const override { return m_version; }
    HBITMAP CreatePatternBitmap(int index) const override;
    CPackedDIB* GetPatternTable() override { return m_patterns; }
    CGradientPack* GetGradientTable() override { return m_gradients; }

    // Attaches the bitmap of fill item index for the argument (a pattern's screen bitmap, a
    // gradient's swatch at that opacity); nothing for an index outside the list.
    void GetPackedItemBitmap(int index, CGdiObject& object, int argument) const;
    // Fills the rectangle with fill item index: a pattern brush, or the gradient painted at the
    // opacity argument. A negative index does nothing; one beyond the list raises the
    // invalid-argument exception.
    void FillPackedItemRect(int index, CDC* dc, const RECT& rect, int argument) const;

    // 2 from construction and whenever the archive form is written.
    int32_t m_version = kCurrentVersion;
    CPackedDIB m_patterns[kPatternTableSize];
    int32_t m_patternValues[kPatternTableSize] = {};  // HashBitmapBits of each pattern
    int32_t m_patternCount = 0;
    CGradientPack m_gradients[kTableSize];
    int32_t m_gradientCount = 0;
    CArray<CPackedItem, const CPackedItem&> m_fillItems;

protected:
    CVersionDoc();
};
