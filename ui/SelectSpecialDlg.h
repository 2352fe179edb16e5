// CSelectSpecialDlg: Select Special (template 350). The criteria by which the drawing view
// selects the shapes of the active layer: the kind of shape (with a sub-kind for general shapes
// and dimensions), the fill and the pen (a palette colour or a packed pattern of the active
// drawing), the line style, the line width and the five object-information strings (through
// CSelectObjectInfoDlg). The values stay readable after OK; GetCriteria gathers them.
#pragma once

#include "resources/dialogs_resource.h"
#include "ui/SelectCriteria.h"

#include <afxwin.h>

#include <cstdint>

class CKestraneDoc;

class CSelectSpecialDlg : public CDialog {
public:
    enum { IDD = IDD_SELECT_SPECIAL };

    // The document (the active drawing, for its field names, palette, patterns and dash
    // styles) is the caller's and outlives the dialog.
    explicit CSelectSpecialDlg(CKestraneDoc& doc, CWnd* pParent = nullptr);

    SelectCriteria GetCriteria() const;

    BOOL m_useInfo[5] = {FALSE, FALSE, FALSE, FALSE, FALSE};
    CString m_info[5];
    CStatic m_penPattern;    // 1106
    CStatic m_penColor;      // 1105
    CStatic m_fillPattern;   // 1110
    CStatic m_fillColor;     // 1109
    CStatic m_lineWidthBox;  // 1112
    CStatic m_lineStyleBox;  // 1114
    CButton m_useLineWidthBox;
    CButton m_useLineStyleBox;
    CButton m_useFillBox;
    CButton m_usePenBox;
    CComboBox m_subKindList;

    int m_kind = 0;
    int m_subKind = -1;
    int m_fillMode = 0;  // 0 colour, 1 pattern
    int m_penMode = 0;
    int m_useFill = 0;
    int m_usePen = 0;
    int m_useLineStyle = 0;
    int m_useLineWidth = 0;
    int m_fillValue = 0;
    int m_penValue = 1;
    int m_lineWidth = 1;
    int m_lineStyle = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnKindChange();
    afx_msg void OnUseFill();
    afx_msg void OnUsePen();
    afx_msg void OnFillMode();
    afx_msg void OnPenMode();
    afx_msg void OnUseLineStyle();
    afx_msg void OnUseLineWidth();
    afx_msg void OnFillColor();
    afx_msg void OnFillPattern();
    afx_msg void OnPenColor();
    afx_msg void OnPenPattern();
    afx_msg void OnLineWidth();
    afx_msg void OnLineStyle();
    afx_msg void OnObjectInfo();
    // The six value boxes show the value as the attribute palette does: a swatch of the colour or
    // pattern ("N" for none), the dash, the width's bar and label.
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);

private:
    void FillSubKinds();
    void EnableControls();
    void ShowValues();

    CKestraneDoc& m_doc;

    DECLARE_MESSAGE_MAP()
};
