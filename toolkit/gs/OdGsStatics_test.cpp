#include "gs/OdGsStatics.h"

#include "gs/cache/OdGsSharedRefDefinition.h"
#include "gs/filer/OdGsFilerCreatorPE.h"
#include "gs/filer/OdGsFilerSubstitutorImpl.h"
#include "gs/filer/OdGsModuleServices.h"
#include "gs/view/OdGsTransientManagerPEImpl.h"
#include "runtime/OdMtAllocator.h"

#include <gtest/gtest.h>

namespace {

bool isEnhancedAllocator(IAllocator* p)
{
    return dynamic_cast<MtEnhAllocator*>(p) != nullptr;
}

}  // namespace

TEST(OdGsStatics, TheAllocatorSetsHoldEnhancedAllocatorsOnly)
{
    const struct {
        const char* name;
        OdMtAllocatorSet& set;
        OdUInt32 count;
    } cases[] = {
        {"set A", odgsAllocatorSetA(), 2},
        {"set B", odgsAllocatorSetB(), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.set.count(), c.count);
        for (OdUInt32 i = 0; i < c.count; ++i)
            EXPECT_TRUE(isEnhancedAllocator(c.set.allocator(i))) << i;
    }
    EXPECT_NE(&odgsAllocatorSetA(), &odgsAllocatorSetB());
}

TEST(OdGsStatics, TheBitCountIsFifteen)
{
    EXPECT_EQ(odgsBitCount(), 15u);
}

TEST(OdGsStatics, EachSingletonIsOneObjectNeverCounted)
{
    OdGsFilerCreatorPE* pCreator = OdGsFilerCreatorPEImpl::instance();
    ASSERT_EQ(pCreator, OdGsFilerCreatorPEImpl::instance());
    pCreator->addRef();
    EXPECT_EQ(pCreator->refCount(), 1);

    OdGsTransientManagerPEImpl& transient = OdGsTransientManagerPEImpl::instance();
    EXPECT_EQ(&transient, &OdGsTransientManagerPEImpl::instance());
    transient.release();
    EXPECT_EQ(transient.refCount(), 1);

    const OdGsFiler::SubstitutionActuator* actuators[] = {
        &OdGsFiler_SubstitutorImpl::valueActuator(),
        &OdGsFiler_SubstitutorImpl::objectActuator(),
        &OdGsSharedRefDefinition::substitutionActuator(),
    };
    EXPECT_NE(actuators[0], actuators[1]);
    EXPECT_NE(actuators[1], actuators[2]);
    EXPECT_NE(actuators[0], actuators[2]);
    EXPECT_EQ(actuators[2], &OdGsSharedRefDefinition::substitutionActuator());
}

TEST(OdGsStatics, TheThreadPoolReferencesAreReleasedTogether)
{
    OdGsModuleServices::selectionService() = &OdGsTransientManagerPEImpl::instance();
    OdGsModuleServices::otherService() = OdGsFilerCreatorPEImpl::instance();
    OdGsModuleServices::releaseModuleServices();
    EXPECT_EQ(OdGsModuleServices::threadPool(), nullptr);
    EXPECT_TRUE(OdGsModuleServices::selectionService().isNull());
    EXPECT_TRUE(OdGsModuleServices::otherService().isNull());
    for (OdUInt32 entry = 0; entry < OdGsModuleServices::kEntryCount; ++entry)
        EXPECT_FALSE(OdGsModuleServices::entryName(OdGsModuleServices::Entry(entry)).isEmpty()) << entry;
}
