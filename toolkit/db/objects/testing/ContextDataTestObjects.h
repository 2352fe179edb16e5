#pragma once
// Test support for per-context data: contexts with a chosen id, an entity that
// keeps context data, and a context-data extension, registered on the entity
// class for a test's lifetime, that makes plain data (or data of a class the
// test names) and counts what it is asked.

#include "db/iterators/OdContextDataManager.h"
#include "db/objects/OdDbContextDataExt.h"
#include "db/objects/OdDbEntity.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

class TestContext : public OdDbObjectContext {
public:
    OdDbObjectId contextId() const override { return m_id; }
    OdString getName() const override { return m_name; }

    OdDbObjectId m_id;
    OdString m_name;
};
typedef OdSmartPtr<TestContext> TestContextPtr;

inline TestContextPtr newTestContext(const OdDbObjectId& id, const OdString& name = OdString())
{
    TestContextPtr p = OdRxObjectImpl<TestContext>::createObject();
    p->m_id = id;
    p->m_name = name;
    return p;
}

// A plain datum of the context, not resident.
inline OdDbObjectContextDataPtr newTestDatum(const OdDbObjectContext* pContext, bool bDefault = false)
{
    OdDbObjectContextDataPtr p = OdDbObjectContextData::createObject();
    p->setContext(pContext);
    p->setIsDefault(bDefault);
    return p;
}

class TestAnnoEntityImpl : public OdDbEntityImpl {
public:
    OdContextDataManager* contextDataManager() const override { return &m_contextData; }
    mutable OdContextDataManager m_contextData;
};

class TestAnnoEntity : public OdDbEntity {
public:
    TestAnnoEntity() : OdDbEntity(new TestAnnoEntityImpl) {}
    OdContextDataManager& manager() const { return static_cast<TestAnnoEntityImpl*>(impl())->m_contextData; }
};
typedef OdSmartPtr<TestAnnoEntity> TestAnnoEntityPtr;

inline TestAnnoEntityPtr newTestAnnoEntity()
{
    return OdRxObjectImpl<TestAnnoEntity>::createObject();
}

class TestContextDataExt : public OdDbContextDataExt {
public:
    OdDbObjectContextDataPtr createContextData(OdDbObject*, const OdDbObjectContext* pContext,
                                               const OdDbObjectContext* pTemplate) override
    {
        ++m_nCreated;
        m_pLastTemplate = const_cast<OdDbObjectContext*>(pTemplate);
        OdDbObjectContextDataPtr p = m_pMake ? m_pMake() : OdDbObjectContextData::createObject();
        p->setContext(pContext);
        return p;
    }

    int m_nCreated = 0;
    OdDbObjectContextPtr m_pLastTemplate;
    OdDbObjectContextDataPtr (*m_pMake)() = nullptr;
};

// Registers a TestContextDataExt on a class (the entity class unless another is
// given) for its lifetime; on a class of its own the class's extension goes with it.
class TestContextDataExtScope {
public:
    explicit TestContextDataExtScope(OdRxClass* pClass = OdDbEntity::desc()) : m_pClass(pClass)
    {
        m_pClass->addExtension(OdDbContextDataQuery::desc(), &m_ext);
    }
    ~TestContextDataExtScope() { m_pClass->removeExtension(OdDbContextDataQuery::desc()); }
    TestContextDataExtScope(const TestContextDataExtScope&) = delete;
    TestContextDataExtScope& operator=(const TestContextDataExtScope&) = delete;

    OdRxClass* m_pClass;
    OdStaticRxObject<TestContextDataExt> m_ext;
};
