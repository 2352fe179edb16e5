// CAttribSettingsWnd: the swatch at the head of an attribute palette row. It shows the row's icon
// with the current attribute let in through a mask: the drawing view sends "UM_ATTRIBSETTINGS_UPDATE"
// with the mode (0 the plain icon, 1 through mask 1, 2 through mask 2) and a swatch bitmap whose
// ownership passes to the window. Where a mask is white the icon shows, where it is black the swatch.
//
// Owns its five bitmaps; the window does not own its lifetime (see CWnd).
#pragma once

#include <afxwin.h>

class CAttribSettingsWnd : public CWnd {
public:
    // A mask id of 0: the row has no such mask, and that mode shows the plain icon.
    CAttribSettingsWnd(UINT nPlainId, UINT nBaseId, UINT nMask1Id, UINT nMask2Id);

    // Paints the icon, or the icon with the swatch through the mode's mask, at (0, 0).
    void Paint(CDC* pDC);
    int GetMode() const { return m_mode; }
    HBITMAP GetSwatchHandle() const { return static_cast<HBITMAP>(m_swatch.m_hObject); }

protected:
    afx_msg void OnPaint();
    afx_msg void OnSysColorChange();
    // wParam: the mode; lParam: the swatch bitmap or null. Returns 1.
    afx_msg LRESULT OnAttribSettingsUpdate(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // Loads the icons mapped to the current 3D colours.
    void LoadIcons();

    UINT m_nBaseId;
    UINT m_nPlainId;
    int m_height = 0;
    int m_width = 0;
    int m_mode = 0;
    CBitmap m_base;
    CBitmap m_swatch;
    CBitmap m_plain;
    CBitmap m_mask1;
    CBitmap m_mask2;
};
