#include "runtime/OdRxStatics.h"

#include "runtime/OdAlloc.h"
#include "runtime/OdCharMapper.h"
#include "runtime/OdError.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

TEST(OdRxStatics, BuiltAtStartUp)
{
    const OdString* pStrings = odrxStaticEmptyStrings();
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(pStrings[i].isEmpty());
        EXPECT_EQ(pStrings[i].c_str(), OdString::kEmpty.c_str());  // the shared empty block
    }
    OdMutex& lock = odrxStaticUnusedLock();
    lock.lock();
    lock.unlock();
    EXPECT_EQ(odrxStaticPaletteHandle(), nullptr);
}

// The first-use statics are built by the first call that needs them; the code-page table is
// the one whose building allocates.
int g_allocationsLeft = 0;

bool failAfterCountdown(std::size_t)
{
    return g_allocationsLeft-- <= 0;
}

// Fails the building of the code-page table at its allocation number nAllowed (none succeed
// when 0); 0 when the building failed with an allocation failure, else a code saying what
// went wrong.
int tryBuildFailingAt(int nAllowed)
{
    g_allocationsLeft = nAllowed;
    odrxSetAllocFailureHook(&failAfterCountdown);
    int status = 1;  // built although an allocation failed
    try {
        OdCharMapper::initCodePageTable();
    } catch (const OdError& e) {
        status = e.code() == eOutOfMemory ? 0 : 2;
    } catch (const std::bad_alloc&) {
        status = 0;
    }
    odrxSetAllocFailureHook(nullptr);
    return status;
}

// Runs in a process of its own, where nothing has built the table yet.
int buildTableAfterFailures()
{
    // No allocation, the first and a later one fail; each time the next use tries again.
    for (int nAllowed : {0, 1, 30}) {
        if (const int status = tryBuildFailingAt(nAllowed)) {
            std::fprintf(stderr, "failing at allocation %d: status %d\n", nAllowed, status);
            return status;
        }
    }
    OdCharArray wide;
    OdCharMapper::multiByteToWide(30, "\xE9", 1, wide);
    if (wide.size() != 2 || wide[0] != u'\u00e9')
        return 3;
    std::fputs("built at the next use\n", stderr);
    return 0;
}

TEST(OdRxStaticsDeathTest, CodePageTableFailingToBuildIsBuiltAtItsNextUse)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(buildTableAfterFailures()), testing::ExitedWithCode(0), "built at the next use");
}

}  // namespace
