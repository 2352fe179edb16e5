// The class queries of the implementation classes behind the graphics interfaces:
// the traits implementations, the traits takers, the linetypers and the view with
// its vectorizer. Before any registration they answer no class and no cast; after
// the graphics modules' start-up each answers a cast to its interface through the
// interface's entry.

#include "gi/linetype/OdGiDgLinetyperImpl.h"
#include "gi/linetype/OdGiLinetyperImpl.h"
#include "gi/testing/RenderTraitsClassesFixture.h"
#include "gi/vectorizer/OdGiExtCalc.h"
#include "gi/vectorizer/OdGiLayerTraitsTaker.h"
#include "gi/vectorizer/OdGiMaterialTraitsTaker.h"
#include "gs/properties/OdGsModuleObject.h"
#include "gs/testing/GsVectorizerFixture.h"
#include "gs/view/OdGsViewImpl.h"
#include "runtime/OdGiCommonDraw.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxSystemServicesImpl.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

namespace {

// One implementation object and the interface class it answers for. A conveyor
// node answers the root class through the node base's class, which the node
// classes register.
struct Implementation {
    // Printed through SCOPED_TRACE, so that a failure inside the shared loop tells which object it
    // concerns.
    const char* name;
    OdRxObjectPtr object;
    // The address of the interface's description slot, not its value, so that the check reads the
    // slot as it stands when the check runs.
    OdRxClass** ppInterface;
    // Decides the expected answer to a query for the root class: true expects the object to answer
    // it, false expects null.
    bool bNode = false;
};

// Creates an object without going through a class description, which does not exist before
// registration. The temporary smart pointer lives to the end of the return expression, so the
// object is still alive while the new pointer is built from it.
template <class TImpl>
OdRxObjectPtr newObject()
{
    return OdRxObjectPtr(OdRxObjectImpl<TImpl>::createObject().get());
}

// The traits implementations, made without their classes.
std::vector<Implementation> traitsImplementations()
{
    return {
        {"point light", newObject<OdGiPointLightTraitsImpl>(), &OdGiPointLightTraits::g_pDesc},
        {"spot light", newObject<OdGiSpotLightTraitsImpl>(), &OdGiSpotLightTraits::g_pDesc},
        {"distant light", newObject<OdGiDistantLightTraitsImpl>(), &OdGiDistantLightTraits::g_pDesc},
        {"web light", newObject<OdGiWebLightTraitsImpl>(), &OdGiWebLightTraits::g_pDesc},
        {"solid background", newObject<OdGiSolidBackgroundTraitsImpl>(), &OdGiSolidBackgroundTraits::g_pDesc},
        {"gradient background", newObject<OdGiGradientBackgroundTraitsImpl>(),
         &OdGiGradientBackgroundTraits::g_pDesc},
        {"image background", newObject<OdGiImageBackgroundTraitsImpl>(), &OdGiImageBackgroundTraits::g_pDesc},
        {"ground plane background", newObject<OdGiGroundPlaneBackgroundTraitsImpl>(),
         &OdGiGroundPlaneBackgroundTraits::g_pDesc},
        {"sky background", newObject<OdGiSkyBackgroundTraitsImpl>(), &OdGiSkyBackgroundTraits::g_pDesc},
        {"image-based lighting background", newObject<OdGiIBLBackgroundTraitsImpl>(),
         &OdGiIBLBackgroundTraits::g_pDesc},
    };
}

TEST(ImplementationClassQueries, BeforeRegistrationNoClassAndNoCast)
{
    FakeSystemServices services;
    // Declared after the services and therefore destroyed before them.
    VectorizerClasses nodes;  // what the linetypers and the view are built from, not their interfaces
    OdGiLinetypeApplier::rxInit();
    {
        // The objects on the stack outlive the list that refers to them.
        OdStaticRxObject<OdGiLayerTraitsTaker> layerTaker;
        OdStaticRxObject<OdGiMaterialTraitsTaker> materialTaker;
        OdStaticRxObject<OdGiExtCalc> vectorizer;
        // Declared after the three stack objects, so it is destroyed before them, and its smart
        // pointers let go while those objects still exist.
        std::vector<Implementation> all = traitsImplementations();
        all.push_back({"layer traits taker", OdRxObjectPtr(&layerTaker), &OdGiLayerTraits::g_pDesc});
        all.push_back({"material traits taker", OdRxObjectPtr(&materialTaker), &OdGiMaterialTraits::g_pDesc});
        all.push_back({"linetyper", odgiNodePseudoConstructor<OdGiLinetyperImpl, OdGiLinetyper>(),
                       &OdGiLinetypeTraits::g_pDesc, true});
        all.push_back({"compound linetyper", odgiNodePseudoConstructor<OdGiDgLinetyperImpl, OdGiDgLinetyper>(),
                       &OdGiDgLinetypeTraits::g_pDesc, true});
        // The cast picks the world-draw base of the calculator as the object to query, the same
        // base whose interface is named in the entry.
        all.push_back(
            {"vectorizer", OdRxObjectPtr(static_cast<OdGiWorldDraw*>(&vectorizer)), &OdGiWorldDraw::g_pDesc});
        for (const Implementation& impl : all) {
            SCOPED_TRACE(impl.name);
            // The precondition of the checks below: with a description already in the slot, a null
            // answer would no longer show the state before registration.
            ASSERT_EQ(*impl.ppInterface, nullptr);
            EXPECT_EQ(impl.object->rxClass(), nullptr);
            EXPECT_TRUE(impl.object->queryExtension(*impl.ppInterface).isNull());
            // Compares two truth values. For "point light" bNode is false, so the query must give
            // null; for "linetyper" bNode is true, so it must give an object.
            EXPECT_EQ(impl.object->queryExtension(OdRxObject::desc()).isNull(), !impl.bNode);
        }
    }
    // Runs after the inner block has ended, when the linetypers made in it have been released.
    OdGiLinetypeApplier::rxUninit();
}

TEST(ImplementationClassQueries, BeforeRegistrationTheViewAndItsVectorizerAnswerNoClass)
{
    GsVectorizerClasses classes;
    // Created as the vectorizing class but held as the view implementation, so the queries below
    // go through the view's side of the object.
    OdSmartPtr<OdGsViewImpl> pView = OdGsBaseViewVectorizer::createObject();
    ASSERT_EQ(OdGsView::g_pDesc, nullptr);
    EXPECT_EQ(pView->rxClass(), nullptr);
    EXPECT_TRUE(pView->queryExtension(OdRxObject::desc()).isNull());
    // The list copies the current values of the three slots, so the view is asked with the
    // descriptions as they are before registration and has to answer null to each.
    for (OdRxClass* pInterface : {OdGsView::g_pDesc, OdGiViewport::g_pDesc, OdGiWorldDraw::g_pDesc})
        EXPECT_TRUE(pView->queryExtension(pInterface).isNull());
}

// The traits interfaces as the program's core classes register them, the
// remaining graphics interfaces likewise, then both graphics modules started.
class StartedGraphicsModules : public ::testing::Test {
protected:
    // The members are built before this body runs, so m_services already exists when its address
    // is handed over.
    StartedGraphicsModules() { odrxInitialize(&m_services); }
    // Takes the set-up back in reverse: first the module, whose classes sit on the interfaces,
    // then the interfaces, then the run-time itself. The objects local to a test body are already
    // gone by then.
    ~StartedGraphicsModules() override
    {
        // Null when the set-up stopped before the module was started, in which case there is
        // nothing to unload.
        if (odgsModule)
            m_services.unloadModule(kOdGsModuleName);
        // Walks backwards so that a child goes before its parent: OdGiViewportDraw and
        // OdGiWorldDraw are unregistered before OdGiCommonDraw. Each slot is then cleared because
        // it is static and outlives the fixture; the tests of the state before registration expect
        // to find null there.
        for (auto it = m_interfaces.rbegin(); it != m_interfaces.rend(); ++it) {
            odrxUnregisterClass(**it);
            **it = nullptr;
        }
        m_traitsInterfaces.unregisterAll();
        odrxUninitialize();
    }
    void SetUp() override
    {
        // Comes first because the calls below pass OdGiDrawableTraits::g_pDesc as a parent, and
        // that value is read at the moment of each call. For the same reason OdGiCommonDraw is
        // registered before the two draw interfaces that sit on it.
        m_traitsInterfaces.registerAll();
        registerInterface(OdGiLayerTraits::g_pDesc, u"OdGiLayerTraits", OdGiDrawableTraits::g_pDesc);
        registerInterface(OdGiLinetypeTraits::g_pDesc, u"OdGiLinetypeTraits", OdGiDrawableTraits::g_pDesc);
        registerInterface(OdGiMaterialTraits::g_pDesc, u"OdGiMaterialTraits", OdGiDrawableTraits::g_pDesc);
        registerInterface(OdGiTextStyleTraits::g_pDesc, u"OdGiTextStyleTraits", OdGiDrawableTraits::g_pDesc);
        registerInterface(OdGiCommonDraw::g_pDesc, u"OdGiCommonDraw", OdRxObject::desc());
        registerInterface(OdGiWorldDraw::g_pDesc, u"OdGiWorldDraw", OdGiCommonDraw::g_pDesc);
        registerInterface(OdGiViewportDraw::g_pDesc, u"OdGiViewportDraw", OdGiCommonDraw::g_pDesc);
        registerInterface(OdGiViewport::g_pDesc, u"OdGiViewport", OdRxObject::desc());
        // Loaded last, since the implementation classes are registered on the interfaces above.
        // Only this module is named here; the graphics-interface module is brought in by initApp,
        // through odgiAcquireModule.
        ASSERT_NE(odrxLoadModule(kOdGsModuleName, &odgsCreateModule), nullptr);
    }

    // The slot comes by reference, so the address stored in the list is that of the interface's
    // own static member. The destructor can therefore both unregister the class and clear the
    // slot. The null last argument means that no object can be created from such a class.
    void registerInterface(OdRxClass*& pSlot, const OdChar* name, OdRxClass* pParent)
    {
        pSlot = odrxRegisterClass(OdString(name), pParent, nullptr);
        m_interfaces.push_back(&pSlot);
    }

    // Must outlive odrxUninitialize, which it does because members are destroyed only after the
    // destructor's body has finished.
    OdStaticRxObject<OdRxSystemServicesImpl> m_services;
    RenderTraitsInterfaces m_traitsInterfaces;
    std::vector<OdRxClass**> m_interfaces;
};

TEST_F(StartedGraphicsModules, TraitsImplementationsAnswerForTheirInterfaces)
{
    // Pairs each implementation's desc function with the slot of its interface. Both are read
    // inside the loop.
    const std::pair<OdRxClass* (*)(), OdRxClass**> classes[] = {
        {&OdGiPointLightTraitsImpl::desc, &OdGiPointLightTraits::g_pDesc},
        {&OdGiSpotLightTraitsImpl::desc, &OdGiSpotLightTraits::g_pDesc},
        {&OdGiDistantLightTraitsImpl::desc, &OdGiDistantLightTraits::g_pDesc},
        {&OdGiWebLightTraitsImpl::desc, &OdGiWebLightTraits::g_pDesc},
        {&OdGiSolidBackgroundTraitsImpl::desc, &OdGiSolidBackgroundTraits::g_pDesc},
        {&OdGiGradientBackgroundTraitsImpl::desc, &OdGiGradientBackgroundTraits::g_pDesc},
        {&OdGiImageBackgroundTraitsImpl::desc, &OdGiImageBackgroundTraits::g_pDesc},
        {&OdGiGroundPlaneBackgroundTraitsImpl::desc, &OdGiGroundPlaneBackgroundTraits::g_pDesc},
        {&OdGiSkyBackgroundTraitsImpl::desc, &OdGiSkyBackgroundTraits::g_pDesc},
        {&OdGiIBLBackgroundTraitsImpl::desc, &OdGiIBLBackgroundTraits::g_pDesc},
        {&OdGiViewportTraitsImpl::desc, &OdGiViewportTraits::g_pDesc},
    };
    for (std::size_t i = 0; i < std::size(classes); ++i) {
        SCOPED_TRACE(i);
        const auto& [desc, ppInterface] = classes[i];
        ASSERT_NE(desc(), nullptr);
        ASSERT_NE(*ppInterface, nullptr);
        // Created through the registered class, unlike the objects of newObject, so this also
        // checks that the class has a working constructor function.
        OdRxObjectPtr p = desc()->create();
        // The registered class sits directly on its interface.
        EXPECT_EQ(p->rxClass()->parent(), *ppInterface);
        EXPECT_EQ(p->queryExtension(*ppInterface).get(), p.get());
        EXPECT_EQ(p->queryExtension(OdGiDrawableTraits::desc()).get(), p.get());
        // The layer traits share the parent OdGiDrawableTraits with these interfaces but are no
        // ancestor of them, so the cast must fail.
        EXPECT_TRUE(p->queryExtension(OdGiLayerTraits::g_pDesc).isNull());
        // The pointers returned by the queries are temporaries and have let go by now, which
        // leaves p as the only holder. A query that kept a reference would show up as 2 or more.
        EXPECT_EQ(p->refCount(), 1);
    }
}

TEST_F(StartedGraphicsModules, TheWebLightCastWalksUpItsInterfaces)
{
    OdRxObjectPtr pLight = OdGiWebLightTraitsImpl::desc()->create();
    EXPECT_EQ(pLight->queryExtension(OdGiLightTraits::g_pDesc).get(), pLight.get());
    // An extension of the standard light is found on the way up; a sibling is not.
    OdRxClass* pProtocol = odrxRegisterClass(u"WebLightProbe", OdRxObject::desc(), nullptr);
    // Any object would serve as the extension. A distant light makes the later check stricter: the
    // web light must not answer for OdGiDistantLightTraits even while such an object hangs on one
    // of its ancestors.
    OdRxObjectPtr pExtension = OdGiDistantLightTraitsImpl::desc()->create();
    OdGiStandardLightTraits::g_pDesc->addExtension(pProtocol, pExtension);
    EXPECT_EQ(pLight->queryExtension(pProtocol).get(), pExtension.get());
    EXPECT_TRUE(pLight->queryExtension(OdGiDistantLightTraits::g_pDesc).isNull());
    EXPECT_TRUE(pLight->queryExtension(OdGiSpotLightTraits::g_pDesc).isNull());
    // The entry is filed under pProtocol, so it is removed before that class is unregistered. This
    // also takes the extension off the interface class before the fixture unloads the module.
    OdGiStandardLightTraits::g_pDesc->removeExtension(pProtocol);
    odrxUnregisterClass(pProtocol);
}

TEST_F(StartedGraphicsModules, TakersAndLinetypersAnswerThroughTheirInterfaces)
{
    OdStaticRxObject<OdGiLayerTraitsTaker> layerTaker;
    // The taker reports the interface's class itself, whereas the traits implementations report a
    // class of their own whose parent is the interface.
    EXPECT_EQ(layerTaker.rxClass(), OdGiLayerTraits::g_pDesc);
    EXPECT_EQ(layerTaker.queryExtension(OdGiLayerTraits::g_pDesc).get(), &layerTaker);
    EXPECT_EQ(layerTaker.queryExtension(OdGiDrawableTraits::desc()).get(), &layerTaker);

    OdStaticRxObject<OdGiMaterialTraitsTaker> materialTaker;
    EXPECT_EQ(materialTaker.rxClass(), OdGiMaterialTraits::g_pDesc);
    EXPECT_EQ(materialTaker.queryExtension(OdGiMaterialTraits::g_pDesc).get(), &materialTaker);

    OdSmartPtr<OdGiLinetyper> pLinetyper = odgiCreateNode<OdGiLinetyper>();
    EXPECT_EQ(pLinetyper->rxClass(), OdGiLinetyper::desc());
    // The linetyper answers with its traits part, not with itself, so the expected address is that
    // of linetypeTraits(). The cast gives both sides of the comparison the same pointer type.
    EXPECT_EQ(pLinetyper->queryExtension(OdGiLinetypeTraits::g_pDesc).get(),
              static_cast<OdRxObject*>(&pLinetyper->linetypeTraits()));

    OdSmartPtr<OdGiDgLinetyper> pDgLinetyper = odgiCreateNode<OdGiDgLinetyper>();
    EXPECT_EQ(pDgLinetyper->rxClass(), OdGiDgLinetyper::desc());
    // The compound linetyper has to answer for its own traits interface and, in the next check,
    // for the plain one as well.
    EXPECT_FALSE(pDgLinetyper->queryExtension(OdGiDgLinetypeTraits::desc()).isNull());
    EXPECT_FALSE(pDgLinetyper->queryExtension(OdGiLinetypeTraits::g_pDesc).isNull());
}

TEST_F(StartedGraphicsModules, TheViewAndItsVectorizerAnswerForTheirInterfaces)
{
    // The view carries the class its own registration gives it, on its interface.
    OdRxObjectPtr pObject = OdGsViewImpl::desc()->create();
    ASSERT_FALSE(pObject.isNull());
    EXPECT_EQ(pObject->rxClass()->parent(), OdGsView::g_pDesc);
    // These three checks ask only whether an answer exists, not which address it has.
    EXPECT_FALSE(pObject->queryExtension(OdGsView::g_pDesc).isNull());
    EXPECT_FALSE(pObject->queryExtension(OdGiViewport::g_pDesc).isNull());
    EXPECT_FALSE(pObject->queryExtension(OdGiWorldDraw::g_pDesc).isNull());

    OdStaticRxObject<OdGiExtCalc> vectorizer;
    // Calls and address comparisons go through this one base, so the pointers compared below refer
    // to the same part of the object.
    const OdGiWorldDraw& worldDraw = vectorizer;
    EXPECT_EQ(worldDraw.rxClass(), OdGiWorldDraw::g_pDesc);
    EXPECT_EQ(worldDraw.queryExtension(OdGiWorldDraw::g_pDesc).get(), &worldDraw);
    EXPECT_EQ(worldDraw.queryExtension(OdGiCommonDraw::g_pDesc).get(), &worldDraw);
}

TEST_F(StartedGraphicsModules, AColourQueryNoImplementationOverridesAnswersTheSharedDefault)
{
    OdRxObjectPtr pObject = OdGiViewportTraitsImpl::desc()->create();
    // The cast is not checked at run time; it holds because the object was just created from this
    // very class.
    const auto& traits = static_cast<const OdGiViewportTraitsImpl&>(*pObject);
    for (const OdCmEntityColor& color : {traits.trueColor(), traits.secondaryTrueColor()}) {
        EXPECT_EQ(color.colorMethod(), OdCmEntityColor::kTrueColor);
        // Checked against the shared default and then against a literal, so a change to the
        // default itself is noticed too.
        EXPECT_EQ(color.color(), odGiDefaultColorQuery().color());
        EXPECT_EQ(color.color(), 0xC2000000u);
    }
    // A second, plain pointer to the object. The query takes it by reference and sets it to null,
    // while pObject keeps the object alive.
    OdRxObject* pResult = pObject.get();
    EXPECT_EQ(odGiDefaultObjectQuery(pResult), nullptr);
    EXPECT_EQ(pResult, nullptr);
}

}  // namespace
