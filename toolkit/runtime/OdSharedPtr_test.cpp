/*
 * Checks the owner count of the shared pointer through copies, assignment and use as an array
 * element. Objects report their own construction and destruction in a global tally, so a test sees
 * a deletion without touching the freed object. The tests that create objects end by expecting
 * that tally at 0, which the next one's absolute counts rely on.
 */
#include "runtime/OdArray.h"
#include "runtime/OdSharedPtr.h"

#include <gtest/gtest.h>

namespace {

int g_alive = 0;

class Base {
public:
    Base() { ++g_alive; }
    virtual ~Base() { --g_alive; }
};

// Deleted through a pointer to Base: its own destructor must run.
class Derived : public Base {
public:
    explicit Derived(int* pDestroyed) : m_pDestroyed(pDestroyed) {}
    ~Derived() override { ++*m_pDestroyed; }

private:
    int* m_pDestroyed;
};

TEST(OdSharedPtr, NullHasNoCount)
{
    OdSharedPtr<Base> empty;
    OdSharedPtr<Base> fromNull(nullptr);
    EXPECT_TRUE(empty.isNull());
    EXPECT_EQ(0, fromNull.refCount());
    OdSharedPtr<Base> copy(fromNull);
    EXPECT_EQ(0, copy.refCount());
}

TEST(OdSharedPtr, LastOwnerDeletesThroughTheVirtualDestructor)
{
    int destroyed = 0;
    {
        OdSharedPtr<Base> first(new Derived(&destroyed));
        EXPECT_EQ(1, first.refCount());
        {
            OdSharedPtr<Base> second(first);
            EXPECT_EQ(2, first.refCount());
            EXPECT_EQ(first.get(), second.get());
        }
        EXPECT_EQ(1, first.refCount());
        EXPECT_EQ(0, destroyed);
    }
    EXPECT_EQ(1, destroyed);
    EXPECT_EQ(0, g_alive);
}

TEST(OdSharedPtr, AssignmentReleasesTheOldObject)
{
    OdSharedPtr<Base> a(new Base);
    OdSharedPtr<Base> b(new Base);
    EXPECT_EQ(2, g_alive);
    // The object a held loses its only owner and dies, taking g_alive from 2 to 1; the one b holds
    // now has two owners.
    a = b;
    EXPECT_EQ(1, g_alive);
    EXPECT_EQ(2, b.refCount());
    a = a;   // the same object: nothing changes
    EXPECT_EQ(2, a.refCount());
    // Assigning an empty pointer only drops a's share: the count goes from 2 to 1 and b keeps the
    // object alive.
    a = OdSharedPtr<Base>();
    EXPECT_EQ(1, b.refCount());
    b = OdSharedPtr<Base>();
    EXPECT_EQ(0, g_alive);
}

TEST(OdSharedPtr, ArrayElementsCountAsOwners)
{
    {
        OdArray<OdSharedPtr<Base>> list;
        list.append(OdSharedPtr<Base>(new Base));
        list.append(OdSharedPtr<Base>(new Base));
        OdArray<OdSharedPtr<Base>> shared(list);   // shares the buffer: counts unchanged
        EXPECT_EQ(1, list.getAt(0).refCount());
        shared.at(1);                             // unshares: each element gains an owner
        EXPECT_EQ(2, list.getAt(0).refCount());
        EXPECT_EQ(2, list.getAt(1).refCount());
        // Emptying list destroys its two element copies, so each count falls from 2 to 1 and both
        // objects live on through shared.
        list.setPhysicalLength(0);
        EXPECT_EQ(1, shared.getAt(0).refCount());
        EXPECT_EQ(2, g_alive);
    }
    EXPECT_EQ(0, g_alive);
}

}  // namespace
