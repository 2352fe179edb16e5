// The options of the regular polygon tool (template 230) and of the star tool (template 20004):
// plain data-exchange dialogs. The caller fills the members, runs the dialog and keeps the values
// on OK; a count out of range is refused with the framework's range message and the dialog
// stays open.
#pragma once

#include "resources/dialogs_resource.h"
#include "ui/NumberEdit.h"

#include <afxwin.h>

class CRegularPolyDlg : public CDialog {
public:
    enum { IDD = IDD_REGULAR_POLYGON };
    static constexpr int kMinSides = 3;
    static constexpr int kMaxSides = 16;

    explicit CRegularPolyDlg(CWnd* pParent = nullptr) : CDialog(IDD, pParent) {}

    int m_nSides = 6;  // edit 101

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CNumberEdit m_sidesField;
};

class CStarDialog : public CDialog {
public:
    enum { IDD = IDD_STAR };
    static constexpr int kMinPoints = 3;
    static constexpr int kMaxPoints = 64;

    explicit CStarDialog(CWnd* pParent = nullptr) : CDialog(IDD, pParent) {}

    int m_nPoints = 5;      // edit 101
    int m_nThickness = 50;  // edit 102, percent; any number is taken

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CNumberEdit m_pointsField;
    CNumberEdit m_thicknessField;
};
