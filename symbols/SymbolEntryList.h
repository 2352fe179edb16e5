// A symbol library's entries in a list control of one of its views (a list box or a combo box):
// each line shows an entry's name and holds the entry's index as its item data.
#pragma once

#include "symbols/SymLibEntry.h"
#include "symbols/SymbolLibraryDoc.h"

// The entry the selected line stands for. Null without a library, a window or a selection.
template <typename SymbolList>
CSymLibEntry* SelectedEntryOf(const CSymbolLibraryDoc* library, const SymbolList& list) {
    const int line = list.m_hWnd != nullptr ? list.GetCurSel() : -1;
    if (library == nullptr || line < 0) return nullptr;
    return library->GetEntry(static_cast<int>(list.GetItemData(line)));
}

// Fills the list with the names of the library's entries, each line holding its entry's index.
template <typename SymbolList>
void FillEntryList(const CSymbolLibraryDoc& library, SymbolList& list) {
    list.ResetContent();
    for (int i = 0; i < library.GetCount(); ++i) {
        const int line = list.AddString(library.GetEntry(i)->GetName().GetString());
        if (line >= 0) list.SetItemData(line, static_cast<DWORD_PTR>(i));
    }
}

// The line of the list that shows the library's current entry; -1 when none does.
template <typename SymbolList>
int LineOfCurrentEntry(const CSymbolLibraryDoc& library, const SymbolList& list) {
    const int current = library.IndexOf(library.m_pCurrentEntry);
    if (current < 0) return -1;
    for (int line = 0; line < list.GetCount(); ++line) {
        if (static_cast<int>(list.GetItemData(line)) == current) return line;
    }
    return -1;
}
