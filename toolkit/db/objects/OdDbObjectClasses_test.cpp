#include "db/objects/OdDbObjectClasses.h"

#include "db/core/OdDbStub.h"
#include "db/objects/testing/EntityTestFixtures.h"
#include "gi/context/DummyContext.h"

#include <gtest/gtest.h>

namespace {

using GraphicsContextIds = EntityTest;

TEST_F(GraphicsContextIds, AResidentObjectsIdReadsAsItsHandleDatabaseAndOwner)
{
    const OdDbObjectId owner = addEntity(0x51);
    const OdDbObjectId id = addEntity(0x52);
    id.stub()->setOwner(owner);
    const OdGiContext& context = *DummyContext::instance();
    EXPECT_EQ(context.handleOfId(id), 0x52u);
    EXPECT_EQ(context.databaseOfId(id), pDb.get());
    EXPECT_EQ(context.ownerOfId(id), owner.stub());
    EXPECT_EQ(context.handleOfId(OdDbObjectId()), 0u);
    EXPECT_EQ(context.databaseOfId(OdDbObjectId()), nullptr);
}

TEST(GraphicsContextIdsUnregistered, IdsReadAsNothingOnceTheClassesAreGone)
{
    odDbInitObjectClasses();
    odDbUninitObjectClasses();
    OdDbStub stub(nullptr, 0x77);
    EXPECT_EQ(DummyContext::instance()->handleOfId(&stub), 0u);
    EXPECT_EQ(odDbStubHandle(&stub), 0x77u);
}

}  // namespace
