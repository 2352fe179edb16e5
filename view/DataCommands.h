// CDataCommands: the Data menu of one drawing view: the drawing's field names and the selected
// shapes' information, each through its dialog. Neither records an undo step. The group does not
// own its view: the view owns its groups.
#pragma once

#include <afxwin.h>

class CKestraneView;

class CDataCommands : public CCmdTarget {
public:
    explicit CDataCommands(CKestraneView& view) : m_view(view) {}

    afx_msg void OnEditFieldNames();
    afx_msg void OnEditObjectInfo();

private:
    CKestraneView& m_view;

    DECLARE_MESSAGE_MAP()
};
