// Rotate Options (template 2224): the angle to turn the selection by (16.16 degrees), its sense
// and the centre (0 each shape's centre, 1 its datum, 2 a reference point clicked next). The angle
// is typed in the document's angular display: whole degrees, minutes and seconds, degrees and
// minutes, or one decimal number of degrees or of the user's units (angle format -u: u to a
// circle). Degrees in one field are read as every angle field reads them ("45 30" is 45° 30');
// the user's units are a plain number. Writes the members on OK only.
#pragma once

#include "resources/dialogs_resource.h"
#include "ui/NumberEdit.h"

#include <afxwin.h>

#include <cstdint>

class CKestraneDoc;

class CRotateOptionsDlg : public CDialog {
public:
    enum { IDD = IDD_ROTATE_OPTIONS };

    // The document is the caller's and outlives the dialog.
    explicit CRotateOptionsDlg(const CKestraneDoc& doc, CWnd* pParent = nullptr);

    int32_t m_angle = 0;
    int m_clockwise = 0;
    int m_centre = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    enum Fields { kDegreesMinutesSeconds, kDegreesMinutes, kOneNumber };
    Fields FieldsShown() const;
    // Units to a circle of the one-number field (360 for degrees).
    double UnitsPerTurn() const;

    const CKestraneDoc& m_doc;
    CNumberEdit m_degrees;
    CNumberEdit m_minutes;
    CNumberEdit m_seconds;
};
