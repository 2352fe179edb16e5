// The drawing view's attribute menus: the pop-ups of the attribute palette's buttons and of the
// bottom strip's swatches, and the commands of their items, which change one part of the pen,
// the fill or the parallel lines' fill of the unlocked selected shapes (of new shapes with none).
#include "view/AttributeCommands.h"

#include "document/Prompts.h"
#include "platform/input/KeyState.h"
#include "shapes/VxShape.h"
#include "ui/AttribPalette.h"
#include "ui/BitmapMenu.h"
#include "ui/ColorMenu.h"
#include "ui/EndmarksMenu.h"
#include "ui/LineStyleMenu.h"
#include "ui/PatternMenu.h"
#include "document/KestraneDoc.h"
#include "ui/FillWnd.h"
#include "view/DrawingWindow.h"
#include "resources/resource.h"
#include "view/EditingContext.h"
#include "view/EditStep.h"
#include "ui/CursorMenus.h"
#include "view/TextEditingSession.h"

#include <iterator>
#include <optional>

namespace {
// Added to a palette index to form a colour value: index 2 becomes 0x01000002. The check marks of
// the colour menus compare against values built with the same constant, so a change here must be
// made there too.
constexpr intptr_t kPaletteEntry = 0x01000000;

// Where the chosen items of the attribute menus go: the main frame routes them to the active view.
CWnd* MenuOwner(CWnd* view) { return AfxGetMainWnd() != nullptr ? AfxGetMainWnd() : view; }

// One of the attribute palette's opacity fields, when the palette is there.
CWnd* PaletteField(UINT id) {
    // The cast gives null both when there is no main window and when the main window is not a
    // frame, so one test covers the two cases.
    auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    if (frame == nullptr || frame->m_hWnd == nullptr) return nullptr;
    // The bar is looked up by its control bar id on each call and not kept, so the palette may
    // come and go between commands.
    CControlBar* bar = frame->GetControlBar(IDW_ATTRIB_PALETTE);
    return bar != nullptr ? bar->GetDlgItem(static_cast<int>(id)) : nullptr;
}

// A colour item: item 0 is no colour, item i palette entry i - 1.
FillModel FillOfColorItem(UINT nID, UINT first) {
    // Item 0 must be caught before the subtraction below, because nID - first - 1 is unsigned and
    // would wrap to a huge index.
    if (nID == first) return FillModel(kKindNone, 0);
    // Item first + 1 gives entry 0, stored as 0x01000000; the last id of a colour range, first +
    // 79, gives entry 78, stored as 0x0100004E.
    return FillModel(kKindColor, kPaletteEntry + static_cast<intptr_t>(nID - first - 1));
}

// Items are numbered as in the colour menus, but the value is the bare pattern index with no
// palette flag: item first + 5 gives kind kKindPacked and value 4.
FillModel FillOfPatternItem(UINT nID, UINT first) {
    if (nID == first) return FillModel(kKindNone, 0);
    return FillModel(kKindPacked, static_cast<intptr_t>(nID - first - 1));
}

// The pen colour and pen pattern menus name their items as the fill's do.
PenModel PenOfItem(const FillModel& item) {
    // Only kind and value are meaningful in the result. Opacity, width, style and end marks stay
    // at the PenModel defaults, so it has to be applied with kPartKindValue, or the defaults would
    // overwrite the shapes' own settings.
    PenModel pen;
    pen.kind = item.kind;
    pen.value = item.value;
    return pen;
}
}  // namespace

// Each range includes both ends: 80 ids for a colour menu, 200 for a pattern menu, 16 dashes and
// 11 widths. The handlers turn an id into an index by subtracting the first id and do no range
// check, so these bounds are what keeps the index valid. End-mark items have no range here because
// OnEndMarks takes the chosen index straight from the menu.
BEGIN_MESSAGE_MAP(CAttributeCommands, CCmdTarget)
    ON_COMMAND(ID_LINE_STYLE_SWATCH, &CAttributeCommands::OnLineStyleSwatch)
    ON_COMMAND(ID_FILL_SWATCH, &CAttributeCommands::OnFillSwatch)
    ON_COMMAND_RANGE(ID_FILL_COLOR_FIRST, ID_FILL_COLOR_FIRST + 79, &CAttributeCommands::OnFillColor)
    ON_UPDATE_COMMAND_UI_RANGE(ID_FILL_COLOR_FIRST, ID_FILL_COLOR_FIRST + 79, &CAttributeCommands::OnUpdateFillColor)
    ON_COMMAND_RANGE(ID_FILL_PATTERN_FIRST, ID_FILL_PATTERN_FIRST + 199, &CAttributeCommands::OnFillPattern)
    ON_UPDATE_COMMAND_UI_RANGE(ID_FILL_PATTERN_FIRST, ID_FILL_PATTERN_FIRST + 199, &CAttributeCommands::OnUpdateFillPattern)
    ON_COMMAND_RANGE(ID_PEN_COLOR_FIRST, ID_PEN_COLOR_FIRST + 79, &CAttributeCommands::OnPenColor)
    ON_UPDATE_COMMAND_UI_RANGE(ID_PEN_COLOR_FIRST, ID_PEN_COLOR_FIRST + 79, &CAttributeCommands::OnUpdatePenColor)
    ON_COMMAND_RANGE(ID_PEN_PATTERN_FIRST, ID_PEN_PATTERN_FIRST + 199, &CAttributeCommands::OnPenPattern)
    ON_UPDATE_COMMAND_UI_RANGE(ID_PEN_PATTERN_FIRST, ID_PEN_PATTERN_FIRST + 199, &CAttributeCommands::OnUpdatePenPattern)
    ON_COMMAND_RANGE(ID_PARALLEL_COLOR_FIRST, ID_PARALLEL_COLOR_FIRST + 79, &CAttributeCommands::OnParallelColor)
    ON_UPDATE_COMMAND_UI_RANGE(ID_PARALLEL_COLOR_FIRST, ID_PARALLEL_COLOR_FIRST + 79,
                               &CAttributeCommands::OnUpdateParallelColor)
    ON_COMMAND_RANGE(ID_PARALLEL_PATTERN_FIRST, ID_PARALLEL_PATTERN_FIRST + 199, &CAttributeCommands::OnParallelPattern)
    ON_UPDATE_COMMAND_UI_RANGE(ID_PARALLEL_PATTERN_FIRST, ID_PARALLEL_PATTERN_FIRST + 199,
                               &CAttributeCommands::OnUpdateParallelPattern)
    ON_COMMAND_RANGE(ID_DASH_FIRST, ID_DASH_FIRST + 15, &CAttributeCommands::OnDashStyle)
    ON_UPDATE_COMMAND_UI_RANGE(ID_DASH_FIRST, ID_DASH_FIRST + 15, &CAttributeCommands::OnUpdateDashStyle)
    ON_COMMAND_RANGE(ID_LINE_WIDTH_FIRST, ID_LINE_WIDTH_FIRST + 10, &CAttributeCommands::OnLineWidthItem)
    ON_UPDATE_COMMAND_UI_RANGE(ID_LINE_WIDTH_FIRST, ID_LINE_WIDTH_FIRST + 10, &CAttributeCommands::OnUpdateLineWidthItem)
    ON_UPDATE_COMMAND_UI_RANGE(ID_PREF_LINE_INSIDE, ID_PREF_LINE_OUTSIDE, &CAttributeCommands::OnUpdateBorderPosition)
    ON_COMMAND_RANGE(ID_PREF_LINE_INSIDE, ID_PREF_LINE_OUTSIDE, &CAttributeCommands::OnBorderPosition)
    ON_COMMAND(ID_PREF_PEN_BLADE, &CAttributeCommands::OnPenStyleBlade)
    ON_UPDATE_COMMAND_UI(ID_PREF_PEN_BLADE, &CAttributeCommands::OnUpdatePenStyleBlade)
    ON_COMMAND(ID_PREF_PEN_ROUND, &CAttributeCommands::OnPenStyleRound)
    ON_UPDATE_COMMAND_UI(ID_PREF_PEN_ROUND, &CAttributeCommands::OnUpdatePenStyleRound)
    ON_COMMAND(ID_FILL_COLOR_POPUP, &CAttributeCommands::OnFillColorMenu)
    ON_COMMAND(ID_FILL_PATTERN_POPUP, &CAttributeCommands::OnFillPatternMenu)
    ON_COMMAND(ID_FILL_OPACITY, &CAttributeCommands::OnFillOpacity)
    ON_COMMAND(ID_PARALLEL_COLOR_POPUP, &CAttributeCommands::OnParallelColorMenu)
    ON_COMMAND(ID_PARALLEL_PATTERN_POPUP, &CAttributeCommands::OnParallelPatternMenu)
    ON_COMMAND(ID_PARALLEL_OPACITY, &CAttributeCommands::OnParallelOpacity)
    ON_COMMAND(ID_PEN_COLOR_POPUP, &CAttributeCommands::OnPenColorMenu)
    ON_COMMAND(ID_PEN_PATTERN_POPUP, &CAttributeCommands::OnPenPatternMenu)
    ON_COMMAND(ID_PEN_OPACITY, &CAttributeCommands::OnPenOpacity)
    ON_COMMAND(ID_LINE_WIDTH_POPUP, &CAttributeCommands::OnLineWidthMenu)
    ON_COMMAND(ID_LINE_STYLE_POPUP, &CAttributeCommands::OnDashMenu)
    ON_COMMAND(ID_ENDMARKS_POPUP, &CAttributeCommands::OnEndMarks)
    ON_UPDATE_COMMAND_UI(IDC_FILL_SETTINGS, &CAttributeCommands::OnUpdateFillSwatch)
    ON_UPDATE_COMMAND_UI(ID_FILL_OPACITY, &CAttributeCommands::OnUpdateFillOpacity)
    ON_UPDATE_COMMAND_UI(IDC_PARALLEL_SETTINGS, &CAttributeCommands::OnUpdateParallelSwatch)
    ON_UPDATE_COMMAND_UI(ID_PARALLEL_OPACITY, &CAttributeCommands::OnUpdateParallelOpacity)
    ON_UPDATE_COMMAND_UI(IDC_PEN_SETTINGS, &CAttributeCommands::OnUpdatePenSwatch)
    ON_UPDATE_COMMAND_UI(ID_PEN_OPACITY, &CAttributeCommands::OnUpdatePenOpacity)
    ON_UPDATE_COMMAND_UI(ID_LINE_WIDTH_POPUP, &CAttributeCommands::OnUpdateLineWidth)
    ON_UPDATE_COMMAND_UI(ID_LINE_STYLE_POPUP, &CAttributeCommands::OnUpdateDash)
    ON_UPDATE_COMMAND_UI(ID_ENDMARKS_POPUP, &CAttributeCommands::OnUpdateEndMarks)
END_MESSAGE_MAP()

void CAttributeCommands::ApplyFillToSelection(const FillModel& fill, bool parallel) {
    // The step is opened before the first shape changes and committed after the last, so the whole
    // selection is covered by one step, titled after the row being changed.
    CEditStep step(m_edit, parallel ? IDS_ACTION_PARALLEL_FILL : IDS_ACTION_FILL_CHANGE);
    using Change = CEditingContext::ShapeChange;
    // The first function runs on shapes and reports what became of each one; the second changes
    // the document's current attributes, which new shapes take.
    m_edit.ApplyAttributes(
        [&](CVxShape& shape) {
            if (parallel) {
                // The attribute is dereferenced on the next line, so shapes without one must leave
                // here.
                if (!shape.HasParallelAttr()) return Change::kSkipped;
                // The change is made on a copy and handed back through the setter, so the shape
                // learns of it.
                ParallelModel model = *shape.GetParallelAttr();
                // The mask limits the change to kind and value, so choosing a colour or pattern
                // leaves the opacity as it was.
                model.fill.SetParts(fill, FillModel::kPartKindValue);
                shape.SetParallelAttr(model);
                return Change::kChanged;
            }
            // A shape that cannot carry a fill is passed over and does not stop the others from
            // changing.
            if (!shape.HasFill()) return Change::kSkipped;
            shape.SetFillParts(fill, FillModel::kPartKindValue);
            return Change::kChanged;
        },
        [&](CurrentAttributes& attributes) {
            (parallel ? attributes.m_parallel.fill : attributes.m_fill).SetParts(fill, FillModel::kPartKindValue);
            // The swatch shows the ordinary fill only, so a change of the parallel lines' fill
            // leaves it alone.
            if (!parallel) m_fillSwatch.SetFill(attributes.m_fill);
        },
        true);
    step.Commit();
}

void CAttributeCommands::ApplyFillOpacity(int opacity, bool parallel, bool recordUndo) {
    // With no document there are neither shapes nor current attributes to change, so the call ends
    // before a step is opened.
    if (m_edit.GetDocument() == nullptr) return;
    // A slider's later moves record no step of their own: the drawing is marked by the change.
    std::optional<CEditStep> step;
    // The optional stays empty when recordUndo is false. A caller following a drag can pass true
    // for the first move and false for the rest, so that the drag leaves one step and not one for
    // each move.
    if (recordUndo) step.emplace(m_edit, parallel ? IDS_ACTION_PARALLEL_FILL : IDS_ACTION_FILL_CHANGE);
    using Change = CEditingContext::ShapeChange;
    m_edit.ApplyAttributes(
        [&](CVxShape& shape) {
            if (!parallel) {
                shape.SetFillOpacity(opacity);
                return Change::kChanged;
            }
            // Shapes without parallel lines are skipped before the pointer is dereferenced.
            if (!shape.HasParallelAttr()) return Change::kSkipped;
            ParallelModel model = *shape.GetParallelAttr();
            // Opacity alone is written into the copy, so the fill keeps its kind and value; this
            // mirrors the colour items, which keep the opacity.
            model.fill.opacity = opacity;
            shape.SetParallelAttr(model);
            return Change::kChanged;
        },
        [&](CurrentAttributes& attributes) {
            (parallel ? attributes.m_parallel.fill : attributes.m_fill).opacity = opacity;
            if (!parallel) m_fillSwatch.SetFill(attributes.m_fill);
        },
        false);
    // The commit depends on the optional, not on recordUndo, so it matches exactly the steps that
    // were opened.
    if (step) step->Commit();
}

bool CAttributeCommands::ApplyPenToSelection(const PenModel& pen, uint8_t mask) {
    using Change = CEditingContext::ShapeChange;
    // The mask says which parts of pen count; the rest are ignored. Callers can therefore fill in
    // one field of a default PenModel and pass the matching part. They also open their own step
    // first, since none is recorded here, and the result tells them whether a shape refused.
    return m_edit.ApplyAttributes(
        [&](CVxShape& shape) { return shape.SetPenParts(pen, mask) ? Change::kChanged : Change::kRefused; },
        [&](CurrentAttributes& attributes) { attributes.m_pen.SetParts(pen, mask); }, true);
}

void CAttributeCommands::ApplyPenOpacity(uint8_t opacity, bool recordUndo) {
    std::optional<CEditStep> step;
    // As with the fill opacity, the step exists only when asked for.
    if (recordUndo) step.emplace(m_edit, IDS_ACTION_PEN_CHANGE);
    PenModel pen;
    pen.opacity = opacity;
    // The pen holds defaults apart from the opacity, so this mask keeps the shapes' colour, width
    // and dash.
    ApplyPenToSelection(pen, PenModel::kPartOpacity);
    if (step) step->Commit();
}

// The id range decides both the target and the meaning of an item: this handler and the parallel
// one decode items alike and differ in the first id and the flag.
void CAttributeCommands::OnFillColor(UINT nID) { ApplyFillToSelection(FillOfColorItem(nID, ID_FILL_COLOR_FIRST), false); }

void CAttributeCommands::OnFillPattern(UINT nID) {
    ApplyFillToSelection(FillOfPatternItem(nID, ID_FILL_PATTERN_FIRST), false);
}

void CAttributeCommands::OnParallelColor(UINT nID) {
    ApplyFillToSelection(FillOfColorItem(nID, ID_PARALLEL_COLOR_FIRST), true);
}

void CAttributeCommands::OnParallelPattern(UINT nID) {
    ApplyFillToSelection(FillOfPatternItem(nID, ID_PARALLEL_PATTERN_FIRST), true);
}

void CAttributeCommands::OnPenColor(UINT nID) {
    // Opened before it is known whether text or shapes will change, so both paths below must
    // commit it.
    CEditStep step(m_edit, IDS_ACTION_PEN_CHANGE);
    // The menu's numbering is decoded by the fill helper and then copied into a pen, so pen and
    // fill items cannot drift apart.
    const PenModel pen = PenOfItem(FillOfColorItem(nID, ID_PEN_COLOR_FIRST));
    if (m_textEditing.IsActive()) {
        // While typing a colour belongs to the characters, not to the shapes.
        if (nID != ID_PEN_COLOR_FIRST) {
            const auto color = static_cast<int32_t>(pen.value);
            // With characters selected their colour changes; otherwise the editor's current colour
            // does.
            if (m_textEditing.GetEditor().HasSelection())
                m_textEditing.GetEditor().SetSelectionColor(color);
            else
                m_textEditing.GetEditor().SetCurrentColor(color);
        }
        step.Commit();
        // Returning here keeps the shapes' pens, including that of the shape being edited, out of
        // a change meant for text.
        return;
    }
    ApplyPenToSelection(pen, PenModel::kPartKindValue);
    step.Commit();
}

void CAttributeCommands::OnPenPattern(UINT nID) {
    CEditStep step(m_edit, IDS_ACTION_PEN_CHANGE);
    const PenModel pen = PenOfItem(FillOfPatternItem(nID, ID_PEN_PATTERN_FIRST));
    // While text is being edited the pattern is not applied to the selected shapes either; unlike
    // a colour, it has no counterpart for the characters.
    if (!m_textEditing.IsActive()) ApplyPenToSelection(pen, PenModel::kPartKindValue);
    step.Commit();
}

void CAttributeCommands::OnDashStyle(UINT nID) {
    CEditStep step(m_edit, IDS_ACTION_LINE_STYLE_CHANGE);
    PenModel pen;
    // Item ID_DASH_FIRST + 3 gives dash 3. The style byte also holds the border position, so it is
    // applied with kPartDash, which leaves that part of each shape's pen alone.
    pen.style = static_cast<uint8_t>(nID - ID_DASH_FIRST);
    ApplyPenToSelection(pen, PenModel::kPartDash);
    step.Commit();
}

void CAttributeCommands::OnLineWidthItem(UINT nID) {
    CEditStep step(m_edit, IDS_ACTION_PEN_CHANGE);
    PenModel pen;
    // The message map lets through offsets 0 to 10, so the table needs at least 11 codes. The
    // width check marks read the same table, which keeps the marked item and the applied width in
    // step.
    pen.width = PenModel::kMenuWidthCodes[nID - ID_LINE_WIDTH_FIRST];
    ApplyPenToSelection(pen, PenModel::kPartWidth);
    step.Commit();
}

void CAttributeCommands::OnPenStyleBlade() {
    CEditStep step(m_edit, IDS_ACTION_PEN_STYLE);
    PenModel pen;
    // The pen is filled in by its own setter and applied as one part, so blade and round replace
    // each other without touching colour, width or dash.
    pen.SetBladePen();
    ApplyPenToSelection(pen, PenModel::kPartPenStyle);
    step.Commit();
}

void CAttributeCommands::OnPenStyleRound() {
    CEditStep step(m_edit, IDS_ACTION_PEN_STYLE);
    PenModel pen;
    pen.SetRoundPen();
    ApplyPenToSelection(pen, PenModel::kPartPenStyle);
    step.Commit();
}

void CAttributeCommands::TrackColorMenu(UINT titleId, UINT base) {
    CColorMenu menu;
    // The document must exist here, as its palette supplies the colours. When the menu cannot be
    // built nothing is shown and no command follows.
    if (menu.Create(&m_edit.GetDocument()->GetPalette(), titleId, base))
        CCursorMenus::Current().TrackMenu(menu, base, MenuOwner(&m_window.GetWnd()));
}

void CAttributeCommands::TrackPatternMenu(UINT titleId, UINT base) {
    // A document is required, as for the colour menu.
    const CKestraneDoc* doc = m_edit.GetDocument();
    CPatternMenu menu;
    const CFillItemsView items = doc->GetFillItems();
    // The pattern count comes from the document, while the message map accepts 200 ids from base:
    // the leading item for no pattern and up to 199 patterns.
    if (menu.Create(items.GetData(), items.GetCount(), titleId, base))
        CCursorMenus::Current().TrackMenu(menu, base, MenuOwner(&m_window.GetWnd()));
}

void CAttributeCommands::OnFillColorMenu() {
    // Alt is read when the button's command arrives. It changes both the title and the base id,
    // and the base alone decides which handler receives the chosen item.
    if (IsKeyDown(VK_MENU))
        TrackColorMenu(IDS_PARALLEL_FILL_COLOR_TITLE, ID_PARALLEL_COLOR_FIRST);
    else
        TrackColorMenu(IDS_FILL_COLOR_TITLE, ID_FILL_COLOR_FIRST);
}

void CAttributeCommands::OnFillPatternMenu() {
    // Same switch as for the colours: Alt sends the choice to the parallel lines' fill.
    if (IsKeyDown(VK_MENU))
        TrackPatternMenu(IDS_PARALLEL_FILL_PATTERN_TITLE, ID_PARALLEL_PATTERN_FIRST);
    else
        TrackPatternMenu(IDS_FILL_PATTERN_TITLE, ID_FILL_PATTERN_FIRST);
}

void CAttributeCommands::OnParallelColorMenu() { TrackColorMenu(IDS_PARALLEL_FILL_COLOR_TITLE, ID_PARALLEL_COLOR_FIRST); }

void CAttributeCommands::OnParallelPatternMenu() {
    TrackPatternMenu(IDS_PARALLEL_FILL_PATTERN_TITLE, ID_PARALLEL_PATTERN_FIRST);
}

// The pen uses the same menu as the fills; only the base id makes the choice a pen change.
void CAttributeCommands::OnPenColorMenu() { TrackColorMenu(IDS_PEN_COLOR_TITLE, ID_PEN_COLOR_FIRST); }

void CAttributeCommands::OnPenPatternMenu() { TrackPatternMenu(IDS_PEN_PATTERN_TITLE, ID_PEN_PATTERN_FIRST); }

void CAttributeCommands::OnFillOpacity() {
    // The slider is opened for the palette's field, so without the palette the command does
    // nothing.
    if (CWnd* field = PaletteField(IDC_FILL_OPACITY_FIELD)) m_window.ShowOpacitySlider(field);
}

void CAttributeCommands::OnParallelOpacity() {
    if (CWnd* field = PaletteField(IDC_PARALLEL_OPACITY_FIELD)) m_window.ShowOpacitySlider(field);
}

void CAttributeCommands::OnPenOpacity() {
    if (CWnd* field = PaletteField(IDC_PEN_OPACITY_FIELD)) m_window.ShowOpacitySlider(field);
}

void CAttributeCommands::OnLineWidthMenu() {
    // The item count is taken from the width table itself. If the table grows, the width ranges in
    // the message map must grow with it, or the new items would reach no handler.
    CBitmapMenu menu(IDB_LINE_WIDTHS, static_cast<int>(std::size(PenModel::kMenuWidthCodes)), ID_LINE_WIDTH_FIRST);
    CCursorMenus::Current().TrackMenu(menu, ID_LINE_WIDTH_FIRST, MenuOwner(&m_window.GetWnd()));
}

void CAttributeCommands::OnDashMenu() {
    CLineStyleMenu menu;
    // The dash table belongs to the document, so the menu shows this drawing's own dashes, and the
    // item's offset from ID_DASH_FIRST is the index into that table.
    if (menu.Create(m_edit.GetDocument()->GetDashTable(), ID_DASH_FIRST, true))
        CCursorMenus::Current().TrackMenu(menu, ID_DASH_FIRST, MenuOwner(&m_window.GetWnd()));
}

void CAttributeCommands::OnFillSwatch() {
    // All three keys are read together before any menu opens, so letting go of one while a menu is
    // up cannot change the choice.
    const bool ctrl = IsKeyDown(VK_CONTROL);
    const bool shift = IsKeyDown(VK_SHIFT);
    const bool alt = IsKeyDown(VK_MENU);
    if (!ctrl) {
        // Shift is tested before Alt, here and in the Ctrl branch, so holding both gives the pen's
        // menu.
        if (shift)
            TrackColorMenu(IDS_PEN_COLOR_TITLE, ID_PEN_COLOR_FIRST);
        else if (alt)
            TrackColorMenu(IDS_PARALLEL_FILL_COLOR_TITLE, ID_PARALLEL_COLOR_FIRST);
        else
            TrackColorMenu(IDS_FILL_COLOR_TITLE, ID_FILL_COLOR_FIRST);
    } else if (shift) {
        TrackPatternMenu(IDS_PEN_PATTERN_TITLE, ID_PEN_PATTERN_FIRST);
    } else if (alt) {
        TrackPatternMenu(IDS_PARALLEL_FILL_PATTERN_TITLE, ID_PARALLEL_PATTERN_FIRST);
    } else {
        TrackPatternMenu(IDS_FILL_PATTERN_TITLE, ID_FILL_PATTERN_FIRST);
    }
}

void CAttributeCommands::OnLineStyleSwatch() {
    // Alt opens the dashes and a plain click the widths, through the same handlers as the
    // palette's buttons.
    if (IsKeyDown(VK_MENU))
        OnDashMenu();
    else
        OnLineWidthMenu();
}

void CAttributeCommands::ApplyEndMarkItem(int item) {
    CEditStep step(m_edit, IDS_ACTION_ENDMARK);
    // Items come in threes, one group for each mark: item 7 gives mark 2, and 7 % 3 = 1 selects
    // kPartMarks, so both ends get mark 2.
    const int mark = item / 3;
    PenModel pen;
    // The mark is packed for both ends whatever the item; the mask then picks which end is really
    // changed, so the other end of each shape keeps its mark.
    pen.ends = PenModel::PackedMarks(mark, mark);
    static constexpr uint8_t kMasks[3] = {PenModel::kPartFirstMark, PenModel::kPartMarks, PenModel::kPartLastMark};
    // A shape that takes no end marks (a closed one) refuses; the others keep the change.
    if (!ApplyPenToSelection(pen, kMasks[item % 3])) CPrompts::Current().Beep(MB_OK);
    step.Commit();
}

void CAttributeCommands::OnEndMarks() {
    CEndmarksMenu menu;
    // This menu returns the index instead of sending a command, so the item is applied directly; a
    // negative index means nothing was chosen.
    const int item = CCursorMenus::Current().TrackMenuReturnIndex(menu, CEndmarksMenu::kBase, MenuOwner(&m_window.GetWnd()));
    if (item >= 0) ApplyEndMarkItem(item);
}

// The border position of the pens: inside, centred on or outside the outline.
void CAttributeCommands::OnBorderPosition(UINT nID) {
    CEditStep step(m_edit, IDS_ACTION_PEN_CHANGE);
    PenModel pen;
    // The position sits above the dash bits in the style byte: the first id of the range gives
    // 0x00, the next 0x10 and the third 0x20. The old position is cleared first so the bits cannot
    // mix, and kPartAlignment keeps each shape's dash.
    pen.style = static_cast<uint8_t>((pen.style & ~PenModel::kAlignMask) | ((nID - ID_PREF_LINE_INSIDE) << 4));
    ApplyPenToSelection(pen, PenModel::kPartAlignment);
    step.Commit();
}
