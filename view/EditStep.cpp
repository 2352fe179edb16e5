/*
 * Holds one edit open between a constructor, which notes the document's modified mark and has the
 * earlier state kept, and whichever of Commit, CommitUnrecorded or GiveUp runs first. Each of
 * these tests m_open and clears it, so later calls and the destructor do nothing. The earlier
 * state sits in m_snapshot or, for kPending, with the undo steps. Without a document the step
 * starts closed, so none of them acts.
 */
#include "view/EditStep.h"

#include "document/KestraneDoc.h"
#include "view/EditingContext.h"
#include "view/UndoSteps.h"

CEditStep::CEditStep(CEditingContext& edit, int actionId, Keep keep)
    : m_edit(edit), m_actionId(actionId), m_keep(keep) {
    CKestraneDoc* drawing = m_edit.GetDocument();
    if (drawing == nullptr) {
        m_open = false;
        return;
    }
    m_wasModified = drawing->IsModified();
    if (m_keep == Keep::kPending)
        m_edit.GetUndoSteps().BeginPending();
    else
        m_snapshot = m_edit.GetUndoSteps().TakeSnapshot();
}

CEditStep::CEditStep(CEditingContext& edit, int actionId, std::unique_ptr<CMemFile> before)
    : m_edit(edit), m_actionId(actionId), m_keep(Keep::kSnapshot), m_snapshot(std::move(before)) {
    CKestraneDoc* drawing = m_edit.GetDocument();
    m_open = drawing != nullptr && m_snapshot != nullptr;
    if (drawing != nullptr) m_wasModified = drawing->IsModified();
}

CEditStep::~CEditStep() {
    if (!m_open) return;
    // Unwinding from a failed edit: a restore that fails too leaves the drawing as the edit left
    // it, which is all that can be done here.
    try {
        GiveUp(true);
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
}

void CEditStep::Commit() {
    if (!m_open) return;
    // Closed before the history is called: should the push throw, the destructor then leaves the
    // edit alone instead of giving it up.
    m_open = false;
    if (m_keep == Keep::kPending)
        m_edit.GetUndoSteps().PushPending(m_actionId);
    else
        m_edit.GetUndoSteps().Push(m_actionId, m_snapshot.release());
    m_edit.SetModifiedMark(TRUE);
}

void CEditStep::CommitUnrecorded() {
    if (!m_open) return;
    m_open = false;
    if (m_keep == Keep::kPending) m_edit.GetUndoSteps().DropPending(false);
    m_snapshot.reset();
    // Action id 0 with no snapshot records nothing; the call only drops the redo steps.
    m_edit.GetUndoSteps().Push(0);
    m_edit.SetModifiedMark(TRUE);
}

void CEditStep::GiveUp(bool restore) {
    if (!m_open) return;
    m_open = false;
    if (m_keep == Keep::kPending)
        m_edit.GetUndoSteps().DropPending(restore);
    else if (restore)
        m_edit.GetUndoSteps().ReadBack(m_snapshot.get());
    m_snapshot.reset();
    m_edit.SetModifiedMark(m_wasModified);
}

void CEditStep::DropRedoSteps(CEditingContext& edit) { edit.GetUndoSteps().Push(0); }

void CEditStep::RecordStepUnmarked(CEditingContext& edit, int actionId) {
    if (edit.GetDocument() != nullptr) edit.GetUndoSteps().Push(actionId);
}
