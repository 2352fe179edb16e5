/*
 * Edits one gradient through a pointer that is switched between two copies. m_current points at
 * m_working, or at the caller's gradient while the preview is on, and the handlers here and both
 * child windows write through it. An edit ends in Changed(), which repaints the two windows and,
 * with the preview on, tells the document's views. OK and "Apply to selected" first need
 * UpdateData() to accept the rotation, then copy the working gradient back if it is not already in
 * the target.
 */
#include "ui/GradientDlg.h"
#include "annotation/DimUnit.h"

#include "document/AttributeEditors.h"
#include "document/KestraneDoc.h"
#include "document/Prompts.h"

#include <cmath>
#include <cstdlib>

namespace {

// Both ends are accepted: 10000 passes, 10001 and -10000.5 are refused.
constexpr double kMinRotation = -10000;
constexpr double kMaxRotation = 10000;

}  // namespace

BEGIN_MESSAGE_MAP(CGradientDlg, CDialog)
    ON_CBN_SELCHANGE(IDC_GRAD_TYPE, &CGradientDlg::OnTypeChange)
    ON_EN_CHANGE(IDC_GRAD_ROTATION, &CGradientDlg::OnRotationChange)
    ON_BN_CLICKED(IDC_GRAD_PREVIEW_CHECK, &CGradientDlg::OnPreview)
    ON_BN_CLICKED(IDC_GRAD_APPLY, &CGradientDlg::OnApplyToSelected)
END_MESSAGE_MAP()

CGradientDlg::CGradientDlg(CKestraneDoc* doc, CGradientPack* target, int mode, CWnd* pParent)
    : CDialog(IDD, pParent),
      m_saved(*target),
      m_working(*target),
      m_target(target),
      m_current(&m_working),
      m_mode(static_cast<uint8_t>(mode)),
      m_doc(doc) {
    // The child windows find the gradient through this pointer, so it is set before either window
    // exists.
    m_stops.SetDialog(this);
    m_preview.SetDialog(this);
}

void CGradientDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GRAD_MODE_PLACE, m_modePlace);
    DDX_Control(pDX, IDC_GRAD_ROTATION_LABEL, m_rotationLabel);
    DDX_Control(pDX, IDC_GRAD_CENTRE_NOTE, m_centreNote);
    DDX_Control(pDX, IDC_GRAD_APPLY, m_apply);
    DDX_Control(pDX, IDC_GRAD_TYPE, m_type);
    DDX_Control(pDX, IDC_GRAD_PREVIEW_CHECK, m_previewCheck);
    DDX_Control(pDX, IDC_GRAD_ROTATION, m_rotation);
    if (!pDX->m_bSaveAndValidate) {
        // Filling the field can send EN_CHANGE. Without the flag OnRotationChange would read the
        // shortened text back and overwrite the exact angle.
        m_loading = true;
        DDX_Text(pDX, IDC_GRAD_ROTATION, m_current->m_angle);
        m_loading = false;
        m_rotation.GetWindowText(m_loadedRotation);
        return;
    }
    pDX->PrepareEditCtrl(IDC_GRAD_ROTATION);
    CString text;
    m_rotation.GetWindowText(text);
    // An unchanged text leaves this value in place, so 0.1 + 0.2 is not rounded to the digits the
    // field shows.
    double angle = m_current->m_angle;
    // A text that is no angle is refused as every number field refuses it ("45 30" is 45° 30', as
    // in every angle field); a number beyond the range with the range, which says what is wanted.
    if (text != m_loadedRotation && !CDimUnit::ReadDegrees(text.GetString(), angle)) {
        CPrompts::Current().ShowMessage(AFX_IDP_PARSE_REAL, MB_ICONEXCLAMATION, nullptr);
        // Fail() throws, so nothing below runs and UpdateData() returns FALSE.
        pDX->Fail();
    }
    DDV_MinMaxDouble(pDX, angle, kMinRotation, kMaxRotation);
    m_current->m_angle = angle;
}

template <class Window>
void CGradientDlg::CreateOver(Window& window, int id) {
    CWnd* holder = GetDlgItem(id);
    if (holder == nullptr) return;
    CRect place;
    holder->GetWindowRect(&place);
    ScreenToClient(&place);
    // The place is read before this, and the id is free again for the window created next.
    holder->DestroyWindow();
    window.CreateOver(this, place, static_cast<UINT>(id));
}

BOOL CGradientDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (m_mode == kNewGradient) {
        CString title;
        title.LoadString(IDS_NEW_GRADIENT_TITLE);
        SetWindowText(title);
    }
    // The two buttons share one place in the template, and the mode decides which one is moved
    // there and shown.
    CButton& modeButton = m_mode == kNewGradient ? m_apply : m_previewCheck;
    CRect place;
    m_modePlace.GetWindowRect(&place);
    ScreenToClient(&place);
    modeButton.SetWindowPos(nullptr, place.left, place.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    modeButton.ShowWindow(SW_SHOW);
    CreateOver(m_preview, IDC_GRAD_PREVIEW);
    CreateOver(m_stops, IDC_GRAD_STOPS);
    CString kind;
    kind.LoadString(IDS_GRADIENT_LINEAR);
    m_type.AddString(kind);
    kind.LoadString(IDS_GRADIENT_RADIAL);
    m_type.AddString(kind);
    m_type.SetCurSel(m_current->m_bRadial != 0 ? 1 : 0);
    ShowControls();
    return TRUE;
}

void CGradientDlg::RepaintWindows() {
    for (CWnd* window : {static_cast<CWnd*>(&m_preview), static_cast<CWnd*>(&m_stops)}) {
        if (window->m_hWnd == nullptr) continue;
        window->Invalidate(TRUE);
        window->UpdateWindow();
    }
}

void CGradientDlg::RefreshViews() {
    if (m_doc != nullptr) m_doc->UpdateAllViews(nullptr, kHintAttributes, nullptr);
}

void CGradientDlg::Changed(bool force) {
    RepaintWindows();
    if (m_previewOn != 0 || force) RefreshViews();
}

void CGradientDlg::ShowControls() {
    const bool radial = m_current->m_bRadial != 0;
    if (m_rotationLabel.m_hWnd != nullptr) m_rotationLabel.ShowWindow(radial ? SW_HIDE : SW_SHOW);
    if (m_rotation.m_hWnd != nullptr) m_rotation.ShowWindow(radial ? SW_HIDE : SW_SHOW);
    if (m_centreNote.m_hWnd != nullptr) m_centreNote.ShowWindow(radial ? SW_SHOW : SW_HIDE);
    Changed(false);
}

// The list was filled linear first, so index 1 is radial; no selection counts as linear.
void CGradientDlg::OnTypeChange() {
    m_current->m_bRadial = m_type.GetCurSel() == 1 ? 1 : 0;
    ShowControls();
}

void CGradientDlg::OnRotationChange() {
    if (m_loading) return;
    CString text;
    m_rotation.GetWindowText(text);
    // The preview follows the angle as it is typed; a text not yet an angle counts by its number.
    double angle = 0.0;
    // For example "12abc" gives 12 and "abc" gives 0 while typing; UpdateData() still refuses both
    // texts later.
    m_current->m_angle = CDimUnit::ReadDegrees(text.GetString(), angle) ? angle : std::atof(text.GetString());
    Changed(false);
}

void CGradientDlg::OnPreview() {
    if (m_previewCheck.GetCheck() == BST_CHECKED) {
        // Taken afresh at each check, so unchecking returns to the state just before this preview.
        m_saved = *m_target;
        *m_target = m_working;
        m_previewOn = 1;
        m_current = m_target;
    } else {
        // The changes made while previewing stay in the working copy.
        m_working = *m_target;
        *m_target = m_saved;
        m_current = &m_working;
        m_previewOn = 0;
    }
    RepaintWindows();
    RefreshViews();
}

void CGradientDlg::OnApplyToSelected() {
    if (!UpdateData(TRUE)) return;
    // With the preview on the target already holds the edits.
    if (m_current != m_target) *m_target = *m_current;
    EndDialog(CAttributeEditors::kApplyResult);
}

void CGradientDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    if (m_current != m_target) *m_target = *m_current;
    EndDialog(IDOK);
}

void CGradientDlg::OnCancel() {
    // With the preview off the target still equals m_saved, so restoring it changes nothing; the
    // views are refreshed in either case.
    m_working = *m_target;
    *m_target = m_saved;
    m_current = &m_working;
    m_previewOn = 0;
    RepaintWindows();
    RefreshViews();
    EndDialog(IDCANCEL);
}
