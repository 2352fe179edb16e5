// In-place text editing: opening a text shape in the view's editor, routing characters, clicks
// and keys to it, and writing the edited text back into the shape.
#include "view/TextEditingSession.h"

#include "annotation/VxText.h"
#include "document/Layer.h"
#include "document/UpdateHints.h"
#include "shapes/DrawingContext.h"
#include "document/KestraneDoc.h"
#include "view/DrawingWindow.h"
#include "view/ScrollingWindow.h"
#include "view/ToolRunner.h"
#include "shapes/Mapper.h"
#include "shapes/VxShape.h"
#include "view/EditingContext.h"
#include "view/EditStep.h"
#include "view/UndoSteps.h"
#include "resources/resource.h"

#include <cstring>

namespace {

// Drawing units between a text's box and the editor's frame, on every side.
constexpr int32_t kEditInset = 0x30000;
// The fill kind of a plain colour, and palette colour 0 as a pen value.
constexpr uint8_t kPlainColour = 1;
constexpr intptr_t kPaletteBlack = 0x1000000;

// The same characters in the same styles.
bool SameText(const CStyledText& a, const CStyledText& b) {
    if (a.GetLength() != b.GetLength()) return false;
    for (int pos = 0; pos < a.GetLength(); ++pos) {
        uint8_t ca = 0;
        uint8_t cb = 0;
        CStyledTextStyle sa;
        CStyledTextStyle sb;
        a.GetCharAt(pos, ca, sa);
        b.GetCharAt(pos, cb, sb);
        if (ca != cb || std::memcmp(&sa, &sb, sizeof(sa)) != 0) return false;
    }
    return true;
}

bool SameModel(const TextModel& a, const TextModel& b) {
    return std::memcmp(&a.font, &b.font, sizeof(a.font)) == 0 && a.hJustify == b.hJustify &&
           a.vJustify == b.vJustify && a.lineSpacing == b.lineSpacing && a.textCase == b.textCase;
}

}  // namespace

void CTextEditingSession::Begin(CVxShape* shape, std::unique_ptr<CMemFile> before) {
    auto* text = dynamic_cast<CVxText*>(shape);
    if (text == nullptr) return;
    CEditStep::DropRedoSteps(m_edit);
    m_stepName = before != nullptr ? IDS_ACTION_CREATION : IDS_ACTION_TYPING;
    m_before = before != nullptr ? std::move(before) : m_edit.GetUndoSteps().TakeSnapshot();
    m_textBefore.Copy(text->GetText());
    m_modelBefore = *text->GetTextAttr();
    m_editor.ClearUndo();

    // The text is edited upright.
    m_text = text;
    m_savedAngle = text->GetAngle();
    if (m_savedAngle != 0) {
        const LongRect& extent = *text->GetExtent();
        m_savedCentre = {extent.left + (extent.right - extent.left) / 2, extent.top + (extent.bottom - extent.top) / 2};
        text->Rotate(-m_savedAngle, 2, &m_savedCentre);
    }

    LongPoint topLeft;
    LongPoint bottomRight;
    text->GetVertex(topLeft, 0);
    text->GetVertex(bottomRight, 2);
    POINT a;
    POINT b;
    m_edit.GetMapper().DocToDevicePoint(&a, {topLeft.x + kEditInset, topLeft.y + kEditInset});
    m_edit.GetMapper().DocToDevicePoint(&b, {bottomRight.x - kEditInset, bottomRight.y - kEditInset});
    const TextModel& model = *text->GetTextAttr();
    if (text->IsFramed()) {
        m_editor.SetFrameRect(CRect(a.x, a.y, b.x, b.y));
    } else {
        int x = a.x;
        if (model.hJustify == 1) x = a.x + (b.x - a.x) / 2;
        if (model.hJustify == 2) x = b.x;
        m_editor.BeginAtPoint(x, a.y);
    }
    m_editor.InitStyle(model);
    m_editor.SetText(text->GetText());
    m_editor.SetSelection(0, 0, 0);

    const PenModel* pen = text->GetPen();
    if (pen != nullptr && pen->kind == kPlainColour) m_editor.SetCurrentColor(static_cast<int32_t>(pen->value));
    const FillModel* fill = text->GetFill();
    int32_t back = 0xFFFFFF;
    if (fill != nullptr && fill->kind == kPlainColour) {
        back = static_cast<int32_t>(fill->value);
    } else if ((fill == nullptr || fill->kind == 0) && pen != nullptr && pen->kind == kPlainColour &&
               pen->value == kPaletteBlack) {
        back = 0;
    }
    m_editor.SetBackColor(back);

    m_editor.SetView(&m_window.GetWnd());
    m_editor.SetMapper(&m_edit.GetMapper());
    CPoint scroll;
    m_scrolling.GetScrollOffset(scroll);
    m_editor.SetOrigin(scroll.x, scroll.y);
    m_editor.Refresh();
}

void CTextEditingSession::End() {
    auto* text = dynamic_cast<CVxText*>(m_text);
    if (text == nullptr) {
        Forget();
        return;
    }
    m_editor.HideCaret();
    CStyledText edited;
    m_editor.CopyTextTo(edited);
    CKestraneDoc* drawing = m_edit.GetDocument();
    const bool created = m_stepName == IDS_ACTION_CREATION;
    // A text made for the editing and emptied again leaves the drawing as it was.
    bool changed = created ? !edited.IsEmpty() : !m_textBefore.IsEmpty();
    if (edited.IsEmpty()) {
        // An emptied text goes: it is the selection.
        m_edit.InvalidateShape(text, true);
        m_edit.DeselectShape(text);
        m_text = nullptr;
        if (drawing != nullptr) drawing->RemoveShape(text);
    } else {
        m_edit.InvalidateShape(text, true);
        text->GetText().Copy(edited);
        LongRect box;
        if (!text->IsFramed()) {
            m_editor.GetDocRect(box);
        } else {
            RECT frame;
            m_editor.GetFrameRect(frame);
            m_edit.GetMapper().DeviceToDocRect(&box, frame);
        }
        box.left -= kEditInset;
        box.top -= kEditInset;
        box.right += kEditInset;
        box.bottom += kEditInset;
        for (int i = 0; i < 4; ++i) text->SetVertex(i, box.GetCorner(i));
        TextModel model;
        m_editor.GetCurrentStyle(model);
        if (!created) changed = !SameText(edited, m_textBefore) || !SameModel(model, m_modelBefore);
        text->SetTextAttr(model);
        text->UpdateExtent();
        // Set again even when the words are the same: marked whether or not a step follows.
        m_edit.MarkModifiedWithoutStep();
        m_edit.InvalidateShape(text, true);
        if (m_savedAngle != 0) {
            text->Rotate(m_savedAngle, 2, &m_savedCentre);
            m_edit.InvalidateShape(text, true);
        }
        // The drawing's other windows showed the text as it was (or not at all, when it was made
        // here): only this window drew the editor.
        if (drawing != nullptr) drawing->UpdateAllViews(nullptr, kHintShape, text);
    }
    // Nothing is edited any more: the editor stops drawing and showing its caret.
    m_editor.SetView(nullptr);
    m_editor.SetSelection(-1, -1, -1);
    m_text = nullptr;
    if (changed && m_before != nullptr) CEditStep(m_edit, static_cast<int>(m_stepName), std::move(m_before)).Commit();
    m_before.reset();
}

void CTextEditingSession::Abandon() {
    if (m_text == nullptr) return;
    m_editor.HideCaret();
    // Only the turn the editing took off is given back: a text that goes into a group stays as
    // it was before the editing.
    if (m_savedAngle != 0) m_text->Rotate(m_savedAngle, 2, &m_savedCentre);
    // What was typed may reach past the shape's own area.
    InvalidateWindow(m_window.GetHwnd(), true);
    m_editor.SetView(nullptr);
    m_editor.SetSelection(-1, -1, -1);
    Forget();
}

void CTextEditingSession::Forget() {
    m_text = nullptr;
    m_before.reset();
}

bool CTextEditingSession::Press(const POINT& press) {
    if (m_text == nullptr) return false;
    RECT frame;
    m_editor.GetFrameRect(frame);
    if (!::PtInRect(&frame, press)) return false;
    m_editor.TrackSelection(press);
    return true;
}

bool CTextEditingSession::OnTextToolPress(const POINT& press) {
    CKestraneDoc* drawing = m_edit.GetDocument();
    if (drawing == nullptr) return true;
    if (drawing->GetDisplaySettings().m_hideText != 0) {
        m_tools.RevertToArrowTool();
        return true;
    }
    CLayer* layer = drawing->GetActiveLayer();
    CVxShape* hit = layer != nullptr ? layer->HitTest(press, m_edit.GetMapper(), FALSE, nullptr) : nullptr;
    if (hit != nullptr && !hit->IsLocked() && dynamic_cast<CVxText*>(hit) != nullptr) {
        m_edit.DeselectAll();
        m_edit.SelectShape(hit, true);
        Begin(hit);
        m_editor.TrackSelection(press);
        return true;
    }
    return false;
}

void CTextEditingSession::Draw(CDC* pDC) {
    if (m_text == nullptr) return;
    CDrawingContext dc(pDC, &m_edit.GetMapper(), m_edit.GetDocument());
    TextModel model;
    m_editor.GetCurrentStyle(model);
    dc.SetTextModel(model);
    m_editor.Draw(dc);
}

bool CTextEditingSession::TypeChar(UINT nChar) {
    if (m_text == nullptr) return false;
    if (nChar == 8) {
        m_editor.DeleteBack();
    } else if (nChar == 13) {
        m_editor.InsertNewLine();
    } else if (nChar == 27) {
        End();
    } else if (nChar >= 32 && nChar != 127) {
        m_editor.InsertChar(nChar);
    }
    // Tab and the other control characters have no picture in a text: they are not taken.
    return true;
}

bool CTextEditingSession::TypeImeChar(WPARAM wParam) {
    if (m_text == nullptr) return false;
    // The lead byte in the high byte: both bytes go in as one character.
    const auto lead = static_cast<uint8_t>((wParam >> 8) & 0xFF);
    if (lead != 0 && CStyledText::IsLeadByte(lead)) {
        const char bytes[2] = {static_cast<char>(lead), static_cast<char>(wParam & 0xFF)};
        m_editor.InsertText(bytes, 2);
    } else {
        m_editor.InsertChar(static_cast<UINT>(wParam & 0xFF));
    }
    return true;
}

bool CTextEditingSession::OnEditingKey(UINT nChar) {
    if (m_text == nullptr) return false;
    switch (nChar) {
    case VK_END: m_editor.End(); break;
    case VK_HOME: m_editor.Home(); break;
    case VK_LEFT: m_editor.CaretLeft(); break;
    case VK_UP: m_editor.CaretUp(); break;
    case VK_RIGHT: m_editor.CaretRight(); break;
    case VK_DOWN: m_editor.CaretDown(); break;
    case VK_DELETE: m_editor.DeleteForward(); break;
    default: break;
    }
    return true;
}

void CTextEditingSession::OnFocusChange(bool focused) {
    if (m_text == nullptr) return;
    if (focused)
        m_editor.ShowCaret();
    else
        m_editor.HideCaret();
}

void CTextEditingSession::DoubleClick(const POINT& at) {
    if (m_text == nullptr) return;
    RECT frame;
    m_editor.GetFrameRect(frame);
    if (::PtInRect(&frame, at)) m_editor.OnDoubleClick(at);
}
