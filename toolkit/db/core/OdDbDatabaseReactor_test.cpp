#include "db/core/OdDbDatabaseReactor.h"

#include "db/core/testing/DbTestFixtures.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Logs the notices it hears, tagged with its name.
class LoggingDbReactor : public OdDbDatabaseReactor {
public:
    void objectModified(const OdDbDatabase*, const OdDbObject*) override { log("modified"); }
    void lineweightDisplayChanged(const OdDbDatabase*) override { log("lineweightDisplay"); }
    void maxActiveViewportsChanged(const OdDbDatabase*) override { log("maxActiveViewports"); }
    void measurementSystemChanged(const OdDbDatabase*) override { log("measurementSystem"); }
    void modelExtentsMinChanged(const OdDbDatabase*) override { log("modelExtentsMin"); }
    void modelExtentsMaxChanged(const OdDbDatabase*) override { log("modelExtentsMax"); }
    void modelInsertionBaseChanged(const OdDbDatabase*) override { log("modelInsertionBase"); }
    void modelLimitsCheckChanged(const OdDbDatabase*) override { log("modelLimitsCheck"); }
    void modelLimitsMinChanged(const OdDbDatabase*) override { log("modelLimitsMin"); }
    void modelLimitsMaxChanged(const OdDbDatabase*) override { log("modelLimitsMax"); }
    void paperExtentsMinChanged(const OdDbDatabase*) override { log("paperExtentsMin"); }
    void paperExtentsMaxChanged(const OdDbDatabase*) override { log("paperExtentsMax"); }
    void paperInsertionBaseChanged(const OdDbDatabase*) override { log("paperInsertionBase"); }
    void paperLimitsCheckChanged(const OdDbDatabase*) override { log("paperLimitsCheck"); }
    void paperLimitsMinChanged(const OdDbDatabase*) override { log("paperLimitsMin"); }
    void paperLimitsMaxChanged(const OdDbDatabase*) override { log("paperLimitsMax"); }
    void paperLinetypeScalingChanged(const OdDbDatabase*) override { log("paperLinetypeScaling"); }
    void paperUcsNameChanged(const OdDbDatabase*) override { log("paperUcsName"); }
    void tiledModelModeChanged(const OdDbDatabase*) override { log("tiledModelMode"); }
    void stateFlag2000Changed(const OdDbDatabase*) override { log("stateFlag2000"); }
    void auxCreationOffChanged(const OdDbDatabase*) override { log("auxCreationOff"); }
    void databaseToBeDestroyed(const OdDbDatabase*) override { log("destroyed"); }

    void log(const char* what)
    {
        if (m_pLog)
            m_pLog->push_back(m_name + what);
    }
    std::vector<std::string>* m_pLog = nullptr;
    std::string m_name;
};

class UnloadCallback : public OdDbGsXrefUnloadCallback {
public:
    void xrefDatabaseUnloading(const OdDbDatabase* pDb) override { m_heard.push_back(pDb); }
    std::vector<const OdDbDatabase*> m_heard;
};

class DatabaseReactors : public DbTest {
protected:
    std::vector<std::string> log;
};

TEST_F(DatabaseReactors, TwiceAddedIsTwiceListedAndOneRemovalTakesOne)
{
    OdStaticRxObject<LoggingDbReactor> reactor;
    reactor.m_pLog = &log;
    pDb->removeReactor(&reactor);  // absent: nothing changes
    pDb->addReactor(&reactor);
    pDb->addReactor(&reactor);
    pDb->setLineweightDisplay(true);
    EXPECT_EQ(log, (std::vector<std::string>{"lineweightDisplay", "lineweightDisplay"}));
    log.clear();
    pDb->removeReactor(&reactor);
    pDb->setLineweightDisplay(false);
    EXPECT_EQ(log, (std::vector<std::string>{"lineweightDisplay"}));
    log.clear();
    pDb->removeReactor(&reactor);
    pDb->removeReactor(&reactor);
    pDb->setLineweightDisplay(true);
    EXPECT_TRUE(log.empty());
}

TEST_F(DatabaseReactors, EachSetterSendsItsOwnNoticeAfterTheChange)
{
    OdStaticRxObject<LoggingDbReactor> reactor;
    reactor.m_pLog = &log;
    pDb->addReactor(&reactor);
    const OdDbObjectId ucs = pDb->addNewObject(newTestObject());
    struct Change {
        const char* notice;
        std::function<void()> set;
        std::function<bool()> changed;
    };
    OdDbDatabase* db = pDb.get();
    const OdGePoint2d p2(3, 4);
    const OdGePoint3d p3(5, 6, 7);
    const Change changes[] = {
        {"lineweightDisplay", [&] { db->setLineweightDisplay(true); }, [&] { return db->lineweightDisplay(); }},
        {"maxActiveViewports", [&] { db->setMaxActiveViewports(5); }, [&] { return db->maxActiveViewports() == 5; }},
        {"measurementSystem", [&] { db->setMeasurementSystem(1); }, [&] { return db->measurementSystem() == 1; }},
        {"modelExtentsMin", [&] { db->setModelExtentsMin(p3); }, [&] { return db->modelExtentsMin() == p3; }},
        {"modelExtentsMax", [&] { db->setModelExtentsMax(p3); }, [&] { return db->modelExtentsMax() == p3; }},
        {"modelInsertionBase", [&] { db->setModelInsertionBase(p3); }, [&] { return db->modelInsertionBase() == p3; }},
        {"modelLimitsCheck", [&] { db->setModelLimitsCheck(true); }, [&] { return db->modelLimitsCheck(); }},
        {"modelLimitsMin", [&] { db->setModelLimitsMin(p2); }, [&] { return db->modelLimitsMin() == p2; }},
        {"modelLimitsMax", [&] { db->setModelLimitsMax(p2); }, [&] { return db->modelLimitsMax() == p2; }},
        {"paperExtentsMin", [&] { db->setPaperExtentsMin(p3); }, [&] { return db->paperExtentsMin() == p3; }},
        {"paperExtentsMax", [&] { db->setPaperExtentsMax(p3); }, [&] { return db->paperExtentsMax() == p3; }},
        {"paperInsertionBase", [&] { db->setPaperInsertionBase(p3); }, [&] { return db->paperInsertionBase() == p3; }},
        {"paperLimitsCheck", [&] { db->setPaperLimitsCheck(true); }, [&] { return db->paperLimitsCheck(); }},
        {"paperLimitsMin", [&] { db->setPaperLimitsMin(p2); }, [&] { return db->paperLimitsMin() == p2; }},
        {"paperLimitsMax", [&] { db->setPaperLimitsMax(p2); }, [&] { return db->paperLimitsMax() == p2; }},
        {"paperLinetypeScaling", [&] { db->setPaperLinetypeScaling(false); },
         [&] { return !db->paperLinetypeScaling(); }},
        {"paperUcsName", [&] { db->setPaperUcsName(ucs); }, [&] { return db->paperUcsName() == ucs; }},
        {"tiledModelMode", [&] { db->setTiledModelMode(false); }, [&] { return !db->tiledModelMode(); }},
        {"stateFlag2000", [&] { db->setStateFlag2000(true); }, [&] { return db->stateFlag2000(); }},
        {"auxCreationOff", [&] { db->setAuxCreationOff(true); }, [&] { return db->isAuxCreationOff(); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.notice);
        log.clear();
        EXPECT_FALSE(c.changed());
        c.set();
        EXPECT_TRUE(c.changed());
        EXPECT_EQ(log, (std::vector<std::string>{c.notice}));
    }
    pDb->removeReactor(&reactor);
}

TEST_F(DatabaseReactors, ANewDatabaseStartsWithItsDocumentedValues)
{
    EXPECT_FALSE(pDb->lineweightDisplay());
    EXPECT_GT(pDb->maxActiveViewports(), 0);
    EXPECT_EQ(pDb->measurementSystem(), 0);
    EXPECT_EQ(pDb->modelLimitsMax(), OdGePoint2d(12, 9));
    EXPECT_EQ(pDb->paperLimitsMin(), OdGePoint2d(0, 0));
    EXPECT_GT(pDb->modelExtentsMin().x, pDb->modelExtentsMax().x);  // empty
    EXPECT_TRUE(pDb->paperLinetypeScaling());
    EXPECT_TRUE(pDb->tiledModelMode());
    EXPECT_TRUE(pDb->paperUcsName().isNull());
    EXPECT_FALSE(pDb->stateFlag2000());
    EXPECT_FALSE(pDb->isAuxCreationOff());
}

TEST_F(DatabaseReactors, UnloadReactorPassesOnlyTheDestructionNotice)
{
    UnloadCallback callback;
    OdDbDatabaseReactorPtr pReactor = OdDbGsXrefUnloadReactor::createObject(&callback);
    EXPECT_EQ(pReactor->refCount(), 1);
    OdDbDatabasePtr pDoomed = OdDbDatabase::createObject(&host);
    pDoomed->addReactor(pReactor);
    EXPECT_EQ(pReactor->refCount(), 2);
    pDoomed->setLineweightDisplay(true);
    pDoomed->setPaperLimitsCheck(true);
    pDoomed->impl()->fireObjectModified(pDoomed.get(), nullptr);
    EXPECT_TRUE(callback.m_heard.empty());
    const OdDbDatabase* pExpected = pDoomed.get();
    pDoomed.release();
    EXPECT_EQ(callback.m_heard, (std::vector<const OdDbDatabase*>{pExpected}));
    EXPECT_EQ(pReactor->refCount(), 1);  // the list let go of it
}

TEST_F(DatabaseReactors, ACountedReactorOutlivesItsCreatorsReferenceWhileListed)
{
    UnloadCallback callback;
    OdDbDatabaseReactor* pListed = nullptr;
    {
        OdDbDatabaseReactorPtr pReactor = OdDbGsXrefUnloadReactor::createObject(&callback);
        pListed = pReactor.get();
        pDb->addReactor(pReactor);
    }
    EXPECT_EQ(pListed->refCount(), 1);  // the list's reference keeps it alive
    pDb->setTiledModelMode(false);      // still called safely
    OdDbDatabaseReactorPtr pKeep(pListed);
    pDb->removeReactor(pListed);
    EXPECT_EQ(pKeep->refCount(), 1);
    // The database dies without it: the callback is not told.
    pDb.release();
    EXPECT_TRUE(callback.m_heard.empty());
}

TEST_F(DatabaseReactors, AReactorRemovedByAnEarlierOneIsNotCalled)
{
    OdStaticRxObject<LoggingDbReactor> second;
    second.m_pLog = &log;
    second.m_name = "second ";
    class Remover : public LoggingDbReactor {
    public:
        void lineweightDisplayChanged(const OdDbDatabase* pDb) override
        {
            log("lineweightDisplay");
            const_cast<OdDbDatabase*>(pDb)->removeReactor(m_pVictim);
        }
        OdDbDatabaseReactor* m_pVictim = nullptr;
    };
    OdStaticRxObject<Remover> first;
    first.m_pLog = &log;
    first.m_name = "first ";
    first.m_pVictim = &second;
    pDb->addReactor(&first);
    pDb->addReactor(&second);
    pDb->setLineweightDisplay(true);
    EXPECT_EQ(log, (std::vector<std::string>{"first lineweightDisplay"}));
    pDb->removeReactor(&first);
}

}  // namespace
