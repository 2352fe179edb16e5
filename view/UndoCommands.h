// CUndoCommands: the drawing view's undo and redo by whole-document snapshots (the archive form
// followed by the selection), each step labelled with the string id of its action, and the Edit
// menu's Undo and Redo. A multi-step edit takes a pending snapshot first and records it as one
// step when it ends, or restores it when it is given up. The group owns the history; it does not
// own its view (the view owns its groups).
#pragma once

#include "view/UndoHistory.h"

#include <afxwin.h>

#include <functional>
#include <memory>
#include <utility>

class CEditingContext;
class CTextEditingSession;
class CToolPrompts;

class CUndoCommands : public CCmdTarget {
public:
    // The context is the one this history belongs to. Undo ends the text editing; a pending
    // fillet pick holds it back. shapesReplaced runs whenever a recorded step or a restored
    // snapshot changes the shapes (the coordinate bar forgets the shape it read).
    CUndoCommands(const CEditingContext& edit, CTextEditingSession& textEditing, CToolPrompts& prompts,
                  std::function<void()> shapesReplaced)
        : m_edit(edit), m_textEditing(textEditing), m_prompts(prompts), m_shapesReplaced(std::move(shapesReplaced)) {}

    // Records a step (the snapshot, or one of the present state when null) after dropping the
    // redo tail; with actionId 0 only drops the tail. The number of items.
    int Push(int actionId, CMemFile* snapshot = nullptr);
    // A snapshot of the present state, for an edit that is known to be one only when it ends
    // (Push records it then).
    std::unique_ptr<CMemFile> TakeSnapshot();
    // Takes a snapshot for a multi-step edit unless one is pending (the earliest state wins).
    void BeginPending();
    // Records the pending snapshot as the step of actionId.
    void PushPending(int actionId);
    // Restores (when asked) and forgets the pending snapshot.
    void DropPending(bool restore);
    // Forgets every recorded step and the pending snapshot: none belongs to a drawing read afresh.
    void Clear() { m_history.Clear(); }
    void SaveSnapshot(CMemFile* file);
    void RestoreSnapshot(CMemFile* file);
    void Undo();
    void Redo();
    const CUndoHistory& GetHistory() const { return m_history; }

    // While a text is open in the in-place editor, Undo belongs to the editor's own one step (a
    // second Undo redoes it) and Redo is unavailable.
    afx_msg void OnEditUndo();
    afx_msg void OnEditRedo();
    afx_msg void OnUpdateUndo(CCmdUI* pCmdUI);
    afx_msg void OnUpdateRedo(CCmdUI* pCmdUI);

private:
    // Undo's and Redo's common part: the history steps one way and the drawing takes that state.
    void RestoreStep(bool back);

    const CEditingContext& m_edit;
    CTextEditingSession& m_textEditing;
    CToolPrompts& m_prompts;
    std::function<void()> m_shapesReplaced;
    CUndoHistory m_history;

    DECLARE_MESSAGE_MAP()
};
