// The mutation runs' time guard counts the reading thread's own work: a reading that waits (as
// one does on a machine busy with other processes) is no fault; one that computes past the
// guard is. The shards that share a long run among processes read every input once.
#include "platform/testing/ArchiveFuzzer.h"

#include "platform/testing/gtest_wine.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// Adds kernel and user time, both in units of 100 ns, so time the thread spends asleep or
// preempted does not count. Gives 0 when the times can't be read.
ULONGLONG ThreadCpu100ns() {
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!::GetThreadTimes(::GetCurrentThread(), &created, &exited, &kernel, &user)) return 0;
    const ULARGE_INTEGER k{{kernel.dwLowDateTime, kernel.dwHighDateTime}};
    const ULARGE_INTEGER u{{user.dwLowDateTime, user.dwHighDateTime}};
    return k.QuadPart + u.QuadPart;
}

MutationGuards GuardOf(DWORD milliseconds) {
    MutationGuards guards;
    guards.inputMilliseconds = milliseconds;
    return guards;
}

// The sleep lasts 300 ms, three times the 100 ms guard, but takes next to no CPU time; a guard on
// the wall clock would report both inputs.
TEST(MutationTimeGuard, AReadingThatWaitsIsNoFault) {
    const auto read = [](CArchive&) { ::Sleep(300); };
    const MutationRun run = RunMutatedInputs("guard wait", Bytes(16, 0x41), read, 2, 1, nullptr, LeftBehind(),
                                             GuardOf(100));
    EXPECT_EQ(run.inputs, 2);
    // The message is evaluated only when the check fails, so front() is not reached on an empty
    // list.
    EXPECT_TRUE(run.faults.empty()) << run.faults.front();
}

TEST(MutationTimeGuard, AReadingThatComputesPastTheGuardIsAFault) {
    const auto read = [](CArchive&) {
        const ULONGLONG from = ThreadCpu100ns();
        // Volatile keeps the compiler from dropping the sums, which nothing else uses.
        volatile unsigned sink = 0;
        // 3000000 x 100 ns is 300 ms of CPU time, three times the guard.
        while (ThreadCpu100ns() - from < 3000000) {
            for (unsigned i = 0; i < 100000; ++i) sink = sink + i;
        }
    };
    const MutationRun run = RunMutatedInputs("guard spin", Bytes(16, 0x41), read, 1, 1, nullptr, LeftBehind(),
                                             GuardOf(100));
    // An assertion that ends the test, since the next line indexes the first fault.
    ASSERT_EQ(run.faults.size(), 1u);
    EXPECT_NE(run.faults[0].find("ms of CPU"), std::string::npos) << run.faults[0];
    // A faulty input is saved under the reader's name and its index, so the file is cleared away
    // here.
    std::remove("mutated-guard spin-0.bin");
}

struct ShardCase {
    const char* text;
    int index;
    int count;
};
// Malformed text and an index outside 0 to count - 1 give the whole run, 0/1: "3/3" fails because
// the index must stay below the count.
const ShardCase kShards[] = {
    {nullptr, 0, 1}, {"", 0, 1},      {"2/4", 2, 4},  {"0/1", 0, 1},  {"3/3", 0, 1},
    {"-1/4", 0, 1},  {"1/0", 0, 1},   {"1/4x", 0, 1}, {"1", 0, 1},    {"5/12", 5, 12},
};

TEST(MutationShards, ParsedFromIndexAndCount) {
    for (const ShardCase& c : kShards) {
        SCOPED_TRACE(c.text != nullptr ? c.text : "(none)");
        const MutationShard shard = ParseMutationShard(c.text);
        EXPECT_EQ(shard.index, c.index);
        EXPECT_EQ(shard.count, c.count);
    }
}

TEST(MutationShards, TogetherTakeEveryInputOnce) {
    for (int count = 1; count <= 5; ++count) {
        for (int input = 0; input < 40; ++input) {
            int takers = 0;
            // With 3 shards, input 7 goes to index 1 alone, as 7 % 3 is 1.
            for (int index = 0; index < count; ++index) takers += MutationShard{index, count}.Takes(input) ? 1 : 0;
            EXPECT_EQ(takers, 1) << "input " << input << " of " << count << " shards";
        }
    }
}

}  // namespace
