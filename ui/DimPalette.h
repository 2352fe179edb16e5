// CDimPalette: the floating tool bar of the dimension tools. Eight buttons, two a row (the
// linear tools first, then diameter, radius, centre mark and angular); its frame's expand box
// folds the last four away and brings them back. Below the buttons, in the palette's own font,
// three controls stay whatever is folded: the end marks of the selected dimensions or of new
// ones (41116, kept current by the drawing view with UM_SETCAPS), the continuation of a series
// (41117: "Single", "Chained", "Baseline") and a "Format..." button (41118).
//
// It holds no drawing data: its buttons' and controls' commands, and their updates, reach the
// active drawing view through the frame. Owns its font and its controls' objects; the windows
// go with the bar's.
#pragma once

#include "ui/EndmarksWnd.h"

#include <afxwin.h>
#include <afxext.h>

#include <array>

class CToolTipCtrl;

class CDimPalette : public CToolBar {
public:
    struct DimButton {
        UINT nBitmap;
        UINT nCommand;
    };
    static constexpr int kButtonCount = 8;
    static constexpr int kFoldedCount = 4;
    static const std::array<DimButton, kButtonCount> kButtons;
    // The controls' band: its width (wider than two buttons, so that the list's texts fit) and
    // the height of each control.
    static constexpr int kControlWidth = 76;
    static constexpr int kControlHeight = 20;
    static constexpr int kControlGap = 2;

    CDimPalette() = default;
    ~CDimPalette() override;

    // Creates the bar hidden under the frame with all eight buttons and the three controls,
    // sharing the frame's tooltip control when one is given.
    BOOL Create(CFrameWnd* pFrame, CToolTipCtrl* pToolTip = nullptr);
    // Folds the last four buttons away when they show, brings them back when folded.
    void ToggleButtons();
    bool IsExpanded() const { return m_bExpanded; }

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

    CEndmarksWnd m_endmarks;
    CComboBox m_continuation;
    CButton m_format;

protected:
    afx_msg LRESULT OnMaximizeClick(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    bool AddButtons(int first, int last);
    // The bottom of the button rows, in client pixels.
    int ButtonsBottom();
    void PlaceControls();

    CFont m_font;
    bool m_bExpanded = false;
};
