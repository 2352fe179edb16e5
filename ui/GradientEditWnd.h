// CGradientEditWnd and CGradientPreviewWnd: the two windows of the gradient dialog. The stops
// editor shows the gradient as a strip (first stop on the left, whatever the kind and angle) with
// one square marker per stop below it; a press on a marker and a drag moves the stop, a quick
// click recolours it, a drag off the marker band (with three stops or more) deletes it, and a
// press in a gap between markers adds a stop there in the colour the strip shows. The preview
// paints the gradient and, for a radial one, takes the centre from a click or a drag.
//
// Geometry of the stops editor, in its client pixels: the strip runs from L to R, the preview's
// left and right edges; the marker size s is L. Stop i sits at x = L + floor((R - L) * position)
// with its marker from x - s/2 to that plus s, on the band from bottom - s to bottom. A strip
// narrower than one marker takes no new stop and moves none.
//
// Both windows are children of the dialog and do not own their lifetime beyond it; the stops
// editor owns its off-screen buffer (a memory DC and its bitmap), freed when its window goes.
#pragma once

#include <afxwin.h>

#include <cstdint>

class CGradientDlg;
class CGradientPack;

class CGradientEditWnd : public CWnd {
public:
    // A press and release closer together than this is a click.
    static constexpr DWORD kClickMilliseconds = 500;

    CGradientEditWnd() = default;
    ~CGradientEditWnd() override;

    void SetDialog(CGradientDlg* dialog) { m_dialog = dialog; }
    BOOL CreateOver(CWnd* pParent, const CRect& rect, UINT id);

    // The stop index whose marker holds the point, or -1.
    int MarkerAt(CPoint point);
    // The marker of stop i.
    CRect MarkerRect(int i);
    // Moves the pressed stop to x, held between its drag limits.
    void MoveStop(int x);
    int GetPressedStop() const { return m_pressed; }
    bool IsDragging() const { return m_dragging != 0; }

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDestroy();

private:
    // Recomputes L, R, s and the client rectangle from the preview's place.
    void UpdateGeometry();
    bool StripTooNarrow() const;
    // Paints the strip and the markers into the off-screen buffer, made or remade to fit.
    void PaintBuffer();
    void AddStopAt(CPoint point);
    void ReleaseBuffer();

    uint64_t m_pressTime = 0;
    CDC m_memDC;
    CBitmap m_bitmap;
    HGDIOBJ m_oldBitmap = nullptr;
    int m_markerSize = 0;
    int m_pressed = -1;
    int m_left = 0;
    int m_right = 0;
    int m_minX = 0;
    int m_maxX = 0;
    uint8_t m_dragging = 0;
    CGradientDlg* m_dialog = nullptr;
    CRect m_client;
    CSize m_bufferSize{0, 0};

    DECLARE_MESSAGE_MAP()
};

class CGradientPreviewWnd : public CWnd {
public:
    void SetDialog(CGradientDlg* dialog) { m_dialog = dialog; }
    BOOL CreateOver(CWnd* pParent, const CRect& rect, UINT id);

    // The radial centre from a client point: offsets from the middle in units of the width and
    // height.
    void SetCenter(int x, int y);

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);

private:
    uint8_t m_dragging = 0;
    CGradientDlg* m_dialog = nullptr;

    DECLARE_MESSAGE_MAP()
};
