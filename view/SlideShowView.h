// CSlideShowView: a slide show of a drawing's layers, one layer a slide, in a CSlideShowFrame.
// Each slide is drawn from the drawing's origin at the zoom that fits the drawing in the window,
// never enlarged; with the master set, layer 1 (index 0) lies under every slide and the slides
// are the layers after it. A show by hand advances with the left button and the arrow keys; a
// timed one every interval seconds, wrapping to its first slide, and takes no clicks or arrows.
// Escape, Ctrl+Break, Ctrl+Pause and the right button close either, as do the end of a show by
// hand and the drawing losing the slide shown. Every key message is swallowed. The timer is
// killed whenever the view goes.
#pragma once

#include <afxwin.h>

#include <cstdint>

class CKestraneDoc;

class CSlideShowView : public CView {
    DECLARE_DYNCREATE(CSlideShowView)

public:
    static constexpr UINT_PTR kTimerId = 100;

    CSlideShowView() = default;

    CKestraneDoc* GetDocument() const;
    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    int GetCurrentSlide() const { return m_currentSlide; }
    bool IsTimed() const { return m_interval != 0; }
    bool IsTimerRunning() const { return m_timerId != 0; }

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();

private:
    int FirstSlide() const { return m_master != 0 ? 1 : 0; }
    int LastSlide() const;
    void ShowSlide(int slide);
    // Destroys the frame (and with it this view).
    void CloseShow();
    void OnKey(UINT key);

    uint8_t m_master = 0;
    int m_interval = 0;  // seconds, 0 by hand
    int m_currentSlide = 0;  // a layer index
    int m_timerId = 0;

    DECLARE_MESSAGE_MAP()
};
