#include "ui/AttributeEditorDialogs.h"

#include "ui/ChooseColorDlg.h"
#include "ui/EditLineStyleDlg.h"
#include "ui/GradientDlg.h"

bool CAttributeEditorDialogs::ChooseColor(COLORREF& color) {
    CChooseColorDlg dlg(color, AfxGetMainWnd());
    if (dlg.DoModal() != IDOK) return false;
    color = dlg.GetColor();
    return true;
}

bool CAttributeEditorDialogs::EditLineStyle(CKestraneDoc&, uint8_t* record) {
    CEditLineStyleDlg dlg(record, AfxGetMainWnd());
    return dlg.DoModal() == IDOK;
}

bool CAttributeEditorDialogs::EditPattern(HBITMAP&) { return false; }

int CAttributeEditorDialogs::EditGradient(CKestraneDoc& doc, CGradientPack& gradient, int mode) {
    CGradientDlg dlg(&doc, &gradient, mode, AfxGetMainWnd());
    return static_cast<int>(dlg.DoModal());
}
