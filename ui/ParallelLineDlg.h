// Parallel Line Setup (template 2222): the alignment, end caps and joints of parallel lines as
// picture buttons, and their width, a length in the drawing's units at the active layer's scale
// held between 0 and 256 drawing units. A field the selected shapes disagree on comes in as
// mixed (-1, the width -1.0): it shows no choice and stays mixed unless the user sets it.
// Writes into the model on OK only. Owns the button pictures, freed with the dialog.
#pragma once

#include "resources/dialogs_resource.h"
#include "shapes/ParallelModel.h"
#include "ui/NumberEdit.h"

#include <afxwin.h>

#include <cstdint>

class CKestraneDoc;

// A length field that may show no value, for a width that is mixed: leaving it empty keeps it so.
class CMixedLengthEdit : public CNumberEdit {
public:
    bool IsMixed() const { return m_mixed; }
    // Shows no text and reads as mixed until something is typed.
    void ShowMixed();
    // Reads the field as leaving it does, unless it is still mixed and untouched.
    afx_msg void CommitMixed();
    BOOL PreTranslateMessage(MSG* pMsg) override;

private:
    bool StillMixed() const;

    bool m_mixed = false;

    DECLARE_MESSAGE_MAP()
};

class CParallelLineDlg : public CDialog {
public:
    enum { IDD = IDD_PARALLEL_LINE };
    static constexpr int16_t kMixed = -1;
    static constexpr int32_t kMixedWidth = -0x10000;
    static constexpr int32_t kMaxWidth = 0x1000000;  // 256 drawing units

    // The document and the model are the caller's and outlive the dialog.
    CParallelLineDlg(CKestraneDoc& doc, ParallelModel& model, CWnd* pParent = nullptr);

    int m_alignment = 0;
    int m_endCaps = 0;
    int m_joints = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    CKestraneDoc& m_doc;
    ParallelModel& m_model;
    CMixedLengthEdit m_width;
    CBitmap m_pictures[9];
};
