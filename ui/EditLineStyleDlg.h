// CEditLineStyleWnd and CEditLineStyleDlg: "Edit Dashed Line Style" (template 207), the editor of
// one 16-byte dash record (count n, then n lengths in points, dashes at odd positions, then 255).
// The user drags in the editor to lengthen the pattern by a dash (lower half) or a gap (upper
// half), or drags left to cut a stretch out of it. The editor shows 3 pixels per point; the
// sample below it shows the pattern at 1 pixel per point.
//
// The working record has two spare bytes after its sixteen: while a drag is in progress it may
// hold up to 17 lengths (bytes 1 to 17); releasing the button cuts it back to 14 lengths.
// A damaged record opens as the lengths every drawing of it reads (a solid line when it has none).
#pragma once

#include "resources/dash_gradient_resource.h"

#include <afxwin.h>

#include <cstdint>

class CEditLineStyleDlg;

// The drag area. Does not own its window's lifetime beyond the dialog's.
class CEditLineStyleWnd : public CWnd {
public:
    static constexpr int kPixelsPerUnit = 3;
    static constexpr int kRecordSize = 16;
    static constexpr int kWorkingSize = 18;

    // Rebuilds record (18 bytes) from the snapshot taken at the press (16 bytes; bytes beyond
    // count as 255) for a drag from press position q to position p (both at least 1), adding a
    // gap or a dash when dragging right.
    static void Rebuild(const uint8_t* snapshot, uint8_t* record, int p, int q, bool gap);

    void SetDialog(CEditLineStyleDlg* dialog);
    void UpdateTotal();
    int GetTotal() const { return m_total; }
    int GetPosition() const { return m_position; }
    bool IsGap() const { return m_gap != 0; }
    bool IsDragging() const { return m_dragging != 0; }

    // Paints the editor into a device context of the client area's size.
    void Paint(CDC& dc, const CRect& client) const;

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);

private:
    uint8_t m_gap = 0;
    uint8_t m_dragging = 0;
    uint8_t* m_record = nullptr;
    uint8_t m_snapshot[kRecordSize] = {};
    int m_position = 1;
    int m_pressPosition = 1;
    int m_total = 1;
    CEditLineStyleDlg* m_dialog = nullptr;

    DECLARE_MESSAGE_MAP()
};

class CEditLineStyleDlg : public CDialog {
public:
    enum { IDD = IDD_EDIT_LINE_STYLE };

    // record: the caller's 16-byte dash record, written back on OK only.
    CEditLineStyleDlg(uint8_t* record, CWnd* pParent = nullptr);

    // Whether "Revert" is enabled: exactly when the working record differs from the caller's.
    void UpdateRevert();
    // The drag shows which kind of segment it adds.
    void ShowDrawHint(bool show);
    void ShowGapHint(bool gap);
    // Repaints the tick row and the sample.
    void RepaintTicksAndSample();

    // Draws the tick row (segment ends, 3 pixels per point) and the sample (1 pixel per point)
    // of a working record into an item rectangle.
    static void DrawTicks(CDC& dc, const CRect& item, const uint8_t* record);
    static void DrawSample(CDC& dc, const CRect& item, const uint8_t* record);

    uint8_t m_working[CEditLineStyleWnd::kWorkingSize] = {};
    uint8_t* m_target;
    CStatic m_white;
    CStatic m_draw;
    CStatic m_black;
    CEditLineStyleWnd m_editor;
    CStatic m_ruler;
    int m_units = 0;  // 0 inch, 1 cm

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnUnits();
    afx_msg void OnRevert();
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDIS);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnDestroy();

private:
    // Copies the caller's record into the working record as drawings read it.
    void LoadWorking();
    void ShowRuler(UINT bitmapId);

    CBitmap m_rulerBitmap;

    DECLARE_MESSAGE_MAP()
};
