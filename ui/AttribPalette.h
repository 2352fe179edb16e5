// CAttribPalette: the floating dialog bar that shows and sets the fill, the parallel-line fill and
// the pen (colour, pattern, opacity), the line width, the line style and the end marks of the
// selection, or of new shapes when nothing is selected. It holds only windows: their clicks are
// commands the framework routes to the active drawing view, which keeps them current through the
// registered messages. Enter in an opacity field applies the typed percent through the view, or
// says that the text is no whole number.
#pragma once

#include "ui/AttribSettingsWnd.h"
#include "ui/EndmarksWnd.h"
#include "ui/LineWnd.h"
#include "ui/NumberEdit.h"
#include "ui/ShowBmpWnd.h"
#include "ui/TransparencySettingsWnd.h"

#include <afxext.h>
#include <afxwin.h>

class COpacityClient;
class CToolTipCtrl;

class CAttribPalette : public CDialogBar {
public:
    // How far the pen row and the line controls move when the parallel-line row folds, in pixels.
    static constexpr int kFoldOffset = 21;

    CAttribPalette();

    // Creates the bar and its controls under the frame; the frame's tooltip control, when given,
    // learns the pop-ups, the opacity controls and the line windows. False when a window fails.
    BOOL Create(CFrameWnd* pFrame, CToolTipCtrl* pToolTip = nullptr);
    // Enter in one of the bar's windows is the bar's IDOK, as in a dialog.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The drawing view the opacity fields apply to; null while no drawing is active.
    void SetView(COpacityClient* pView) { m_pView = pView; }
    COpacityClient* GetView() const { return m_pView; }

    // Folds the parallel-line row away when it shows, out when it is folded.
    void ToggleLayout();
    bool IsExpanded() const { return m_bExpanded != 0; }

    // The opacity 0-255 a typed percent stands for, scaled down and kept within 0-255; false when
    // the text is no whole number ("1.2.3", "5q", "").
    static bool OpacityFromText(const char* text, int& opacity);

protected:
    // Enter in an opacity field.
    afx_msg void OnOK();
    afx_msg LRESULT OnMaximizeClick(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    COpacityClient* m_pView = nullptr;
    CAttribSettingsWnd m_fillSettings;
    CAttribSettingsWnd m_parallelSettings;
    CAttribSettingsWnd m_penSettings;
    CTransparencySettingsWnd m_fillOpacity;
    CTransparencySettingsWnd m_parallelOpacity;
    CTransparencySettingsWnd m_penOpacity;
    CLineWidthWnd m_lineWidth;
    CShowBmpWnd m_lineStyle;
    CEndmarksWnd m_endmarks;
    CNumberEdit m_fillField;
    CNumberEdit m_parallelField;
    CNumberEdit m_penField;
    CSepWnd m_fillSep;
    CSepWnd m_parallelSep;
    CSepWnd m_penSep;
    BYTE m_bExpanded = 1;
};
