#pragma once
// Test support for entity owners: a plain entity class, a container whose owner
// a test chooses, a fixture with the object classes registered, and chains of
// entities linked as an older file links them.

#include "db/core/testing/DbTestFixtures.h"
#include "db/objects/OdDbEntity.h"
#include "db/objects/OdDbObjectClasses.h"
#include "db/objects/OdEntityContainer.h"

#include <vector>

class TestEntity : public OdDbEntity {};

inline OdDbEntityPtr newTestEntity()
{
    return OdDbEntityPtr(OdRxObjectImpl<TestEntity>::createObject());
}

class TestContainer : public OdEntityContainer {
public:
    explicit TestContainer(OdDbObject* pOwner, OdUInt32 pageCapacity = OdPagedList::kDefaultPageCapacity)
        : OdEntityContainer(pageCapacity), m_pOwner(pOwner)
    {
    }
    OdDbObject* owner() const override { return m_pOwner; }

    OdDbObject* m_pOwner;
};

class EntityTest : public DbTest {
protected:
    EntityTest() { odDbInitObjectClasses(); }
    ~EntityTest() override { odDbUninitObjectClasses(); }

    // An entity made resident in pDb, with the handle when one is given.
    OdDbObjectId addEntity(OdUInt64 handle = 0)
    {
        return pDb->addNewObject(newTestEntity(), OdDbObjectId(), OdDbHandle(handle));
    }
    // n resident entities linked into a chain, first to last.
    std::vector<OdDbObjectId> chainOf(int n)
    {
        std::vector<OdDbObjectId> ids;
        for (int i = 0; i < n; ++i)
            ids.push_back(addEntity());
        for (int i = 0; i < n; ++i)
            link(ids[std::size_t(i)], i > 0 ? ids[std::size_t(i - 1)] : OdDbObjectId(),
                 i + 1 < n ? ids[std::size_t(i + 1)] : OdDbObjectId());
        return ids;
    }
    void link(const OdDbObjectId& id, const OdDbObjectId& previous, const OdDbObjectId& next)
    {
        OdDbEntityPtr(id.safeOpenObject(OdDb::kForWrite, true))->setChainLink(previous, next);
    }
    // Erased, but kept in memory (an undo filer exists).
    void eraseKept(const OdDbObjectId& id)
    {
        pDb->impl()->undoFiler(pDb, true);
        ASSERT_EQ(id.safeOpenObject(OdDb::kForWrite)->erase(), eOk);
    }
};
