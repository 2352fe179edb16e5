// Attribute Options (template 366): which parts of the copied attributes apply, beside samples of
// the copied fill and pen. A part the copied shape did not have (its flag below 0) is disabled
// and keeps its flag; the others, and the object information, are written back on OK only. The
// Apply form (Shift+Apply Attributes) only changes the title and the OK button.
#pragma once

#include "resources/dialogs_resource.h"
#include "ui/FillWnd.h"
#include "ui/LineStyleWnd.h"

#include <afxwin.h>

class CAttributeSet;
class CKestraneDoc;

class CAttributeOptionsDlg : public CDialog {
public:
    enum { IDD = IDD_ATTRIBUTE_OPTIONS };
    enum Form : int { kOptions = 0, kApply = 1 };

    // The set and the document are the caller's and outlive the dialog; the document may be null.
    CAttributeOptionsDlg(CAttributeSet& set, CKestraneDoc* pDoc, int form, CWnd* pParent = nullptr);

    int m_fill = 0;
    int m_pen = 0;
    int m_parallelFill = 0;
    int m_info = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    // The place of a template placeholder, which goes to make room for a swatch.
    bool TakePlaceholder(int id, CRect& rect);

    CAttributeSet& m_set;
    CKestraneDoc* m_pDoc;
    int m_form;
    CFillWnd m_fillSample;
    CLineStyleWnd m_penSample;
};
