// CUndoSteps: a drawing view's undo steps by whole-document snapshots (the archive form followed
// by the selection), each labelled with the string id of its action: what every edit records
// into. A multi-step edit takes a pending snapshot first and records it as one step when it
// ends, or restores it when it is given up. It owns the history; the Edit menu's Undo and Redo
// (CUndoCommands) step through it.
#pragma once

#include "view/UndoHistory.h"

#include <afx.h>

#include <functional>
#include <memory>
#include <utility>

class CEditingContext;

class CUndoSteps {
public:
    // The context is the one these steps belong to. endTyping runs before a step is undone or
    // redone: the text being typed becomes a step of its own first. shapesReplaced runs whenever
    // a recorded step or a restored snapshot changes the shapes (the coordinate bar forgets the
    // shape it read).
    CUndoSteps(CEditingContext& edit, std::function<void()> endTyping, std::function<void()> shapesReplaced)
        : m_edit(edit), m_endTyping(std::move(endTyping)), m_shapesReplaced(std::move(shapesReplaced)) {}
    CUndoSteps(const CUndoSteps&) = delete;
    CUndoSteps& operator=(const CUndoSteps&) = delete;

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
    // A snapshot ends with the runtime identities of every layer's top-level shapes; a restore
    // gives them back to the shapes read back. The restore reads the snapshot's selection into
    // this context's selection and then tells the views (hint 51) with that list as the hint
    // object: the view it belongs to keeps it, every other view selects again those of its own
    // selected shapes that were read back.
    void SaveSnapshot(CMemFile* file);
    void RestoreSnapshot(CMemFile* file);
    // Tells the views the drawing is about to be read back, then reads the snapshot back.
    void ReadBack(CMemFile* file);
    void Undo();
    void Redo();
    const CUndoHistory& GetHistory() const { return m_history; }

private:
    // Undo's and Redo's common part: the history steps one way and the drawing takes that state.
    void RestoreStep(bool back);

    CEditingContext& m_edit;
    std::function<void()> m_endTyping;
    std::function<void()> m_shapesReplaced;
    CUndoHistory m_history;
};
