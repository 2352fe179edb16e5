/*
 * Moves an angle between the 16.16 degrees in m_angle and the edit fields, in the form set by the
 * document's angle format. FieldsShown picks one, two or three fields, and both OnInitDialog and
 * DoDataExchange follow it, so the visible fields are the ones exchanged. UnitsPerTurn scales the
 * one-number form in both directions. A rejected entry in that form shows a message and leaves the
 * exchange through Fail before m_angle is written.
 */
#include "ui/RotateOptionsDlg.h"
#include "document/Prompts.h"

#include "annotation/DimUnit.h"
#include "document/KestraneDoc.h"
#include "shapes/FixedGeometry.h"

#include <cmath>

CRotateOptionsDlg::CRotateOptionsDlg(const CKestraneDoc& doc, CWnd* pParent) : CDialog(IDD, pParent), m_doc(doc) {}

// Negative formats, which stand for user units, fall into the default case along with 0 and any
// other value.
CRotateOptionsDlg::Fields CRotateOptionsDlg::FieldsShown() const {
    switch (m_doc.GetDimensionSettings().m_dimUnit.angleFormat) {
    case 2: return kDegreesMinutesSeconds;
    case 1: return kDegreesMinutes;
    default: return kOneNumber;
    }
}

double CRotateOptionsDlg::UnitsPerTurn() const {
    const int16_t format = m_doc.GetDimensionSettings().m_dimUnit.angleFormat;
    // A format of -400 gives 400 units to a circle; zero and positive formats give 360.
    return format < 0 ? -static_cast<double>(format) : 360.0;
}

BOOL CRotateOptionsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    const Fields fields = FieldsShown();
    // The two tests build on each other: one number hides both seconds and minutes, while degrees
    // and minutes hides only the seconds.
    if (fields != kDegreesMinutesSeconds) {
        GetDlgItem(IDC_RO_SECONDS)->ShowWindow(SW_HIDE);
        GetDlgItem(IDC_RO_SECOND_MARK)->ShowWindow(SW_HIDE);
    }
    if (fields == kOneNumber) {
        GetDlgItem(IDC_RO_MINUTES)->ShowWindow(SW_HIDE);
        GetDlgItem(IDC_RO_MINUTE_MARK)->ShowWindow(SW_HIDE);
    }
    return TRUE;
}

void CRotateOptionsDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_RO_DEGREES, m_degrees);
    DDX_Control(pDX, IDC_RO_MINUTES, m_minutes);
    DDX_Control(pDX, IDC_RO_SECONDS, m_seconds);
    DDX_Check(pDX, IDC_RO_CLOCKWISE, m_clockwise);
    DDX_Radio(pDX, IDC_RO_CENTRE, m_centre);
    const Fields fields = FieldsShown();
    if (fields == kOneNumber) {
        // The same function fills the fields when the dialog opens and reads them back on OK; this
        // flag tells which way the data goes.
        if (pDX->m_bSaveAndValidate) {
            double value = 0.0;
            if (UnitsPerTurn() == 360.0) {
                // Degrees are read as every angle field reads them: "45 30" is 45° 30'.
                pDX->PrepareEditCtrl(IDC_RO_DEGREES);
                CString text;
                m_degrees.GetWindowText(text);
                if (!CDimUnit::ReadDegrees(text.GetString(), value)) {
                    CPrompts::Current().ShowMessage(AFX_IDP_PARSE_REAL, MB_ICONEXCLAMATION, nullptr);
                    // Fail throws, so nothing below it runs; PrepareEditCtrl has named the field
                    // that gets the focus back.
                    pDX->Fail();
                }
            } else {
                DDX_NumberEdit(pDX, IDC_RO_DEGREES, m_degrees, value);
            }
            // With 400 units to a circle, an entry of 100 becomes 90 degrees, stored as 90 * 65536
            // = 5898240.
            const double degrees = value * 360.0 / UnitsPerTurn();
            const double fixed = std::trunc(degrees * 65536.0);
            // The size must stay below 2^31 to fit int32_t, which means less than 32768 degrees
            // either way. Written as a negated comparison, the test also turns away NaN, and it
            // has to come before the cast.
            if (!(std::fabs(fixed) < 2147483648.0)) {
                CPrompts::Current().ShowMessage(AFX_IDP_PARSE_REAL, MB_ICONEXCLAMATION, nullptr);
                pDX->Fail();
            }
            m_angle = static_cast<int32_t>(fixed);
        } else {
            CString text;
            // The inverse of the reading above: 5898240 with 400 units to a circle shows as 100.
            text.Format("%.*f", static_cast<int>(m_doc.GetDimensionSettings().m_dimUnit.anglePrecision),
                        m_angle / 65536.0 * UnitsPerTurn() / 360.0);
            SetDlgItemText(IDC_RO_DEGREES, text);
        }
        return;
    }
    int16_t degrees = 0, minutes = 0, seconds = 0;
    if (!pDX->m_bSaveAndValidate) AngleToDMS(m_angle, degrees, minutes, seconds);
    // Whole degrees turn either way; minutes and seconds count up from them.
    DDX_NumberEdit(pDX, IDC_RO_DEGREES, m_degrees, degrees, true);
    DDX_NumberEdit(pDX, IDC_RO_MINUTES, m_minutes, minutes);
    // In the degrees and minutes form the seconds are not exchanged, so they stay 0 when the angle
    // is put together on OK.
    if (fields == kDegreesMinutesSeconds) DDX_NumberEdit(pDX, IDC_RO_SECONDS, m_seconds, seconds);
    // Minutes or seconds of 60 and more carry over.
    if (pDX->m_bSaveAndValidate) m_angle = DMSToAngle(degrees, minutes, seconds);
}
