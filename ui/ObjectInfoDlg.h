// CObjectInfoDlg: Edit Object Info (template 371). Edits the five object-information strings of
// the selected shapes. Locked shapes are neither counted nor changed, and a dimension text is
// never changed. With one unlocked shape the dialog shows its strings and OK sets all five (an
// empty field clears its string); with several it starts empty and OK sets only the fields the
// user filled in, keeping every shape's other strings.
//
// The selection (the drawing view's list of selected shapes) is borrowed, not owned.
#pragma once

#include "resources/resource.h"

#include <afxcoll.h>
#include <afxwin.h>

class CKestraneDoc;
class CVxShape;

class CObjectInfoDlg : public CDialog {
public:
    enum { IDD = IDD_OBJECT_INFO };

    CObjectInfoDlg(const CKestraneDoc& doc, CObList& selection, CWnd* pParent = nullptr);

    // The Edit Object Info command: runs the dialog and marks the document modified on OK.
    // Whether the user confirmed.
    static bool EditSelection(CKestraneDoc& doc, CObList& selection, CWnd* pParent);

    // Dimension texts belong to their dimension: their strings are not the user's to set.
    static bool IsDimensionText(const CVxShape* shape);

    CString m_names[5];
    CString m_values[5];
    int GetUnlockedCount() const { return m_unlockedCount; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    CObList& m_selection;
    int m_unlockedCount = 0;
    CVxShape* m_pOnlyShape = nullptr;
};
