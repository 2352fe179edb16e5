// The drawing view's attribute menus: the pop-ups of the attribute palette's buttons and of the
// bottom strip's swatches, and the commands of their items, which change one part of the pen,
// the fill or the parallel lines' fill of the unlocked selected shapes (of new shapes with none).
#include "view/KestraneView.h"

#include "platform/input/KeyState.h"
#include "shapes/VxShape.h"
#include "ui/AttribPalette.h"
#include "ui/BitmapMenu.h"
#include "ui/ColorMenu.h"
#include "ui/EndmarksMenu.h"
#include "ui/LineStyleMenu.h"
#include "ui/PatternMenu.h"
#include "view/ViewDialogs.h"

namespace {
// The undo action ids are offsets from IDS_ACTION_RESELECT, so renumbering that block of string
// resources shifts them all. Each handler passes one to PushUndo before it changes anything.
constexpr int kActionFillChange = IDS_ACTION_RESELECT + 11;
constexpr int kActionPenChange = IDS_ACTION_RESELECT + 12;
constexpr int kActionParallelFill = IDS_ACTION_RESELECT + 20;
constexpr int kActionEndmark = IDS_ACTION_RESELECT + 24;
constexpr int kActionLineStyleChange = IDS_ACTION_RESELECT + 41;
constexpr int kActionPenStyle = IDS_ACTION_RESELECT + 61;
// Added to a zero-based palette index, this gives the form of the Win32 PALETTEINDEX macro, which
// tells a palette entry from a plain RGB value.
constexpr intptr_t kPaletteEntry = 0x01000000;
// Must equal the length of kLineWidthCodes: the position of the chosen item indexes that table.
constexpr int kLineWidthItems = 11;

// Bits naming the parts of a model to apply. A handler fills in just the fields its mask names and
// leaves the others at their defaults, so a mask that is too wide would spread those defaults to
// the shapes.
constexpr uint8_t kPartKindValue = 0x01;
constexpr uint8_t kPartDash = 0x02;
constexpr uint8_t kPartFirstEnd = 0x04;
constexpr uint8_t kPartSecondEnd = 0x08;
constexpr uint8_t kPartWidth = 0x20;
constexpr uint8_t kPartPenStyle = 0x40;

// Where the chosen items of the attribute menus go: the main frame routes them to the active view.
CWnd* MenuOwner(CWnd* view) { return AfxGetMainWnd() != nullptr ? AfxGetMainWnd() : view; }

// One of the attribute palette's opacity fields, when the palette is there.
CWnd* PaletteField(UINT id) {
    // The main window may be missing, be no frame or have no window handle yet; each case gives
    // null, and the opacity commands then do nothing.
    auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    if (frame == nullptr || frame->m_hWnd == nullptr) return nullptr;
    CControlBar* bar = frame->GetControlBar(IDW_ATTRIB_PALETTE);
    return bar != nullptr ? bar->GetDlgItem(static_cast<int>(id)) : nullptr;
}

// A colour item: item 0 is no colour, item i palette entry i - 1.
FillModel FillOfColorItem(UINT nID, UINT first) {
    // With nID = first + 3 the result is palette entry 2, value 0x01000002. The ids are unsigned,
    // so an nID below first would wrap to a huge index.
    if (nID == first) return FillModel(kKindNone, 0);
    return FillModel(kKindColor, kPaletteEntry + static_cast<intptr_t>(nID - first - 1));
}

// Numbered like the colour items, but the value is the bare index without the palette flag: first
// + 1 gives pattern 0.
FillModel FillOfPatternItem(UINT nID, UINT first) {
    if (nID == first) return FillModel(kKindNone, 0);
    return FillModel(kKindPacked, static_cast<intptr_t>(nID - first - 1));
}
}  // namespace

// Indexed by nID - ID_LINE_WIDTH_FIRST, so the order must match the items of the line width
// bitmap.
const uint8_t CKestraneView::kLineWidthCodes[11] = {129, 161, 193, 1, 2, 3, 5, 7, 9, 11, 13};

// Gives the fill's kind and value to each unlocked selected shape that has such a fill. The undo
// step is pushed first, while the old values are still in place.
void CKestraneView::ApplyFillToSelection(const FillModel& fill, bool parallel) {
    CKestraneDoc* doc = GetDocument();
    PushUndo(parallel ? kActionParallelFill : kActionFillChange);
    bool changed = false;
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) {
        CVxShape* shape = m_selection.GetNext(pos);
        if (shape->IsLocked()) continue;
        if (parallel) {
            if (!shape->HasParallelAttr()) continue;
            // Works on a copy and writes it back whole, so the other parallel line attributes keep
            // their values.
            ParallelModel model = *shape->GetParallelAttr();
            model.fill.SetParts(fill, kPartKindValue);
            shape->SetParallelAttr(model);
        } else {
            if (!shape->HasFill()) continue;
            shape->SetFillParts(fill, kPartKindValue);
        }
        InvalidateShape(shape, true);
        changed = true;
    }
    // No shape took the fill: nothing is selected, or each selected shape is locked or lacks this
    // fill. The document's own fill, the one for new shapes, changes instead.
    if (!changed) {
        if (parallel) {
            doc->m_parallel.fill.SetParts(fill, kPartKindValue);
        } else {
            doc->m_fill.SetParts(fill, kPartKindValue);
            // The swatch shows the document's fill, so it has to follow this change.
            m_fillSwatch.SetFill(doc->m_fill);
        }
    }
    doc->SetModifiedFlag(TRUE);
}

void CKestraneView::OnFillColor(UINT nID) { ApplyFillToSelection(FillOfColorItem(nID, ID_FILL_COLOR_FIRST), false); }

void CKestraneView::OnFillPattern(UINT nID) {
    ApplyFillToSelection(FillOfPatternItem(nID, ID_FILL_PATTERN_FIRST), false);
}

void CKestraneView::OnParallelColor(UINT nID) {
    ApplyFillToSelection(FillOfColorItem(nID, ID_PARALLEL_COLOR_FIRST), true);
}

void CKestraneView::OnParallelPattern(UINT nID) {
    ApplyFillToSelection(FillOfPatternItem(nID, ID_PARALLEL_PATTERN_FIRST), true);
}

void CKestraneView::OnPenColor(UINT nID) {
    PushUndo(kActionPenChange);
    PenModel pen;
    pen.kind = kKindNone;
    pen.value = 0;
    if (nID != ID_PEN_COLOR_FIRST) {
        pen.kind = kKindColor;
        pen.value = kPaletteEntry + static_cast<intptr_t>(nID - ID_PEN_COLOR_FIRST - 1);
    }
    if (IsEditingText()) {
        // While typing a colour belongs to the characters, not to the shapes.
        if (nID == ID_PEN_COLOR_FIRST) return;
        // The palette flag plus a small index fits in 32 bits, so the narrowing loses nothing.
        const auto color = static_cast<int32_t>(pen.value);
        if (m_inplaceEdit.HasSelection())
            m_inplaceEdit.SetSelectionColor(color);
        else
            m_inplaceEdit.SetCurrentColor(color);
        return;
    }
    ApplyToSelection(pen, kPartKindValue);
}

void CKestraneView::OnPenPattern(UINT nID) {
    PushUndo(kActionPenChange);
    PenModel pen;
    pen.kind = kKindNone;
    pen.value = 0;
    if (nID != ID_PEN_PATTERN_FIRST) {
        pen.kind = kKindPacked;
        pen.value = static_cast<intptr_t>(nID - ID_PEN_PATTERN_FIRST - 1);
    }
    if (!IsEditingText()) ApplyToSelection(pen, kPartKindValue);
}

void CKestraneView::OnDashStyle(UINT nID) {
    PushUndo(kActionLineStyleChange);
    PenModel pen;
    // Dash items count from zero and have no "none" entry, unlike the colour and pattern items.
    pen.style = static_cast<uint8_t>(nID - ID_DASH_FIRST);
    ApplyToSelection(pen, kPartDash);
}

void CKestraneView::OnLineWidthItem(UINT nID) {
    PushUndo(kActionPenChange);
    PenModel pen;
    // The index is not checked, so the command range must cover exactly the table's entries.
    // ID_LINE_WIDTH_FIRST + 3 picks code 1.
    pen.width = kLineWidthCodes[nID - ID_LINE_WIDTH_FIRST];
    ApplyToSelection(pen, kPartWidth);
}

void CKestraneView::OnPenStyleBlade() {
    PushUndo(kActionPenStyle);
    PenModel pen;
    pen.SetBladePen();
    ApplyToSelection(pen, kPartPenStyle);
}

void CKestraneView::OnPenStyleRound() {
    PushUndo(kActionPenStyle);
    PenModel pen;
    pen.SetRoundPen();
    ApplyToSelection(pen, kPartPenStyle);
}

// The base decides which handler gets the choice, and that handler subtracts the same base to find
// the item. If the menu can't be created, nothing is shown.
void CKestraneView::TrackColorMenu(UINT titleId, UINT base) {
    CColorMenu menu;
    if (menu.Create(&GetDocument()->m_palette, titleId, base))
        CViewDialogs::Current().TrackMenu(menu, base, MenuOwner(this));
}

// The items come from the document's fill list, so item i stands for entry i - 1 there.
void CKestraneView::TrackPatternMenu(UINT titleId, UINT base) {
    const CKestraneDoc* doc = GetDocument();
    CPatternMenu menu;
    if (menu.Create(doc->m_fillItems.GetData(), static_cast<int>(doc->m_fillItems.GetSize()), titleId, base))
        CViewDialogs::Current().TrackMenu(menu, base, MenuOwner(this));
}

// Alt counts only at the moment of opening: the id range then fixes the target, and releasing the
// key before choosing changes nothing.
void CKestraneView::OnFillColorMenu() {
    if (IsKeyDown(VK_MENU))
        TrackColorMenu(IDS_PARALLEL_FILL_COLOR_TITLE, ID_PARALLEL_COLOR_FIRST);
    else
        TrackColorMenu(IDS_FILL_COLOR_TITLE, ID_FILL_COLOR_FIRST);
}

void CKestraneView::OnFillPatternMenu() {
    if (IsKeyDown(VK_MENU))
        TrackPatternMenu(IDS_PARALLEL_FILL_PATTERN_TITLE, ID_PARALLEL_PATTERN_FIRST);
    else
        TrackPatternMenu(IDS_FILL_PATTERN_TITLE, ID_FILL_PATTERN_FIRST);
}

void CKestraneView::OnParallelColorMenu() { TrackColorMenu(IDS_PARALLEL_FILL_COLOR_TITLE, ID_PARALLEL_COLOR_FIRST); }

void CKestraneView::OnParallelPatternMenu() {
    TrackPatternMenu(IDS_PARALLEL_FILL_PATTERN_TITLE, ID_PARALLEL_PATTERN_FIRST);
}

void CKestraneView::OnPenColorMenu() { TrackColorMenu(IDS_PEN_COLOR_TITLE, ID_PEN_COLOR_FIRST); }

void CKestraneView::OnPenPatternMenu() { TrackPatternMenu(IDS_PEN_PATTERN_TITLE, ID_PEN_PATTERN_FIRST); }

void CKestraneView::OnFillOpacity() {
    if (CWnd* field = PaletteField(IDC_FILL_OPACITY_FIELD)) ShowOpacitySlider(field);
}

void CKestraneView::OnParallelOpacity() {
    if (CWnd* field = PaletteField(IDC_PARALLEL_OPACITY_FIELD)) ShowOpacitySlider(field);
}

void CKestraneView::OnPenOpacity() {
    if (CWnd* field = PaletteField(IDC_PEN_OPACITY_FIELD)) ShowOpacitySlider(field);
}

void CKestraneView::OnLineWidthMenu() {
    CBitmapMenu menu(IDB_LINE_WIDTHS, kLineWidthItems, ID_LINE_WIDTH_FIRST);
    CViewDialogs::Current().TrackMenu(menu, ID_LINE_WIDTH_FIRST, MenuOwner(this));
}

void CKestraneView::OnDashMenu() {
    CLineStyleMenu menu;
    if (menu.Create(GetDocument()->GetDashTable(), ID_DASH_FIRST, true))
        CViewDialogs::Current().TrackMenu(menu, ID_DASH_FIRST, MenuOwner(this));
}

// Alt switches here from widths to dashes, not to the parallel lines as on the fill buttons.
void CKestraneView::OnLineStyleSwatch() {
    if (IsKeyDown(VK_MENU))
        OnDashMenu();
    else
        OnLineWidthMenu();
}

// Items come in threes, one mark at the first end, both ends or the second end. Item 7 is mark 2
// (7 / 3) at both ends (7 % 3 = 1).
void CKestraneView::ApplyEndMarkItem(int item) {
    PushUndo(kActionEndmark);
    const int mark = item / 3;
    PenModel pen;
    // The mark goes into both halves of the byte, mark 2 giving 0x22, and the mask then picks the
    // end. Four bits limit marks to 15, so items to 47.
    pen.ends = static_cast<uint8_t>((mark & 0x0F) | (mark << 4));
    static constexpr uint8_t kMasks[3] = {kPartFirstEnd, kPartFirstEnd | kPartSecondEnd, kPartSecondEnd};
    // A shape that takes no end marks (a closed one) refuses; the others keep the change.
    if (!ApplyToSelection(pen, kMasks[item % 3])) GetDocument()->Beep();
}

void CKestraneView::OnEndMarks() {
    CEndmarksMenu menu;
    // This menu returns the item's index directly instead of sending a command; a negative index
    // means there is nothing to apply.
    const int item = CViewDialogs::Current().TrackMenuReturnIndex(menu, CEndmarksMenu::kBase, MenuOwner(this));
    if (item >= 0) ApplyEndMarkItem(item);
}
