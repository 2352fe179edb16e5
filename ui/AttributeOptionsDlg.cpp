/*
 * Edits the apply flags of a caller's CAttributeSet. The constructor turns its states into
 * check-box values, OnInitDialog puts live samples in place of the template's placeholders and
 * disables what the set lacks, and OnOK writes the boxes back. Until then only the dialog's own
 * members change, so cancelling leaves the set as it was.
 */
#include "ui/AttributeOptionsDlg.h"

#include "document/KestraneDoc.h"
#include "shapes/AttributeSet.h"

namespace {

// Folds a three-way state into a check box: both -1 (nothing picked up) and 0 (switched off) show
// as unchecked.
int ShownFlag(int16_t state) { return state > 0 ? 1 : 0; }

}  // namespace

CAttributeOptionsDlg::CAttributeOptionsDlg(CAttributeSet& set, CKestraneDoc* pDoc, int form, CWnd* pParent)
    : CDialog(IDD, pParent),
      m_fill(ShownFlag(set.fillState)),
      m_pen(ShownFlag(set.penState)),
      m_parallelFill(ShownFlag(set.parallelFillState)),
      m_info(set.reserved != 0 ? 1 : 0),
      m_set(set),
      m_pDoc(pDoc),
      m_form(form) {}

// Gives the place in the dialog's client coordinates, ready for a child window. The placeholder is
// destroyed first because the sample takes over its id. On false, rect is unchanged and the caller
// creates no sample.
bool CAttributeOptionsDlg::TakePlaceholder(int id, CRect& rect) {
    CWnd* placeholder = GetDlgItem(id);
    if (placeholder == nullptr) return false;
    placeholder->GetWindowRect(&rect);
    ScreenToClient(&rect);
    placeholder->DestroyWindow();
    return true;
}

BOOL CAttributeOptionsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (m_form == kApply) {
        CString text;
        text.LoadString(IDS_APPLY_ATTRIBUTES_TITLE);
        SetWindowText(text);
        text.LoadString(IDS_APPLY_ATTRIBUTES_BUTTON);
        SetDlgItemText(IDOK, text);
    }
    CRect rect;
    if (TakePlaceholder(IDC_AO_FILL_SAMPLE, rect)) m_fillSample.CreateWnd(rect, this, IDC_AO_FILL_SAMPLE);
    if (TakePlaceholder(IDC_AO_PEN_SAMPLE, rect)) m_penSample.CreateWnd(rect, this, IDC_AO_PEN_SAMPLE);
    if (m_pDoc != nullptr) {
        m_fillSample.SetDocument(m_pDoc);
        m_penSample.SetDocument(m_pDoc);
    }
    m_fillSample.SetFill(m_set.fill);
    m_penSample.SetPen(m_set.pen);
    // A shared icon: the system frees it.
    const HICON tip = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(m_set.pen.IsRoundPen() ? IDI_PEN_ROUND : IDI_PEN_SQUARE));
    SendDlgItemMessage(IDC_AO_PEN_ICON, STM_SETICON, reinterpret_cast<WPARAM>(tip));
    // A state of 0 still enables the controls, so a part that is switched off can be switched on
    // again.
    const bool fill = m_set.fillState >= 0;
    const bool pen = m_set.penState >= 0;
    GetDlgItem(IDC_AO_FILL)->EnableWindow(fill);
    m_fillSample.EnableWindow(fill);
    GetDlgItem(IDC_AO_PEN)->EnableWindow(pen);
    GetDlgItem(IDC_AO_PEN_ICON)->EnableWindow(pen);
    GetDlgItem(IDC_AO_PARALLEL_FILL)->EnableWindow(m_set.parallelFillState >= 0);
    for (int i = 0; i < 5; ++i) {
        if (m_pDoc != nullptr) SetDlgItemText(IDC_AO_FIELD_FIRST + i, m_pDoc->GetFieldNames().m_fieldNames[i]);
        SetDlgItemText(IDC_AO_VALUE_FIRST + i, m_set.info[i]);
    }
    return TRUE;
}

void CAttributeOptionsDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_AO_FILL, m_fill);
    DDX_Check(pDX, IDC_AO_PEN, m_pen);
    DDX_Check(pDX, IDC_AO_PARALLEL_FILL, m_parallelFill);
    DDX_Check(pDX, IDC_AO_INFO, m_info);
}

void CAttributeOptionsDlg::OnOK() {
    // If the boxes cannot be read, the dialog stays open and the set is untouched.
    if (!UpdateData(TRUE)) return;
    // A part the copied shape lacked keeps its mark of "nothing picked up".
    if (m_set.fillState >= 0) m_set.fillState = static_cast<int16_t>(m_fill);
    if (m_set.penState >= 0) m_set.penState = static_cast<int16_t>(m_pen);
    if (m_set.parallelFillState >= 0) m_set.parallelFillState = static_cast<int16_t>(m_parallelFill);
    m_set.reserved = static_cast<uint8_t>(m_info != 0 ? 1 : 0);
    EndDialog(IDOK);
}
