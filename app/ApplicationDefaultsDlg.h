// CApplicationDefaultsDlg: the "Application Defaults" dialog (template 502). It only exchanges
// the nine settings; the caller fills them before and takes them back after OK.
#pragma once

#include "resources/shell_resource.h"

#include <afxwin.h>

class CApplicationDefaultsDlg : public CDialog {
public:
    enum { IDD = IDD_APPLICATION_DEFAULTS };
    explicit CApplicationDefaultsDlg(CWnd* pParent = nullptr);

    int m_bCrossCursor = 0;
    int m_nWindowAtStartUp = -1;  // radio index: 0 new drawing, 1 Open dialog, 2 nothing
    int m_bHideLineStyles = 0;
    int m_bShowCursorPosition = 0;
    int m_bToolDisplay = 0;
    int m_bToolSaveLocation = 0;
    int m_bZoomLineWeights = 0;
    int m_bLinkedDimensions = 0;
    int m_bRemoveLinksOnOpen = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
