/*
 * Routes the two Data menu commands to their dialogs, handing each the view's document and window;
 * Edit Object Info also gets the selection. Both dereference the document, so the view must have
 * one by then.
 */
#include "view/DataCommands.h"

#include "resources/resource.h"
#include "ui/FieldNamesDlg.h"
#include "ui/ObjectInfoDlg.h"
#include "document/KestraneDoc.h"
#include "view/DrawingWindow.h"
#include "view/EditingContext.h"

BEGIN_MESSAGE_MAP(CDataCommands, CCmdTarget)
    ON_COMMAND(ID_DATA_EDIT_FIELD_NAMES, &CDataCommands::OnEditFieldNames)
    ON_COMMAND(ID_DATA_EDIT_OBJECT_INFO, &CDataCommands::OnEditObjectInfo)
END_MESSAGE_MAP()

void CDataCommands::OnEditFieldNames() { CFieldNamesDlg::EditDocument(*m_edit.GetDocument(), &m_window.GetWnd()); }

void CDataCommands::OnEditObjectInfo() {
    CObjectInfoDlg::EditSelection(*m_edit.GetDocument(), m_edit.GetSelection(), &m_window.GetWnd());
}
