// In-place text editing: opening a text shape in the view's editor, routing characters, clicks
// and the clipboard to it, and writing the edited text back into the shape.
#include "annotation/VxText.h"
#include "document/Layer.h"
#include "resources/resource.h"
#include "shapes/DrawingContext.h"
#include "view/KestraneView.h"
#include "view/tools/TextSketcher.h"


namespace {

// Drawing units between a text's box and the editor's frame, on every side.
constexpr int32_t kEditInset = 0x30000;
// The fill kind of a plain colour, and palette colour 0 as a pen value.
constexpr uint8_t kPlainColour = 1;
constexpr intptr_t kPaletteBlack = 0x1000000;

// The rotation a text had when editing began and the centre it is turned back about. One for
// the program: a view ends its editing before another view can begin.
int32_t s_savedAngle = 0;
LongPoint s_savedCentre{0, 0};

}  // namespace

void CKestraneView::BeginTextEditing(CVxShape* shape) {
    auto* text = dynamic_cast<CVxText*>(shape);
    if (text == nullptr) return;
    m_undo->Push(0);
    m_inplaceEdit.ClearUndo();

    // The text is edited upright.
    m_pEditedText = text;
    s_savedAngle = text->GetAngle();
    if (s_savedAngle != 0) {
        const LongRect& extent = *text->GetExtent();
        s_savedCentre = {extent.left + (extent.right - extent.left) / 2, extent.top + (extent.bottom - extent.top) / 2};
        text->Rotate(-s_savedAngle, 2, &s_savedCentre);
    }

    LongPoint topLeft;
    LongPoint bottomRight;
    text->GetVertex(topLeft, 0);
    text->GetVertex(bottomRight, 2);
    POINT a;
    POINT b;
    m_mapper.DocToDevicePoint(&a, {topLeft.x + kEditInset, topLeft.y + kEditInset});
    m_mapper.DocToDevicePoint(&b, {bottomRight.x - kEditInset, bottomRight.y - kEditInset});
    const TextModel& model = *text->GetTextAttr();
    if (text->IsFramed()) {
        m_inplaceEdit.SetFrameRect(CRect(a.x, a.y, b.x, b.y));
    } else {
        int x = a.x;
        if (model.hJustify == 1) x = a.x + (b.x - a.x) / 2;
        if (model.hJustify == 2) x = b.x;
        m_inplaceEdit.BeginAtPoint(x, a.y);
    }
    m_inplaceEdit.InitStyle(model);
    m_inplaceEdit.SetText(text->GetText());
    m_inplaceEdit.SetSelection(0, 0, 0);

    const PenModel* pen = text->GetPen();
    if (pen != nullptr && pen->kind == kPlainColour) m_inplaceEdit.SetCurrentColor(static_cast<int32_t>(pen->value));
    const FillModel* fill = text->GetFill();
    int32_t back = 0xFFFFFF;
    if (fill != nullptr && fill->kind == kPlainColour) {
        back = static_cast<int32_t>(fill->value);
    } else if ((fill == nullptr || fill->kind == 0) && pen != nullptr && pen->kind == kPlainColour &&
               pen->value == kPaletteBlack) {
        back = 0;
    }
    m_inplaceEdit.SetBackColor(back);

    m_inplaceEdit.SetView(this);
    m_inplaceEdit.SetMapper(&m_mapper);
    CPoint scroll;
    GetScrollOffset(scroll);
    m_inplaceEdit.SetOrigin(scroll.x, scroll.y);
    m_inplaceEdit.Refresh();
}

void CKestraneView::EndTextEditing() {
    auto* text = dynamic_cast<CVxText*>(m_pEditedText);
    if (text == nullptr) {
        m_pEditedText = nullptr;
        return;
    }
    m_inplaceEdit.HideCaret();
    CStyledText edited;
    m_inplaceEdit.CopyTextTo(edited);
    CKestraneDoc* drawing = GetDocument();
    if (edited.IsEmpty()) {
        // An emptied text goes: it is the selection.
        InvalidateShape(text, true);
        DeselectShape(text);
        m_pEditedText = nullptr;
        if (drawing != nullptr) drawing->RemoveShape(text);
    } else {
        InvalidateShape(text, true);
        text->GetText().Copy(edited);
        LongRect box;
        if (!text->IsFramed()) {
            m_inplaceEdit.GetDocRect(box);
        } else {
            RECT frame;
            m_inplaceEdit.GetFrameRect(frame);
            m_mapper.DeviceToDocRect(&box, frame);
        }
        box.left -= kEditInset;
        box.top -= kEditInset;
        box.right += kEditInset;
        box.bottom += kEditInset;
        for (int i = 0; i < 4; ++i) text->SetVertex(i, box.GetCorner(i));
        TextModel model;
        m_inplaceEdit.GetCurrentStyle(model);
        text->SetTextAttr(model);
        text->UpdateExtent();
        if (drawing != nullptr) drawing->SetModifiedFlag();
        InvalidateShape(text, true);
        if (s_savedAngle != 0) {
            text->Rotate(s_savedAngle, 2, &s_savedCentre);
            InvalidateShape(text, true);
        }
    }
    // Nothing is edited any more: the editor stops drawing and showing its caret.
    m_inplaceEdit.SetView(nullptr);
    m_inplaceEdit.SetSelection(-1, -1, -1);
    m_pEditedText = nullptr;
}

bool CKestraneView::PressInTextEditor(const POINT& press) {
    if (m_pEditedText == nullptr) return false;
    RECT frame;
    m_inplaceEdit.GetFrameRect(frame);
    if (!::PtInRect(&frame, press)) return false;
    m_inplaceEdit.TrackSelection(press);
    return true;
}

void CKestraneView::RunTextTool(const POINT& press, const RECT& clip) {
    CKestraneDoc* drawing = GetDocument();
    if (drawing == nullptr) return;
    if (drawing->m_hideText != 0) {
        RevertToArrowTool();
        return;
    }
    CLayer* layer = drawing->GetActiveLayer();
    CVxShape* hit = layer != nullptr ? layer->HitTest(press, m_mapper, FALSE, nullptr) : nullptr;
    if (hit != nullptr && !hit->IsLocked() && dynamic_cast<CVxText*>(hit) != nullptr) {
        DeselectAll();
        SelectShape(hit, true);
        BeginTextEditing(hit);
        m_inplaceEdit.TrackSelection(press);
        return;
    }
    CTextSketcher tool;
    RunTool(tool, press, clip);
}

void CKestraneView::DrawTextEditor(CDC* pDC) {
    if (m_pEditedText == nullptr) return;
    CDrawingContext dc(pDC, &m_mapper, GetDocument());
    TextModel model;
    m_inplaceEdit.GetCurrentStyle(model);
    dc.SetTextModel(model);
    m_inplaceEdit.Draw(dc);
}

void CKestraneView::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    // A character typed over one selected shape starts typing into it.
    if (m_pEditedText == nullptr && nChar > 32 && CanStartTyping(nFlags)) BeginTypingOnSelection();
    if (m_pEditedText == nullptr) {
        CView::OnChar(nChar, nRepCnt, nFlags);
        return;
    }
    if (nChar == 8) {
        m_inplaceEdit.DeleteBack();
    } else if (nChar == 13) {
        m_inplaceEdit.InsertNewLine();
    } else if (nChar == 27) {
        EndTextEditing();
    } else if (nChar >= 32 && nChar != 127) {
        m_inplaceEdit.InsertChar(nChar);
    }
    // Tab and the other control characters have no picture in a text: they are not taken.
}

LRESULT CKestraneView::OnImeChar(WPARAM wParam, LPARAM lParam) {
    if (m_pEditedText == nullptr && CanStartTyping(static_cast<UINT>(HIWORD(lParam)))) BeginTypingOnSelection();
    if (m_pEditedText == nullptr) return 0;
    // The lead byte in the high byte: both bytes go in as one character.
    const auto lead = static_cast<uint8_t>((wParam >> 8) & 0xFF);
    if (lead != 0 && CStyledText::IsLeadByte(lead)) {
        const char bytes[2] = {static_cast<char>(lead), static_cast<char>(wParam & 0xFF)};
        m_inplaceEdit.InsertText(bytes, 2);
    } else {
        m_inplaceEdit.InsertChar(static_cast<UINT>(wParam & 0xFF));
    }
    return 1;
}

bool CKestraneView::OnTextEditingKey(UINT nChar) {
    if (m_pEditedText == nullptr) return false;
    switch (nChar) {
    case VK_END: m_inplaceEdit.End(); break;
    case VK_HOME: m_inplaceEdit.Home(); break;
    case VK_LEFT: m_inplaceEdit.CaretLeft(); break;
    case VK_UP: m_inplaceEdit.CaretUp(); break;
    case VK_RIGHT: m_inplaceEdit.CaretRight(); break;
    case VK_DOWN: m_inplaceEdit.CaretDown(); break;
    case VK_DELETE: m_inplaceEdit.DeleteForward(); break;
    default: break;
    }
    return true;
}

void CKestraneView::OnSetFocus(CWnd* pOldWnd) {
    CView::OnSetFocus(pOldWnd);
    if (m_pEditedText != nullptr) m_inplaceEdit.ShowCaret();
}

void CKestraneView::OnKillFocus(CWnd* pNewWnd) {
    if (m_pEditedText != nullptr) m_inplaceEdit.HideCaret();
    CView::OnKillFocus(pNewWnd);
}

void CKestraneView::OnLButtonDblClk(UINT /*nFlags*/, CPoint point) {
    if (m_pEditedText == nullptr) return;
    CPoint scroll;
    GetScrollOffset(scroll);
    const POINT at{point.x + scroll.x, point.y + scroll.y};
    RECT frame;
    m_inplaceEdit.GetFrameRect(frame);
    if (::PtInRect(&frame, at)) m_inplaceEdit.OnDoubleClick(at);
}
