// CUndoCommands: the Edit menu's Undo and Redo of a drawing view, over the undo history it shares
// with the drawing's other windows (so every window's items name the same step). While a text is
// open in the in-place editor, Undo and Redo belong to the editor; a pending fillet pick holds
// them back. The group does not own the steps or its view (the view owns both).
#pragma once

#include <afxwin.h>

class CTextEditingSession;
class CToolPrompts;
class CUndoSteps;

class CUndoCommands : public CCmdTarget {
public:
    CUndoCommands(CUndoSteps& steps, CTextEditingSession& textEditing, CToolPrompts& prompts)
        : m_steps(steps), m_textEditing(textEditing), m_prompts(prompts) {}

    // While a text is open in the in-place editor, Undo and Redo belong to the editor's own one
    // step: Undo takes it back and Redo brings it again, the items named "Typing" as the step the
    // editing becomes, each with its shortcut.
    afx_msg void OnEditUndo();
    afx_msg void OnEditRedo();
    afx_msg void OnUpdateUndo(CCmdUI* pCmdUI);
    afx_msg void OnUpdateRedo(CCmdUI* pCmdUI);

private:
    CUndoSteps& m_steps;
    CTextEditingSession& m_textEditing;
    CToolPrompts& m_prompts;

    DECLARE_MESSAGE_MAP()
};
