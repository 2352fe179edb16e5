/*
 * Tests the block pools and the facade that owns pooled implementation objects. Small stand-alone
 * classes derive from a common base and each gets its own pool through the member macro, while
 * Thing holds one of them through a base pointer. The per-class pools and the destruction counter
 * last for the whole process, so tests that share them record the starting values and compare
 * differences.
 */
#include <gtest/gtest.h>

#include "ge/OdGeEntityFacade.h"
#include "ge/OdGeImplPool.h"
#include "ge/OdGeStaticImpl.h"
#include "runtime/OdError.h"

namespace {

// A pooled implementation class with a base, as the geometry classes have.
class ThingImplBase {
public:
    // Deleting through a base pointer needs this to be virtual: it also selects the derived
    // class's operator delete, and so the right pool.
    virtual ~ThingImplBase() = default;
    virtual ThingImplBase* copy() const = 0;
    virtual int kind() const = 0;
};

// Counts ThingImpl destructions only; OtherImpl objects leave it unchanged.
int g_destroyed = 0;

class ThingImpl : public ThingImplBase {
public:
    ODGE_IMPL_POOL_MEMBERS(ThingImpl)

    explicit ThingImpl(double value = 0.0, bool fail = false) : m_value(value)
    {
        // An object whose constructor throws is never destroyed by ~ThingImpl, so g_destroyed does
        // not move, but the language still passes its block to the matching operator delete.
        if (fail)
            throw OdError(eInvalidInput);
    }
    ~ThingImpl() override { ++g_destroyed; }
    ThingImplBase* copy() const override { return new ThingImpl(m_value); }
    int kind() const override { return 1; }
    double value() const { return m_value; }

private:
    double m_value;
    double m_padding[3] = {};
};

class OtherImpl : public ThingImplBase {
public:
    ODGE_IMPL_POOL_MEMBERS(OtherImpl)

    ThingImplBase* copy() const override { return new OtherImpl; }
    int kind() const override { return 2; }
};

// A public object over the pooled classes, built the way the geometry classes are.
class Thing : public OdGeEntityFacade<ThingImplBase> {
public:
    explicit Thing(double value = 0.0, bool fail = false)
    {
        // If the constructor throws, setImpl is not reached and ~Thing does not run.
        setImpl(new ThingImpl(value, fail));
    }
    // The object itself is held, not a copy of it.
    explicit Thing(ThingImplBase* pImpl) { setImpl(pImpl); }
    ~Thing() { deleteImplIfNotNull(); }
    Thing& operator=(const Thing& other)
    {
        assignCopyOf(other.impl());
        return *this;
    }
    void replaceImpl(ThingImplBase* pImpl) { setImpl(pImpl); }
};

}  // namespace

TEST(OdGeImplPool, ReleasedBlockIsReusedFirst)
{
    OdGeImplPool* pool = OdGeImplPoolOf<ThingImpl>::pool();
    const int inUse = pool->inUseCount();
    const int free = pool->freeCount();
    // Empty the free list first so that the counts below are exact.
    std::vector<ThingImpl*> drained;
    // The loop bound is the saved count because each allocation shrinks the free list by one.
    for (int i = 0; i < free; ++i)
        drained.push_back(new ThingImpl);

    ThingImpl* a = new ThingImpl(1);
    ThingImpl* b = new ThingImpl(2);
    ThingImpl* c = new ThingImpl(3);
    EXPECT_EQ(pool->inUseCount(), inUse + free + 3);
    void* second = b;
    // The in-use list starts c, b, a, so this unlinks a block with a neighbour on both sides.
    delete b;
    EXPECT_EQ(pool->freeCount(), 1);
    ThingImpl* again = new ThingImpl(4);
    EXPECT_EQ(static_cast<void*>(again), second);
    EXPECT_EQ(pool->inUseCount(), inUse + free + 3);
    EXPECT_EQ(pool->freeCount(), 0);
    delete a;
    delete again;
    delete c;
    for (ThingImpl* p : drained)
        delete p;
    EXPECT_EQ(pool->inUseCount(), inUse);
    // The free list was empty when a, b and c were made, so they added three heap blocks. Starting
    // with 2 free blocks, the test ends with 5.
    EXPECT_EQ(pool->freeCount(), free + 3);
}

TEST(OdGeImplPool, DestroyFreesOnlyTheFreeBlocks)
{
    // A pool of its own, in static storage as the per-class pools are.
    static OdGeImplPool pool;
    // The registry keeps this address and has no removal, so the pool must outlive the test; hence
    // the static storage.
    pool.init();
    void* blocks[12];
    for (void*& p : blocks)
        p = pool.allocate(24);
    // Releasing 0 to 9 in order leaves blocks[9] at the head of the free list and blocks 10 and 11
    // in use.
    for (int i = 0; i < 10; ++i)
        pool.releaseBlock(blocks[i]);
    EXPECT_EQ(pool.freeCount(), 10);
    EXPECT_EQ(pool.inUseCount(), 2);
    EXPECT_EQ(pool.allocate(24), blocks[9]);   // last released, first reused
    pool.releaseBlock(blocks[9]);
    pool.destroy();
    EXPECT_EQ(pool.freeCount(), 0);
    EXPECT_EQ(pool.inUseCount(), 2);   // blocks still in use stay where they are
}

TEST(OdGeImplPool, ZeroSizeWithoutFreeBlocksGivesNull)
{
    static OdGeImplPool pool;
    pool.init();
    // Null depends on the free list being empty: a free block would be handed out whatever the
    // size.
    EXPECT_EQ(pool.allocate(0), nullptr);
    EXPECT_EQ(pool.inUseCount(), 0);
    pool.destroy();
}

TEST(OdGeImplPool, ReleaseNullCreatesThePoolOnly)
{
    // The operator is called directly because a delete expression on a null pointer need not reach
    // it.
    OtherImpl::operator delete(nullptr);
    OdGeImplPool* pool = OdGeImplPoolOf<OtherImpl>::pool();
    EXPECT_EQ(pool->inUseCount(), 0);
    // This needs a run in which no OtherImpl has been allocated yet; the test that makes them is
    // further down.
    EXPECT_EQ(pool->freeCount(), 0);
    bool registered = false;
    for (int i = 0; i < OdGeImplPool::registeredCount(); ++i)
        registered = registered || OdGeImplPool::registered(i) == pool;
    EXPECT_TRUE(registered);
    EXPECT_NE(OdGeImplPoolOf<OtherImpl>::pool(), OdGeImplPoolOf<ThingImpl>::pool());
}

TEST(OdGeImplPool, ThrowingConstructorGivesTheBlockBack)
{
    OdGeImplPool* pool = OdGeImplPoolOf<ThingImpl>::pool();
    const int inUse = pool->inUseCount();
    // The block moves to the free list, so only the in-use count is compared.
    EXPECT_THROW(Thing(1.0, true), OdError);
    EXPECT_EQ(pool->inUseCount(), inUse);
}

TEST(OdGeImplPool, StaticImplIsNeverReleased)
{
    static OdGeStaticImplStorage<ThingImpl> storage;
    OdGeImplPool* pool = OdGeImplPoolOf<ThingImpl>::pool();
    const int inUse = pool->inUseCount();
    const int free = pool->freeCount();
    const int destroyed = g_destroyed;
    {
        ThingImpl temporary(7.5);
        // The holder's destructor must run the static object's destructor without handing its
        // storage to the pool, which would treat the bytes before it as a block header.
        Thing holder(storage.construct(temporary));
        EXPECT_EQ(static_cast<const void*>(holder.impl()), storage.address());
        EXPECT_EQ(static_cast<ThingImpl*>(holder.impl())->value(), 7.5);
    }
    EXPECT_EQ(g_destroyed, destroyed + 2);   // the temporary and the static object's chain
    // The temporary lives on the stack and the other object in static storage, so neither count
    // may change.
    EXPECT_EQ(pool->inUseCount(), inUse);
    EXPECT_EQ(pool->freeCount(), free);
}

TEST(OdGeEntityFacade, SetImplKeepsTheSameObject)
{
    Thing thing(3.0);
    ThingImplBase* current = thing.impl();
    const int destroyed = g_destroyed;
    // Setting the held pointer again must not delete it, or the facade would be left with a
    // dangling pointer.
    thing.replaceImpl(current);
    EXPECT_EQ(thing.impl(), current);
    EXPECT_EQ(g_destroyed, destroyed);
    thing.replaceImpl(new ThingImpl(4.0));
    EXPECT_EQ(g_destroyed, destroyed + 1);
}

TEST(OdGeEntityFacade, GeneralAssignmentReplacesByACopy)
{
    Thing a(1.0);
    Thing b(new OtherImpl);
    // The two implementations differ in class, so the value cannot be copied in place: a receives
    // a new OtherImpl and b keeps its own.
    a = b;
    EXPECT_EQ(a.impl()->kind(), 2);
    EXPECT_NE(a.impl(), b.impl());
    Thing c(5.0);
    b = c;
    // The cast is valid only because the assignment replaced b's OtherImpl with a ThingImpl.
    EXPECT_EQ(static_cast<ThingImpl*>(b.impl())->value(), 5.0);
}
