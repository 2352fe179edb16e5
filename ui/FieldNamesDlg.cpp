/*
 * Copies the document's five field names into a modal dialog and writes them back through
 * EditValue only after OK, so Cancel leaves the document untouched.
 */
#include "ui/FieldNamesDlg.h"

#include "document/EditValue.h"
#include "document/KestraneDoc.h"

CFieldNamesDlg::CFieldNamesDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CFieldNamesDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    // The five edit controls need consecutive IDs from IDC_FIELD_NAME_FIRST.
    for (int i = 0; i < 5; ++i) DDX_Text(pDX, IDC_FIELD_NAME_FIRST + i, m_names[i]);
}

bool CFieldNamesDlg::EditDocument(CKestraneDoc& doc, CWnd* pParent) {
    CFieldNamesDlg dlg(pParent);
    for (int i = 0; i < 5; ++i) dlg.m_names[i] = doc.GetFieldNames().m_fieldNames[i];
    if (dlg.DoModal() != IDOK) return false;
    EditValue(doc, [&](FieldNames& names) {
        for (int i = 0; i < 5; ++i) names.m_fieldNames[i] = dlg.m_names[i];
    });
    return true;
}
