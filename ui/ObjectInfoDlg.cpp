/*
 * Carries the five information strings between the selected shapes and the dialog's fields. The
 * constructor counts the unlocked shapes and so settles the mode, DoDataExchange moves the text in
 * and out, and OnOK either replaces the strings of the one shape or merges the typed ones into
 * several. The selection is held by reference, so the list and its shapes must stay in place while
 * the dialog runs.
 */
#include "ui/ObjectInfoDlg.h"

#include "document/KestraneDoc.h"
#include "shapes/VxShape.h"

CObjectInfoDlg::CObjectInfoDlg(const CKestraneDoc& doc, CObList& selection, CWnd* pParent)
    : CDialog(IDD, pParent), m_selection(selection) {
    for (int i = 0; i < 5; ++i) m_names[i] = doc.GetFieldNames().m_fieldNames[i];
    CVxShape* first = nullptr;
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) {
        auto* shape = static_cast<CVxShape*>(m_selection.GetNext(pos));
        if (shape->IsLocked()) continue;
        if (first == nullptr) first = shape;
        ++m_unlockedCount;
    }
    // With none or several unlocked shapes m_pOnlyShape stays null and the values stay empty,
    // which OnOK takes as the merging case.
    if (m_unlockedCount == 1) {
        m_pOnlyShape = first;
        m_pOnlyShape->GetInfoStrings(m_values[0], m_values[1], m_values[2], m_values[3], m_values[4]);
    }
}

bool CObjectInfoDlg::IsDimensionText(const CVxShape* shape) {
    // Looked up by name: the dimension text lives above the shapes.
    const CRuntimeClass* dimStr = CRuntimeClass::FromName("CVxDimStr");
    // If no class is registered under that name the lookup gives null, and no shape then counts as
    // a dimension text.
    return dimStr != nullptr && shape->IsKindOf(dimStr);
}

void CObjectInfoDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    for (int i = 0; i < 5; ++i) {
        // Each label is its field's name followed by a colon, as the template shows them; the
        // labels are never read back.
        if (!pDX->m_bSaveAndValidate) SetDlgItemText(IDC_INFO_LABEL_FIRST + i, m_names[i] + ":");
        DDX_Text(pDX, IDC_INFO_VALUE_FIRST + i, m_values[i]);
    }
}

void CObjectInfoDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    if (m_pOnlyShape != nullptr) {
        if (!IsDimensionText(m_pOnlyShape)) m_pOnlyShape->SetInfoStringArray(m_values);
    } else {
        for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) {
            auto* shape = static_cast<CVxShape*>(m_selection.GetNext(pos));
            if (shape->IsLocked() || IsDimensionText(shape)) continue;
            CString strings[5];
            shape->GetInfoStrings(strings[0], strings[1], strings[2], strings[3], strings[4]);
            for (int i = 0; i < 5; ++i) {
                // An empty field keeps the shape's string: "Kitchen" typed in the third field
                // turns A, a2, a3 into A, a2, Kitchen.
                if (!m_values[i].IsEmpty()) strings[i] = m_values[i];
            }
            shape->SetInfoStringArray(strings);
        }
    }
    EndDialog(IDOK);
}

bool CObjectInfoDlg::EditSelection(CKestraneDoc& doc, CObList& selection, CWnd* pParent) {
    CObjectInfoDlg dlg(doc, selection, pParent);
    if (dlg.DoModal() != IDOK) return false;
    doc.SetModifiedFlag(TRUE);
    return true;
}
