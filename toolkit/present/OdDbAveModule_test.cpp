#include "present/OdDbAveModule.h"

#include "present/testing/PresentTestSupport.h"
#include "runtime/OdRxSystemServices.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A "TD_Ave" module that lists the objects a test gives it.
class TestAveModule : public OdDbAveModule {
public:
    OdString moduleName() const override { return kAveModuleName; }
    void listObjects(OdDbDatabase* pDb, OdArray<OdRxObjectPtr>& objects) override
    {
        // Remembers the database so that a test can check it was passed through.
        m_pAsked = pDb;
        for (const OdRxObjectPtr& p : m_objects)
            objects.append(p);
    }
    std::vector<OdRxObjectPtr> m_objects;
    OdDbDatabase* m_pAsked = nullptr;
};

// A module of that name that is not one.
class OtherModule : public OdRxModule {
public:
    OdString moduleName() const override { return kAveModuleName; }
};

class AveObjects : public PresentTest {
protected:
    // Runs after every test, also when an assertion failed, so that a module added by one test is
    // not found by the next.
    ~AveObjects() override { odrxSystemServices->unloadModule(kAveModuleName); }

    OdSmartPtr<TestAveModule> loadTestModule()
    {
        OdSmartPtr<TestAveModule> pModule = OdRxObjectImpl<TestAveModule>::createObject();
        odrxSystemServices->addModule(pModule.get(), 0);
        return pModule;
    }
};

TEST_F(AveObjects, WithoutTheModuleThereAreNone)
{
    EXPECT_TRUE(aveObjectsFor(pDb).isNull());
}

TEST_F(AveObjects, TheModulesObjectsAreWalkedAndWalkedAgainAfterAReset)
{
    const OdSmartPtr<TestAveModule> pModule = loadTestModule();
    // An empty list gives a null iterator, just as a missing module does, not an iterator that is
    // done at once.
    EXPECT_TRUE(aveObjectsFor(pDb).isNull());  // it lists nothing
    const OdDbObjectPtr pFirst = addEntity().openObject();
    const OdDbObjectPtr pSecond = addEntity().openObject();
    pModule->m_objects = {pFirst, pSecond};

    const OdRxArrayIteratorPtr pIter = aveObjectsFor(pDb);
    ASSERT_TRUE(pIter);
    EXPECT_EQ(pModule->m_pAsked, pDb.get());
    // The second pass works only because the first ends with a reset. Between them, stepping past
    // the end must answer false and give a null object.
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<const OdRxObject*> walked;
        for (; !pIter->done(); pIter->next())
            walked.push_back(pIter->object().get());
        EXPECT_EQ(walked, (std::vector<const OdRxObject*>{pFirst.get(), pSecond.get()}));
        EXPECT_FALSE(pIter->next());
        EXPECT_TRUE(pIter->object().isNull());
        pIter->reset();
    }
}

TEST_F(AveObjects, AModuleOfAnotherClassIsRefused)
{
    odrxSystemServices->addModule(OdRxObjectImpl<OtherModule>::createObject().get(), 0);
    EXPECT_EQ(odErrorCodeOf([&] { aveObjectsFor(pDb); }), eNotThatKindOfClass);
}

TEST(ArrayIterators, AnEmptyArrayIsDoneAtOnce)
{
    const OdRxIteratorPtr pIter = OdRxArrayIterator::createObject(OdArray<OdRxObjectPtr>());
    EXPECT_TRUE(pIter->done());
    EXPECT_FALSE(pIter->next());
    EXPECT_TRUE(pIter->object().isNull());
}

}  // namespace
