// CResizePalette: the floating dialog bar in which the selected object's coordinates are edited.
// The drawing view fills its controls and takes their commands; the palette itself only folds its
// Position section away or out (its frame's caption button) and presses "Apply" on Enter. Its
// fields refuse letters as they are typed, as every number field does.
#pragma once

#include "ui/NumberEdit.h"

#include <afxwin.h>
#include <afxext.h>

#include <array>

class CToolTipCtrl;

class CResizePalette : public CDialogBar {
public:
    // How far "Select Pt." and "Apply" move when the Position section folds, in pixels.
    static constexpr int kFoldOffset = 50;

    // Creates the bar hidden and folded under the frame; the frame's tooltip control, when given,
    // learns the radio buttons and the two push buttons.
    BOOL Create(CFrameWnd* pFrame, CToolTipCtrl* pToolTip = nullptr);
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Folds the Position section away when it shows, out when it is folded.
    void ToggleLayout();
    bool IsExpanded() const { return m_bExpanded != 0; }

protected:
    afx_msg LRESULT OnMaximizeClick(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    BYTE m_bExpanded = 1;
    // The six coordinate fields, then the datum's two.
    std::array<CNumberEdit, 8> m_fields;
};
