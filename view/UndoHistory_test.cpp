#include "view/UndoHistory.h"

#include "platform/testing/gtest_wine.h"

namespace {

// A snapshot that holds one byte, so that the step it came from can be told.
std::unique_ptr<CMemFile> Snapshot(BYTE mark) {
    auto file = std::make_unique<CMemFile>();
    file->Write(&mark, 1);
    return file;
}

BYTE MarkOf(CMemFile* file) {
    EXPECT_NE(file, nullptr);
    if (file == nullptr) return 0;
    BYTE mark = 0;
    file->SeekToBegin();
    file->Read(&mark, 1);
    return mark;
}

TEST(UndoHistory, UndoFromTheTopKeepsThePresentForRedo) {
    CUndoHistory history;
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(history.Push(505, Snapshot(1)), 1);
    EXPECT_EQ(history.Push(506, Snapshot(2)), 2);
    ASSERT_TRUE(history.NeedsPresent());
    history.KeepPresent(Snapshot(3));
    EXPECT_EQ(history.GetCount(), 3);
    EXPECT_EQ(history.GetActionId(2), 506);  // the present is redone as the step undone
    EXPECT_EQ(MarkOf(history.StepBack()), 2);
    EXPECT_FALSE(history.NeedsPresent());
    EXPECT_EQ(MarkOf(history.StepBack()), 1);
    EXPECT_EQ(history.StepBack(), nullptr);
    EXPECT_EQ(history.GetIndex(), 0);
    EXPECT_EQ(MarkOf(history.StepForward()), 2);
    EXPECT_EQ(MarkOf(history.StepForward()), 3);
    EXPECT_EQ(history.StepForward(), nullptr);
    EXPECT_EQ(history.GetIndex(), 2);
}

TEST(UndoHistory, ANewStepOrAnEmptyPushDropsTheRedoTail) {
    CUndoHistory history;
    history.Push(505, Snapshot(1));
    history.Push(506, Snapshot(2));
    history.KeepPresent(Snapshot(3));
    history.StepBack();
    history.StepBack();
    ASSERT_TRUE(history.CanRedo());
    EXPECT_EQ(history.Push(0, nullptr), 0);  // only drops the tail
    EXPECT_FALSE(history.CanRedo());
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(history.Push(507, Snapshot(4)), 1);
    EXPECT_EQ(history.GetActionId(0), 507);
}

// Each step names the window whose selection its snapshot holds: the present kept by an undo from
// the top is the undoing window's, whoever recorded the step below it.
TEST(UndoHistory, EachStepNamesTheWindowThatRecordedIt) {
    CUndoHistory history;
    history.Push(505, Snapshot(1), 7);
    history.Push(506, Snapshot(2), 9);
    history.KeepPresent(Snapshot(3), 7);
    EXPECT_EQ(history.GetRecorder(0), 7u);
    EXPECT_EQ(history.GetRecorder(1), 9u);
    EXPECT_EQ(history.GetRecorder(2), 7u);
    EXPECT_EQ(MarkOf(history.StepBack()), 2);
    EXPECT_EQ(history.GetRecorder(history.GetIndex()), 9u);
    EXPECT_EQ(MarkOf(history.StepBack()), 1);
    EXPECT_EQ(history.GetRecorder(history.GetIndex()), 7u);
}

TEST(UndoHistory, SnapshotFilesGrowByTheLastSnapshotAndAnEighthWithinBounds) {
    struct Case {
        const char* name;
        ULONGLONG last;
        ULONGLONG want;
    };
    const Case cases[] = {
        {"nothing noted", 0, CUndoHistory::kSnapshotGrowth},
        {"a small drawing", 1000, CUndoHistory::kSnapshotGrowth},
        {"a large drawing", 8000000, 9000000},
        {"a huge drawing", 0x80000000ULL, 0x40000000ULL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CUndoHistory history;
        history.NoteSnapshotLength(c.last);
        EXPECT_EQ(history.GetSnapshotGrowth(), c.want);
        EXPECT_NE(history.NewSnapshotFile(), nullptr);
    }
}

// The memory of a dropped step serves the next snapshot, emptied; a step still in the history
// keeps its own.
TEST(UndoHistory, ADroppedStepsFileBecomesTheNextSnapshotFile) {
    CUndoHistory history;
    auto first = history.NewSnapshotFile();
    CMemFile* kept = first.get();
    history.Push(505, std::move(first));
    history.Push(506, Snapshot(2));
    EXPECT_NE(history.NewSnapshotFile().get(), kept);
    history.KeepPresent(Snapshot(3));
    history.StepBack();
    history.StepBack();
    auto tail = Snapshot(4);
    const BYTE more[3] = {5, 6, 7};
    tail->Write(more, 3);
    CMemFile* longest = tail.get();
    history.Push(507, std::move(tail));
    history.StepBack();
    history.Push(508, Snapshot(8));  // drops the longest step
    auto reused = history.NewSnapshotFile();
    EXPECT_EQ(reused.get(), longest);
    EXPECT_EQ(reused->GetLength(), 0u);
    EXPECT_EQ(reused->GetPosition(), 0u);
    EXPECT_NE(history.NewSnapshotFile().get(), longest);

    // A file given back (a pending snapshot given up) is kept the same way.
    auto pending = Snapshot(9);
    CMemFile* given = pending.get();
    history.Recycle(std::move(pending));
    EXPECT_EQ(history.NewSnapshotFile().get(), given);
}

}  // namespace
