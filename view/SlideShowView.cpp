/*
 * Plays a drawing's layers as slides, with m_currentSlide shared by input, timer and drawing.
 * OnInitialUpdate copies the delay and the master setting from the document, picks the first slide
 * and starts the timer if there is a delay. Keys, clicks and timer ticks change the slide through
 * ShowSlide, which sets the index and invalidates; OnDraw later paints that layer. The show ends
 * at once through CloseShow, or by a posted WM_CLOSE when an update finds that the slide is no
 * longer there.
 */
#include "view/SlideShowView.h"

#include "document/KestraneDoc.h"
#include "document/Layer.h"
#include "platform/input/KeyState.h"
#include "shapes/DrawingContext.h"
#include "shapes/Mapper.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CSlideShowView, CView)

BEGIN_MESSAGE_MAP(CSlideShowView, CView)
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
ON_WM_TIMER()
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// Windows reports Ctrl+Break as this virtual key.
constexpr UINT kCtrlBreakKey = VK_CANCEL;

}  // namespace

CKestraneDoc* CSlideShowView::GetDocument() const {
    return dynamic_cast<CKestraneDoc*>(m_pDocument);
}

// Gives -1 without a document, so every slide index counts as past the end.
int CSlideShowView::LastSlide() const {
    const CKestraneDoc* doc = GetDocument();
    return doc != nullptr ? doc->GetLayerCount() - 1 : -1;
}

void CSlideShowView::OnInitialUpdate() {
    CView::OnInitialUpdate();
    const CKestraneDoc* doc = GetDocument();
    if (doc == nullptr) return;
    m_interval = doc->GetSlideShowSettings().m_slideShowDelay;
    // Layer 1 is a master only while another layer can lie over it.
    m_master = doc->GetSlideShowSettings().m_masterSlide != 0 && doc->GetLayerCount() > 1 ? 1 : 0;
    // FirstSlide reads m_master, so this has to follow it.
    m_currentSlide = FirstSlide();
    if (m_interval != 0 && SetTimer(kTimerId, static_cast<UINT>(m_interval) * 1000, nullptr) != 0) {
        m_timerId = static_cast<int>(kTimerId);
    }
}

void CSlideShowView::OnDraw(CDC* pDC) {
    CKestraneDoc* doc = GetDocument();
    // Between the loss of a layer and the posted close, a paint can still arrive for a slide that
    // is gone.
    if (doc == nullptr || m_currentSlide > LastSlide()) return;
    CRect client;
    GetClientRect(&client);
    CFactorMapper mapper(std::min(doc->GetFitZoom(client.Width(), client.Height()), 1.0), LongPoint{0, 0});
    CDrawingContext dc(pDC, &mapper, doc);
    HPALETTE palette = doc->GetPaletteHandle();
    HPALETTE oldPalette = palette != nullptr ? ::SelectPalette(pDC->m_hDC, palette, FALSE) : nullptr;
    if (palette != nullptr) ::RealizePalette(pDC->m_hDC);
    if (m_master != 0) doc->GetLayer(0)->Draw(dc, true, false, nullptr);
    doc->GetLayer(m_currentSlide)->Draw(dc, true, false, nullptr);
    if (oldPalette != nullptr) ::SelectPalette(pDC->m_hDC, oldPalette, FALSE);
}

void CSlideShowView::OnUpdate(CView*, LPARAM lHint, CObject*) {
    // While an undo or revert reads the drawing back its layers come and go; judge it after.
    if (lHint == kHintBeforeRestore) return;
    // Shapes on their way out: the slides stay until the change is made.
    if (lHint == kHintShapesLeaving) return;
    if (m_currentSlide > LastSlide() || (m_master != 0 && LastSlide() < 1)) {
        // Not destroyed here: the drawing is still telling its views.
        if (CFrameWnd* frame = GetParentFrame()) frame->PostMessage(WM_CLOSE);
        return;
    }
    Invalidate();
}

BOOL CSlideShowView::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST) return CView::PreTranslateMessage(pMsg);
    // Key-ups and characters fall through to the TRUE, which keeps them from being dispatched.
    if (pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN) OnKey(static_cast<UINT>(pMsg->wParam));
    return TRUE;
}

void CSlideShowView::OnKey(UINT key) {
    if (key == VK_ESCAPE || key == kCtrlBreakKey || (key == VK_PAUSE && IsKeyDown(VK_CONTROL))) {
        CloseShow();
        return;
    }
    // Placed after the closing keys, so that a timed show can still be ended from the keyboard.
    if (m_interval != 0) return;
    if (key == VK_LEFT) {
        if (m_currentSlide <= FirstSlide()) {
            CloseShow();
        } else {
            ShowSlide(m_currentSlide - 1);
        }
    } else if (key == VK_RIGHT) {
        if (m_currentSlide >= LastSlide()) {
            CloseShow();
        } else {
            ShowSlide(m_currentSlide + 1);
        }
    }
}

void CSlideShowView::OnLButtonDown(UINT, CPoint) {
    if (m_interval != 0) return;
    if (m_currentSlide < LastSlide()) {
        ShowSlide(m_currentSlide + 1);
    } else {
        CloseShow();
    }
}

void CSlideShowView::OnRButtonDown(UINT, CPoint) { CloseShow(); }

void CSlideShowView::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != kTimerId) {
        Default();
        return;
    }
    // With three layers and a master the slides run 1, 2, 1; without a master 0, 1, 2, 0.
    ShowSlide(m_currentSlide < LastSlide() ? m_currentSlide + 1 : FirstSlide());
}

void CSlideShowView::OnDestroy() {
    if (m_timerId != 0) {
        KillTimer(static_cast<UINT_PTR>(m_timerId));
        m_timerId = 0;
    }
    CView::OnDestroy();
}

void CSlideShowView::ShowSlide(int slide) {
    if (slide < FirstSlide() || slide > LastSlide()) AfxThrowInvalidArgException();
    m_currentSlide = slide;
    Invalidate();
}

// Destroying the window also deletes the view object, so a caller must not touch a member after
// this returns.
void CSlideShowView::CloseShow() {
    if (CFrameWnd* frame = GetParentFrame()) {
        frame->DestroyWindow();
    } else {
        DestroyWindow();
    }
}
