// A graphics context finds a drawing's objects by handle through the database's own
// protocol extension, reached from the context's database alone.

#include "db/objects/testing/EntityTestFixtures.h"
#include "gi/testing/PlainGiContext.h"
#include "runtime/OdRxObjectImpl.h"

#include <gtest/gtest.h>

namespace {

using ContextIdFromHandle = EntityTest;

TEST_F(ContextIdFromHandle, FindsTheObjectOfAHandleInTheContextsDatabase)
{
    const OdDbObjectId id = addEntity(0x4F2);
    OdStaticRxObject<PlainGiContext> context;
    EXPECT_EQ(context.idFromHandle(0x4F2), nullptr);  // no database
    context.pDatabase = pDb.get();
    EXPECT_EQ(context.idFromHandle(0x4F2), static_cast<OdDbStub*>(id));
    EXPECT_EQ(context.handleOfId(context.idFromHandle(0x4F2)), 0x4F2u);
    EXPECT_EQ(context.idFromHandle(0x4F3), nullptr);
}

}  // namespace
