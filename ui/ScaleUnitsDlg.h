// CScaleUnitsDlg: Document Scale & Units (template 135). Sets a drawing's unit system, the places
// of lengths and angles, the angular display and the default scale, a named scale of the unit
// system or a custom ratio, and applies them all in one call to the document on OK. A refused
// change (a layer whose scale the new units cannot express, a drawing that would grow too large)
// ends the dialog as cancelled, so that the caller restores its undo snapshot.
//
// The document is borrowed; the dialog works on copies of its settings until OK.
#pragma once

#include "shapes/DimStandard.h"
#include "resources/resource.h"
#include "shapes/FixedGeometry.h"
#include "ui/NumberEdit.h"

#include <afxwin.h>

#include <cstdint>

class CKestraneDoc;

class CScaleUnitsDlg : public CDialog {
public:
    enum { IDD = IDD_SCALE_UNITS };

    CScaleUnitsDlg(CKestraneDoc& doc, CWnd* pParent = nullptr);

    // Reduces the typed ratio, finds it among the named scales of the current code (else keeps
    // it as the custom ratio), then fills the unit and scale lists for the new code, carrying
    // the scale over to the new code's table.
    void FillUnits(int32_t unitsCode);
    // Writes the ratio of the current scale into the two custom edits.
    void ShowRatio();
    // Shows or hides the user-defined units and the angular places by the angular mode.
    void ShowAngularControls();

    int32_t GetUnitsCode() const { return m_unitsCode; }
    int GetScaleIndex() const { return m_scaleIndex; }
    const ScaleRatio& GetRatio() const { return m_ratio; }
    int32_t GetAngularMode() const { return m_angularMode; }

    int m_angularPlaces = 0;
    int m_places = 0;
    int m_hideMetric = 0;
    int m_userUnits = 0;
    int m_customFirst = 1;
    int m_customSecond = 1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnUnitsChanged();
    afx_msg void OnEnglish();
    afx_msg void OnMetric();
    afx_msg void OnScaleChanged();
    afx_msg void OnApply();
    afx_msg void OnAngularMode(UINT nID);
    // The dimension standard dialog on the working standard, which OK then applies.
    afx_msg void OnDimStandard();

private:
    // The line count of the scale list without the custom line.
    int NamedScaleCount() const;

    CNumberEdit m_ratioFirst;
    CNumberEdit m_ratioSecond;
    CNumberEdit m_userUnitsField;
    CStatic m_scaleLabel;
    CComboBox m_placesList;
    CComboBox m_scaleList;
    CComboBox m_unitsList;

    ScaleRatio m_ratio{1, 1};
    int32_t m_unitsCode = 0;
    int32_t m_angularMode = 0;  // 0 decimal, 1 minutes, 2 seconds, negative: minus units to a circle
    int m_scaleIndex = 0;       // -1 custom
    CKestraneDoc& m_doc;
    DimStandard m_standard;

    DECLARE_MESSAGE_MAP()
};
