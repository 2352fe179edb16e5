/*
 * Drives the object and the entity extension with stub proxies that return fixed values, and
 * checks forwarding, the read guard and queryExtension. The stubs answer with different numbers
 * and strings, so a mix-up between the two families would show. The fixture registers the classes
 * that the tests use and takes them down in reverse order.
 */
#include "db/objects/OdDbProxyObject.h"

#include "db/objects/OdDbProxyEntity.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include "db/core/testing/DbTestFixtures.h"
#include "runtime/OdRxClass.h"

#include <gtest/gtest.h>

namespace {

// Holds its guard in each query, as the base class asks of an implementation; m_refs is filled by
// the test and handed out as a copy.
class TestProxy : public OdDbProxyObject {
public:
    OdInt32 proxyFlags() const override { assertReadEnabled(); return 3; }
    OdString originalClassName() const override { assertReadEnabled(); return u"Gadget"; }
    OdString originalDxfName() const override { assertReadEnabled(); return u"GADGET"; }
    OdString applicationDescription() const override { assertReadEnabled(); return u"Gadget maker"; }
    void getReferences(OdDbObjectIdArray& ids) const override
    {
        assertReadEnabled();
        ids = m_refs;
    }
    OdDbObjectIdArray m_refs;
};

class TestProxyEntity : public OdDbProxyEntity {
public:
    OdInt32 proxyFlags() const override { return 9; }
    OdString originalClassName() const override { return u"Widget"; }
    OdString originalDxfName() const override { return u"WIDGET"; }
    OdString applicationDescription() const override { return u"Widget maker"; }
    void getReferences(OdDbObjectIdArray& ids) const override { ids = m_refs; }
    OdDbObjectIdArray m_refs;
};

class ProxyExtensions : public DbTest {
protected:
    ProxyExtensions()
    {
        OdDbProxyObject::rxInit();
        OdDbEntity::rxInit();
        OdDbProxyEntity::rxInit();
    }
    ~ProxyExtensions() override
    {
        OdDbProxyEntity::rxUninit();
        OdDbEntity::rxUninit();
        OdDbProxyObject::rxUninit();
    }
};

TEST_F(ProxyExtensions, ForwardToTheProxy)
{
    OdSmartPtr<TestProxy> pProxy = OdRxObjectImpl<TestProxy>::createObject();
    // One real id in the list lets the test tell a forwarded array from one left untouched, which
    // would have size 0.
    pProxy->m_refs.append(pDb->addNewObject(newTestObject()));
    OdStaticRxObject<OdDbProxyObjectExt> ext;
    OdString text;
    EXPECT_EQ(ext.proxyFlags(pProxy), 3);
    EXPECT_EQ(ext.originalClassName(pProxy, text), OdString(u"Gadget"));
    EXPECT_EQ(ext.originalDxfName(pProxy, text), OdString(u"GADGET"));
    EXPECT_EQ(ext.applicationDescription(pProxy, text), OdString(u"Gadget maker"));
    OdDbObjectIdArray ids;
    EXPECT_EQ(ext.getReferences(pProxy, ids).size(), 1u);
    EXPECT_EQ(ids[0], pProxy->m_refs[0]);
}

TEST_F(ProxyExtensions, TheObjectExtensionReadsBehindTheReadGuard)
{
    OdSmartPtr<TestProxy> pProxy = OdRxObjectImpl<TestProxy>::createObject();
    // A newly created object passes the read guard, as the forwarding test shows, so the mode has
    // to be closed by hand here.
    pProxy->impl()->setOpenMode(OdDb::kNotOpen);
    OdStaticRxObject<OdDbProxyObjectExt> ext;
    OdString text;
    EXPECT_EQ(odErrorCodeOf([&] { ext.originalClassName(pProxy, text); }), eNotOpenForRead);
    // The throw comes before the assignment, so the caller's string keeps its old, empty value.
    EXPECT_TRUE(text.isEmpty());
}

TEST_F(ProxyExtensions, TheEntityExtensionForwardsToTheEntity)
{
    OdSmartPtr<TestProxyEntity> pProxy = OdRxObjectImpl<TestProxyEntity>::createObject();
    pProxy->m_refs.append(pDb->getLayerZeroId());
    OdSmartPtr<OdDbProxyEntityExt> pExt = OdRxObjectImpl<OdDbProxyEntityExt>::createObject();
    OdString text;
    EXPECT_EQ(pExt->proxyFlags(pProxy), 9);
    EXPECT_EQ(pExt->originalClassName(pProxy, text), OdString(u"Widget"));
    EXPECT_EQ(pExt->originalDxfName(pProxy, text), OdString(u"WIDGET"));
    EXPECT_EQ(pExt->applicationDescription(pProxy, text), OdString(u"Widget maker"));
    OdDbObjectIdArray ids;
    ASSERT_EQ(pExt->getReferences(pProxy, ids).size(), 1u);
    EXPECT_EQ(ids[0], pDb->getLayerZeroId());

    // The count is compared with its earlier value rather than a fixed number; the one extra
    // reference is the one pSame holds.
    const OdInt32 before = pExt->refCount();
    OdRxObjectPtr pSame = pExt->queryExtension(OdDbProxyEntityExt::desc());
    EXPECT_EQ(pSame.get(), pExt.get());
    EXPECT_EQ(pExt->refCount(), before + 1);
    // Another class: the extension registered on the extension's class, if any.
    OdStaticRxObject<OdDbProxyObjectExt> objectExt;
    // The registration sits on the class description, not on pExt, and objectExt is a local. It
    // therefore has to be removed before this test ends, or the class would keep a pointer to a
    // dead object.
    OdDbProxyEntityExt::desc()->addExtension(OdDbProxyObjectExt::desc(), &objectExt);
    EXPECT_EQ(pExt->queryExtension(OdDbProxyObjectExt::desc()).get(), &objectExt);
    OdDbProxyEntityExt::desc()->removeExtension(OdDbProxyObjectExt::desc());
    EXPECT_FALSE(pExt->queryExtension(OdDbProxyObjectExt::desc()));
}

TEST_F(ProxyExtensions, AskedForItsOwnClassGivesItself)
{
    OdSmartPtr<OdDbProxyObjectExt> pExt = OdRxObjectImpl<OdDbProxyObjectExt>::createObject();
    const OdInt32 before = pExt->refCount();
    OdRxObjectPtr pSame = pExt->queryExtension(OdDbProxyObjectExt::desc());
    EXPECT_EQ(pSame.get(), pExt.get());
    EXPECT_EQ(pExt->refCount(), before + 1);
    EXPECT_EQ(pExt->rxClass(), OdDbProxyObjectExt::desc());
    // The extension's own class is answered by the object itself; for a class that it neither is
    // nor has an extension for, the query gives null.
    EXPECT_FALSE(pExt->queryExtension(OdDbProxyObject::desc()));
}

}  // namespace
