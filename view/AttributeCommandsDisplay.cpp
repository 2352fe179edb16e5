// What the drawing view shows of the attributes while it is active: the attribute palette's
// swatches, opacity fields and line buttons (sent to the controls through the registered
// messages) and the check marks of the attribute menus and of the Preference menu's pen items.
#include "view/AttributeCommands.h"


#include "document/Layer.h"
#include "shapes/DashTable.h"
#include "shapes/OwnedBitmap.h"
#include "shapes/VxGroupShape.h"
#include "shapes/VxShape.h"
#include "ui/RegisteredMessages.h"
#include "document/KestraneDoc.h"
#include "view/DrawingWindow.h"
#include "resources/resource.h"
#include "view/EditingContext.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace {
// Stands for "no single opacity to show". It lies outside the opacity values, so the field can
// tell it from a real opacity of 0.
constexpr int kMixed = -1;
// Must equal the flag the colour commands put into their values, or no colour item would be
// checked.
constexpr intptr_t kPaletteEntry = 0x01000000;
// Width in pixels of the one-row bitmap that shows the dash on the line style button.
constexpr int kDashBitmapWidth = 32;
// The swatch bitmap modes of the attribute rows.
constexpr WPARAM kSwatchPlain = 0;
constexpr WPARAM kSwatchColor = 1;
constexpr WPARAM kSwatchPattern = 2;

// Opacity is left out on purpose: fills that differ only in opacity count as the same, and Agreed
// then returns the last shape's fill with that shape's opacity.
bool SameKindAndValue(const FillModel& a, const FillModel& b) { return a.kind == b.kind && a.value == b.value; }
bool SameKindAndValue(const PenModel& a, const PenModel& b) { return a.kind == b.kind && a.value == b.value; }

// The fill a shape shows in the given row (the fill, or the parallel lines' fill), or null.
const FillModel* RowFill(CVxShape* shape, bool parallel) {
    // The pointer leads into the shape's own data, so callers copy the value instead of keeping
    // the pointer.
    if (parallel) return shape->HasParallelAttr() ? &shape->GetParallelAttr()->fill : nullptr;
    return shape->HasFill() ? shape->GetFill() : nullptr;
}

// The value the selected shapes agree on (the last one's), or nothing when they differ or none
// has the part. Shapes without the part are passed over.
template <typename Value, typename Get, typename Same>
std::optional<Value> Agreed(const CTypedPtrList<CObList, CVxShape*>& selection, Get get, Same same) {
    // Stays empty until a shape with the part is met, so an empty selection and one where no shape
    // has the part both end as "nothing", and callers fall back on the document.
    std::optional<Value> agreed;
    for (POSITION pos = selection.GetHeadPosition(); pos != nullptr;) {
        // GetNext also moves pos on, so it must be called exactly once in each pass, before any
        // continue.
        const Value* value = get(selection.GetNext(pos));
        if (value == nullptr) continue;
        // Values A, none, A give A; values A, B stop at B with nothing.
        if (agreed.has_value() && !same(*agreed, *value)) return std::nullopt;
        // Stored again even when equal, since same may compare only some parts: the caller gets
        // all the other parts from the last shape.
        agreed = *value;
    }
    return agreed;
}

void Send(CCmdUI* pCmdUI, UINT message, WPARAM wParam, LPARAM lParam) {
    // Update handlers can run without a control, as they do for menu items, where m_pOther is
    // null; then nothing is sent.
    if (pCmdUI->m_pOther != nullptr && pCmdUI->m_pOther->m_hWnd != nullptr)
        ::SendMessageA(pCmdUI->m_pOther->m_hWnd, message, wParam, lParam);
}

CSize ClientSizeOf(CCmdUI* pCmdUI) {
    // Starts as an empty rectangle, so without a control the size is 0 by 0 instead of undefined.
    CRect client(0, 0, 0, 0);
    if (pCmdUI->m_pOther != nullptr && pCmdUI->m_pOther->m_hWnd != nullptr) ::GetClientRect(pCmdUI->m_pOther->m_hWnd, &client);
    return client.Size();
}
}  // namespace

FillModel CAttributeCommands::GetReferenceFill(bool parallel) const {
    const CKestraneDoc* doc = m_edit.GetDocument();
    // The current attributes serve as the fallback both with nothing selected and when the
    // selected fills differ.
    const FillModel& current = parallel ? doc->GetAttributes().m_parallel.fill : doc->GetAttributes().m_fill;
    const auto agreed = Agreed<FillModel>(
        m_edit.GetSelection(), [parallel](CVxShape* s) { return RowFill(s, parallel); },
        [](const FillModel& a, const FillModel& b) { return SameKindAndValue(a, b); });
    // Returned by value, so the result does not depend on the shape it came from.
    return agreed.has_value() ? *agreed : current;
}

PenModel CAttributeCommands::GetReferencePen() const {
    // Pens are compared by kind and value only; width, dash and opacity in the result are those of
    // the last shape with a pen.
    const auto agreed = Agreed<PenModel>(
        m_edit.GetSelection(), [](CVxShape* s) -> const PenModel* { return s->GetPen(); },
        [](const PenModel& a, const PenModel& b) { return SameKindAndValue(a, b); });
    return agreed.has_value() ? *agreed : m_edit.GetDocument()->GetAttributes().m_pen;
}

// part: 0 the fill, 1 the parallel lines' fill, 2 the pen.
int CAttributeCommands::GetReferenceOpacity(int part) const {
    const CKestraneDoc* doc = m_edit.GetDocument();
    // A part that is off shows no opacity.
    auto shown = [](uint8_t kind, int opacity) { return kind == kKindNone ? kMixed : opacity; };
    // Shapes of different colours or patterns count as mixed even at the same opacity.
    std::optional<int> agreed;
    // Kind and value of the shape before. They mean something only once agreed holds a value,
    // which is why the comparison below tests that first.
    uint8_t kind = kKindNone;
    intptr_t value = 0;
    for (POSITION pos = m_edit.GetSelection().GetHeadPosition(); pos != nullptr;) {
        CVxShape* shape = m_edit.GetSelection().GetNext(pos);
        int opacity = 0;
        uint8_t k = kKindNone;
        intptr_t v = 0;
        if (part == 2) {
            const PenModel* pen = shape->GetPen();
            // A shape without the part has no say: it neither counts as mixed nor resets what was
            // agreed.
            if (pen == nullptr) continue;
            opacity = pen->opacity;
            k = pen->kind;
            v = pen->value;
        } else {
            const FillModel* fill = RowFill(shape, part == 1);
            if (fill == nullptr) continue;
            opacity = fill->opacity;
            k = fill->kind;
            v = fill->value;
        }
        // Comparing with the preceding shape is enough, since any earlier difference would have
        // returned already. Opacities 50 and 50 of one colour go on; 50 and 80 give -1.
        if (agreed.has_value() && (*agreed != opacity || kind != k || value != v)) return kMixed;
        agreed = opacity;
        kind = k;
        value = v;
    }
    // When all agree on a part that is off, the answer is still -1.
    if (agreed.has_value()) return shown(kind, *agreed);
    // Reached only when no selected shape has the part. Shapes that differ returned above, so
    // here, unlike in GetReferenceFill, a mixed selection does not show the document's value.
    if (part == 2) return shown(doc->GetAttributes().m_pen.kind, doc->GetAttributes().m_pen.opacity);
    const FillModel& fill = part == 1 ? doc->GetAttributes().m_parallel.fill : doc->GetAttributes().m_fill;
    return shown(fill.kind, fill.opacity);
}

bool CAttributeCommands::GetCheckPen(PenModel& out) const {
    if (m_edit.GetSelection().IsEmpty()) {
        out = m_edit.GetDocument()->GetAttributes().m_pen;
        return true;
    }
    // With several shapes no item is checked, even if they agree. On false, out is left untouched,
    // so callers must test the result before they read it.
    if (m_edit.GetSelection().GetCount() != 1) return false;
    const PenModel* pen = m_edit.GetSelection().GetHead()->GetPen();
    if (pen == nullptr) return false;
    out = *pen;
    return true;
}

// Follows the same cases as GetCheckPen, with the row chosen by parallel.
bool CAttributeCommands::GetCheckFill(FillModel& out, bool parallel) const {
    if (m_edit.GetSelection().IsEmpty()) {
        out = parallel ? m_edit.GetDocument()->GetAttributes().m_parallel.fill
                       : m_edit.GetDocument()->GetAttributes().m_fill;
        return true;
    }
    if (m_edit.GetSelection().GetCount() != 1) return false;
    const FillModel* fill = RowFill(m_edit.GetSelection().GetHead(), parallel);
    // A single selected shape without this fill gives no check mark; the document's fill is not
    // used in its place.
    if (fill == nullptr) return false;
    out = *fill;
    return true;
}

namespace {
// Sends a fill swatch: the plain icon for no fill, else the fill rendered at the control's size.
void SendFillSwatch(IDrawingWindow& view, CCmdUI* pCmdUI, const FillModel& fill) {
    // Handled first, so that no bitmap is made for a fill that is off.
    if (fill.kind == kKindNone) {
        Send(pCmdUI, UM_ATTRIBSETTINGS_UPDATE, kSwatchPlain, 0);
        return;
    }
    const CSize size = ClientSizeOf(pCmdUI);
    // The CBitmap would delete its GDI bitmap on leaving the function, so the handle has to be
    // detached when it is sent.
    CBitmap bitmap;
    view.RenderFillSwatch(fill, bitmap, size.cx, size.cy);
    // The control takes the bitmap.
    Send(pCmdUI, UM_ATTRIBSETTINGS_UPDATE, kSwatchColor, reinterpret_cast<LPARAM>(bitmap.Detach()));
}
}  // namespace

void CAttributeCommands::OnUpdateFillSwatch(CCmdUI* pCmdUI) { SendFillSwatch(m_window, pCmdUI, GetReferenceFill(false)); }

void CAttributeCommands::OnUpdateParallelSwatch(CCmdUI* pCmdUI) { SendFillSwatch(m_window, pCmdUI, GetReferenceFill(true)); }

void CAttributeCommands::OnUpdatePenSwatch(CCmdUI* pCmdUI) {
    const PenModel pen = GetReferencePen();
    // A pen that is off shows the plain icon, as a fill does.
    if (pen.kind == kKindNone) {
        Send(pCmdUI, UM_ATTRIBSETTINGS_UPDATE, kSwatchPlain, 0);
        return;
    }
    // The pen paints as a fill of the same kind would (a copy of its bitmap, for kind 3).
    const intptr_t value = pen.kind == kKindBitmap ? DuplicateOwnedBitmap(pen.value) : pen.value;
    // The pen is turned into a fill so that one renderer serves both swatches; the opacity goes
    // along with it.
    const FillModel asFill(pen.kind, value, pen.opacity);
    const CSize size = ClientSizeOf(pCmdUI);
    CBitmap bitmap;
    m_window.RenderFillSwatch(asFill, bitmap, size.cx, size.cy);
    // For the pen the mode depends on the kind: plain colours are sent as a colour, everything
    // else as a pattern.
    Send(pCmdUI, UM_ATTRIBSETTINGS_UPDATE, pen.kind == kKindColor ? kSwatchColor : kSwatchPattern,
         reinterpret_cast<LPARAM>(bitmap.Detach()));
}

void CAttributeCommands::OnUpdateFillOpacity(CCmdUI* pCmdUI) {
    // The value -1 travels as a WPARAM with all bits set; a receiver gets it back by casting to
    // int.
    Send(pCmdUI, UM_ATTRIBSETTINGS_UPDATE, static_cast<WPARAM>(GetReferenceOpacity(0)), 0);
}

void CAttributeCommands::OnUpdateParallelOpacity(CCmdUI* pCmdUI) {
    Send(pCmdUI, UM_ATTRIBSETTINGS_UPDATE, static_cast<WPARAM>(GetReferenceOpacity(1)), 0);
}

void CAttributeCommands::OnUpdatePenOpacity(CCmdUI* pCmdUI) {
    Send(pCmdUI, UM_ATTRIBSETTINGS_UPDATE, static_cast<WPARAM>(GetReferenceOpacity(2)), 0);
}

void CAttributeCommands::OnUpdateLineWidth(CCmdUI* pCmdUI) {
    // The width is taken from the context's current pen and not through Agreed, unlike the dash
    // and end marks.
    const PenModel* pen = m_edit.GetCurrentPen();
    // With no pen nothing is sent, so the control keeps what it last showed.
    if (pen == nullptr) return;
    // A value of -1 counts as no pen as well, whatever the kind says; the width is sent in either
    // case.
    const bool none = pen->kind == kKindNone || pen->value == -1;
    Send(pCmdUI, UM_LINEWIDTH_UPDATE, none ? 1 : 0, pen->width);
}

void CAttributeCommands::OnUpdateDash(CCmdUI* pCmdUI) {
    const CKestraneDoc* doc = m_edit.GetDocument();
    // Only the style byte is compared, and of it only the dash bits, so shapes with the same dash
    // but different border positions still agree.
    const auto agreed = Agreed<uint8_t>(
        m_edit.GetSelection(),
        [](CVxShape* s) -> const uint8_t* {
            const PenModel* pen = s->GetPen();
            return pen != nullptr ? &pen->style : nullptr;
        },
        [](uint8_t a, uint8_t b) { return (a & PenModel::kDashMask) == (b & PenModel::kDashMask); });
    // The agreed byte still carries the border position, which must be masked off before it serves
    // as a table index.
    const int dash = (agreed.has_value() ? *agreed : doc->GetAttributes().m_pen.style) & PenModel::kDashMask;
    CClientDC screen(nullptr);
    CBitmap bitmap;
    // Made compatible with the screen, not with the memory DC: a new memory DC holds a monochrome
    // bitmap, and one compatible with it would be monochrome too.
    if (!bitmap.CreateCompatibleBitmap(&screen, kDashBitmapWidth, 1)) return;
    CDC memory;
    if (!memory.CreateCompatibleDC(&screen)) return;
    // The earlier bitmap is kept so that it can be put back before the new one is given away.
    CBitmap* old = memory.SelectObject(&bitmap);
    // Black dashes on the box's white, as the line will be drawn.
    memory.FillSolidRect(0, 0, kDashBitmapWidth, 1, RGB(255, 255, 255));
    // Records lie one after another with a fixed size, so dash 3 starts 3 * kDashPatternSize into
    // the table.
    const uint8_t* record = doc->GetDashTable() + dash * kDashPatternSize;
    // Each run goes from its first pixel up to but not including the second: a run of 4 to 10
    // paints 6 pixels.
    for (const auto& [from, to] : DashRuns(ReadDashRecord(record), kDashBitmapWidth))
        memory.FillSolidRect(from, 0, to - from, 1, RGB(0, 0, 0));
    // The bitmap must be out of the DC before its handle goes to the control, since a bitmap can
    // be selected into only one DC at a time.
    memory.SelectObject(old);
    Send(pCmdUI, UM_SHOWBMP_UPDATE, 1, reinterpret_cast<LPARAM>(bitmap.Detach()));
}

void CAttributeCommands::OnUpdateEndMarks(CCmdUI* pCmdUI) {
    const auto agreed = Agreed<uint8_t>(
        m_edit.GetSelection(),
        [](CVxShape* s) -> const uint8_t* {
            const PenModel* pen = s->GetPen();
            return pen != nullptr ? &pen->ends : nullptr;
        },
        [](uint8_t a, uint8_t b) { return a == b; });
    const uint8_t ends = agreed.has_value() ? *agreed : m_edit.GetDocument()->GetAttributes().m_pen.ends;
    // The two marks share one byte and are spread over the two words of wParam: 0x21 is sent as
    // 0x00020001.
    Send(pCmdUI, UM_SETCAPS, (static_cast<WPARAM>(ends >> 4) << 16) | (ends & 0x0F), 0);
}

void CAttributeCommands::OnUpdateDashStyle(CCmdUI* pCmdUI) {
    PenModel pen;
    const bool has = GetCheckPen(pen);
    // The dash bits are compared with the item's offset, so ID_DASH_FIRST + 3 is checked for dash
    // 3 at any border position. Testing has first keeps the default pen from marking an item when
    // there is no single pen to compare.
    pCmdUI->SetCheck(has && (pen.style & PenModel::kDashMask) == static_cast<int>(pCmdUI->m_nID - ID_DASH_FIRST));
}

void CAttributeCommands::OnUpdateLineWidthItem(CCmdUI* pCmdUI) {
    PenModel pen;
    const bool has = GetCheckPen(pen);
    // A width that is not among the menu's codes leaves every item unchecked.
    pCmdUI->SetCheck(has && pen.width == PenModel::kMenuWidthCodes[pCmdUI->m_nID - ID_LINE_WIDTH_FIRST]);
}

void CAttributeCommands::OnUpdatePenColor(CCmdUI* pCmdUI) {
    PenModel pen;
    const bool has = GetCheckPen(pen);
    // Reverses the numbering of OnPenColor: item ID_PEN_COLOR_FIRST + 3 gives index 2 and is
    // checked for 0x01000002. The kind is tested too, because a value has a different meaning for
    // each kind.
    pCmdUI->SetCheck(has && pen.kind == kKindColor &&
                     pen.value == (kPaletteEntry | ((pCmdUI->m_nID - (ID_PEN_COLOR_FIRST + 1)) & 0xFF)));
}

void CAttributeCommands::OnUpdatePenPattern(CCmdUI* pCmdUI) {
    PenModel pen;
    const bool has = GetCheckPen(pen);
    // Pattern values are bare indexes: item ID_PEN_PATTERN_FIRST + 5 is checked for value 4.
    pCmdUI->SetCheck(has && pen.kind == kKindPacked &&
                     pen.value == static_cast<intptr_t>((pCmdUI->m_nID - (ID_PEN_PATTERN_FIRST + 1)) & 0xFF));
}

void CAttributeCommands::OnUpdateFillColor(CCmdUI* pCmdUI) {
    FillModel fill;
    const bool has = GetCheckFill(fill, false);
    // Matches the value that FillOfColorItem builds for the same item, so choosing a colour moves
    // the mark to it.
    pCmdUI->SetCheck(has && fill.kind == kKindColor &&
                     fill.value == (kPaletteEntry | ((pCmdUI->m_nID - (ID_FILL_COLOR_FIRST + 1)) & 0xFF)));
}

void CAttributeCommands::OnUpdateFillPattern(CCmdUI* pCmdUI) {
    FillModel fill;
    const bool has = GetCheckFill(fill, false);
    // Without the kind test a fill of another kind with the same number could mark a pattern.
    pCmdUI->SetCheck(has && fill.kind == kKindPacked &&
                     fill.value == static_cast<intptr_t>((pCmdUI->m_nID - (ID_FILL_PATTERN_FIRST + 1)) & 0xFF));
}

void CAttributeCommands::OnUpdateParallelColor(CCmdUI* pCmdUI) {
    FillModel fill;
    const bool has = GetCheckFill(fill, true);
    // The offset is used without a mask here; for the palette items, entries 0 to 78, it gives the
    // same values as in the fill colour menu.
    pCmdUI->SetCheck(has && fill.kind == kKindColor &&
                     fill.value == kPaletteEntry + static_cast<intptr_t>(pCmdUI->m_nID - (ID_PARALLEL_COLOR_FIRST + 1)));
}

void CAttributeCommands::OnUpdateParallelPattern(CCmdUI* pCmdUI) {
    FillModel fill;
    const bool has = GetCheckFill(fill, true);
    // Compared like the fill patterns, against the parallel lines' fill.
    pCmdUI->SetCheck(has && fill.kind == kKindPacked &&
                     fill.value == static_cast<intptr_t>(pCmdUI->m_nID - (ID_PARALLEL_PATTERN_FIRST + 1)));
}

void CAttributeCommands::OnUpdateBorderPosition(CCmdUI* pCmdUI) {
    // Offset 0, 1 or 2 in the order of the ids, the same number that OnBorderPosition shifts into
    // the style byte and that Alignment() is compared with below.
    const int item = static_cast<int>(pCmdUI->m_nID - ID_PREF_LINE_INSIDE);
    // The document's position is the starting value; it stands with nothing selected and when
    // several shapes differ.
    int position = m_edit.GetDocument()->GetAttributes().m_pen.Alignment();
    if (m_edit.GetSelection().GetCount() == 1) {
        CVxShape* shape = m_edit.GetSelection().GetHead();
        const PenModel* pen = shape->GetPen();
        // A single group shows no position even if it returns a pen, so all three items are
        // cleared.
        if (shape->IsKindOf(RUNTIME_CLASS(CVxGroupShape)) || pen == nullptr) {
            pCmdUI->SetCheck(0);
            return;
        }
        position = pen->Alignment();
    } else if (m_edit.GetSelection().GetCount() > 1) {
        // Unlike the menus that use GetCheckPen, this one shows a mark for several shapes. Those
        // without a pen are passed over.
        const auto agreed = Agreed<PenModel>(
            m_edit.GetSelection(), [](CVxShape* s) -> const PenModel* { return s->GetPen(); },
            [](const PenModel& a, const PenModel& b) { return a.Alignment() == b.Alignment(); });
        if (agreed.has_value()) position = agreed->Alignment();
    }
    pCmdUI->SetCheck(position == item ? 1 : 0);
}

namespace {
// Whether the pen the Preference menu's pen styles refer to is round.
bool ReferenceIsRound(const CTypedPtrList<CObList, CVxShape*>& selection, const PenModel& current) {
    // Compares roundness alone, so pens of different colours or widths still agree.
    const auto agreed = Agreed<PenModel>(
        selection, [](CVxShape* s) -> const PenModel* { return s->GetPen(); },
        [](const PenModel& a, const PenModel& b) { return a.IsRoundPen() == b.IsRoundPen(); });
    // Shapes that differ fall back on the document's pen, so there is an answer for every
    // selection.
    return agreed.has_value() ? agreed->IsRoundPen() : current.IsRoundPen();
}
}  // namespace

void CAttributeCommands::OnUpdatePenStyleBlade(CCmdUI* pCmdUI) {
    // Blade and round take opposite results of the same test, so exactly one of the two items is
    // checked for a given selection.
    pCmdUI->SetCheck(ReferenceIsRound(m_edit.GetSelection(), m_edit.GetDocument()->GetAttributes().m_pen) ? 0 : 1);
}

void CAttributeCommands::OnUpdatePenStyleRound(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(ReferenceIsRound(m_edit.GetSelection(), m_edit.GetDocument()->GetAttributes().m_pen) ? 1 : 0);
}
