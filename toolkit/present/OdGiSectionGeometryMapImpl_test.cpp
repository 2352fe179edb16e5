/*
 * Tests the section geometry cache through a manager that counts its generations, so that a hit
 * shows as an unchanged count and a miss as a higher one. The cases cover keys made from paths and
 * sections, requests without a usable path, remembered failures and two threads asking at once.
 */
#include "present/OdGiSectionGeometryMapImpl.h"

#include "db/core/testing/DbTestFixtures.h"
#include "ge/OdGeMatrix3d.h"
#include "present/testing/SectionTestSupport.h"
#include "runtime/OdThreadsCounter.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

class SectionGeometryCache : public DbTest {
protected:
    OdGiSectionGeometry* request(const OdRxObject* pSection, const OdGiPathNode* pPath)
    {
        return pMap->sectionGeometry(pSection, pPath, nullptr, OdGeMatrix3d::kIdentity);
    }
    OdDbObjectId newId() { return pDb->addNewObject(newTestObject().get()); }

    OdStaticRxObject<CountingSectionManager> manager;
    // Declared after the manager it is made from, so it is also destroyed before it.
    OdGiSectionGeometryMapPtr pMap = manager.createSectionGeometryMap();
    TestObjectPtr pSection = newTestObject();
    // Adding the section to the database gives it an id, so requests with it take the persistent
    // route.
    OdDbObjectId sectionId = pDb->addNewObject(pSection.get());
    OdDbObjectId a = newId(), b = newId(), c = newId();
};

}  // namespace

TEST_F(SectionGeometryCache, TheSameSectionAndPathGiveOneRecordFromOneGeneration)
{
    const TestPathNode root(a), leaf(b, &root);
    OdGiSectionGeometry* pFirst = request(pSection.get(), &leaf);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(request(pSection.get(), &leaf), pFirst);
    EXPECT_EQ(manager.m_nGenerations, 1);
    EXPECT_EQ(static_cast<OdGiSectionGeometryMapImpl*>(pMap.get())->manager(), &manager);
}

TEST_F(SectionGeometryCache, PathsAreKeyedByEveryIdAndOneIdAlone)
{
    // The nodes link upward, so nodeB stands for the path {a, b}, nodeC for {a, b, c} and alone
    // for {a}: three keys, three generations.
    const TestPathNode nodeA(a), nodeB(b, &nodeA), nodeC(c, &nodeB);
    const TestPathNode alone(a);
    OdGiSectionGeometry* pAB = request(pSection.get(), &nodeB);
    OdGiSectionGeometry* pABC = request(pSection.get(), &nodeC);
    OdGiSectionGeometry* pA = request(pSection.get(), &alone);
    EXPECT_NE(pAB, pABC);
    EXPECT_NE(pA, pAB);
    EXPECT_EQ(manager.m_nGenerations, 3);
    // A path whose top node has no id starts below it.
    const TestPathNode noId(nullptr), underNoId(a, &noId);
    // The walk stops at the top node and leaves {a}, the same key as the lone node, so the count
    // stays at 3.
    EXPECT_EQ(request(pSection.get(), &underNoId), pA);
    EXPECT_EQ(manager.m_nGenerations, 3);
}

TEST_F(SectionGeometryCache, AnEmptyPathGivesNothingAndGeneratesNothing)
{
    const TestPathNode noId(nullptr);
    EXPECT_EQ(request(pSection.get(), &noId), nullptr);
    EXPECT_EQ(request(pSection.get(), nullptr), nullptr);
    EXPECT_EQ(manager.m_nGenerations, 0);
}

TEST_F(SectionGeometryCache, TransientSectionsAreKeyedByThemselves)
{
    // Neither section is added to the database, so only their addresses tell them apart; the
    // entity path is the same for both.
    TestObjectPtr pLoose1 = newTestObject(), pLoose2 = newTestObject();
    const TestPathNode node(a);
    OdGiSectionGeometry* p1 = request(pLoose1.get(), &node);
    OdGiSectionGeometry* p2 = request(pLoose2.get(), &node);
    EXPECT_NE(p1, p2);
    EXPECT_EQ(manager.m_nGenerations, 2);
    EXPECT_EQ(static_cast<OdGiSectionGeometryMapImpl*>(pMap.get())->sectionCount(), 2u);
}

TEST_F(SectionGeometryCache, AFailedGenerationIsRememberedUntilClear)
{
    manager.m_bSucceed = false;
    const TestPathNode node(a);
    EXPECT_EQ(request(pSection.get(), &node), nullptr);
    // The second null comes from the remembered slot, as the count of 1 shows.
    EXPECT_EQ(request(pSection.get(), &node), nullptr);
    EXPECT_EQ(manager.m_nGenerations, 1);
    pMap->clear();
    EXPECT_EQ(static_cast<OdGiSectionGeometryMapImpl*>(pMap.get())->sectionCount(), 0u);
    manager.m_bSucceed = true;
    OdGiSectionGeometry* pRecord = request(pSection.get(), &node);
    ASSERT_NE(pRecord, nullptr);
    EXPECT_EQ(pRecord->values[0], 2);
    EXPECT_EQ(manager.m_nGenerations, 2);
}

TEST_F(SectionGeometryCache, TwoThreadsAskingForOneEntityShareOneGeneration)
{
    // The cache takes its locks only while at least two toolkit threads are counted; without this
    // both threads would run unlocked.
    odThreadCountPtr()->threadCount.store(2);
    // Makes it likely that the second request arrives while the first is still generating.
    manager.m_delay = std::chrono::milliseconds(50);
    const TestPathNode node(a);
    OdGiSectionGeometry* results[2] = {nullptr, nullptr};
    std::thread first([&] { results[0] = request(pSection.get(), &node); });
    std::thread second([&] { results[1] = request(pSection.get(), &node); });
    first.join();
    second.join();
    // Set back only after both joins, so that no request runs while locking is switched off.
    odThreadCountPtr()->threadCount.store(1);
    ASSERT_NE(results[0], nullptr);
    EXPECT_EQ(results[0], results[1]);
    EXPECT_EQ(manager.m_nGenerations, 1);
    EXPECT_EQ(results[0]->lock.get(), nullptr);  // the record's own lock is its users'
}
