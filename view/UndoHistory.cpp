/*
 * Keeps the steps in a vector with an index into it, and one spare file beside them. A push cuts
 * the vector back to the index and appends, which leaves the index at the top. An undo from there
 * needs KeepPresent before StepBack, or Redo would have nothing to return to. Files cut off pass
 * through Recycle, and NewSnapshotFile hands out the spare before it allocates.
 */
#include "view/UndoHistory.h"

#include <algorithm>

namespace {

// The most a snapshot file reserves before anything is written.
constexpr ULONGLONG kMaxSnapshotReserve = 0x40000000;

}  // namespace

uint64_t CUndoHistory::NextStepName() {
    static uint64_t s_last = 0;
    return ++s_last;
}

ULONGLONG CUndoHistory::GetSnapshotGrowth() const {
    // A last length of 8000000 gives 9000000; one of 1000 gives 1125, which the next line raises
    // to 262144.
    const ULONGLONG reserve = std::min(m_lastSnapshotLength + m_lastSnapshotLength / 8, kMaxSnapshotReserve);
    return std::max<ULONGLONG>(kSnapshotGrowth, reserve);
}

std::unique_ptr<CMemFile> CUndoHistory::NewSnapshotFile() {
    if (m_spare != nullptr) {
        std::unique_ptr<CMemFile> file = std::move(m_spare);
        // Emptied, not freed: the buffer stays for the bytes to come.
        file->SetLength(0);
        return file;
    }
    return std::make_unique<CMemFile>(static_cast<UINT>(GetSnapshotGrowth()));
}

void CUndoHistory::Recycle(std::unique_ptr<CMemFile> file) {
    if (file == nullptr) return;
    // A file keeps its buffer when emptied: the longer one has at least its length in memory.
    if (m_spare == nullptr || file->GetLength() > m_spare->GetLength()) m_spare = std::move(file);
}

void CUndoHistory::Clear() {
    while (!m_steps.empty()) {
        Recycle(std::move(m_steps.back().snapshot));
        m_steps.pop_back();
    }
    m_index = 0;
}

int CUndoHistory::Push(int32_t actionId, std::unique_ptr<CMemFile> snapshot, uint64_t recorder) {
    while (m_index < GetCount()) {
        Recycle(std::move(m_steps.back().snapshot));
        m_steps.pop_back();
    }
    // The index equals the count by now, so an empty push has nothing to move.
    if (snapshot == nullptr) return GetCount();
    m_steps.push_back(Step{actionId, std::move(snapshot), NextStepName(), recorder});
    m_index = GetCount();
    return m_index;
}

void CUndoHistory::KeepPresent(std::unique_ptr<CMemFile> present, uint64_t recorder) {
    if (!NeedsPresent()) return;
    // NeedsPresent made sure that the index is at least 1. The index stays where it is, so the new
    // entry lies at it, ready for Redo once StepBack has moved down.
    m_steps.push_back(Step{GetActionId(m_index - 1), std::move(present), NextStepName(), recorder});
}

void CUndoHistory::Leave(CUndoSteps& window) { std::erase(m_windows, &window); }

CMemFile* CUndoHistory::StepBack() {
    if (m_index <= 0) return nullptr;
    --m_index;
    return m_steps[static_cast<size_t>(m_index)].snapshot.get();
}

CMemFile* CUndoHistory::StepForward() {
    if (!CanRedo()) return nullptr;
    ++m_index;
    return m_steps[static_cast<size_t>(m_index)].snapshot.get();
}
