/*
 * Exercises the scope guard, the owning pointer and the literal comparison. The guard tests change
 * a variable inside a scope and look at it after the scope has ended, once through an exception
 * and once normally. Buffer addresses tell sharing from copying, and a death counter shows when an
 * owned object goes.
 */
#include "runtime/OdArray.h"
#include "runtime/OdAutoPtr.h"
#include "runtime/OdError.h"
#include "runtime/OdSaveState.h"
#include "runtime/OdString.h"

#include <gtest/gtest.h>

namespace {

TEST(OdSaveState, RestoresTheValueWhenAnErrorLeavesTheScope)
{
    int flags = 0x10;
    try {
        OdSaveState<int> saved(flags, 0x30);
        EXPECT_EQ(flags, 0x30);
        // Unwinding destroys the guard before the handler runs, so flags is already back from 0x30
        // to 0x10 there.
        throwOdError(eInvalidInput);
    } catch (const OdError&) {
    }
    EXPECT_EQ(flags, 0x10);
}

TEST(OdSaveState, ArrayFormKeepsASharedCopyAndWritesItBack)
{
    OdArray<int, OdMemoryAllocator<int>> values;
    values.append(1);
    values.append(2);
    const int* block = values.getPtr();
    {
        OdSaveState<OdArray<int, OdMemoryAllocator<int>>> saved(values);
        EXPECT_EQ(saved.savedValue().getPtr(), block);  // shared, not copied
        // The guard still holds the block, so this append moves values to another one and the kept
        // 1, 2 stay untouched.
        values.append(3);
        values[0] = 9;
    }
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0], 1);
    EXPECT_EQ(values.getPtr(), block);
}

struct Counted {
    explicit Counted(int& deaths) : m_deaths(deaths) {}
    virtual ~Counted() { ++m_deaths; }
    int& m_deaths;
};

TEST(OdAutoPtr, DeletesItsObjectOnceAndHandsItOver)
{
    int deaths = 0;
    {
        OdAutoPtr<Counted> owner(new Counted(deaths));
        OdAutoPtr<Counted> taker(std::move(owner));
        EXPECT_TRUE(owner.isNull());
        taker.attach(taker.get());  // itself: kept
        EXPECT_EQ(deaths, 0);
    }
    EXPECT_EQ(deaths, 1);
}

TEST(OdString, ComparisonWithALiteralAnswersZeroOrOne)
{
    EXPECT_EQ(odCompareToLiteral(OdString(u"Layer"), u"Layer"), 0);
    // The result tells equal from different, not order: a shorter text and a greater one both give
    // 1.
    EXPECT_EQ(odCompareToLiteral(OdString(u"Layer"), u"Layers"), 1);
    EXPECT_EQ(odCompareToLiteral(OdString(u"B"), u"A"), 1);
    EXPECT_EQ(odCompareToLiteral(OdString(), u""), 0);
}

}  // namespace
