#include "ui/AttributeEditorDialogs.h"

#include "ui/ChooseColorDlg.h"

bool CAttributeEditorDialogs::ChooseColor(COLORREF& color) {
    CChooseColorDlg dlg(color, AfxGetMainWnd());
    if (dlg.DoModal() != IDOK) return false;
    color = dlg.GetColor();
    return true;
}

bool CAttributeEditorDialogs::EditLineStyle(CKestraneDoc&, uint8_t*) { return false; }

bool CAttributeEditorDialogs::EditPattern(HBITMAP&) { return false; }

int CAttributeEditorDialogs::EditGradient(CKestraneDoc&, CGradientPack&, int) { return IDCANCEL; }
