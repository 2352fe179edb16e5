// CEditStep: one edit of the drawing through the editing context, begun with the string id of its
// action. Commit records the undo step (the drawing as it was when the step began) and marks the
// drawing modified, in one place; an edit given up, or a step that ends without either (an early
// return, an exception), puts the drawing and its modified mark back as they were. The step
// lives on the stack of the command or tool that edits and holds the context by reference.
#pragma once

#include <afx.h>

#include <memory>

class CEditingContext;

class CEditStep {
public:
    // Where the drawing as it was is kept.
    enum class Keep {
        // A snapshot of the step's own, taken now: a command that edits at once.
        kSnapshot,
        // The view's pending snapshot (the earliest pending state wins: a step begun while one is
        // pending commits or restores that one): an edit of several steps, a drag, a dialog that
        // may be cancelled.
        kPending,
    };

    CEditStep(CEditingContext& edit, int actionId, Keep keep = Keep::kSnapshot);
    // An edit whose drawing as it was was taken when it began, messages before (typing a text).
    CEditStep(CEditingContext& edit, int actionId, std::unique_ptr<CMemFile> before);
    CEditStep(const CEditStep&) = delete;
    CEditStep& operator=(const CEditStep&) = delete;
    // Still open: given up, the drawing read back as it was.
    ~CEditStep();

    // Records the undo step of the action and marks the drawing modified.
    void Commit();
    // Keeps the change and marks the drawing but records no step, only dropping the redo steps:
    // a change that cannot be undone (a new drawing scale).
    void CommitUnrecorded();
    // The drawing read back as it was (restore), or left as it is when nothing changed it, and
    // its modified mark as it was; no step is recorded.
    void GiveUp(bool restore = true);
    bool IsOpen() const { return m_open; }

    // The steps that are not a whole edit, each named for what it leaves out. Records no step:
    // only drops the redo steps (a change that cannot be undone, an edit that undoes nothing
    // before it, such as unlinking every vertex).
    static void DropRedoSteps(CEditingContext& edit);
    // Records the undo step of an action that changes no part of the drawing (the selection
    // only): the drawing is not marked. Nothing without a drawing.
    static void RecordStepUnmarked(CEditingContext& edit, int actionId);
    int GetActionId() const { return m_actionId; }

private:
    CEditingContext& m_edit;
    int m_actionId;
    Keep m_keep;
    std::unique_ptr<CMemFile> m_snapshot;
    BOOL m_wasModified = FALSE;
    bool m_open = true;
};
