// CUndoSteps: one drawing window's way to its drawing's undo history, by whole-document snapshots
// (the archive form followed by this window's selection), each step labelled with the string id
// of its action: what every edit of the window records into. Every window of a drawing records
// into the one history the drawing keeps (CUndoHistory), so Undo in any window takes back the
// drawing's last edit, whichever window made it; the window that recorded a step gets its
// selection back when the step is read back. A multi-step edit takes a pending snapshot first and
// records it as one step when it ends, or restores it when it is given up: the pending snapshot
// is the window's own, so that no other window's edit commits or drops it. The Edit menu's Undo
// and Redo (CUndoCommands) step through the history.
#pragma once

#include "view/UndoHistory.h"

#include <afx.h>
#include <afxtempl.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

class CEditingContext;
class CKestraneDoc;
class CVxShape;

class CUndoSteps {
public:
    // The context is the window's these steps belong to. endTyping runs before a step is undone
    // or redone in any window of the drawing: the text being typed becomes a step of its own
    // first. shapesReplaced runs whenever a recorded step or a restored snapshot changes the
    // shapes (the coordinate bar forgets the shape it read). Until the window joins its drawing's
    // history (Attach), it records into a history of its own.
    CUndoSteps(CEditingContext& edit, std::function<void()> endTyping, std::function<void()> shapesReplaced);
    CUndoSteps(const CUndoSteps&) = delete;
    CUndoSteps& operator=(const CUndoSteps&) = delete;
    // Leaves the history; the drawing and its other windows keep it.
    ~CUndoSteps();

    // Joins the history the drawing's windows share, or makes this window's the drawing's when it
    // has none yet (a first window). Steps recorded before joining another are given up.
    void Attach(CKestraneDoc& drawing);
    // This window as the recorder of its steps: no other window gets the same number while the
    // program runs, so a closed window's steps name no window that opens later.
    uint64_t GetRecorderId() const { return m_id; }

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
    bool HasPending() const { return m_pending != nullptr; }
    // Forgets every recorded step of the drawing and this window's pending snapshot: none belongs
    // to a drawing read afresh.
    void Clear();
    // A snapshot ends with the runtime identities of every layer's top-level shapes; a restore
    // gives them back to the shapes read back. The restore gives the snapshot's selection to the
    // window that recorded it and then tells the views (hint 51) with that window's list as the
    // hint object (the list read, when that window has closed): that view keeps it, every other
    // view selects again those of its own selected shapes that were read back.
    void SaveSnapshot(CMemFile* file);
    // Reads the snapshot back into the drawing. The selection it holds goes to the window that
    // recorded it (by its recorder id; 0 is this window), to none when that window has closed.
    void RestoreSnapshot(CMemFile* file, uint64_t recorder = 0);
    // Tells the views the drawing is about to be read back, then reads the snapshot back.
    void ReadBack(CMemFile* file, uint64_t recorder = 0);
    void Undo();
    void Redo();
    const CUndoHistory& GetHistory() const { return *m_history; }

private:
    // Undo's and Redo's common part: the history steps one way and the drawing takes that state.
    void RestoreStep(bool back);
    // The text being typed in each window of the drawing becomes its own step.
    void EndTypingInEveryWindow();
    // The window of the history that recorded as recorder, or null when it has closed.
    CUndoSteps* FindWindow(uint64_t recorder) const;
    // Makes the shapes read back this window's selection.
    void TakeSelection(CTypedPtrList<CObList, CVxShape*>& shapes);

    CEditingContext& m_edit;
    std::function<void()> m_endTyping;
    std::function<void()> m_shapesReplaced;
    uint64_t m_id;
    // Shared with the drawing and its other windows once attached.
    std::shared_ptr<CUndoHistory> m_history;
    std::unique_ptr<CMemFile> m_pending;
};
