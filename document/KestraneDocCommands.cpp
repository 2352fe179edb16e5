// The drawing document's own commands: page set-up, editing the palette's colours, the dash
// styles and the fill items, duplicating fill items and making new gradients; the report
// commands are in ReportCommands.cpp. They sit in the document's message map, so
// they work from any window of the drawing.
#include "document/AttributeEditors.h"
#include "document/KestraneDoc.h"
#include "document/Prompts.h"
#include "document/ReportCommands.h"
#include "resources/report_windows_resource.h"
#include "resources/resource.h"
#include "shapes/BitmapUtilities.h"

namespace {

// The palette's white and black and the first two fill items may not be edited.
constexpr UINT kLastFixedColor = ID_EDIT_COLOR_FIRST + 2;
// Item numbers start at the first id plus 1, so first + 1 and first + 2 are items 0 and 1, and
// first + 3 is item 2, the first that may be edited.
constexpr UINT kLastFixedFill = ID_EDIT_PATTERN_FIRST + 2;
constexpr UINT kLastFixedDuplicate = ID_DUPLICATE_PATTERN_FIRST + 2;

// The pattern editor on a copy of pattern; the edited bitmap (the caller's) when confirmed.
bool EditPatternCopy(const CPackedDIB& pattern, HBITMAP& edited) {
    // False leaves the caller's handle untouched with nothing to free, as a refused bitmap is
    // deleted here. True hands the new bitmap over, and the caller must delete it.
    CAttributeEditors* editors = CAttributeEditors::Installed();
    // The editor draws on this separate bitmap, so cancelling leaves the stored pattern as it was.
    HBITMAP bitmap = const_cast<CPackedDIB&>(pattern).CreateBitmap();
    if (bitmap == nullptr) return false;
    if (editors == nullptr || !editors->EditPattern(bitmap)) {
        ::DeleteObject(bitmap);
        return false;
    }
    edited = bitmap;
    return true;
}

// The gradient dialog on the slot at the end of the table, which keeps a confirmed gradient only.
void RunNewGradient(CKestraneDoc& doc) {
    // The caller must have checked that the gradient count is below kTableSize and have filled the
    // slot with the starting gradient. The slot lies just past the counted gradients: with 8 of
    // them it is entry 8, and it joins the table only when the count becomes 9.
    CFillTables& fills = doc.GetFillTables();
    CGradientPack& slot = fills.GetGradientTable()[fills.GetGradientCount()];
    CAttributeEditors* editors = CAttributeEditors::Installed();
    // With no editors installed this counts as a cancel, so the prepared slot is cleared again.
    const int result = editors != nullptr ? editors->EditGradient(doc, slot, 0) : IDCANCEL;
    if (result != IDOK && result != CAttributeEditors::kApplyResult) {
        slot.Clear();
        return;
    }
    CPackedItem added;
    added.m_kind = CPackedItem::kGradient;
    // The item points at the table entry itself, not at a copy.
    added.m_target = &slot;
    fills.AddItem(added);
    fills.SetGradientCount(fills.GetGradientCount() + 1);
    // Sent last, when the item and the count are both in place, so a view that looks up the newest
    // fill finds it. A plain OK adds the gradient without this hint.
    if (result == CAttributeEditors::kApplyResult) doc.UpdateAllViews(nullptr, kHintApplyNewestFill, nullptr);
}

}  // namespace

// The range entries pass the command id on, and each handler subtracts its range's base to find
// the entry meant. A command with no entry here goes on to CVersionDoc.
BEGIN_MESSAGE_MAP(CKestraneDoc, CVersionDoc)
    ON_COMMAND(ID_FILE_PAGE_SETUP, &CKestraneDoc::OnFilePageSetup)
    ON_COMMAND(ID_FILE_REVERT, &CKestraneDoc::OnFileRevert)
    ON_UPDATE_COMMAND_UI(ID_FILE_REVERT, &CKestraneDoc::OnUpdateFileRevert)
    ON_COMMAND(ID_NEW_GRADIENT, &CKestraneDoc::OnNewGradient)
    ON_COMMAND_RANGE(ID_EDIT_LINE_STYLE_FIRST, ID_EDIT_LINE_STYLE_LAST, &CKestraneDoc::OnEditLineStyle)
    ON_COMMAND_RANGE(ID_EDIT_COLOR_FIRST, ID_EDIT_COLOR_LAST, &CKestraneDoc::OnEditPaletteColor)
    ON_COMMAND_RANGE(ID_EDIT_PATTERN_FIRST, ID_EDIT_PATTERN_LAST, &CKestraneDoc::OnEditFill)
    ON_COMMAND_RANGE(ID_DUPLICATE_PATTERN_FIRST, ID_DUPLICATE_PATTERN_LAST, &CKestraneDoc::OnDuplicateFill)
    // The report commands (ReportCommands.cpp).
    AFX_ENTRY(WM_COMMAND, CN_COMMAND, ID_REPORT_FORMATS, ID_REPORT_FORMATS, nullptr, RunReportFormats(*t_))
    AFX_ENTRY(WM_COMMAND, CN_COMMAND, ID_REPORT_PRINT_FIRST, ID_REPORT_PRINT_LAST, nullptr, RunReportPrint(*t_, c_.nID))
    AFX_ENTRY(WM_COMMAND, CN_COMMAND, ID_REPORT_UPDATE_LINK_FIRST, ID_REPORT_UPDATE_LINK_LAST, nullptr,
              RunReportUpdateLink(*t_, c_.nID))
    AFX_ENTRY(WM_COMMAND, CN_COMMAND, ID_REPORT_BREAK_LINK_FIRST, ID_REPORT_BREAK_LINK_LAST, nullptr,
              RunReportBreakLink(*t_, c_.nID))
    AFX_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, ID_REPORT_PRINT_FIRST, ID_REPORT_BREAK_LINK_LAST, nullptr,
              UpdateReportCommand(*t_, static_cast<CCmdUI*>(c_.pExtra)))
END_MESSAGE_MAP()

void CKestraneDoc::OnFilePageSetup() {
    if (!CPrompts::Current().RunPageSetup(m_printerSettings)) return;
    const SIZE size = GetPrinterPageSize();
    // Only a changed page size goes on to refit the drawing and update the views.
    if (size.cx == m_page.m_pageSize.cx && size.cy == m_page.m_pageSize.cy) return;
    m_page.m_pageSize = size;
    FitDrawingToShapes(TRUE);
    UpdateAllViews(nullptr, kHintDrawingSize, nullptr);
    SetModifiedFlag(TRUE);
}

void CKestraneDoc::OnEditPaletteColor(UINT nID) {
    if (nID <= kLastFixedColor) {
        CPrompts::Current().ShowMessage(IDS_FILL_NOT_MODIFIABLE, MB_OK | MB_ICONEXCLAMATION, nullptr);
        return;
    }
    // The id after the range's first is entry 0, so first + 3 gives entry 2, the first one past
    // the fixed white and black.
    const UINT entry = nID - (ID_EDIT_COLOR_FIRST + 1);
    PALETTEENTRY color{};
    // The menu range can be longer than the palette; an entry past its end reads back as zero
    // entries and the command ends.
    if (m_palette.m_hObject == nullptr || m_palette.GetPaletteEntries(entry, 1, &color) != 1) return;
    COLORREF chosen = RGB(color.peRed, color.peGreen, color.peBlue);
    CAttributeEditors* editors = CAttributeEditors::Installed();
    if (editors == nullptr || !editors->ChooseColor(chosen)) return;
    // Only the three colour bytes change; the entry's flags go back as they were read.
    color.peRed = GetRValue(chosen);
    color.peGreen = GetGValue(chosen);
    color.peBlue = GetBValue(chosen);
    m_palette.SetPaletteEntries(entry, 1, &color);
    UpdateAllViews(nullptr, kHintAttributes, nullptr);
    SetModifiedFlag(TRUE);
}

void CKestraneDoc::OnEditLineStyle(UINT nID) {
    // Unlike the colour and fill ranges, this one starts at row 0 with its first id and has no
    // fixed rows. The bound is tested before the row is handed to the editor, which works on it in
    // place.
    const UINT index = nID - ID_EDIT_LINE_STYLE_FIRST;
    CAttributeEditors* editors = CAttributeEditors::Installed();
    if (index >= kDashPatternCount || editors == nullptr || !editors->EditLineStyle(*this, m_dashTable[index])) return;
    UpdateAllViews(nullptr, kHintAttributes, nullptr);
    SetModifiedFlag(TRUE);
}

void CKestraneDoc::OnEditFill(UINT nID) {
    if (nID <= kLastFixedFill) {
        CPrompts::Current().ShowMessage(IDS_FILL_NOT_MODIFIABLE, MB_OK | MB_ICONEXCLAMATION, nullptr);
        return;
    }
    const int item = static_cast<int>(nID - (ID_EDIT_PATTERN_FIRST + 1));
    // Ids in the range may lie beyond the items the drawing holds.
    if (item >= GetPackedItemCount()) return;
    const CPackedItem& packed = *GetPackedItem(item);
    if (CPackedDIB* pattern = packed.GetPattern()) {
        HBITMAP edited = nullptr;
        if (!EditPatternCopy(*pattern, edited)) return;
        pattern->SetBitmap(edited);
        const int index = packed.GetIndex(*this);
        // The hashes run parallel to the patterns, so new bits need a new hash at the same index.
        // It is taken from the edited bitmap and so must come before that is deleted. A negative
        // index means there is no entry to update.
        if (index >= 0) GetPatternHashes()[index] = HashBitmapBits(edited);
        ::DeleteObject(edited);
        UpdateAllViews(nullptr, kHintAttributes, nullptr);
        SetModifiedFlag(TRUE);
    } else if (CGradientPack* gradient = packed.GetGradient()) {
        // The dialog edits the gradient in place and tells the views itself.
        if (CAttributeEditors* editors = CAttributeEditors::Installed()) editors->EditGradient(*this, *gradient, 1);
    }
}

void CKestraneDoc::OnDuplicateFill(UINT nID) {
    if (nID <= kLastFixedDuplicate) {
        CPrompts::Current().ShowMessage(IDS_FILL_NOT_MODIFIABLE, MB_OK | MB_ICONEXCLAMATION, nullptr);
        return;
    }
    const int item = static_cast<int>(nID - (ID_DUPLICATE_PATTERN_FIRST + 1));
    if (item >= GetPackedItemCount()) return;
    CFillTables& fills = GetFillTables();
    const CPackedItem& packed = *fills.GetItem(item);
    if (const CPackedDIB* pattern = packed.GetPattern()) {
        // The copy goes in at the index equal to the count, which must still be inside the table.
        if (fills.GetPatternCount() >= kTableSize) {
            CPrompts::Current().Beep(MB_OK);
            return;
        }
        HBITMAP edited = nullptr;
        if (!EditPatternCopy(*pattern, edited)) return;
        // In a drawing with 71 patterns and 79 items, the copy becomes pattern 71 and its item is
        // number 79.
        const int index = fills.GetPatternCount();
        fills.ReplacePattern(index, edited);
        ::DeleteObject(edited);
        CPackedItem added;
        added.m_kind = CPackedItem::kPattern;
        added.m_target = &fills.GetPatternTable()[index];
        fills.AddItem(added);
        // The count is raised after the entry and its item are set, and before the views are told.
        fills.SetPatternCount(index + 1);
        UpdateAllViews(nullptr, kHintAttributes, nullptr);
        SetModifiedFlag(TRUE);
    } else if (const CGradientPack* gradient = packed.GetGradient()) {
        if (fills.GetGradientCount() >= kTableSize) {
            CPrompts::Current().Beep(MB_OK);
            return;
        }
        CGradientPack& slot = fills.GetGradientTable()[fills.GetGradientCount()];
        slot.Clear();
        // The copy only prefills the slot; RunNewGradient shows it in the dialog and then keeps or
        // clears it.
        slot = *gradient;
        RunNewGradient(*this);
    }
}

void CKestraneDoc::OnNewGradient() {
    CFillTables& fills = GetFillTables();
    if (fills.GetGradientCount() >= kTableSize) {
        CPrompts::Current().Beep(MB_OK);
        return;
    }
    CGradientPack& slot = fills.GetGradientTable()[fills.GetGradientCount()];
    // Stops are appended, so any left in the slot would come before the new ones.
    slot.Clear();
    // Positions and colours are parallel lists, added in pairs: white at 0.0 and black at 1.0.
    slot.m_positions.Add(0.0);
    slot.m_colors.Add(0xFFFFFF);
    slot.m_positions.Add(1.0);
    slot.m_colors.Add(0);
    RunNewGradient(*this);
}

// A confirmed or applied gradient gets its fill item, anything else clears the slot again.
