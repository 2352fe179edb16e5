// CSymbolLibraryDoc: a symbol library, the second kind of document beside the drawing: reusable
// symbols in the order they were added, each with the units and scale of the drawing it came
// from, kept in a .ksl file. Symbols refer to gradients through the packed items of the base,
// as the shapes of a drawing do; the library fills the items and gradient slots from its file
// and from pastes only, and empties them with its contents.
//
// Ownership: the library owns its entries (and through them the symbols' shapes). The current
// entry is one of them or null; it never outlives its entry.
//
// File (.ksl), a framework archive: int32 version 2; the entry array (framework count, each entry
// as a framework object); int32 item count, then per item int32 kind and a pattern (kind 1, owned
// by its item) or a gradient (kind 2, copied into the next free gradient slot). The old layout
// is the entry array alone, recognised by a negative first word. Damaged files are refused with
// "Failed to open document." and leave the library empty.
#pragma once

#include "document/VersionDoc.h"
#include "shapes/FixedGeometry.h"
#include "shapes/TextModel.h"

#include <afxtempl.h>

#include <cstdint>

class CSymLibEntry;

class CSymbolLibraryDoc : public CVersionDoc {
    DECLARE_DYNCREATE(CSymbolLibraryDoc)

public:
    using EntryArray = CTypedPtrArray<CObArray, CSymLibEntry*>;

    CSymbolLibraryDoc();
    ~CSymbolLibraryDoc() override;

    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(LPCSTR lpszPathName) override;
    void Serialize(CArchive& ar) override;
    // Every entry goes, and with them the items and gradient slots the library filled.
    void DeleteContents() override;
    BOOL SaveModified() override { return CVersionDoc::SaveModified(); }

    // The string id of a command's status-bar prompt while a library is active, where the
    // drawing's prompt would name a drawing (Save, Revert); 0 for the commands whose prompt is
    // shared.
    static UINT GetCommandPromptId(UINT nID);

    // The symbols, or with the flag the shapes composing them (a group counts itself and its
    // members).
    int GetEntryCount(BOOL bShapes) const;
    int GetCount() const { return static_cast<int>(m_entries.GetSize()); }
    CSymLibEntry* GetEntry(int index) const;
    int IndexOf(const CSymLibEntry* entry) const;
    // Appends the entry (the library owns it then) and makes it the current one.
    void AddEntry(CSymLibEntry* entry);
    // Deletes entry index; the current entry is cleared when it was that one.
    void DeleteEntry(int index);

    // What its symbols ask of their document: a library has no palette of its own (palette
    // colours draw black), the built-in dashes, no layer, units or grid, and takes no shapes.
    HPALETTE GetPaletteHandle() const override { return nullptr; }
    const uint8_t* GetDashTable() const override;
    bool GetHideFills() const override { return false; }
    void GetActiveLayerScale(ScaleRatio& out) const override { out = ScaleRatio(); }
    void FormatArea(CString& out, double) const override { out.Empty(); }
    const TextModel& GetCurrentTextModel() const override { return m_textModel; }
    void AddShape(CVxShape*, CVxShape*) override {}
    void RemoveShape(CVxShape*) override {}
    bool IsEnglishUnits() const override { return true; }
    void FormatDimLength(CString& out, int32_t, const ScaleRatio&, uint8_t) const override { out.Empty(); }
    void FormatDimAngle(CString& out, int32_t) const override { out.Empty(); }
    void GetGridStep(int, ScaleRatio& out) const override { out = ScaleRatio(); }

    // The palettes of a library have no document of theirs, so a switch between the window
    // and the palette keeps the library's choice here.
    CSymLibEntry* m_pCurrentEntry = nullptr;
    EntryArray m_entries;

    afx_msg void OnFileRevert();

private:
    // Reads the file once in the layout asked for; true when it read the current layout, false
    // when the first word says it is an old file (nothing else is read then). Raises on damage.
    bool ReadFile(LPCSTR lpszPathName, bool oldLayout);
    void ReadEntries(CArchive& ar);
    void ReadItems(CArchive& ar);
    // Refuses symbols that name packed items beyond the list.
    void CheckItemReferences() const;

    bool m_bOldLayout = false;
    TextModel m_textModel;

    DECLARE_MESSAGE_MAP()
};
