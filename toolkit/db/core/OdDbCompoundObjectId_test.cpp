/*
 * Checks the ownership, reference counting and class queries of OdDbCompoundObjectId. CountedImpl
 * shows when the implementation is deleted, and NotingClass records which extensions a class
 * description is asked for. The RegisteredCompoundId fixture puts such a description in place for
 * the length of one test, so a query can be seen either to stop at the object or to go on to its
 * class.
 */
#include "db/core/OdDbCompoundObjectId.h"

#include "runtime/OdRxClassImpl.h"
#include "runtime/OdRxObjectImpl.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Counts its destructions.
class CountedImpl : public OdDbCompoundObjectIdImpl {
public:
    explicit CountedImpl(int& deleted) : m_deleted(deleted) {}
    ~CountedImpl() override { ++m_deleted; }

private:
    // Refers to the test's own counter, which must outlive the id that owns this object.
    int& m_deleted;
};

TEST(OdDbCompoundObjectId, DestroyingAnIdDeletesItsImplementationOnce)
{
    int deleted = 0;
    {
        OdSmartPtr<OdDbCompoundObjectId> pId =
            OdRxObjectImpl<OdDbCompoundObjectId>::createObject(new CountedImpl(deleted));
        // A second reference to the same id: the implementation must go with the last reference,
        // once and not twice.
        OdSmartPtr<OdDbCompoundObjectId> pSecond = pId;
        EXPECT_EQ(deleted, 0);
    }
    EXPECT_EQ(deleted, 1);
    // An empty id has nothing to delete.
    OdRxObjectImpl<OdDbCompoundObjectId>::createObject();
}

TEST(OdDbCompoundObjectId, TheStaticInstanceIsEmptyAndUncounted)
{
    OdDbCompoundObjectId* pStatic = OdDbCompoundObjectId::staticInstance();
    ASSERT_NE(pStatic, nullptr);
    EXPECT_EQ(pStatic, OdDbCompoundObjectId::staticInstance());
    EXPECT_EQ(pStatic->impl(), nullptr);
    pStatic->addRef();
    pStatic->release();
    // An ordinary object would count up and down here; the static one reports 1 whatever is done
    // to it.
    EXPECT_EQ(pStatic->refCount(), 1);
}

// A class description that notes the extensions it is asked for.
class NotingClass : public OdDxfClassImpl {
public:
    OdRxObjectPtr getExtension(const OdRxClass* pProtocolClass) const override
    {
        // Notes the question first and then answers as the base does, so the recording does not
        // change the result.
        m_asked.push_back(pProtocolClass);
        return OdDxfClassImpl::getExtension(pProtocolClass);
    }
    mutable std::vector<const OdRxClass*> m_asked;
};

class RegisteredCompoundId : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pClass = new OdRxObjectImpl<NotingClass>();
        m_pClass->init(u"OdDbCompoundObjectId", OdRxObject::desc(), nullptr, 0, 0, 0, OdString(), OdString(), 0, 0,
                       nullptr);
        m_pOther = new OdRxObjectImpl<NotingClass>();
        m_pOther->init(u"Other", OdRxObject::desc(), nullptr, 0, 0, 0, OdString(), OdString(), 0, 0, nullptr);
        // Sets the description directly, without going through the class registration.
        OdDbCompoundObjectId::g_pDesc = m_pClass;
    }
    void TearDown() override
    {
        // Cleared before the release, because the static instance outlives the test and would
        // otherwise answer with a destroyed description.
        OdDbCompoundObjectId::g_pDesc = nullptr;
        m_pOther->release();
        m_pClass->release();
    }
    NotingClass* m_pClass = nullptr;
    NotingClass* m_pOther = nullptr;
};

TEST_F(RegisteredCompoundId, TheStaticInstanceAnswersItsOwnClass)
{
    OdDbCompoundObjectId* pStatic = OdDbCompoundObjectId::staticInstance();
    EXPECT_EQ(pStatic->rxClass(), m_pClass);
    EXPECT_EQ(pStatic->queryExtension(m_pClass).get(), pStatic);
    // The object recognises its own class without asking the description.
    EXPECT_TRUE(m_pClass->m_asked.empty());
}

TEST_F(RegisteredCompoundId, AnotherClassIsAskedOfTheClassDescription)
{
    OdDbCompoundObjectId* pStatic = OdDbCompoundObjectId::staticInstance();
    EXPECT_TRUE(pStatic->queryExtension(m_pOther).isNull());
    ASSERT_FALSE(m_pClass->m_asked.empty());
    EXPECT_EQ(m_pClass->m_asked.front(), m_pOther);
}

}  // namespace
