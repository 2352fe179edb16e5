/*
 * Checks through a recording reactor that an object tells its transient reactors of erasing,
 * unerasing and leaving memory, in that order of calls, and that it holds a counted reference to a
 * reactor until it goes.
 */
#include "db/core/OdDbObject.h"

#include "db/core/testing/DbTestFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Notes the erase and goodbye notices it hears, in order.
class NoticeReactor : public OdDbObjectReactor {
public:
    void erased(const OdDbObject*, bool erasing) override { notices.push_back(erasing ? "erased" : "unerased"); }
    void goodbye(const OdDbObject*) override { notices.push_back("goodbye"); }
    std::vector<std::string> notices;
};

TEST_F(DbTest, ObjectReactorsHearErasingAndBringingBack)
{
    const OdSmartPtr<NoticeReactor> pReactor = OdRxObjectImpl<NoticeReactor>::createObject();
    const OdDbObjectId id = pDb->addNewObject(newTestObject());
    pDb->impl()->undoFiler(pDb, true);  // keeps the erased object in memory
    id.safeOpenObject(OdDb::kForWrite)->addReactor(pReactor.get());
    // Erasing and unerasing each need the object open for write; the second opening passes true
    // because the object is erased by then.
    ASSERT_EQ(id.safeOpenObject(OdDb::kForWrite)->erase(), eOk);
    ASSERT_EQ(id.safeOpenObject(OdDb::kForWrite, true)->erase(false), eOk);
    EXPECT_EQ(pReactor->notices, (std::vector<std::string>{"erased", "unerased"}));
}

TEST_F(DbTest, ObjectReactorsHearGoodbyeWhenTheObjectLeavesMemory)
{
    const OdSmartPtr<NoticeReactor> pReactor = OdRxObjectImpl<NoticeReactor>::createObject();
    {
        const TestObjectPtr pObject = newTestObject();
        pObject->addReactor(pReactor.get());
        // One reference is the test's own, the other the object's. Leaving the block frees the
        // object, which sends goodbye and brings the count back to 1.
        EXPECT_EQ(pReactor->refCount(), 2);
    }
    EXPECT_EQ(pReactor->notices, std::vector<std::string>{"goodbye"});
    EXPECT_EQ(pReactor->refCount(), 1);
}

}  // namespace
