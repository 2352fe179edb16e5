// The dimension standard dialogs: CDimStandardDlg (template 220, "Dimension Standard") with its
// "Revert To Standard" box, and CEditDimStandardDlg (template 221, opened from the format of a
// selected dimension). Both edit a working copy of the caller's standard and copy it back only
// on OK. Lengths are held between 0 and 4 in an inch standard (4 decimals) and between 0 and 100
// in a millimetre one (2 decimals here, 1 in dialog 221); the two percentages between 25 and
// 200. A number outside its bounds is clamped silently, on leaving the field or on OK.
#pragma once

#include "resources/dim_dialogs_resource.h"
#include "shapes/DimStandard.h"
#include "ui/NumberEdit.h"

#include <afxwin.h>

#include <array>

class CDimStandardDlgBase : public CDialog {
public:
    static constexpr int kFieldCount = 10;
    static constexpr double kInchBound = 4.0;
    static constexpr double kMetricBound = 100.0;
    static constexpr int kMinPercent = 25;
    static constexpr int kMaxPercent = 200;

    const DimStandard& GetWorking() const { return m_working; }

protected:
    CDimStandardDlgBase(UINT nIDTemplate, DimStandard* pStandard, int metricDecimals, CWnd* pParent);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void ShowFields();
    void ReadFields();
    // False, after saying so with the field selected, when a field holds text that is no number.
    bool FieldsReadable();

    DimStandard* m_pStandard;
    DimStandard m_working;

private:
    int m_metricDecimals;
    std::array<CNumberEdit, kFieldCount> m_fields;
};

class CDimStandardDlg : public CDimStandardDlgBase {
public:
    enum { IDD = IDD_DIM_STANDARD };
    explicit CDimStandardDlg(DimStandard* pStandard, CWnd* pParent = nullptr)
        : CDimStandardDlgBase(IDD, pStandard, 2, pParent) {}

protected:
    afx_msg void OnRevert();
    DECLARE_MESSAGE_MAP()

private:
    DimStandard m_saved;
};

class CEditDimStandardDlg : public CDimStandardDlgBase {
public:
    enum { IDD = IDD_EDIT_DIM_STANDARD };
    explicit CEditDimStandardDlg(DimStandard* pStandard, CWnd* pParent = nullptr)
        : CDimStandardDlgBase(IDD, pStandard, 1, pParent) {}
};
