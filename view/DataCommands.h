// CDataCommands: the Data menu of one drawing view: the drawing's field names and the selected
// shapes' information, each through its dialog. Neither records an undo step. The group does not
// own its view: the view owns its groups.
#pragma once

#include <afxwin.h>

class CEditingContext;
class IDrawingWindow;

class CDataCommands : public CCmdTarget {
public:
    CDataCommands(IDrawingWindow& window, CEditingContext& edit) : m_window(window), m_edit(edit) {}

    afx_msg void OnEditFieldNames();
    afx_msg void OnEditObjectInfo();

private:
    IDrawingWindow& m_window;
    CEditingContext& m_edit;

    DECLARE_MESSAGE_MAP()
};
