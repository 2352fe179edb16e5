// Test support: feeds a reader mutated copies of a sound archive stream, to show that damaged
// input is refused with the framework's exceptions and never crashes, hangs or runs away with
// memory.
//
// The mutations are those of damaged files: flipped bits, changed bytes, cuts, removed,
// repeated and inserted spans, and huge 2- and 4-byte counts written over the stream. They are
// drawn from a seeded generator, so a run is the same every time. Each input is read through a
// loading archive inside the framework's exception handling: a CException is a sound refusal;
// any other exception, an input whose reading takes more of the thread's CPU time than the time
// guard or that raises the process's peak memory by more than the memory guard, is a fault. An
// input that hangs stops the process after the hang guard (wall-clock time), naming the input. Faulty inputs are written to files
// (mutated-READER-N.bin in the current folder) to be read again by hand.
#pragma once

#include "platform/testing/ArchiveTesting.h"

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

// The CPU time the calling thread has used, in milliseconds. The time guards measure a piece of
// work with it: the wall clock also counts what other processes take from a busy machine.
ULONGLONG ThreadCpuMilliseconds();

class CArchiveMutator {
public:
    explicit CArchiveMutator(uint32_t seed) : m_random(seed) {}
    // A copy of sound with one to four mutations.
    Bytes Mutate(const Bytes& sound);

private:
    size_t Below(size_t count);
    void MutateOnce(Bytes& bytes);

    std::mt19937 m_random;
};

struct MutationRun {
    int inputs = 0;
    int read = 0;     // read without an exception
    int refused = 0;  // refused with a framework exception
    std::vector<std::string> faults;  // one line per faulty input
};

// Each guard is far from what a sound reading takes (the run shows its slowest input and largest
// rise of the peak under KESTRANE_SHOW_FIGURES) and near nothing a runaway reading takes.
struct MutationGuards {
    // CPU time of the reading thread: the verdict is the same on an idle and on a busy machine.
    // The slowest input of the quick runs took 50 ms.
    DWORD inputMilliseconds = 2000;
    // A rise of the process's highest peak so far, so memory the program already holds never
    // counts; one input raised it by about a megabyte at most.
    SIZE_T peakMemoryGrowth = SIZE_T{256} << 20;
    // Wall time, only to end a reading that never returns: ten times the CPU guard, for a busy
    // machine.
    DWORD hangMilliseconds = 20000;
    // Reads an input whose first reading kept memory three times more and takes memory of the
    // program's own that every one of those readings keeps as left behind: what the first reading
    // fills (caches, pools) is not counted, what every reading loses is.
    bool leaksByRepeat = false;
    // Blocks alive in a pool of the program's own, for leaksByRepeat: a block lost inside a pool
    // never shows in the heap's count, since the pool took its memory in large chunks.
    std::function<size_t()> pooledBlocks;
};

// What a reader may leave behind after an input: a description of what it left (objects still
// alive, handles not released), or an empty string when nothing.
using LeftBehind = std::function<std::string()>;

// Reads inputs mutated copies of sound with read (those of the process's shard), each through a
// fresh loading archive (whose document is doc), and asks leftBehind (when given) after each. The seed is mixed with the
// reader's name, so that readers of one run draw different inputs.
MutationRun RunMutatedInputs(const char* reader, const Bytes& sound, const std::function<void(CArchive&)>& read,
                             int inputs, uint32_t seed = 1, CDocument* doc = nullptr,
                             const LeftBehind& leftBehind = LeftBehind(),
                             const MutationGuards& guards = MutationGuards());

// The part of every run's inputs one process reads, so that several processes share a long run:
// shard index of count reads inputs index, index + count, index + 2 x count, ... Every input is
// drawn all the same, so the shards together read exactly the inputs of one whole run.
struct MutationShard {
    int index = 0;
    int count = 1;
    bool Takes(int input) const { return input % count == index; }
};
// "INDEX/COUNT" (0 <= INDEX < COUNT); the whole run when text is null or not of that form.
MutationShard ParseMutationShard(const char* text);
// KESTRANE_FUZZ_SHARD when set (scripts/fuzz readers), else the whole run.
MutationShard MutationShardOfProcess();

// The number of inputs per reader: KESTRANE_FUZZ_INPUTS when set (the long runs), else quick.
int MutationInputCount(int quick);
// The seed: KESTRANE_FUZZ_SEED when set, else 1.
uint32_t MutationSeed();

// Fails the test once for each faulty input of the run, and when the run read none or refused
// none (mutations that never refuse, or never read, test nothing of the reader).
void ExpectReadsAndRefusals(const MutationRun& run);
