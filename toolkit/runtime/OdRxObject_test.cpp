/*
 * Tests the object model: reference counts, queries, extensions, casts, cloning and class
 * registration. Three small classes serve as subjects: Shape, its child Circle, and Protocol,
 * which plays the extension. Plain tests run with these classes unregistered, so their
 * descriptions are null; tests on the Registered fixture get descriptions made before the test and
 * removed after it. Destructions of Shape objects are counted in a global that the tests reset
 * before they rely on it.
 */
#include "runtime/OdError.h"
#include "runtime/OdErrorContext.h"
#include "runtime/OdRxClassImpl.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRegistration.h"
#include "runtime/OdRxStaticModule.h"
#include "runtime/testing/FakeSystemServices.h"

#include <gtest/gtest.h>

namespace {

int g_destroyed = 0;

class Shape : public OdRxObject {
    OD_RX_DECLARE_CLASS(Shape)
public:
    ~Shape() override { ++g_destroyed; }
    void copyFrom(const OdRxObject* pSource) override
    {
        // The smart pointer checks the class, so a source that is not a Shape throws here instead
        // of being misread.
        OdSmartPtr<Shape> p(pSource);
        m_value = p->m_value;
    }
    int m_value = 0;
};
OD_RX_DEFINE_CLASS(Shape, OdRxObject)

class Circle : public Shape {
    OD_RX_DECLARE_CLASS(Circle)
};
OD_RX_DEFINE_CLASS(Circle, Shape)

class Protocol : public OdRxObject {
    OD_RX_DECLARE_CLASS(Protocol)
};
OD_RX_DEFINE_CLASS(Protocol, OdRxObject)

OdRxObjectPtr makeShape()
{
    return OdRxObjectImpl<Shape>::createObject();
}

// Registers the test classes for one test and unregisters them after it.
class Registered : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Shape comes before Circle, because registering a child needs its parent's description.
        // Only Shape gets a pseudo-constructor; CreateAndClone relies on the other two having
        // none.
        Shape::g_pDesc = odrxRegisterClass(u"Shape", OdRxObject::desc(), &makeShape);
        Circle::g_pDesc = odrxRegisterClass(u"Circle", Shape::g_pDesc, nullptr);
        Protocol::g_pDesc = odrxRegisterClass(u"Protocol", OdRxObject::desc(), nullptr);
        g_destroyed = 0;
    }
    void TearDown() override
    {
        // Goes in the reverse order of SetUp, so that Circle is gone before its parent Shape.
        odrxUnregisterClass(Protocol::g_pDesc);
        odrxUnregisterClass(Circle::g_pDesc);
        odrxUnregisterClass(Shape::g_pDesc);
        // The null pointers bring back the unregistered state that the tests without the fixture
        // start from.
        Shape::g_pDesc = Circle::g_pDesc = Protocol::g_pDesc = nullptr;
    }
};

TEST(OdRxObject, QueryForOdRxObjectGivesTheObjectWithAReference)
{
    OdSmartPtr<Shape> p = OdRxObjectImpl<Shape>::createObject();
    EXPECT_EQ(p->refCount(), 1);
    // Shape has no description here, so its own step finds nothing and OdRxObject's version gives
    // the object. The count of 2 is p and q.
    OdRxObjectPtr q = p->queryExtension(OdRxObject::desc());
    EXPECT_EQ(q.get(), p.get());
    EXPECT_EQ(p->refCount(), 2);
}

TEST(OdRxObject, BaseBehaviour)
{
    OdSmartPtr<Shape> p = OdRxObjectImpl<Shape>::createObject();
    OdSmartPtr<Shape> other = OdRxObjectImpl<Shape>::createObject();
    // Shape overrides neither comparison, so these are the root's answers: no order, and equality
    // by identity.
    EXPECT_EQ(p->compareOrder(other), OdRx::kNotOrderable);
    EXPECT_TRUE(p->isEqualTo(p));
    EXPECT_FALSE(p->isEqualTo(other));
    try {
        p->requireExtension(nullptr);
        ADD_FAILURE();
    } catch (const OdError& e) {
        EXPECT_EQ(e.code(), eInvalidInput);
    }
}

TEST(OdRxObject, HeapObjectIsDestroyedOnceAndStaticOneNever)
{
    g_destroyed = 0;
    // The count goes 1 on creation, 2 after addRef, 1 after the first release and 0 after the
    // second, which deletes the object.
    Shape* p = new OdRxObjectImpl<Shape>();
    p->addRef();
    p->release();
    EXPECT_EQ(g_destroyed, 0);
    p->release();
    EXPECT_EQ(g_destroyed, 1);

    // Static storage puts its destructor at program exit, so it can't disturb the destruction
    // count checked below.
    static OdStaticRxObject<Shape> singleton;
    singleton.addRef();
    for (int i = 0; i < 5; ++i)
        singleton.release();
    EXPECT_EQ(singleton.refCount(), 1);
    EXPECT_EQ(g_destroyed, 1);
}

OdRxObject* g_hooked = nullptr;
void destroyHook(OdRxObject* pObject)
{
    g_hooked = pObject;
}

TEST(OdRxObject, DestroyHookSeesEveryDestroyedObject)
{
    odrxDestroyHook = &destroyHook;
    Shape* p = new OdRxObjectImpl<Shape>();
    p->release();
    // Taken off before the check, so that objects destroyed in later tests don't reach the hook.
    odrxDestroyHook = nullptr;
    EXPECT_EQ(g_hooked, p);
}

TEST(OdRxObject, DescriptionOfOdRxObject)
{
    OdRxClass* pClass = OdRxObject::desc();
    EXPECT_EQ(pClass->name(), OdString(u"OdRxObject"));
    EXPECT_TRUE(pClass->create().isNull());
    // Starts at a value other than 0, so that the check below proves the call wrote to it.
    OdUInt32 maintenance = 7;
    EXPECT_EQ(pClass->classVersion(&maintenance), 0u);
    EXPECT_EQ(maintenance, 0u);
    EXPECT_EQ(pClass->parent(), nullptr);
    EXPECT_THROW(pClass->setConstructor(&makeShape), OdError);
    EXPECT_EQ(pClass->refCount(), 1);
}

TEST_F(Registered, ExtensionsReplaceAndRemove)
{
    OdSmartPtr<Protocol> e1 = OdRxObjectImpl<Protocol>::createObject();
    OdSmartPtr<Protocol> e2 = OdRxObjectImpl<Protocol>::createObject();
    OdRxClass* pShape = Shape::desc();
    EXPECT_TRUE(pShape->addExtension(Protocol::desc(), e1).isNull());
    // Adding under a protocol that has an extension replaces it and hands the old one back. That
    // returned reference is gone at the end of the statement, which leaves e1 with a count of 1.
    EXPECT_EQ(pShape->addExtension(Protocol::desc(), e2).get(), e1.get());
    EXPECT_EQ(e1->refCount(), 1);  // the description let go of it
    EXPECT_EQ(pShape->getExtension(Protocol::desc()).get(), e2.get());
    EXPECT_EQ(pShape->removeExtension(Protocol::desc()).get(), e2.get());
    EXPECT_TRUE(pShape->removeExtension(Protocol::desc()).isNull());
    EXPECT_EQ(e2->refCount(), 1);

    pShape->addExtension(Protocol::desc(), e1);
    // A null extension works as a removal: the old one comes back and nothing is registered
    // afterwards.
    EXPECT_EQ(pShape->addExtension(Protocol::desc(), nullptr).get(), e1.get());
    EXPECT_TRUE(pShape->getExtension(Protocol::desc()).isNull());
}

TEST_F(Registered, QueryExtensionFindsExtensionsOfTheClassAndItsParents)
{
    OdSmartPtr<Protocol> ext = OdRxObjectImpl<Protocol>::createObject();
    Shape::desc()->addExtension(Protocol::desc(), ext);
    OdSmartPtr<Circle> circle = OdRxObjectImpl<Circle>::createObject();
    // The extension was added to Shape alone, so the Circle object finds it through its parent
    // class.
    EXPECT_EQ(circle->queryExtension(Protocol::desc()).get(), ext.get());
    EXPECT_EQ(circle->queryExtension(Circle::desc()).get(), circle.get());
    // Asked for a parent's description, the object gives itself, not an extension.
    EXPECT_EQ(circle->requireExtension(Shape::desc()).get(), circle.get());
    Shape::desc()->removeExtension(Protocol::desc());
    try {
        circle->requireExtension(Protocol::desc());
        ADD_FAILURE();
    } catch (const OdError& e) {
        EXPECT_EQ(e.code(), eNotThatKindOfClass);
        const auto* pContext = static_cast<OdError_NotThatKindOfClassContext*>(e.context());
        // The error names Circle, the object's actual class, although the extension had been
        // registered on Shape.
        EXPECT_EQ(pContext->objectClassName(), OdString(u"Circle"));
        EXPECT_EQ(pContext->wantedClassName(), OdString(u"Protocol"));
    }
}

TEST_F(Registered, SmartPointerOfTheWrongClassThrowsAndStaysNull)
{
    OdRxObjectPtr shape = OdRxObjectImpl<Shape>::createObject();
    OdSmartPtr<Circle> circle;
    try {
        circle = shape;
        ADD_FAILURE();
    } catch (const OdError& e) {
        EXPECT_EQ(e.code(), 63);
    }
    // A failed assignment leaves the pointer null and adds no reference to the source; the fitting
    // class below takes the count from 1 to 2.
    EXPECT_TRUE(circle.isNull());
    EXPECT_EQ(shape->refCount(), 1);
    OdSmartPtr<Shape> asShape(shape);
    EXPECT_EQ(asShape.get(), shape.get());
    EXPECT_EQ(shape->refCount(), 2);
    // Unlike the assignment above, cast reports the wrong class with null and doesn't throw.
    EXPECT_TRUE(Circle::cast(shape).isNull());
}

TEST_F(Registered, DescriptionsKnowTheirAncestry)
{
    // A class counts as derived from itself; the checks then climb to the parent and the root.
    EXPECT_TRUE(Circle::desc()->isDerivedFrom(Circle::desc()));
    EXPECT_TRUE(Circle::desc()->isDerivedFrom(Shape::desc()));
    EXPECT_TRUE(Circle::desc()->isDerivedFrom(OdRxObject::desc()));
    EXPECT_FALSE(Circle::desc()->isDerivedFrom(Protocol::desc()));
    EXPECT_EQ(Circle::desc()->name(), OdString(u"Circle"));
}

TEST_F(Registered, CreateAndClone)
{
    try {
        Circle::desc()->create();
        ADD_FAILURE() << "no pseudo-constructor";
    } catch (const OdError& e) {
        EXPECT_EQ(e.code(), eNotApplicable);
    }
    // Setting a null constructor differs from registering without one: create now gives null where
    // it threw before.
    Circle::desc()->setConstructor(nullptr);
    EXPECT_TRUE(Circle::desc()->create().isNull());

    OdSmartPtr<Shape> shape = OdRxObjectImpl<Shape>::createObject();
    shape->m_value = 42;
    // Shape's description makes the new object through makeShape, then Shape's copyFrom brings
    // over the 42.
    OdSmartPtr<Shape> copy(shape->clone());
    ASSERT_FALSE(copy.isNull());
    EXPECT_NE(copy.get(), shape.get());
    EXPECT_EQ(copy->m_value, 42);

    OdSmartPtr<Protocol> protocol = OdRxObjectImpl<Protocol>::createObject();
    // Protocol was registered without a pseudo-constructor, so clone already fails when it asks
    // the class for a new object.
    EXPECT_THROW(protocol->clone(), OdError);
}

TEST_F(Registered, ClassesOfAModuleHoldTheirParent)
{
    OdSmartPtr<OdRxStaticModule> module = OdRxObjectImpl<OdRxStaticModule>::createObject(OdString(u"m"));
    // A class registered while this is set belongs to that module. It is cleared right after, so
    // that later registrations stay outside the module.
    odrxInitialisingModule = module.get();
    OdRxClass* pChild = odrxRegisterClass(u"Child", Shape::desc(), nullptr);
    odrxInitialisingModule = nullptr;
    EXPECT_EQ(pChild->module(), module.get());
    // One reference is the registration's and one is held by pChild. Circle is a child too but was
    // registered outside a module, and it adds none.
    EXPECT_EQ(Shape::desc()->refCount(), 2);
    EXPECT_EQ(odrxUnregisterClass(pChild), 0);
    EXPECT_EQ(Shape::desc()->refCount(), 1);
}

TEST_F(Registered, CreateObjectByNameUsesTheClassDictionary)
{
    EXPECT_THROW(odrxCreateObject(u"Shape"), OdError);  // no services yet
    FakeSystemServices services;
    // Registered once the services exist, so that the class can be found by name.
    OdRxClass* pRegistered = odrxRegisterClass(u"Square", Shape::desc(), &makeShape);
    OdRxObjectPtr p = odrxCreateObject(u"Square");
    ASSERT_FALSE(p.isNull());
    // The object's class follows from what the constructor made, not from the name asked for:
    // makeShape gives a Shape, so the description is Shape's and not pRegistered.
    EXPECT_EQ(p->rxClass(), Shape::desc());
    EXPECT_TRUE(odrxCreateObject(u"Unknown").isNull());
    odrxUnregisterClass(pRegistered);
    // Unregistering also takes the name out of reach, and an unknown name gives null, not an
    // exception.
    EXPECT_TRUE(odrxCreateObject(u"Square").isNull());
}

}  // namespace
