// Position Document (template 505): where the drawing's left and top edges lie, in inches (72
// drawing units each) for English documents or centimetres (28 each) for metric ones, shown with
// two decimals. On OK, m_offset is what every shape moves by (16.16); a field left as shown
// gives no offset, so the rounding of the display never moves the drawing.
#pragma once

#include "resources/dialogs_resource.h"
#include "shapes/LongPoint.h"
#include "ui/NumberEdit.h"

#include <afxwin.h>

class CKestraneDoc;

class CPositionDlg : public CDialog {
public:
    enum { IDD = IDD_POSITION };

    // The document is the caller's and outlives the dialog.
    explicit CPositionDlg(const CKestraneDoc& doc, CWnd* pParent = nullptr);

    LongPoint m_offset{0, 0};

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    double UnitsPerStep() const;
    // The offset of one edge from what its field holds.
    int32_t OffsetFor(CNumberEdit& field, const CString& shown, int32_t edge) const;

    const CKestraneDoc& m_doc;
    LongPoint m_edge{0, 0};
    CString m_shownLeft;
    CString m_shownTop;
    CNumberEdit m_left;
    CNumberEdit m_top;
};
