// CDocDefaultsDlg: the "New Document Defaults" dialog (template 501): which of the active
// drawing's settings become the defaults of new drawings, and the four display switches of a
// new drawing. OK is enabled only when something would be saved: a ticked category, or a
// changed display switch or application default.
#pragma once

#include "resources/shell_resource.h"

#include <afxwin.h>

class CDocDefaultsDlg : public CDialog {
public:
    enum { IDD = IDD_DOCUMENT_DEFAULTS };
    explicit CDocDefaultsDlg(CWnd* pParent = nullptr);

    // In exchange order: controls 1104, 1103, 1102, 1105, 1110, 1106, 1113, 1112, 1107, 1111,
    // 1101, 1114, 1109, 1108.
    int m_bDimEndMarks = 0;
    int m_bDimFormats = 0;
    int m_bDimStandards = 0;
    int m_bDrawAndPageSetup = 0;
    int m_bFieldNames = 0;
    int m_bFillPatternsColors = 0;
    int m_bHideGridLines = 0;
    int m_bHidePageBreaks = 0;
    int m_bLineSettings = 0;
    int m_bOpenAtCenter = 0;
    int m_bScaleAndLayerSetup = 0;
    int m_bShowRulers = 0;
    int m_bSnapToObject = 0;
    int m_bTextSettings = 0;
    int m_bChanged = 0;

    afx_msg void OnCategoryClicked(UINT nID);
    afx_msg void OnDisplayClicked(UINT nID);
    afx_msg void OnApplicationDefaults();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

private:
    bool AnyCategoryTicked() const;
    void UpdateOkButton();

    DECLARE_MESSAGE_MAP()
};
