/*
 * Edits a ParallelModel through picture buttons and a width field that can stand for no value. The
 * constructor copies the three choices, OnInitDialog fills in the pictures and the width, and OnOK
 * writes everything back. CMixedLengthEdit carries a flag that is dropped once text is committed,
 * by leaving the field, by Enter or by OnOK; the flag tells an untouched mixed width from a typed
 * one.
 */
#include "ui/ParallelLineDlg.h"

#include "document/KestraneDoc.h"

#include <commctrl.h>

namespace {

// Button by button from 101: alignment 0 to 2, end caps 0 to 3, joints 0 and 1.
constexpr UINT kParallelPictures[] = {IDB_PL_ALIGN_LEFT,  IDB_PL_ALIGN_CENTRE, IDB_PL_ALIGN_RIGHT,
                                      IDB_PL_CAPS_NONE,   IDB_PL_CAPS_FIRST,   IDB_PL_CAPS_SECOND,
                                      IDB_PL_CAPS_BOTH,   IDB_PL_JOINT_MITRE,  IDB_PL_JOINT_BEVEL};

CString FormatParallelLength(const CKestraneDoc& doc, int32_t length) {
    ScaleRatio ratio;
    doc.GetActiveLayerScale(ratio);
    CString text;
    doc.FormatDimLength(text, length, ratio, 0);
    return text;
}

}  // namespace

// This class takes the notification itself, so a field still mixed is not read as a number.
// CommitMixed calls OnKillFocus for the other cases.
BEGIN_MESSAGE_MAP(CMixedLengthEdit, CNumberEdit)
    ON_CONTROL_REFLECT(EN_KILLFOCUS, &CMixedLengthEdit::CommitMixed)
END_MESSAGE_MAP()

void CMixedLengthEdit::ShowMixed() {
    m_mixed = true;
    SetWindowText("");
}

bool CMixedLengthEdit::StillMixed() const {
    if (!m_mixed) return false;
    CString text;
    GetWindowText(text);
    // Blanks alone count as empty. Trim works on the local copy and leaves the field as it is.
    return text.Trim().IsEmpty();
}

void CMixedLengthEdit::CommitMixed() {
    if (StillMixed()) return;
    m_mixed = false;
    OnKillFocus();
}

BOOL CMixedLengthEdit::PreTranslateMessage(MSG* pMsg) {
    // Enter in an untouched mixed field bypasses CNumberEdit, which would otherwise handle the key
    // with no number to read.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && StillMixed()) return CEdit::PreTranslateMessage(pMsg);
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) m_mixed = false;
    return CNumberEdit::PreTranslateMessage(pMsg);
}

CParallelLineDlg::CParallelLineDlg(CKestraneDoc& doc, ParallelModel& model, CWnd* pParent)
    : CDialog(IDD, pParent),
      m_alignment(model.alignment),
      m_endCaps(model.endCaps),
      m_joints(model.joints),
      m_doc(doc),
      m_model(model) {}

BOOL CParallelLineDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    for (size_t i = 0; i < std::size(kParallelPictures); ++i) {
        // Mapped so that the pictures' greys follow the button face of the user's colours.
        m_pictures[i].Attach(::CreateMappedBitmap(AfxGetResourceHandle(), static_cast<INT_PTR>(kParallelPictures[i]), 0, nullptr, 0));
        // Picture i goes to the control with id IDC_PL_ALIGNMENT_FIRST + i, so the nine buttons
        // need consecutive ids in the table's order.
        if (CWnd* button = GetDlgItem(IDC_PL_ALIGNMENT_FIRST + static_cast<int>(i)))
            button->SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(static_cast<HBITMAP>(m_pictures[i])));
    }
    m_width.m_pDoc = &m_doc;
    m_width.SetFixedBounds(0, kMaxWidth);
    // The mixed marker is negative and lies outside the bounds, so 0 is set in its place;
    // ShowMixed must come afterwards to blank the text.
    m_width.SetFixedValue(CNumberEdit::kLength, m_model.width == kMixedWidth ? 0 : m_model.width);
    if (m_model.width == kMixedWidth) m_width.ShowMixed();
    CString range;
    range.Format("(%s - %s)", FormatParallelLength(m_doc, 0).GetString(), FormatParallelLength(m_doc, kMaxWidth).GetString());
    SetDlgItemText(IDC_PL_RANGE, range);
    SetDlgItemText(IDC_PL_NOTE, "");
    return TRUE;
}

void CParallelLineDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PL_WIDTH, m_width);
    DDX_Radio(pDX, IDC_PL_ALIGNMENT_FIRST, m_alignment);
    DDX_Radio(pDX, IDC_PL_END_CAPS_FIRST, m_endCaps);
    DDX_Radio(pDX, IDC_PL_JOINTS_FIRST, m_joints);
    // Left mixed (empty), the field has nothing to read; OK has read it otherwise.
    if (!m_width.IsMixed()) DDV_ReadableNumber(pDX, IDC_PL_WIDTH, m_width);
}

void CParallelLineDlg::OnOK() {
    // Has to come before UpdateData, because DoDataExchange asks IsMixed whether the width is to
    // be validated.
    m_width.CommitMixed();
    // When validation fails the dialog stays open and the model is untouched.
    if (!UpdateData(TRUE)) return;
    // A group with no button down reads -1: mixed, as it came in.
    m_model.alignment = static_cast<int16_t>(m_alignment);
    m_model.endCaps = static_cast<int16_t>(m_endCaps);
    m_model.joints = static_cast<int16_t>(m_joints);
    if (m_width.IsMixed()) {
        m_model.width = kMixedWidth;
    } else {
        int width = 0;
        m_width.GetFixedValue(width);
        m_model.width = width;
    }
    EndDialog(IDOK);
}
