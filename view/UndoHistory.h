// CUndoHistory: a drawing view's undo steps, each a whole-document snapshot (a memory file the
// history owns) labelled with the string id of its action. Steps below the index can be undone,
// those at and above it redone; after an undo from the top, the top step is the present that
// Redo comes back to. A pending snapshot waits for a multi-step edit to commit it as one step.
// The history knows nothing of documents: the view writes and reads the snapshots. The file of a
// step that is dropped (a redo tail cut off, a pending snapshot given up, a history cleared) is
// kept as the next new snapshot file, so that its memory serves the next step instead of going
// back to the system and being faulted in afresh.
#pragma once

#include <afx.h>

#include <cstdint>
#include <memory>
#include <vector>

class CUndoHistory {
public:
    // The smallest growth step of a snapshot file.
    static constexpr UINT kSnapshotGrowth = 0x40000;

    // An empty snapshot file: the kept file of a dropped step when there is one, else a new file
    // whose growth step suits the last snapshot noted, so that the next one of about that size is
    // written into one allocation.
    std::unique_ptr<CMemFile> NewSnapshotFile();
    // That growth step: the last length and an eighth more, within the smallest step and 1 GiB.
    ULONGLONG GetSnapshotGrowth() const;
    void NoteSnapshotLength(ULONGLONG length) { m_lastSnapshotLength = length; }

    // Drops the redo tail, then records the snapshot (when given) as the step of actionId on
    // top. The number of steps.
    int Push(int32_t actionId, std::unique_ptr<CMemFile> snapshot);
    // Forgets every step and the pending snapshot: nothing recorded belongs to a drawing read afresh.
    void Clear();
    int GetCount() const { return static_cast<int>(m_steps.size()); }
    int GetIndex() const { return m_index; }
    int32_t GetActionId(int index) const { return m_steps[static_cast<size_t>(index)].actionId; }
    // Names the step Undo would take back now, 0 when there is none. No other step of any history
    // gets the same name while the program runs, so a caller can tell whether the step it
    // recorded is still the one on top.
    uint64_t GetUndoStepName() const { return m_index > 0 ? m_steps[static_cast<size_t>(m_index - 1)].name : 0; }
    bool CanUndo() const { return m_index > 0; }
    bool CanRedo() const { return m_index < GetCount() - 1; }
    // Undo from the top first keeps the present (a snapshot of it) as the step to redo to.
    bool NeedsPresent() const { return m_index > 0 && m_index == GetCount(); }
    void KeepPresent(std::unique_ptr<CMemFile> present);
    // Moves the index one step and gives the snapshot to restore (owned by the history), or
    // null when there is no step that way.
    CMemFile* StepBack();
    CMemFile* StepForward();

    CMemFile* GetPending() const { return m_pending.get(); }
    void SetPending(std::unique_ptr<CMemFile> snapshot) { m_pending = std::move(snapshot); }
    std::unique_ptr<CMemFile> TakePending() { return std::move(m_pending); }
    void DropPending() { Recycle(std::move(m_pending)); }

private:
    // Keeps the file for the next snapshot when it is longer than the one kept already.
    void Recycle(std::unique_ptr<CMemFile> file);

    struct Step {
        int32_t actionId;
        std::unique_ptr<CMemFile> snapshot;
        uint64_t name;
    };
    static uint64_t NextStepName();
    std::vector<Step> m_steps;
    int m_index = 0;
    std::unique_ptr<CMemFile> m_pending;
    std::unique_ptr<CMemFile> m_spare;
    ULONGLONG m_lastSnapshotLength = 0;
};
