/*
 * Shows where the drawing's left and top edges lie and turns what the user types into a 16.16
 * offset. OnInitDialog stores the extent's corner in m_edge, fills both fields and keeps the text
 * they then display. OnOK passes each field to OffsetFor with that text and edge, so it depends on
 * OnInitDialog having run.
 */
#include "ui/PositionDlg.h"

#include "document/KestraneDoc.h"
#include "shapes/FixedGeometry.h"

#include <cstdint>

namespace {

constexpr double kUnitsPerInch = 72.0;
constexpr double kUnitsPerCentimetre = 28.0;

}  // namespace

CPositionDlg::CPositionDlg(const CKestraneDoc& doc, CWnd* pParent) : CDialog(IDD, pParent), m_doc(doc) {}

double CPositionDlg::UnitsPerStep() const { return m_doc.IsEnglishUnits() ? kUnitsPerInch : kUnitsPerCentimetre; }

BOOL CPositionDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    LongRect extent;
    m_doc.GetDrawingExtent(extent, TRUE);
    // An empty drawing has no edges: it shows 0 and 0, and nothing moves.
    if (extent.right >= extent.left && extent.bottom >= extent.top) m_edge = {extent.left, extent.top};
    m_left.SetPrecision(2);
    m_top.SetPrecision(2);
    // An edge of 9437184 is 144 drawing units, shown as 2 inches.
    m_left.SetDouble(m_edge.x / 65536.0 / UnitsPerStep());
    m_top.SetDouble(m_edge.y / 65536.0 / UnitsPerStep());
    // Read back from the control, since OffsetFor compares the field with exactly this formatted
    // text.
    m_left.GetWindowText(m_shownLeft);
    m_top.GetWindowText(m_shownTop);
    CString units;
    units.LoadString(m_doc.IsEnglishUnits() ? IDS_UNITS_INCHES : IDS_UNITS_CM);
    SetDlgItemText(IDC_POS_LEFT_UNITS, units);
    SetDlgItemText(IDC_POS_TOP_UNITS, units);
    return TRUE;
}

void CPositionDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_NumberEdit(pDX, IDC_POS_LEFT, m_left);
    DDX_NumberEdit(pDX, IDC_POS_TOP, m_top);
}

int32_t CPositionDlg::OffsetFor(CNumberEdit& field, const CString& shown, int32_t edge) const {
    // Enter can confirm the dialog while the field still has the focus, so its focus-loss handling
    // runs before the text is read.
    field.OnKillFocus();
    CString text;
    field.GetWindowText(text);
    if (text == shown) return 0;
    double typed = 0.0;
    field.GetDouble(typed);
    // With the edge at 144 units, typing 2.5 inches gives 180 - 144 = 36 units, an offset of
    // 2359296.
    const double offset = (typed * UnitsPerStep() - edge / 65536.0) * 65536.0;
    // Beyond any drawing: the view refuses it as moving the shapes off the document.
    if (offset >= 2147483647.0) return INT32_MAX;
    // Both limits are tested before rounding because the result must fit 32 bits.
    if (offset <= -2147483648.0) return INT32_MIN;
    return RoundHalfAway(offset);
}

void CPositionDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    m_offset = {OffsetFor(m_left, m_shownLeft, m_edge.x), OffsetFor(m_top, m_shownTop, m_edge.y)};
    EndDialog(IDOK);
}
