// The questions of cloning a report into a spreadsheet, all titled "Clone". Each exchanges its
// choice with its first radio button as a radio group (the first radio is choice 0); the caller
// sets the choice before DoModal and reads it after OK.
//   CCloneOptionsDlg (602): how the clone is linked: 0 copy only, 1 link the results, 2 link all.
//   CCloneAgainDlg (606): for a report linked already, 0 break the link and clone again, 1 keep
//     the link and update the whole clone; it shows m_strMessage above its choices.
//   CCloneUnitsDlg (604): a drawing in fractional inches: 0 keep them, 1 decimal inches.
//   CCloneFtInUnitDlg (605): fractional feet and inches: 0 keep them, 1 decimal inches,
//     2 decimal feet.
#pragma once

#include "resources/reports_resource.h"

#include <afxwin.h>

class CCloneOptionsDlg : public CDialog {
public:
    enum { IDD = IDD_CLONE_OPTIONS };

    explicit CCloneOptionsDlg(CWnd* pParent = nullptr) : CDialog(IDD, pParent) {}

    int m_nChoice = -1;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        CDialog::DoDataExchange(pDX);
        DDX_Radio(pDX, IDC_CLONE_COPY_ONLY, m_nChoice);
    }
};

class CCloneAgainDlg : public CDialog {
public:
    enum { IDD = IDD_CLONE_AGAIN };

    explicit CCloneAgainDlg(CWnd* pParent = nullptr) : CDialog(IDD, pParent) {}

    int m_nChoice = -1;
    CString m_strMessage;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        CDialog::DoDataExchange(pDX);
        DDX_Text(pDX, IDC_CLONE_AGAIN_MESSAGE, m_strMessage);
        DDX_Radio(pDX, IDC_CLONE_BREAK_LINK, m_nChoice);
    }
};

class CCloneUnitsDlg : public CDialog {
public:
    enum { IDD = IDD_CLONE_UNITS };

    explicit CCloneUnitsDlg(CWnd* pParent = nullptr) : CDialog(IDD, pParent) {}

    int m_nChoice = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        CDialog::DoDataExchange(pDX);
        DDX_Radio(pDX, IDC_CLONE_UNITS_FRACTIONAL, m_nChoice);
    }
};

class CCloneFtInUnitDlg : public CDialog {
public:
    enum { IDD = IDD_CLONE_FTIN_UNITS };

    explicit CCloneFtInUnitDlg(CWnd* pParent = nullptr) : CDialog(IDD, pParent) {}

    int m_nChoice = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        CDialog::DoDataExchange(pDX);
        DDX_Radio(pDX, IDC_CLONE_UNITS_FRACTIONAL, m_nChoice);
    }
};
