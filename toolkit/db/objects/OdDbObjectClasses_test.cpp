/*
 * Checks two effects of the class start-up: that a graphics context can read ids through the
 * database's readers, and that isBuiltInClass knows the database's own classes. One test takes the
 * classes down again to see the readers withdrawn.
 */
#include "db/objects/OdDbObjectClasses.h"

#include "db/core/OdDbClassRegistration.h"
#include "db/core/OdDbStub.h"
#include "db/objects/OdDbBlockTableRecord.h"
#include "db/objects/OdDbDimensionKinds.h"
#include "db/objects/OdDbLine.h"
#include "db/objects/OdDbVertex.h"
#include "db/objects/testing/EntityTestFixtures.h"
#include "gi/testing/TestGiContext.h"
#include "runtime/OdRxObjectImpl.h"

#include <gtest/gtest.h>

namespace {

using GraphicsContextIds = EntityTest;

TEST_F(GraphicsContextIds, AResidentObjectsIdReadsAsItsHandleDatabaseAndOwner)
{
    const OdDbObjectId owner = addEntity(0x51);
    const OdDbObjectId id = addEntity(0x52);
    // The owner is set by hand so that the context has a known stub to report.
    id.stub()->setOwner(owner);
    // The default context reads ids through the database's stub readers.
    const OdStaticRxObject<TestGiContext> context;
    EXPECT_EQ(context.handleOfId(id), 0x52u);
    EXPECT_EQ(context.databaseOfId(id), pDb.get());
    EXPECT_EQ(context.ownerOfId(id), owner.stub());
    EXPECT_EQ(context.handleOfId(OdDbObjectId()), 0u);
    EXPECT_EQ(context.databaseOfId(OdDbObjectId()), nullptr);
}

// Calls the start-up and shut-down itself instead of using the entity fixture, since it needs the
// state after the shut-down.
TEST(GraphicsContextIdsUnregistered, IdsReadAsNothingOnceTheClassesAreGone)
{
    odDbInitObjectClasses();
    odDbUninitObjectClasses();
    OdDbStub stub(nullptr, 0x77);
    const OdStaticRxObject<TestGiContext> context;
    EXPECT_EQ(context.handleOfId(&stub), 0u);
    // The stub still holds its handle 0x77; the context reads 0 because its readers are gone, not
    // because the data is.
    EXPECT_EQ(odDbStubHandle(&stub), 0x77u);
}

using BuiltInClasses = EntityTest;

TEST_F(BuiltInClasses, TheDatabasesOwnClassesAreBuiltInAndNoOther)
{
    for (OdRxClass* pClass : {OdDbObject::desc(), OdDbEntity::desc(), OdDbLine::desc(),
                              OdDbBlockTableRecord::desc(), OdDbOrdinateDimension::desc(), OdDbFaceRecord::desc()}) {
        ASSERT_NE(pClass, nullptr);
        EXPECT_TRUE(isBuiltInClass(pClass));
    }
    EXPECT_FALSE(isBuiltInClass(nullptr));
    // The root class is an ancestor of the database's classes but is not in the table.
    EXPECT_FALSE(isBuiltInClass(OdRxObject::desc()));
    // A class registered by someone else under a database class is not.
    OdRxClass* pOther = nullptr;
    odDbRegisterClass(pOther, u"TestOwnEntity", OdDbEntity::desc());
    EXPECT_FALSE(isBuiltInClass(pOther));
    // Unregistered here so that the extra class does not outlive this test.
    odDbUnregisterClass(pOther);
}

}  // namespace
