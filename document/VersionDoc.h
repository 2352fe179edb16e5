// CVersionDoc: the base of the drawing document and the symbol-library document. It holds the
// document version that archive readers consult (opacity exists from version 2; version-1 fill
// patterns above the built-in ones are pattern numbers) and its fill tables (the pattern and
// gradient tables and the list of fill items the palettes offer): the parts of the shape document
// that both kinds of document share. Shapes read through an archive that names it find it as
// their document. Readers replace what the tables hold; pastes merge into them.
//
// Ownership: the document owns its fill tables, which never move: it is neither copied nor moved.
#pragma once

#include "document/FillTables.h"
#include "shapes/ShapeDocument.h"

#include <afxwin.h>

#include <cstdint>

class CVersionDoc : public CDocument, public CShapeDocument {
    DECLARE_DYNAMIC(CVersionDoc)

public:
    ~CVersionDoc() override;

    int32_t GetDocumentVersion() const override { return m_version; }
    // Readers set the version of what they read (fields of shapes read after depend on it);
    // writers the version they write.
    void SetDocumentVersion(int32_t version) { m_version = version; }

    const CFillTables& GetFillTables() const { return m_fills; }
    CFillTables& GetFillTables() { return m_fills; }
    // The fill items, as the palettes and menus show them.
    CFillItemsView GetFillItems() const { return m_fills.GetItems(); }

    const CPackedDIB* GetPatternTable() const override { return m_fills.GetPatternTable(); }
    CPackedDIB* GetPatternTable() override { return m_fills.GetPatternTable(); }
    const CGradientPack* GetGradientTable() const override { return m_fills.GetGradientTable(); }
    CGradientPack* GetGradientTable() override { return m_fills.GetGradientTable(); }
    int GetPackedItemCount() const override { return m_fills.GetItemCount(); }
    const CPackedItem* GetPackedItem(int i) const override { return m_fills.GetItem(i); }
    const int32_t* GetPatternHashes() const override { return m_fills.GetPatternHashes(); }
    int32_t* GetPatternHashes() override { return m_fills.GetPatternHashes(); }
    int GetPatternCount() const override { return m_fills.GetPatternCount(); }
    void SetPatternCount(int count) override { m_fills.SetPatternCount(count); }
    void AddPackedItem(const CPackedItem& item) override { m_fills.AddItem(item); }
    // Fills the rectangle with fill item index: a pattern brush, or the gradient painted at the
    // opacity argument. A negative index does nothing; one beyond the list raises the
    // invalid-argument exception.
    void FillPackedItemRect(int index, CDC* dc, const RECT& rect, int argument) const;
    // A failed open or save is told through the prompts, in the framework's words.
    void ReportSaveLoadException(LPCSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault) override;

protected:
    CVersionDoc();

private:
    // 2 from construction and whenever the archive form is written.
    int32_t m_version = kCurrentVersion;
    CFillTables m_fills{*this};
};
