// CUndoHistory: a drawing's undo steps, one history for every window that shows the drawing,
// each step a whole-document snapshot (a memory file the history owns) labelled with the string
// id of its action and the window that recorded it (its selection is in the snapshot). Steps
// below the index can be undone, those at and above it redone; after an undo from the top, the
// top step is the present that Redo comes back to. The drawing keeps the history (as its windows'
// attachment) for as long as it lives; the windows that record into it join it and leave it when
// they close, so a step of a closed window is still undone, its selection given to no one.
// The history knows nothing of documents: each window writes and reads the snapshots. The file of
// a step that is dropped (a redo tail cut off, a pending snapshot given up, a history cleared) is
// kept as the next new snapshot file, so that its memory serves the next step instead of going
// back to the system and being faulted in afresh.
#pragma once

#include "document/DrawingAttachment.h"

#include <afx.h>

#include <cstdint>
#include <memory>
#include <vector>

class CUndoSteps;

class CUndoHistory : public CDrawingAttachment {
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
    // Keeps the file for the next snapshot when it is longer than the one kept already.
    void Recycle(std::unique_ptr<CMemFile> file);

    // Drops the redo tail, then records the snapshot (when given) as the step of actionId on
    // top, recorded by the window of that id (CUndoSteps::GetRecorderId). The number of steps.
    int Push(int32_t actionId, std::unique_ptr<CMemFile> snapshot, uint64_t recorder = 0);
    // Forgets every step: nothing recorded belongs to a drawing read afresh.
    void Clear();
    int GetCount() const { return static_cast<int>(m_steps.size()); }
    int GetIndex() const { return m_index; }
    int32_t GetActionId(int index) const { return m_steps[static_cast<size_t>(index)].actionId; }
    // The window whose selection the step's snapshot holds.
    uint64_t GetRecorder(int index) const { return m_steps[static_cast<size_t>(index)].recorder; }
    // Names the step Undo would take back now, 0 when there is none. No other step of any history
    // gets the same name while the program runs, so a caller can tell whether the step it
    // recorded is still the one on top.
    uint64_t GetUndoStepName() const { return m_index > 0 ? m_steps[static_cast<size_t>(m_index - 1)].name : 0; }
    bool CanUndo() const { return m_index > 0; }
    bool CanRedo() const { return m_index < GetCount() - 1; }
    // Undo from the top first keeps the present (a snapshot of it, with the undoing window's
    // selection) as the step to redo to.
    bool NeedsPresent() const { return m_index > 0 && m_index == GetCount(); }
    void KeepPresent(std::unique_ptr<CMemFile> present, uint64_t recorder = 0);
    // Moves the index one step and gives the snapshot to restore (owned by the history), or
    // null when there is no step that way; its recorder is GetRecorder(GetIndex()).
    CMemFile* StepBack();
    CMemFile* StepForward();

    // The windows that record into the history, in the order they joined (not owned: each
    // leaves before it goes).
    void Join(CUndoSteps& window) { m_windows.push_back(&window); }
    void Leave(CUndoSteps& window);
    const std::vector<CUndoSteps*>& GetWindows() const { return m_windows; }

private:
    struct Step {
        int32_t actionId;
        std::unique_ptr<CMemFile> snapshot;
        uint64_t name;
        uint64_t recorder;
    };
    static uint64_t NextStepName();
    std::vector<Step> m_steps;
    int m_index = 0;
    std::unique_ptr<CMemFile> m_spare;
    ULONGLONG m_lastSnapshotLength = 0;
    std::vector<CUndoSteps*> m_windows;
};
