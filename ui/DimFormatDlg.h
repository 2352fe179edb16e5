// The dimension format dialogs. CDimFormatDlg (template 222) edits the three formats that new
// dimensions take (linear, radial, angular; the type list switches between them, each keeping its
// edits) and offers "Revert To Standard", checked and grey while the shown format is its type's
// default. CEditDimFormatDlg (template 223) edits the format and standard of one selected
// dimension and answers, after OK, the mask of what changed (DimFormat::Compare, 0x8000 for the
// standard); its "Standards..." button opens CEditDimStandardDlg on its working standard. Both
// edit working copies and write them back only on OK.
//
// Shared rules: "Witness Lines" is off for a radial format; "Text Display:" and "Leader:" for an
// angular one, where the tolerances show one decimal and the degree mark (four decimals and
// "in" or "mm" otherwise); "R, D Symbol:" only for a radial one; "Tol. 1:" after a tolerance
// choice above "None", "Tol. 2:" above "One". A leader turns the text display back to
// "Horizontal", a text display other than "Horizontal" turns the leader off. A tolerance that
// does not read as a number, or whose text was left as shown, keeps its previous value.
#pragma once

#include "resources/dim_dialogs_resource.h"
#include "shapes/DimFormat.h"
#include "shapes/DimStandard.h"
#include "ui/NumberEdit.h"

#include <afxwin.h>

#include <cstdint>

class CKestraneDoc;

class CDimFormatDlgBase : public CDialog {
public:
    static constexpr int kMaxLabel = 255;

    // The drawing's unit (a CDimUnit kind): a metric standard's tolerances, kept in millimetres,
    // show and are typed in the drawing's metric unit, with its mark. Called before the dialog runs.
    void ShowTolerancesIn(int32_t dimUnitKind);

protected:
    CDimFormatDlgBase(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent) {}

    // The lists of the template (the round-off list from the document's grid steps when given).
    void FillLists(const CKestraneDoc* pRoundOffDoc);
    void ShowFormat(const DimFormat& format);
    void ReadFormat(DimFormat& format) const;
    // False, after saying so with the field selected, when a tolerance field in use holds text
    // that is no number.
    bool TolerancesReadable();
    // Enabling, unit marks and tolerance decimals for a format type and a standard's unit kind.
    void ApplyTypeRules(int16_t type, int16_t unitKind);
    void ApplyToleranceRules();
    // Called after the user changed a field (not while the dialog fills them).
    virtual void OnFieldChanged() {}

    afx_msg void OnTextDisplayChange();
    afx_msg void OnLeaderChange();
    afx_msg void OnToleranceChange();
    afx_msg void OnCheckChange();
    afx_msg void OnToleranceEdit();
    DECLARE_MESSAGE_MAP()

    CNumberEdit m_tolerance1;
    CNumberEdit m_tolerance2;
    // Millimetres per shown unit of a metric standard, and its mark; the shown type's factor.
    double m_metricScale = 1.0;
    CString m_metricMark;
    double m_toleranceScale = 1.0;
    // The tolerances as last shown: a text left as it was keeps the exact stored value.
    CString m_shownTolerances[2];
    bool m_filling = false;
    bool m_hasRoundOff = false;
};

class CDimFormatDlg : public CDimFormatDlgBase {
public:
    enum { IDD = IDD_DIM_FORMAT };

    // formats: the caller's three formats (linear, radial, angular); format: the one shown first.
    CDimFormatDlg(int16_t unitKind, int format, DimFormat* formats, CWnd* pParent = nullptr);

    int GetShownFormat() const { return m_shown; }
    const DimFormat& GetWorking(int index) const { return m_working[index]; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnFieldChanged() override;
    afx_msg void OnTypeChange();
    afx_msg void OnRevert();
    DECLARE_MESSAGE_MAP()

private:
    void ShowShown();
    void UpdateRevertState();

    int16_t m_unitKind;
    int m_shown;
    DimFormat* m_pFormats;
    DimFormat m_working[3];
    DimFormat m_saved;
};

class CEditDimFormatDlg : public CDimFormatDlgBase {
public:
    enum { IDD = IDD_EDIT_DIM_FORMAT };

    CEditDimFormatDlg(DimFormat* pFormat, DimStandard* pStandard, const CKestraneDoc* pDoc, CWnd* pParent = nullptr);

    uint16_t GetChangeMask() const { return m_mask; }
    DimStandard& GetWorkingStandard() { return m_standard; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnFieldChanged() override;
    afx_msg void OnStandards();
    DECLARE_MESSAGE_MAP()

private:
    void ApplyRoundOffRule();

    DimFormat* m_pFormat;
    DimStandard* m_pStandard;
    DimFormat m_format;
    DimStandard m_standard;
    const CKestraneDoc* m_pDoc;
    uint16_t m_mask = 0;
};
