/*
 * Sets up and tears down the drawing document and changes its simpler values. Each setter stores
 * first and then hands its marking to Mark, which raises MFC's modified flag or leaves it alone. A
 * free function finds the active drawing through the main window.
 */
#include "document/KestraneDoc.h"

#include "document/Prompts.h"
#include "document/ScaleTables.h"
#include "resources/shell_resource.h"

#include <cstring>

IMPLEMENT_DYNCREATE(CKestraneDoc, CVersionDoc)

CKestraneDoc::CKestraneDoc() {
    // The tables are filled by a new document or a reader; these are their counts.
    GetFillTables().SetPatternCount(71);
    GetFillTables().SetGradientCount(8);
    m_units.m_angleSnap.Rebuild();
}

CKestraneDoc::~CKestraneDoc() {
    // Layers go before the tables their shapes refer to; the reports and saved views go with
    // their lists.
    DeleteAllLayers();
}

void CKestraneDoc::SetDashTable(const uint8_t* table, Marking marking) {
    // Copies the whole table, so the caller's block must be at least as large as m_dashTable.
    std::memcpy(m_dashTable, table, sizeof(m_dashTable));
    Mark(marking);
}

void CKestraneDoc::ShowRulers(bool shown, Marking m) {
    m_display.m_showRulers = shown ? 1 : 0;
    Mark(m);
}

void CKestraneDoc::HideFills(bool hidden, Marking m) {
    m_display.m_hideFills = hidden ? 1 : 0;
    Mark(m);
}

void CKestraneDoc::SetZoomStep(int32_t shift, double factor, Marking m) {
    m_zoom.m_zoomShift = shift;
    m_zoom.m_zoomFactor = factor;
    Mark(m);
}

void CKestraneDoc::SetPalette(HPALETTE palette, Marking m) {
    // The old palette must go first, since Attach expects an object without a handle.
    m_palette.DeleteObject();
    m_palette.Attach(palette);
    Mark(m);
}

void CKestraneDoc::ResizePalette(int count, Marking m) {
    if (m_palette.GetSafeHandle() == nullptr || m_palette.GetEntryCount() == count) return;
    m_palette.ResizePalette(static_cast<UINT>(count));
    Mark(m);
}

void CKestraneDoc::Mark(Marking marking) {
    // kUnmarked does not clear the flag, so earlier changes still count as unsaved.
    if (marking == kModified) SetModifiedFlag(TRUE);
}

HPALETTE CKestraneDoc::GetPaletteHandle() const {
    return static_cast<HPALETTE>(m_palette.GetSafeHandle());
}

CKestraneDoc* GetActiveKestraneDoc() {
    auto* mainFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    if (mainFrame == nullptr) return nullptr;
    CFrameWnd* frame = mainFrame->GetActiveFrame();
    CDocument* doc = frame != nullptr ? frame->GetActiveDocument() : nullptr;
    // The active document may be null or of another class; both give null.
    return doc != nullptr && doc->IsKindOf(RUNTIME_CLASS(CKestraneDoc)) ? static_cast<CKestraneDoc*>(doc) : nullptr;
}
