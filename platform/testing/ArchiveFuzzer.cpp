/*
 * Feeds an archive reader many damaged copies of one sound stream and collects the inputs that it
 * handles badly. RunMutatedInputs takes each input from a CArchiveMutator, reads it under a
 * HangWatch, and compares CPU time, peak memory and kept memory before and after. A framework
 * exception counts as a refusal, while any other escaping exception is a fault. The inputs follow
 * from the sound bytes, the seed and the reader's name, so an index names the same input in a
 * later run. Environment variables choose the number of inputs, the seed and the shard.
 */
#include "platform/testing/ArchiveFuzzer.h"

#include "platform/testing/CountedNew.h"
#include "platform/testing/CrashReport.h"
#include "platform/testing/MeasuredFigure.h"
#include "platform/testing/gtest_wine.h"

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

// Counts a reader meets in streams, and the values that make the largest requests of them.
const uint16_t kHugeWords[] = {0xFFFF, 0xFFFE, 0x7FFF, 0x8000, 0x7FFE};
const uint32_t kHugeDoubleWords[] = {0xFFFFFFFF, 0x7FFFFFFF, 0x80000000, 0x40000000, 0x10000000, 0x0FFFFFFF};

// The process's peak never falls, so a difference of two calls shows only what an input needed
// beyond the highest use so far. A failed query gives 0.
SIZE_T PeakWorkingSet() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    if (!::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof(counters))) return 0;
    return counters.PeakWorkingSetSize;
}

// Reader "Shape" and index 12 give mutated-Shape-12.bin in the current directory, and a later run
// replaces that file. The watching thread and the crash note call this too, not just the main
// loop.
std::string SaveInput(const char* reader, int index, const Bytes& bytes) {
    char name[128];
    std::snprintf(name, sizeof(name), "mutated-%s-%d.bin", reader, index);
    if (FILE* f = std::fopen(name, "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    return name;
}

// Stops the process when one input runs past the hang guard: the loop itself cannot notice.
class HangWatch {
public:
    HangWatch(const char* reader, DWORD limit) : m_reader(reader), m_limit(limit) {
        m_stop = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
        m_thread = ::CreateThread(nullptr, 0, &HangWatch::Run, this, 0, nullptr);
    }
    ~HangWatch() {
        ::SetEvent(m_stop);
        ::WaitForSingleObject(m_thread, INFINITE);
        ::CloseHandle(m_thread);
        ::CloseHandle(m_stop);
    }
    HangWatch(const HangWatch&) = delete;
    HangWatch& operator=(const HangWatch&) = delete;

    // The start time is stored last: the watching thread takes a non-zero value as the sign that
    // index and input are set. The input is held by pointer and must live until Stop.
    void Start(int index, const Bytes* input) {
        m_input = input;
        m_index = index;
        m_started = ::GetTickCount64();
    }
    void Stop() { m_started = 0; }

private:
    static DWORD WINAPI Run(LPVOID self) {
        auto* watch = static_cast<HangWatch*>(self);
        // The wait is both the polling interval and the way out: a hang is noticed up to about 100
        // ms after the limit, while setting the stop event ends the thread at once.
        while (::WaitForSingleObject(watch->m_stop, 100) == WAIT_TIMEOUT) {
            const unsigned long long started = watch->m_started;
            if (started != 0 && ::GetTickCount64() - started > watch->m_limit) {
                const int index = watch->m_index;
                const std::string file = SaveInput(watch->m_reader, index, *watch->m_input);
                std::fprintf(stderr, "%s: input %d hangs (over %lu ms), saved as %s\n", watch->m_reader, index,
                             static_cast<unsigned long>(watch->m_limit), file.c_str());
                // TerminateProcess skips the normal exit work, so text still buffered would be
                // lost without this flush.
                std::fflush(stderr);
                ::TerminateProcess(::GetCurrentProcess(), 3);
            }
        }
        return 0;
    }

    const char* m_reader;
    DWORD m_limit;
    HANDLE m_stop = nullptr;
    HANDLE m_thread = nullptr;
    std::atomic<unsigned long long> m_started{0};
    std::atomic<int> m_index{0};
    const Bytes* volatile m_input = nullptr;
};

}  // namespace

// CPU time of the calling thread, kernel and user together, so time spent waiting for other
// processes does not count against an input. FILETIME counts units of 100 ns, 10000 to a
// millisecond: 25000 units give 2. A failed query gives 0.
ULONGLONG ThreadCpuMilliseconds() {
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!::GetThreadTimes(::GetCurrentThread(), &created, &exited, &kernel, &user)) return 0;
    const ULARGE_INTEGER k{{kernel.dwLowDateTime, kernel.dwHighDateTime}};
    const ULARGE_INTEGER u{{user.dwLowDateTime, user.dwHighDateTime}};
    return (k.QuadPart + u.QuadPart) / 10000;
}

// Gives 0 to count - 1. A count of 0 also gives 0, which avoids a division by zero but is no valid
// index, so callers check for an empty stream before they use it as one.
size_t CArchiveMutator::Below(size_t count) {
    return count == 0 ? 0 : static_cast<size_t>(m_random() % count);
}

// Applies one to four changes, each on top of the last, to a copy; the sound stream stays as it
// was for the next input.
Bytes CArchiveMutator::Mutate(const Bytes& sound) {
    Bytes bytes(sound);
    for (size_t n = 1 + Below(4); n > 0; --n) MutateOnce(bytes);
    return bytes;
}

// Every case must cope with an empty or very short stream, since an earlier change may have cut it
// down. On an empty one only the insertion has an effect.
void CArchiveMutator::MutateOnce(Bytes& bytes) {
    const size_t size = bytes.size();
    const size_t at = Below(size);
    switch (Below(9)) {
        case 0:  // one bit
            if (size > 0) bytes[at] ^= static_cast<uint8_t>(1u << Below(8));
            break;
        case 1:  // one byte, any value
            if (size > 0) bytes[at] = static_cast<uint8_t>(m_random());
            break;
        case 2:  // one byte at an edge of its range
            if (size > 0) bytes[at] = static_cast<uint8_t>(Below(2) ? 0xFF : (Below(2) ? 0x00 : 0x80));
            break;
        case 3:  // the stream cut short
            bytes.resize(at);
            break;
        case 4: {  // a span removed
            // Limited to what is left after at: with 10 bytes and at 7, no more than 3 go. For an
            // empty stream the length is 0 and nothing is erased.
            const size_t length = std::min(size - at, 1 + Below(16));
            bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                        bytes.begin() + static_cast<std::ptrdiff_t>(at + length));
            break;
        }
        case 5: {  // bytes inserted
            Bytes inserted(1 + Below(8));
            for (uint8_t& b : inserted) b = static_cast<uint8_t>(m_random());
            bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(Below(size + 1)), inserted.begin(),
                         inserted.end());
            break;
        }
        case 6: {  // a span repeated elsewhere (objects named twice, lists run on)
            if (size == 0) break;
            const size_t length = std::min(size - at, 1 + Below(32));
            // The span is copied out first, because inserting into a vector may move its storage
            // and invalidate iterators into it.
            const Bytes span(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                             bytes.begin() + static_cast<std::ptrdiff_t>(at + length));
            bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(Below(size + 1)), span.begin(), span.end());
            break;
        }
        case 7: {  // a huge 2-byte count
            if (size < 2) break;
            const uint16_t v = kHugeWords[Below(std::size(kHugeWords))];
            // Stops one short of the last byte so that both bytes fit: a stream of 2 bytes allows
            // only position 0.
            const size_t p = Below(size - 1);
            // Low byte first, so 0x7FFE is written as FE 7F.
            bytes[p] = static_cast<uint8_t>(v);
            bytes[p + 1] = static_cast<uint8_t>(v >> 8);
            break;
        }
        default: {  // a huge 4-byte count
            if (size < 4) break;
            const uint32_t v = kHugeDoubleWords[Below(std::size(kHugeDoubleWords))];
            const size_t p = Below(size - 3);
            // Also low byte first: 0x10000000 becomes 00 00 00 10.
            for (int i = 0; i < 4; ++i) bytes[p + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
            break;
        }
    }
}

namespace {

// What the program holds: heap bytes and blocks of its own pools.
struct Kept {
    size_t bytes = 0;
    size_t blocks = 0;
};

Kept KeptNow(const MutationGuards& guards) {
    return {LiveNewBytes(), guards.pooledBlocks ? guards.pooledBlocks() : 0};
}

// The sizes are unsigned, so a drop must give 0 instead of wrapping round to a huge growth.
size_t Growth(size_t before, size_t after) { return after > before ? after - before : 0; }

// Returns an empty string when nothing is lost. Bytes and blocks are judged separately, each by
// its smallest growth: 64, 0 and 64 bytes give 0 and no fault, while 48, 48 and 64 report 48
// bytes. Only framework exceptions are caught here, so it is meant for an input whose first
// reading let nothing else escape.
std::string MemoryLeftByRepeat(const Bytes& input, const std::function<void(CArchive&)>& read, CDocument* doc,
                               const LeftBehind& leftBehind, const MutationGuards& guards) {
    // A reading that loses memory loses it every time; one that fills a cache does so once, and a
    // table that doubles as it grows allocates on at most two of the three readings that follow.
    // Three more readings that all keep memory are a leak.
    size_t leastBytes = SIZE_MAX;
    size_t leastBlocks = SIZE_MAX;
    for (int repeat = 0; repeat < 3; ++repeat) {
        const Kept before = KeptNow(guards);
        try {
            LoadBytes(input, read, doc);
        } catch (CException* e) {
            // Freed before the second count, or the exception itself could pass for memory the
            // reading kept.
            e->Delete();
        }
        // What the repeat leaves for the reader's own check is not this input's.
        if (leftBehind) leftBehind();
        const Kept after = KeptNow(guards);
        leastBytes = std::min(leastBytes, Growth(before.bytes, after.bytes));
        leastBlocks = std::min(leastBlocks, Growth(before.blocks, after.blocks));
    }
    std::string left;
    if (leastBytes > 0) left = std::to_string(leastBytes) + " bytes";
    if (leastBlocks > 0) left += (left.empty() ? "" : " and ") + std::to_string(leastBlocks) + " pooled blocks";
    return left.empty() ? left : left + " left by every reading";
}

void ReportProgress(const char* reader, const MutationRun& run, const MutationShard& shard) {
    std::fprintf(stderr, "%s: %d inputs, %d read, %d refused, %zu faults (shard %d/%d)\n", reader, run.inputs,
                 run.read, run.refused, run.faults.size(), shard.index, shard.count);
    std::fflush(stderr);
}

}  // namespace

MutationRun RunMutatedInputs(const char* reader, const Bytes& sound, const std::function<void(CArchive&)>& read,
                             int inputs, uint32_t seed, CDocument* doc, const LeftBehind& leftBehind,
                             const MutationGuards& guards) {
    // Mixing in the reader's name gives different readers different changes under the same seed.
    uint32_t mixed = seed;
    for (const char* p = reader; *p != 0; ++p) mixed = mixed * 31u + static_cast<uint8_t>(*p);
    CArchiveMutator mutator(mixed);
    MutationRun run;
    HangWatch watch(reader, guards.hangMilliseconds);
    ULONGLONG slowest = 0;
    SIZE_T largest = 0;
    const int progress = std::getenv("KESTRANE_FUZZ_INPUTS") != nullptr ? 1000 : 0;
    const MutationShard shard = MutationShardOfProcess();
    // An input that ends the process is saved on the way out, as a hanging one is.
    int current = -1;
    const Bytes* currentInput = nullptr;
    // The note reads current and currentInput by reference when it runs; between inputs the
    // pointer is null and it writes nothing.
    const CrashNoteScope note([&] {
        if (currentInput == nullptr) return;
        std::fprintf(stderr, "%s: input %d ended the process, saved as %s\n", reader, current,
                     SaveInput(reader, current, *currentInput).c_str());
    });
    for (int i = 0; i < inputs; ++i) {
        const Bytes input = mutator.Mutate(sound);
        // The input is made before the shard is asked, so every shard draws the same random
        // numbers and input i has the same bytes in all of them. Skipping first would make the
        // indexes mean different inputs.
        if (!shard.Takes(i)) continue;
        current = i;
        currentInput = &input;
        const SIZE_T peakBefore = PeakWorkingSet();
        const Kept keptBefore = guards.leaksByRepeat ? KeptNow(guards) : Kept();
        const ULONGLONG started = ThreadCpuMilliseconds();
        watch.Start(i, &input);
        std::string fault;
        try {
            LoadBytes(input, read, doc);
            ++run.read;
        } catch (CException* e) {
            e->Delete();
            ++run.refused;
        } catch (const std::exception& e) {
            fault = std::string("escaped the framework's exceptions: ") + e.what();
        } catch (...) {
            fault = "escaped the framework's exceptions";
        }
        watch.Stop();
        const ULONGLONG took = ThreadCpuMilliseconds() - started;
        const SIZE_T peakAfter = PeakWorkingSet();
        slowest = std::max(slowest, took);
        largest = std::max(largest, peakAfter > peakBefore ? peakAfter - peakBefore : SIZE_T{0});
        // The checks run from here in order and each needs an empty fault, so an input is reported
        // once, with the first thing found.
        if (fault.empty() && took > guards.inputMilliseconds) fault = "took " + std::to_string(took) + " ms of CPU";
        if (fault.empty() && peakAfter > peakBefore + guards.peakMemoryGrowth) {
            fault = "raised the peak memory by " + std::to_string((peakAfter - peakBefore) >> 20) + " MiB";
        }
        if (fault.empty() && leftBehind) fault = leftBehind();
        // A reading that loses memory loses it every time, this first one too: only an input whose
        // first reading kept memory is read again to tell a leak from a filled cache.
        const Kept keptAfter = guards.leaksByRepeat ? KeptNow(guards) : Kept();
        // Without leaksByRepeat both counts are zero, so this is false and no input is read again.
        const bool keptMemory = keptAfter.bytes > keptBefore.bytes || keptAfter.blocks > keptBefore.blocks;
        if (fault.empty() && keptMemory) fault = MemoryLeftByRepeat(input, read, doc, leftBehind, guards);
        if (!fault.empty()) {
            run.faults.push_back(std::string(reader) + " input " + std::to_string(i) + ": " + fault + " (saved as " +
                                 SaveInput(reader, i, input) + ")");
        }
        // The input dies at the end of this round, so the crash note must not keep pointing at it.
        currentInput = nullptr;
        ++run.inputs;
        // A long run (scripts/fuzz) tells how far it got, so that one stopped early still counts.
        if (progress > 0 && run.inputs % progress == 0) ReportProgress(reader, run, shard);
    }
    // Reports the remainder: 2500 inputs were last reported at 2000, while 3000 need no further
    // line.
    if (progress > 0 && run.inputs % progress != 0) ReportProgress(reader, run, shard);
    ShowMeasuredFigure(std::string(reader) + ": slowest input", static_cast<double>(slowest), "ms of CPU");
    ShowMeasuredBytes(std::string(reader) + ": largest rise of the peak by one input", largest);
    return run;
}

// The trailing %c catches extra text: "1/4" converts two fields and is accepted, "1/4x" converts
// three and is not. The index counts from 0, so "4/4" is out of range. Whatever is refused gives
// the default shard.
MutationShard ParseMutationShard(const char* text) {
    int index = 0;
    int count = 0;
    char end = 0;
    if (text == nullptr || std::sscanf(text, "%d/%d%c", &index, &count, &end) != 2 || count < 1 || index < 0 ||
        index >= count) {
        return MutationShard();
    }
    return {index, count};
}

// The variable is read at the first call and kept, so changing it later in the process has no
// effect.
MutationShard MutationShardOfProcess() {
    static const MutationShard shard = ParseMutationShard(std::getenv("KESTRANE_FUZZ_SHARD"));
    return shard;
}

// Unset, non-numeric, zero and negative values all fall back to quick.
int MutationInputCount(int quick) {
    const char* value = std::getenv("KESTRANE_FUZZ_INPUTS");
    const int n = value != nullptr ? std::atoi(value) : 0;
    return n > 0 ? n : quick;
}

// Unset gives seed 1, but text without a leading number gives 0, as strtoul does.
uint32_t MutationSeed() {
    const char* value = std::getenv("KESTRANE_FUZZ_SEED");
    return value != nullptr ? static_cast<uint32_t>(std::strtoul(value, nullptr, 10)) : 1u;
}

// Asks for at least one input of each outcome: if all were refused or all were read, the run would
// have exercised only one side of the reader.
void ExpectReadsAndRefusals(const MutationRun& run) {
    for (const std::string& fault : run.faults) ADD_FAILURE() << fault;
    EXPECT_GT(run.read, 0);
    EXPECT_GT(run.refused, 0);
}
