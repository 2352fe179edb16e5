/*
 * Exercises the storing and the redirecting colour classes through their public interfaces, with
 * objects made by createObject. The fixture registers the three classes before each test and
 * unregisters them afterwards, so no registration carries over from one test to the next. Colours
 * are compared as whole 32-bit words, which covers the kind of colour as well as its value. The
 * tests go from a new object through schemes, the flag mask and index checks to redirection,
 * copying and class queries.
 */
#include "gi/context/OdGiContextualColors.h"

#include "runtime/OdRxClass.h"
#include "runtime/testing/FakeSystemServices.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

namespace {

class ContextualColorsTest : public ::testing::Test {
protected:
    // Base class first, because the other two name its descriptor as their parent.
    ContextualColorsTest()
    {
        OdGiContextualColors::rxInit();
        OdGiContextualColorsImpl::rxInit();
        OdGiContextualColorsRedir::rxInit();
    }
    // Reverse order of the constructor, so the base class goes last.
    ~ContextualColorsTest() override
    {
        OdGiContextualColorsRedir::rxUninit();
        OdGiContextualColorsImpl::rxUninit();
        OdGiContextualColors::rxUninit();
    }

    // As a member it is built before the constructor body and destroyed after the destructor body,
    // so it exists during all registration calls.
    FakeSystemServices m_services;
};

OdUInt32 colorWord(const OdCmEntityColor& color) { return color.color(); }

// One expected colour: the scheme to apply, the role to read and the word it must give.
struct SchemeCase {
    OdInt32 type;
    int role;
    OdUInt32 want;
};
// Words follow from the scheme table: type 0 role 0 is rgb(73, 79, 105), or 49 4F 69 in hex, under
// the leading byte C2; type 1 role 3 is index 153, or 0x99, under C3. Each of the five types
// appears at least once.
const SchemeCase kSchemeColors[] = {
    {0, 0, 0xC2494F69}, {0, 3, 0xC22069A0}, {0, 9, 0xC300002B}, {1, 3, 0xC3000099}, {1, 14, 0xC2A6CAF0},
    {2, 2, 0xC3000007}, {3, 1, 0xC2D7D7D7}, {4, 2, 0xC28C8C8C},
};

}  // namespace

TEST_F(ContextualColorsTest, ANewObjectAnswersZeroAndFalse)
{
    OdGiContextualColorsImplPtr p = OdGiContextualColorsImpl::createObject();
    // The returned smart pointer is the only owner.
    EXPECT_EQ(p->refCount(), 1);
    EXPECT_EQ(p->contextType(), -1);
    for (int i = 0; i < OdGiContextualColors::kNumColors; ++i)
        EXPECT_EQ(colorWord(p->colorAt(i)), 0u) << i;
    for (int i = 0; i < OdGiContextualColors::kNumFlags; ++i)
        EXPECT_FALSE(p->flagAt(i)) << i;
    p->setDefaultsForContext();  // no scheme chosen yet
    EXPECT_EQ(colorWord(p->roleColor0()), 0u);
}

TEST_F(ContextualColorsTest, SchemesGiveTheirColours)
{
    for (const SchemeCase& c : kSchemeColors) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " role " << c.role);
        // A fresh object for each case, so no value can be left over from the scheme before.
        OdGiContextualColorsImplPtr p = OdGiContextualColorsImpl::createObject();
        p->setContextType(c.type);
        p->setDefaultsForContext();
        EXPECT_EQ(colorWord(p->colorAt(c.role)), c.want);
    }
    OdGiContextualColorsImplPtr p = OdGiContextualColorsImpl::createObject();
    p->setContextType(0);
    p->setDefaultsForContext();
    EXPECT_TRUE(p->roleFlag2());
    EXPECT_FALSE(p->roleFlag0());
    EXPECT_EQ(colorWord(p->roleColor3()), 0xC22069A0u);
}

// Types 0 and 2 differ in roles 0, 3 and 5, so a role the second scheme failed to write would show
// its old value.
TEST_F(ContextualColorsTest, SwitchingSchemesOverwritesEveryValueButNotTheMask)
{
    OdGiContextualColorsImplPtr p = OdGiContextualColorsImpl::createObject();
    p->setContextType(0);
    p->setDefaultsForContext();
    // Set between the two schemes to show that applying the second leaves the mask alone.
    p->setFlags(0x30, true);
    p->setContextType(2);
    p->setDefaultsForContext();
    EXPECT_EQ(colorWord(p->roleColor0()), 0xC2DCDCDCu);
    EXPECT_EQ(colorWord(p->roleColor3()), 0xC3000007u);
    EXPECT_EQ(colorWord(p->roleColor5()), 0xC3000099u);
    EXPECT_EQ(colorWord(p->roleColor12()), 0xC23366FFu);
    EXPECT_TRUE(p->roleFlag2());
    // One bit of the 0x30 set above is enough for testFlags to answer true.
    EXPECT_TRUE(p->testFlags(0x10));

    // One past the last scheme: the call changes nothing and role 0 keeps 220, 220, 220 from type
    // 2.
    p->setContextType(5);
    p->setDefaultsForContext();
    EXPECT_EQ(colorWord(p->roleColor0()), 0xC2DCDCDCu);
}

TEST_F(ContextualColorsTest, FlagMask)
{
    OdGiContextualColorsImplPtr p = OdGiContextualColorsImpl::createObject();
    p->setFlags(0x6, true);
    EXPECT_TRUE(p->testFlags(0x2));
    // Clears one of the two bits in 0x6; 0x4 must survive.
    p->setFlags(0x2, false);
    EXPECT_FALSE(p->testFlags(0x2));
    EXPECT_TRUE(p->testFlags(0x4));
}

TEST_F(ContextualColorsTest, IndicesOutsideTheRolesAreRefusedAndWriteNothing)
{
    OdGiContextualColorsImplPtr p = OdGiContextualColorsImpl::createObject();
    OdCmEntityColor red;
    red.setRGB(255, 0, 0);
    // 15 and 3 are the first indices past the end of the colours and flags, where an off-by-one in
    // the check would show.
    EXPECT_EQ(odErrorCodeOf([&] { p->colorAt(15); }), eInvalidIndex);
    EXPECT_EQ(odErrorCodeOf([&] { p->colorAt(-1); }), eInvalidIndex);
    EXPECT_EQ(odErrorCodeOf([&] { p->flagAt(3); }), eInvalidIndex);
    EXPECT_EQ(odErrorCodeOf([&] { p->setColorAt(15, red); }), eInvalidIndex);
    EXPECT_EQ(odErrorCodeOf([&] { p->setFlagAt(3, true); }), eInvalidIndex);
    // The refused setters must not have written to a neighbouring role either.
    for (int i = 0; i < OdGiContextualColors::kNumColors; ++i)
        EXPECT_EQ(colorWord(p->colorAt(i)), 0u);
    for (int i = 0; i < OdGiContextualColors::kNumFlags; ++i)
        EXPECT_FALSE(p->flagAt(i));
}

TEST_F(ContextualColorsTest, RedirectionForwardsToItsTarget)
{
    OdGiContextualColorsRedirPtr pRedir = OdGiContextualColorsRedir::createObject();
    // Without a target, getters, setters and mask queries all fail the same way instead of
    // answering a default.
    EXPECT_EQ(odErrorCodeOf([&] { pRedir->roleColor0(); }), eNullPtr);
    EXPECT_EQ(odErrorCodeOf([&] { pRedir->setFlags(1, true); }), eNullPtr);
    EXPECT_EQ(odErrorCodeOf([&] { pRedir->testFlags(1); }), eNullPtr);
    EXPECT_EQ(odErrorCodeOf([&] { pRedir->flagAt(0); }), eNullPtr);

    OdGiContextualColorsImplPtr pImpl = OdGiContextualColorsImpl::createObject();
    pImpl->setContextType(1);
    pImpl->setDefaultsForContext();
    pRedir->setRedirection(pImpl.get());
    // One reference is held by pImpl and one by the redirecting object.
    EXPECT_EQ(pImpl->refCount(), 2);
    EXPECT_EQ(colorWord(pRedir->roleColor0()), colorWord(pImpl->roleColor0()));
    // A write through the redirecting object lands in the target, since it keeps no mask of its
    // own.
    pRedir->setFlags(0x8, true);
    EXPECT_TRUE(pImpl->testFlags(0x8));
    EXPECT_EQ(pRedir->redirection(), pImpl.get());

    // Null drops the held reference, so the count returns to 1 and the getters throw again.
    pRedir->setRedirection(nullptr);
    EXPECT_EQ(pImpl->refCount(), 1);
    EXPECT_EQ(odErrorCodeOf([&] { pRedir->roleColor0(); }), eNullPtr);
}

TEST_F(ContextualColorsTest, CopyingReadsThroughARedirection)
{
    OdGiContextualColorsImplPtr pSource = OdGiContextualColorsImpl::createObject();
    pSource->setContextType(0);
    pSource->setDefaultsForContext();
    pSource->setFlags(0x40, true);
    OdGiContextualColorsRedirPtr pRedir = OdGiContextualColorsRedir::createObject();
    pRedir->setRedirection(pSource.get());

    OdGiContextualColorsImplPtr pCopy = OdGiContextualColorsImpl::createObject();
    // The redirecting object answers the query itself and forwards each getter, so the copy
    // receives the values of pSource.
    pCopy->copyFrom(pRedir.get());
    for (int i = 0; i < OdGiContextualColors::kNumColors; ++i)
        EXPECT_EQ(colorWord(pCopy->colorAt(i)), colorWord(pSource->colorAt(i))) << i;
    EXPECT_TRUE(pCopy->roleFlag2());
    // Only colours and role flags are copied; the mask and context type keep their initial values.
    EXPECT_FALSE(pCopy->testFlags(0x40));
    EXPECT_EQ(pCopy->contextType(), -1);

    EXPECT_EQ(odErrorCodeOf([&] { pCopy->copyFrom(nullptr); }), eNotApplicable);
    // A class descriptor is a valid object but offers no contextual colours, so it is refused like
    // null.
    EXPECT_EQ(odErrorCodeOf([&] { pCopy->copyFrom(OdGiContextualColors::desc()); }), eNotApplicable);
    // The redirecting class does not take copies, even from a source that offers the colours.
    EXPECT_EQ(odErrorCodeOf([&] { pRedir->copyFrom(pSource.get()); }), eNotApplicable);
}

TEST_F(ContextualColorsTest, ClassesAndQueries)
{
    OdGiContextualColorsImplPtr pImpl = OdGiContextualColorsImpl::createObject();
    OdGiContextualColorsRedirPtr pRedir = OdGiContextualColorsRedir::createObject();
    // Objects report the interface class, because the concrete classes declare no runtime class of
    // their own.
    EXPECT_EQ(pImpl->rxClass(), OdGiContextualColorsImpl::desc());
    EXPECT_EQ(pRedir->rxClass(), OdGiContextualColorsRedir::desc());
    EXPECT_EQ(pImpl->queryExtension(OdGiContextualColors::desc()).get(), pImpl.get());
    EXPECT_EQ(pRedir->queryExtension(OdGiContextualColors::desc()).get(), pRedir.get());
    // The two derived classes are siblings, so a query from one for the other answers null.
    EXPECT_TRUE(pImpl->queryExtension(OdGiContextualColorsRedir::desc()).isNull());
    // The fixture has registered the class already, so this is a second registration.
    EXPECT_EQ(odErrorCodeOf([] { OdGiContextualColorsImpl::rxInit(); }), eExtendedError);
    // The base class was registered with a null creator.
    EXPECT_EQ(odErrorCodeOf([] { OdGiContextualColors::desc()->create(); }), eNotApplicable);
}
