/*
 * Checks cachedRelatedId on a caching object whose owner counts how often it is asked. The count
 * is what tells a stored answer from a fresh one, since both return the same id. Each test starts
 * with an owner that knows no id and sets one if it needs it.
 */
#include "db/objects/OdDbRelatedIdCache.h"

#include "db/core/testing/DbTestFixtures.h"
#include "runtime/OdError.h"
#include "runtime/testing/OdErrorCodeOf.h"

namespace {

class CachingImpl : public OdDbObjectImpl, public OdDbRelatedIdCache {};

class CachingObject : public OdDbObject {
public:
    CachingObject() : OdDbObject(new CachingImpl) {}
};

// An owner that knows the id and counts how often it is asked.
class SourceObject : public OdDbObject, public OdDbRelatedIdSource {
public:
    OdDbObjectId relatedId() const override
    {
        // Counting inside a const method is why m_nAsked is mutable.
        ++m_nAsked;
        return m_id;
    }

    OdDbObjectId m_id;
    mutable int m_nAsked = 0;
};

class RelatedIds : public DbTest {
protected:
    RelatedIds()
    {
        // The source goes in first because its new id is needed as the owner of the caching
        // object.
        ownerId = pDb->addNewObject(pSource.get());
        pDb->addNewObject(pCaching.get(), ownerId);
    }

    OdSmartPtr<SourceObject> pSource = OdRxObjectImpl<SourceObject>::createObject();
    OdSmartPtr<CachingObject> pCaching = OdRxObjectImpl<CachingObject>::createObject();
    OdDbObjectId ownerId;
};

}  // namespace

TEST_F(RelatedIds, TheOwnerIsAskedOnceForAnIdOfTheSameDatabase)
{
    pSource->m_id = pDb->addNewObject(newTestObject().get());
    EXPECT_EQ(cachedRelatedId(pCaching.get()), pSource->m_id);
    EXPECT_EQ(cachedRelatedId(pCaching.get()), pSource->m_id);
    EXPECT_EQ(pSource->m_nAsked, 1);
}

TEST_F(RelatedIds, AnIdOfAnotherDatabaseIsAnsweredButNotKept)
{
    // The id is valid but belongs to the other database, so two calls must reach the owner twice.
    pSource->m_id = pOtherDb->addNewObject(newTestObject().get());
    EXPECT_EQ(cachedRelatedId(pCaching.get()), pSource->m_id);
    EXPECT_EQ(cachedRelatedId(pCaching.get()), pSource->m_id);
    EXPECT_EQ(pSource->m_nAsked, 2);
}

TEST_F(RelatedIds, WithoutACacheOrAnOwnerThatKnowsTheIdIsNull)
{
    TestObjectPtr pPlain = newTestObject();
    pDb->addNewObject(pPlain.get(), ownerId);
    EXPECT_TRUE(cachedRelatedId(pPlain.get()).isNull());  // keeps no cache
    OdSmartPtr<CachingObject> pOrphan = OdRxObjectImpl<CachingObject>::createObject();
    EXPECT_TRUE(cachedRelatedId(pOrphan.get()).isNull());  // no owner
    EXPECT_TRUE(cachedRelatedId(pCaching.get()).isNull());  // the owner knows none
    // With the object closed the call throws instead of giving null, because the guard comes
    // before the search for a cache.
    pCaching->impl()->setOpenMode(OdDb::kNotOpen);
    EXPECT_EQ(odErrorCodeOf([&] { cachedRelatedId(pCaching.get()); }), eNotOpenForRead);
}
