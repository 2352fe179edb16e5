/*
 * Runs one modal dialog per attribute edit, parented to the application's main window, and turns
 * its closing code into the caller's answer. The colour, line-style and pattern editors report
 * true only for IDOK, while the gradient editor hands back the dialog's own code.
 */
#include "ui/AttributeEditorDialogs.h"

#include "shapes/ShapeDocument.h"
#include "ui/ChooseColorDlg.h"
#include "ui/EditLineStyleDlg.h"
#include "ui/EditPatternDlg.h"
#include "ui/GradientDlg.h"

namespace {

// The drawing whose command runs the editor: the document of the active window.
const CShapeDocument* ActiveShapeDocument() {
    // Any step may give null, as with a frame that has no document, and the result is then null.
    auto* mainFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    CFrameWnd* frame = mainFrame != nullptr ? mainFrame->GetActiveFrame() : nullptr;
    CDocument* doc = frame != nullptr ? frame->GetActiveDocument() : nullptr;
    return dynamic_cast<const CShapeDocument*>(doc);
}

}  // namespace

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

bool CAttributeEditorDialogs::EditPattern(HBITMAP& bitmap) {
    CEditPatternDlg dlg(&bitmap, AfxGetMainWnd(), ActiveShapeDocument());
    return dlg.DoModal() == IDOK;
}

int CAttributeEditorDialogs::EditGradient(CKestraneDoc& doc, CGradientPack& gradient, int mode) {
    CGradientDlg dlg(&doc, &gradient, mode, AfxGetMainWnd());
    return static_cast<int>(dlg.DoModal());
}
