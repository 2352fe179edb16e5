// The report dialogs of a drawing. CReportFormatsDlg (template 600) lists the drawing's reports
// and makes, loads, deletes and renames them; "Edit" ends it with the report chosen.
// CLoadReportDlg (template 5442) picks one report of another drawing for Load...;
// CReportOutputDlg (template 601) asks whether Print Report prints or shows the report.
//
// The documents are borrowed. Report Formats changes the drawing as the user works (a deleted
// report object is deleted here, after its windows have closed); Cancel undoes nothing.
#pragma once

#include "resources/report_windows_resource.h"

#include <afxwin.h>

class CKestraneDoc;

class CReportFormatsDlg : public CDialog {
public:
    enum { IDD = IDD_REPORT_FORMATS };

    CReportFormatsDlg(CKestraneDoc* pDoc, CWnd* pParent = nullptr);

    CKestraneDoc* m_pDoc;
    CListBox m_list;
    CEdit m_name;
    int m_nChosen = -1;  // the report to edit, after OK

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnSelChange();
    afx_msg void OnNameChange();
    afx_msg void OnNew();
    afx_msg void OnLoad();
    afx_msg void OnDelete();
    afx_msg void OnRename();

private:
    // The open-file dialog of Load... (string 1062's types), through the prompts; true with the
    // path when confirmed.
    bool ChooseDrawingFile(CString& path);
    // The Reports dialog on the other drawing; true with the index chosen when confirmed.
    bool ChooseReport(CKestraneDoc& source, int& index);
    // Lists the report just added at the end, selects it and puts its name up for editing.
    void ShowAddedReport();
    void UpdateControls();

    DECLARE_MESSAGE_MAP()
};

class CLoadReportDlg : public CDialog {
public:
    enum { IDD = IDD_LOAD_REPORT };

    CLoadReportDlg(CKestraneDoc* pSource, CWnd* pParent = nullptr);

    CListBox m_list;
    int m_nChosen = -1;
    CKestraneDoc* m_pSource;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnSelChange();

    DECLARE_MESSAGE_MAP()
};

class CReportOutputDlg : public CDialog {
public:
    enum { IDD = IDD_REPORT_OUTPUT };

    explicit CReportOutputDlg(CWnd* pParent = nullptr) : CDialog(IDD, pParent) {}

    int m_nOutput = 0;  // 0 Printer, 1 Screen

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
