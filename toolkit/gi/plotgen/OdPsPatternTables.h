#pragma once
// OdPsPatternTables: the fixed patterns behind plot-style codes and the tables built
// from them. Linetype codes 1 to 30 name dash patterns (lengths in hundredths of an
// inch; 0 and 31 are solid); fill codes 65 to 72 name hatch fills (64 solid, 73 none).
//
// One object serves the whole module (instance). Its three tables are built lazily,
// each at most once, under the object's lock: flag 1 the linetype records for the
// dash applier, 2 the integer run lengths, 4 the 16-bit line masks. The lock is
// created by the first init (the module's start-up calls init(0)) and deleted by
// uninit(7) (its shut-down), after which every isReady answers false and a new init
// starts over. Built tables are only read, so any thread may use them once ready.

#include "ge/hatch/OdGeHatchDashes.h"
#include "gi/linetype/OdGiLinetype.h"
#include "runtime/OdMutex.h"

#include <atomic>

// Raised by buildFillPatterns when given no array to build into.
constexpr OdResult kOdPsNullPatternArray = OdResult(417);

typedef OdArray<OdGeHatchLineDef> OdPsHatchPattern;

class OdPsPatternTables {
public:
    // Flag bits of the tables.
    enum Tables { kLinetypes = 1, kRunLengths = 2, kMasks = 4, kAllTables = 7 };
    // Linetype codes 0 to 30 have records; 0 and 31 are solid.
    static constexpr int kNumLinetypes = 31;
    static constexpr int kMaxRuns = 20;

    // One pattern as integer runs: dashes one unit shorter, gaps one longer, a dot 0
    // (and the run after a dot not adjusted). Patterns whose total is not whole are
    // walked twice.
    struct RunLengths {
        OdInt32 count = 0;
        OdInt32 runs[kMaxRuns] = {};
    };
    // One pattern as a 16-bit line mask: each bit stands for unitsPerBit units.
    struct Mask {
        OdInt16 unitsPerBit = 0;
        OdUInt16 bits = 0xFFFF;
    };

    // An empty object; the module's own is instance().
    OdPsPatternTables() = default;
    ~OdPsPatternTables();
    OdPsPatternTables(const OdPsPatternTables&) = delete;
    OdPsPatternTables& operator=(const OdPsPatternTables&) = delete;

    // The module-wide object, after init(flags) when flags is not 0.
    static OdPsPatternTables& instance(int flags);

    // Builds the tables named by flags (in the order 1, 2, 4) that are not ready,
    // creating the lock first when there is none.
    void init(int flags);
    // False without a lock; otherwise whether init ran and every table named is built.
    bool isReady(int flags) const;
    // This object when the linetype records are built; OdError 255 otherwise.
    OdPsPatternTables& requireLinetypes();
    // Drops the tables named by flags; 7 also deletes the lock.
    void uninit(int flags);

    // The hatch patterns of fill codes firstCode to firstCode + count - 1 into
    // patterns[0] onwards, lengths scaled by scale. Null patterns: OdError 417. A code
    // outside 64 to 72 raises OdError_InvalidIndex when reached; the ones before it
    // stay built.
    static void buildFillPatterns(OdPsHatchPattern* patterns, double scale, int firstCode, int count);
    // One fill code's pattern (empty for 64 and any code without one).
    static void buildFillPattern(int code, OdPsHatchPattern& pattern, double scale);

    // The tables; valid once the matching flag is ready. Codes index them directly
    // (0 to 30); a code outside raises OdError_InvalidIndex.
    const OdGiLinetype& linetype(int code) const;
    const RunLengths& runLengths(int code) const;
    const Mask& mask(int code) const;
    OdUInt32 numLinetypes() const { return m_linetypes.size(); }

private:
    OdMutex* lock() const { return m_pLock.load(std::memory_order_acquire); }
    void createLock();
    void buildLinetypes();
    void buildRunLengths();
    void buildMasks();

    OdArray<OdGiLinetype> m_linetypes;
    RunLengths m_runLengths[kNumLinetypes];
    Mask m_masks[kNumLinetypes];
    std::atomic<OdMutex*> m_pLock{nullptr};
    bool m_initialised = false;
    bool m_linetypesReady = false;
    bool m_runLengthsReady = false;
    bool m_masksReady = false;
};
