// The Data menu's object-information commands: the drawing's field names and the selected
// shapes' information, each through its dialog. Neither records an undo step.
#include "view/KestraneView.h"

#include "ui/FieldNamesDlg.h"
#include "ui/ObjectInfoDlg.h"

void CKestraneView::OnEditFieldNames() { CFieldNamesDlg::EditDocument(*GetDocument(), this); }

void CKestraneView::OnEditObjectInfo() {
    CObjectInfoDlg::EditSelection(*GetDocument(), m_selection, this);
}
