/*
 * Checks who holds what after a linetype record is copied, and that one reference count serves all
 * bases of the linetyper. The copy tests watch each symbol's count: one for the local pointer and
 * one for each record whose map holds it. The shared helper fills a record with values unlike the
 * defaults, so a field lost in copying shows up.
 */
#include "gi/linetype/DgLinetypeRecord.h"

#include "gi/linetype/OdGiDgLinetyperImpl.h"
#include "gi/linetype/testing/DgLinetyperFixture.h"
#include "gi/linetype/testing/LinetypeDrawables.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/testing/AllocFailureInjector.h"
#include "runtime/testing/FakeSystemServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <utility>

namespace {

OdGiDrawablePtr newSymbol()
{
    // The temporary from createObject() lets go of its reference when the statement ends, leaving
    // the returned pointer as the sole holder.
    return OdGiDrawablePtr(OdRxObjectImpl<TestLinetypeDrawable>::createObject().get());
}

DgLinetypeRecord recordWithTwoSymbols(const OdGiDrawablePtr& pFirst, const OdGiDrawablePtr& pSecond)
{
    DgLinetypeRecord record;
    record.flags = DgLinetypeRecord::kManyComponents | DgLinetypeRecord::kNamesSymbols;
    record.components.resize(2);
    record.patternLength = 3.5;
    record.scaleRatio = 2.0;
    record.cachedFlags = 0x40;
    record.symbols[fakeId(1)] = pFirst;
    record.symbols[fakeId(2)] = pSecond;
    return record;
}

}  // namespace

TEST(DgLinetypeRecord, ANewRecordHasNoComponentsAndScaleOne)
{
    const DgLinetypeRecord record;
    EXPECT_EQ(record.flags, 1u);
    EXPECT_TRUE(record.components.isEmpty());
    EXPECT_EQ(record.patternLength, 0.0);
    EXPECT_TRUE(record.symbols.empty());
    EXPECT_EQ(record.scaleRatio, 1.0);
}

TEST(DgLinetypeRecord, CopiesStayOnTheSharedEmptyBuffer)
{
    const OdArray<DgComponent> empty;
    const DgLinetypeRecord record;
    const DgLinetypeRecord copy(record);
    EXPECT_EQ(record.components.data(), empty.data());
    EXPECT_EQ(copy.components.data(), empty.data());
}

TEST(DgLinetypeRecord, CopiesShareComponentsAndSymbolDrawables)
{
    OdGiDrawablePtr pFirst = newSymbol();
    OdGiDrawablePtr pSecond = newSymbol();
    auto pCopy = std::make_unique<DgLinetypeRecord>();
    {
        // The inner scope ends the source record while pCopy lives on, so the counts go from 3 to
        // 2.
        const DgLinetypeRecord record = recordWithTwoSymbols(pFirst, pSecond);
        EXPECT_EQ(pFirst->refCount(), 2);
        *pCopy = record;
        // Read through const, since a mutable access to a copy-on-write array may detach it from
        // the shared buffer.
        EXPECT_EQ(std::as_const(*pCopy).components.data(), record.components.data());
        EXPECT_EQ(pCopy->flags, record.flags);
        EXPECT_EQ(pCopy->patternLength, 3.5);
        EXPECT_EQ(pCopy->scaleRatio, 2.0);
        EXPECT_EQ(pCopy->cachedFlags, 0x40u);
        ASSERT_EQ(pCopy->symbols.size(), 2u);
        EXPECT_EQ(pCopy->symbols.at(fakeId(1)).get(), pFirst.get());
        EXPECT_EQ(pCopy->symbols.at(fakeId(2)).get(), pSecond.get());
        EXPECT_EQ(pFirst->refCount(), 3);
        EXPECT_EQ(pSecond->refCount(), 3);
    }
    // The source is gone; the copy keeps its drawables.
    EXPECT_EQ(pFirst->refCount(), 2);
    // This is unique_ptr's reset: it destroys the record, and with it the map's references.
    pCopy.reset();
    EXPECT_EQ(pFirst->refCount(), 1);
    EXPECT_EQ(pSecond->refCount(), 1);
}

TEST(DgLinetypeRecord, ACopyThatRunsOutOfMemoryLeavesNothingBehind)
{
    OdGiDrawablePtr pFirst = newSymbol();
    OdGiDrawablePtr pSecond = newSymbol();
    const DgLinetypeRecord record = recordWithTwoSymbols(pFirst, pSecond);
    // Each pass moves the injected failure one step later, until the copy completes without
    // meeting it.
    for (long failing = 0;; ++failing) {
        SCOPED_TRACE(failing);
        bool threw = false;
        {
            AllocFailureInjector injector(failing);
            try {
                const DgLinetypeRecord copy(record);
            } catch (const std::bad_alloc&) {
                threw = true;
            }
            if (!injector.failed()) {
                EXPECT_FALSE(threw);
                break;
            }
        }
        EXPECT_TRUE(threw);
        // A symbol entry copied before the failure must give its reference back, so the count
        // returns to 2: pFirst and the source record.
        EXPECT_EQ(pFirst->refCount(), 2);
        EXPECT_EQ(pSecond->refCount(), 2);
    }
}

TEST(DgLinetypeRecord, TheCompoundLinetyperCountsOnceForAllItsFaces)
{
    FakeSystemServices services;
    DgClassesScope classes;
    OdSmartPtr<OdGiDgLinetyper> pNode = OdGiDgLinetyper::createObject();
    auto* pImpl = dynamic_cast<OdGiDgLinetyperImpl*>(pNode.get());
    ASSERT_NE(pImpl, nullptr);
    EXPECT_EQ(pNode->refCount(), 1);
    EXPECT_EQ(static_cast<OdGiLinetypeTraits*>(pImpl)->refCount(), 1);
    EXPECT_EQ(static_cast<OdGiTextStyleTraits*>(pImpl)->refCount(), 1);
    EXPECT_EQ(static_cast<OdGiDgLinetypeTraits*>(pImpl)->refCount(), 1);
    // The reference taken through one base is dropped through another, which balances only if both
    // reach the same counter.
    static_cast<OdGiDgLinetypeTraits*>(pImpl)->addRef();
    EXPECT_EQ(pNode->refCount(), 2);
    static_cast<OdGiLinetypeTraits*>(pImpl)->release();
    EXPECT_EQ(pNode->refCount(), 1);
    // detach() hands over the reference without dropping it, so the release below is done by hand.
    OdGiDgLinetyper* pRaw = pNode.detach();
    pRaw->release();  // the last reference: the sanitizer sees any leak
}
