#include "view/UndoHistory.h"

#include <algorithm>

namespace {

// The most a snapshot file reserves before anything is written.
constexpr ULONGLONG kMaxSnapshotReserve = 0x40000000;

}  // namespace

ULONGLONG CUndoHistory::GetSnapshotGrowth() const {
    const ULONGLONG reserve = std::min(m_lastSnapshotLength + m_lastSnapshotLength / 8, kMaxSnapshotReserve);
    return std::max<ULONGLONG>(kSnapshotGrowth, reserve);
}

std::unique_ptr<CMemFile> CUndoHistory::NewSnapshotFile() const {
    return std::make_unique<CMemFile>(static_cast<UINT>(GetSnapshotGrowth()));
}

int CUndoHistory::Push(int32_t actionId, std::unique_ptr<CMemFile> snapshot) {
    while (m_index < GetCount()) m_steps.pop_back();
    if (snapshot == nullptr) return GetCount();
    m_steps.push_back(Step{actionId, std::move(snapshot)});
    m_index = GetCount();
    return m_index;
}

void CUndoHistory::KeepPresent(std::unique_ptr<CMemFile> present) {
    if (!NeedsPresent()) return;
    m_steps.push_back(Step{GetActionId(m_index - 1), std::move(present)});
}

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
