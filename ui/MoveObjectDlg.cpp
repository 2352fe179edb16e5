/*
 * Runs a dialog that moves the selection by an offset or to a position. The typed pair is kept in
 * m_typed and read according to m_mode, with m_point as the reference for absolute positions.
 * Apply hands the move to the target and leaves the dialog open, while OK only stores the entries
 * and closes. The fields must be read before the offset is computed.
 */
#include "ui/MoveObjectDlg.h"

#include "document/KestraneDoc.h"
#include "document/Layer.h"
#include "ui/MoveTarget.h"

BEGIN_MESSAGE_MAP(CMoveObjectDlg, CDialog)
    ON_BN_CLICKED(IDC_MO_APPLY, &CMoveObjectDlg::OnApply)
    ON_BN_CLICKED(IDC_MO_APPLY_REVERSE, &CMoveObjectDlg::OnApplyReverse)
    ON_BN_CLICKED(IDC_MO_ABSOLUTE, &CMoveObjectDlg::OnAbsolute)
    ON_BN_CLICKED(IDC_MO_RELATIVE, &CMoveObjectDlg::OnRelative)
END_MESSAGE_MAP()

CMoveObjectDlg::CMoveObjectDlg(CMoveTarget& target, CKestraneDoc& doc, CWnd* pParent)
    : CDialog(IDD, pParent), m_target(target), m_doc(doc) {}

LongPoint CMoveObjectDlg::GetOffset() const {
    if (m_mode == kRelative) return m_typed;
    // In 16.16, a reference x of 1.0 (65536) and a typed x of 3.0 (196608) give an offset of
    // 131072, a move by 2.0.
    return {m_typed.x - m_point.x, m_typed.y - m_point.y};
}

BOOL CMoveObjectDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_x.m_pDoc = &m_doc;
    m_y.m_pDoc = &m_doc;
    if (CLayer* layer = m_doc.GetActiveLayer()) SetDlgItemText(IDC_MO_LAYER, layer->m_name);
    // An absolute start shows the reference point itself, so an unchanged entry means a move by
    // zero.
    m_typed = m_mode == kAbsolute ? m_point : LongPoint{0, 0};
    ShowMode();
    return TRUE;
}

void CMoveObjectDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_NumberEdit(pDX, IDC_MO_X, m_x);
    DDX_NumberEdit(pDX, IDC_MO_Y, m_y);
    DDX_Check(pDX, IDC_MO_COPY, m_copy);
    DDX_Radio(pDX, IDC_MO_ABSOLUTE, m_mode);
}

void CMoveObjectDlg::ReadFields() {
    // A field left by a click on a button has been read already; one left by a key may not.
    m_x.OnKillFocus();
    m_y.OnKillFocus();
    int x = 0, y = 0;
    m_x.GetFixedValue(x);
    m_y.GetFixedValue(y);
    m_typed = {x, y};
    m_copy = IsDlgButtonChecked(IDC_MO_COPY) == BST_CHECKED ? 1 : 0;
}

void CMoveObjectDlg::ShowMode() {
    const bool relative = m_mode == kRelative;
    CString text;
    text.LoadString(relative ? IDS_MOVE_X_RELATIVE : IDS_MOVE_X_ABSOLUTE);
    SetDlgItemText(IDC_MO_X_LABEL, text);
    text.LoadString(relative ? IDS_MOVE_Y_RELATIVE : IDS_MOVE_Y_ABSOLUTE);
    SetDlgItemText(IDC_MO_Y_LABEL, text);
    m_x.SetFixedValue(CNumberEdit::kLength, m_typed.x);
    m_y.SetFixedValue(CNumberEdit::kLength, m_typed.y);
    // Going back along the same step has a meaning only for a relative offset.
    GetDlgItem(IDC_MO_APPLY_REVERSE)->EnableWindow(relative);
}

void CMoveObjectDlg::OnAbsolute() {
    m_mode = kAbsolute;
    // The typed pair is replaced, not converted, and ShowMode then writes it to the fields, so it
    // must be set first.
    m_typed = m_point;
    ShowMode();
}

void CMoveObjectDlg::OnRelative() {
    m_mode = kRelative;
    m_typed = {0, 0};
    ShowMode();
}

void CMoveObjectDlg::Apply(bool reverse) {
    if (!UpdateData(TRUE)) return;
    ReadFields();
    LongPoint offset = GetOffset();
    if (reverse) offset = {-offset.x, -offset.y};
    m_target.MoveSelectionNow(offset, m_copy != 0, m_layer);
    LongPoint corner;
    // The next absolute move is measured from where the selection now is: once the corner is at
    // the typed 3.0, applying again gives an offset of 0. If the target reports no corner, the old
    // reference stays.
    if (m_target.GetMoveReference(corner)) m_point = corner;
}

void CMoveObjectDlg::OnApply() { Apply(false); }

void CMoveObjectDlg::OnApplyReverse() {
    if (m_mode == kRelative) Apply(true);
}

void CMoveObjectDlg::OnOK() {
    ReadFields();
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}
