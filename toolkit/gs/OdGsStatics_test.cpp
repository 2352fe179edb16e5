/*
 * Checks the start-up statics of the graphics system through their accessors: the contents of the
 * allocator sets, the bit count, the presentation's traits, the identity of the singletons and the
 * way the actuators move references. The objects are process-wide, so the tests work on the same
 * ones the program uses. Expected values are written out or taken from a default-built record. The
 * last test fills shared service references and has them released again.
 */
#include "gs/OdGsStatics.h"

#include "gi/vectorizer/OdGiSubEntityTraitsData.h"
#include "gs/cache/OdGsBlockReferenceNodeImpl.h"
#include "gs/cache/OdGsSharedRefDefinition.h"
#include "gs/filer/OdGsFilerCreatorPE.h"
#include "gs/filer/OdGsFilerSubstitutorImpl.h"
#include "gs/filer/OdGsModuleServices.h"
#include "gs/view/OdGsTransientManagerPEImpl.h"
#include "runtime/OdMtAllocator.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

// A null pointer gives false too, since dynamic_cast of null is null, so an empty slot fails the
// check just as a plain allocator does.
bool isEnhancedAllocator(IAllocator* p)
{
    return dynamic_cast<MtEnhAllocator*>(p) != nullptr;
}

}  // namespace

TEST(OdGsStatics, TheAllocatorSetsHoldEnhancedAllocatorsOnly)
{
    const struct {
        const char* name;
        // Held by reference, so that the checks run on the program's own set and not on a copy.
        OdMtAllocatorSet& set;
        OdUInt32 count;
    } cases[] = {
        {"set A", odgsAllocatorSetA(), 2},
        {"set B", odgsAllocatorSetB(), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // This has to stop the test on a mismatch, because the loop below indexes by the expected
        // count and would run past the end of a shorter set.
        ASSERT_EQ(c.set.count(), c.count);
        for (OdUInt32 i = 0; i < c.count; ++i)
            EXPECT_TRUE(isEnhancedAllocator(c.set.allocator(i))) << i;
    }
    EXPECT_NE(&odgsAllocatorSetA(), &odgsAllocatorSetB());
}

TEST(OdGsStatics, TheBitCountIsFifteen)
{
    // 0xF8000 has bits 15 to 19 set: 14 right shifts bring bit 15 to bit 1, and the one added
    // makes 15.
    EXPECT_EQ(odgsBitCount(), 15u);
}

TEST(OdGsStatics, EachSingletonIsOneObjectNeverCounted)
{
    OdGsFilerCreatorPE* pCreator = OdGsFilerCreatorPEImpl::instance();
    ASSERT_EQ(pCreator, OdGsFilerCreatorPEImpl::instance());
    // The count must still read 1 after this, so no balancing release follows.
    pCreator->addRef();
    EXPECT_EQ(pCreator->refCount(), 1);

    OdGsTransientManagerPEImpl& transient = OdGsTransientManagerPEImpl::instance();
    EXPECT_EQ(&transient, &OdGsTransientManagerPEImpl::instance());
    // A release with no addRef before it: on a counted object at 1 it would drop the last
    // reference, here the count has to stay at 1.
    transient.release();
    EXPECT_EQ(transient.refCount(), 1);

    const OdGsFiler::SubstitutionActuator* actuators[] = {
        &OdGsFiler_SubstitutorImpl::valueActuator(),
        &OdGsFiler_SubstitutorImpl::objectActuator(),
        &OdGsBlockReferenceNodeImpl::substitutionActuator(),
        &OdGsReferenceImpl::substitutionActuator(),
        &OdGsSharedRefDefinition::substitutionActuator(),
    };
    // With j starting at i + 1 each pair is compared once: five actuators give 4 + 3 + 2 + 1 = 10
    // comparisons.
    for (size_t i = 0; i < std::size(actuators); ++i) {
        for (size_t j = i + 1; j < std::size(actuators); ++j)
            EXPECT_NE(actuators[i], actuators[j]) << i << " " << j;
    }
    EXPECT_EQ(actuators[2], &OdGsBlockReferenceNodeImpl::substitutionActuator());
    EXPECT_EQ(actuators[3], &OdGsReferenceImpl::substitutionActuator());
    EXPECT_EQ(actuators[4], &OdGsSharedRefDefinition::substitutionActuator());
}

namespace {

// Substitutes through the record class's actuator: a null value leaves the location and
// the counts alone; a record takes the location and a reference, the old one loses one.
template <class Record>
void checkReferenceSubstitution()
{
    // New records start at count 0. The two addRefs below are the test's own references and keep
    // both records readable after the location has let go of one.
    Record* pOld = new Record;
    Record* pNew = new Record;
    pOld->addRef();
    pNew->addRef();
    Record* pLocation = pOld;
    // The reference that pLocation stands for: pOld is at 2 from here on, pNew at 1.
    pOld->addRef();
    const OdGsFiler::SubstitutionActuator& actuator = Record::substitutionActuator();
    // Copies the pointer and touches no count, so a change in the counts checked below comes from
    // the actuator.
    const auto copyPointer = [](void* pTo, const void* pFrom) {
        *static_cast<Record**>(pTo) = *static_cast<Record* const*>(pFrom);
    };
    Record* pNull = nullptr;
    actuator.substitute(&pLocation, &pNull, copyPointer);
    EXPECT_EQ(pLocation, pOld);
    EXPECT_EQ(pOld->numRefs(), 2u);
    actuator.substitute(&pLocation, &pNew, copyPointer);
    EXPECT_EQ(pLocation, pNew);
    EXPECT_EQ(pOld->numRefs(), 1u);
    EXPECT_EQ(pNew->numRefs(), 2u);
    // Gives back the location's reference, which is on pNew by now, then the test's own two. Both
    // counts reach 0 and the records delete themselves.
    pLocation->release();
    pNew->release();
    pOld->release();
}

}  // namespace

TEST(OdGsStatics, BlockReferenceNodeAndReferenceActuatorsMoveTheReference)
{
    {
        SCOPED_TRACE("block reference node");
        checkReferenceSubstitution<OdGsBlockReferenceNodeImpl>();
    }
    {
        SCOPED_TRACE("reference");
        checkReferenceSubstitution<OdGsReferenceImpl>();
    }
}

TEST(OdGsStatics, ThePresentationTraitsAreTrueColourBlackWithFlagZero)
{
    const OdGiSubEntityTraitsData& traits = odgsPresentationTraits();
    const OdGiSubEntityTraitsData defaults;
    // The top byte 0xC2 is 194, the true-colour method, and the three zero bytes below it are
    // black.
    EXPECT_EQ(traits.color.color(), 0xC2000000u);
    EXPECT_EQ(traits.secondaryColor.color(), 0xC2000000u);
    // Compared with a default-built record, so the test holds whatever the defaults are; bit 0 is
    // the one flag that may differ.
    EXPECT_EQ(traits.flags, defaults.flags | 0x1);
    EXPECT_EQ(traits.fillType, defaults.fillType);
    EXPECT_EQ(traits.plotStyleNameType, defaults.plotStyleNameType);
    EXPECT_EQ(traits.transparency, defaults.transparency);
    EXPECT_EQ(traits.lineTypeScale, defaults.lineTypeScale);
}

TEST(OdGsStatics, TheThreadPoolReferencesAreReleasedTogether)
{
    // Singletons fill two of the references: the release below has something to clear, and their
    // fixed count keeps it from deleting them.
    OdGsModuleServices::selectionService() = &OdGsTransientManagerPEImpl::instance();
    OdGsModuleServices::otherService() = OdGsFilerCreatorPEImpl::instance();
    OdGsModuleServices::releaseModuleServices();
    EXPECT_EQ(OdGsModuleServices::threadPool(), nullptr);
    EXPECT_TRUE(OdGsModuleServices::selectionService().isNull());
    EXPECT_TRUE(OdGsModuleServices::otherService().isNull());
    for (OdUInt32 entry = 0; entry < OdGsModuleServices::kEntryCount; ++entry)
        EXPECT_FALSE(OdGsModuleServices::entryName(OdGsModuleServices::Entry(entry)).isEmpty()) << entry;
}
