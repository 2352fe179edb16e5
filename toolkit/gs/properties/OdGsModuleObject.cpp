/*
 * Starts and stops the graphics-system module as a sequence of steps that can be undone. initApp
 * makes the object current, takes a reference on the graphics-interface module, registers the
 * classes and then attaches the filer, service and transient-manager parts; a failure at a later
 * stage undoes the earlier ones before the exception goes on. uninitApp takes the same steps back,
 * beginning with the last. The table kStartOrder drives registration and rollback, while
 * kStopOrder holds only names, which stopFunction turns into the functions to call. The pointers
 * odgsModule and g_pGiModule carry the state from start to stop.
 */
#include "gs/properties/OdGsModuleObject.h"

#include "gi/context/OdGsDevice.h"
#include "gi/context/OdGsView.h"
#include "gi/context/OdGsVisualStyleProperties.h"
#include "gi/conveyor/OdGiNodeClass.h"
#include "gi/traits/OdGiBackgroundTraitsImpl.h"
#include "gi/traits/OdGiLightTraitsImpl.h"
#include "gi/traits/OdGiRenderSettingsTraitsImpl.h"
#include "gi/traits/OdGiViewportTraitsImpl.h"
#include "gi/vectorizer/OdGiModuleObject.h"
#include "gs/cache/OdGsBlockNode.h"
#include "gs/cache/OdGsContainerNode.h"
#include "gs/cache/OdGsCullingVolume.h"
#include "gs/cache/OdGsEntityNode.h"
#include "gs/cache/OdGsExtAccum.h"
#include "gs/cache/OdGsLayerNode.h"
#include "gs/cache/OdGsMaterialNode.h"
#include "gs/cache/OdGsNestedMetafile.h"
#include "gs/cache/OdGsSharedMap.h"
#include "gs/filer/OdGsFiler.h"
#include "gs/filer/OdGsFilerCreatorPE.h"
#include "gs/filer/OdGsFilerDbHashPE.h"
#include "gs/filer/OdGsModuleServices.h"
#include "gs/properties/OdGsBackground.h"
#include "gs/properties/OdGsBackgroundProperties.h"
#include "gs/properties/OdGsRenderSettingsProperties.h"
#include "gs/properties/OdGsViewportProperties.h"
#include "gs/view/OdGsBaseVectorizeDevice.h"
#include "gs/view/OdGsTransientManagerPEImpl.h"
#include "gs/view/OdGsViewImpl.h"
#include "runtime/OdError.h"

#include <iterator>

OdGsModuleObject* odgsModule = nullptr;

namespace {

// The graphics-interface module while this module holds a reference on it.
OdGiModuleObject* g_pGiModule = nullptr;

// Descriptions of the node and cache classes that carry no description of
// their own yet: registered by name and parent, with no pseudo-constructor.
OdRxClass* g_pBlockReferenceNodeDesc = nullptr;
OdRxClass* g_pMInsertBlockNodeDesc = nullptr;

// One class of the module. A class registered together with others by one
// function is listed under each name; only the first name of the group carries
// the functions (at start, the group's first name in the start order; at stop,
// the group's first name in the stop order).
struct ModuleClass {
    const OdChar* name;
    // Null, like rxUninit, in an entry whose class is registered by another entry's function. The
    // loops over kStartOrder therefore test both pointers before calling them.
    void (*rxInit)();
    void (*rxUninit)();
};

// Stands for "nothing to remove at this name", so that unregisterClasses can call whatever
// stopFunction returns without testing it.
void noop() {}

// The empty u"" literal joins with the stringized class name and makes the whole name a UTF-16
// literal, as OdChar needs.
#define OD_GS_CLASS(ClassName) {u"" #ClassName, &ClassName::rxInit, &ClassName::rxUninit}

void initBlockReferenceNode()
{
    odgiRegisterNodeClass(g_pBlockReferenceNodeDesc, u"OdGsBlockReferenceNode", OdGsEntityNode::desc(), nullptr);
}
// Reads g_pBlockReferenceNodeDesc at the moment it runs, so the block reference entry has to stand
// before this one in kStartOrder; otherwise the parent passed here would still be null.
void initMInsertBlockNode()
{
    odgiRegisterNodeClass(g_pMInsertBlockNodeDesc, u"OdGsMInsertBlockNode", g_pBlockReferenceNodeDesc, nullptr);
}

// The lambda can name the slot without capturing it because the slot is a namespace-scope
// variable. Having no capture, it converts to the plain function pointer that rxUninit is.
#define OD_GS_SHELL(Name, init, slot) {u"" #Name, &init, [] { odgiUnregisterNodeClass(slot); }}

// Start order.
const ModuleClass kStartOrder[] = {
    OD_GS_CLASS(OdGsNode),
    OD_GS_CLASS(OdGsContainerNode),
    OD_GS_CLASS(OdGsEntityNode),
    OD_GS_SHELL(OdGsBlockReferenceNode, initBlockReferenceNode, g_pBlockReferenceNodeDesc),
    OD_GS_SHELL(OdGsMInsertBlockNode, initMInsertBlockNode, g_pMInsertBlockNodeDesc),
    OD_GS_CLASS(OdGsBlockNode),
    OD_GS_CLASS(OdGsLayerNode),
    OD_GS_CLASS(OdGsLightNode),
    OD_GS_CLASS(OdGsMaterialNode),
    OD_GS_CLASS(OdGsMaterialCache),
    // OdGsProperties registers "OdGsVisualStyleProperties" and "OdGsBaseModule" with it.
    OD_GS_CLASS(OdGsProperties),
    OD_GS_CLASS(OdGsBackgroundProperties),
    {u"OdGsVisualStyleProperties", nullptr, nullptr},
    OD_GS_CLASS(OdGsViewportProperties),
    {u"OdGsBaseModule", nullptr, nullptr},
    OD_GS_CLASS(OdGsBaseVectorizeDevice),
    OD_GS_CLASS(OdGsViewImpl),
    OD_GS_CLASS(OdGsExtAccum),
    OD_GS_CLASS(OdGiPointLightTraitsImpl),
    OD_GS_CLASS(OdGiSpotLightTraitsImpl),
    OD_GS_CLASS(OdGiDistantLightTraitsImpl),
    OD_GS_CLASS(OdGiWebLightTraitsImpl),
    OD_GS_CLASS(OdGiSolidBackgroundTraitsImpl),
    OD_GS_CLASS(OdGiGradientBackgroundTraitsImpl),
    OD_GS_CLASS(OdGiImageBackgroundTraitsImpl),
    OD_GS_CLASS(OdGiGroundPlaneBackgroundTraitsImpl),
    OD_GS_CLASS(OdGiSkyBackgroundTraitsImpl),
    OD_GS_CLASS(OdGiIBLBackgroundTraitsImpl),
    OD_GS_CLASS(OdGiViewportTraitsImpl),
    OD_GS_CLASS(OdGiVisualStyleTraitsImpl),
    OD_GS_CLASS(OdGsBackground),
    OD_GS_CLASS(OdGsSolidBackgroundImpl),
    OD_GS_CLASS(OdGsGradientBackgroundImpl),
    OD_GS_CLASS(OdGsImageBackgroundImpl),
    OD_GS_CLASS(OdGsGroundPlaneBackgroundImpl),
    OD_GS_CLASS(OdGsSkyBackgroundImpl),
    OD_GS_CLASS(OdGsIBLBackgroundImpl),
    // OdGsCullingVolume registers both kinds of volume with it.
    OD_GS_CLASS(OdGsCullingVolume),
    {u"OdGsOrthoCullingVolume", nullptr, nullptr},
    {u"OdGsFrustumCullingVolume", nullptr, nullptr},
    OD_GS_CLASS(OdGiRenderEnvironmentTraitsImpl),
    OD_GS_CLASS(OdGiRenderSettingsTraitsImpl),
    OD_GS_CLASS(OdGiMentalRayRenderSettingsTraitsImpl),
    OD_GS_CLASS(OdGiRapidRTRenderSettingsTraitsImpl),
    OD_GS_CLASS(OdGsRenderEnvironmentProperties),
    OD_GS_CLASS(OdGsRenderSettingsProperties),
    OD_GS_CLASS(OdGsNestedMetafile),
};

constexpr std::size_t kClassCount = std::size(kStartOrder);

// Stop order, by name; a group is removed at its first name here.
const OdChar* const kStopOrder[] = {
    u"OdGsNestedMetafile", u"OdGsRenderEnvironmentProperties", u"OdGsRenderSettingsProperties",
    u"OdGiRapidRTRenderSettingsTraitsImpl", u"OdGiMentalRayRenderSettingsTraitsImpl",
    u"OdGiRenderSettingsTraitsImpl", u"OdGiRenderEnvironmentTraitsImpl", u"OdGsFrustumCullingVolume",
    u"OdGsOrthoCullingVolume", u"OdGsCullingVolume", u"OdGsIBLBackgroundImpl", u"OdGsSkyBackgroundImpl",
    u"OdGsGroundPlaneBackgroundImpl", u"OdGsImageBackgroundImpl", u"OdGsGradientBackgroundImpl",
    u"OdGsSolidBackgroundImpl", u"OdGsBackground", u"OdGsViewportProperties", u"OdGsVisualStyleProperties",
    u"OdGsBackgroundProperties", u"OdGsProperties", u"OdGsMaterialCache", u"OdGsMaterialNode", u"OdGsLayerNode",
    u"OdGsContainerNode", u"OdGsEntityNode", u"OdGsBlockReferenceNode", u"OdGsMInsertBlockNode", u"OdGsBlockNode",
    u"OdGsNode", u"OdGsLightNode", u"OdGsBaseModule", u"OdGsBaseVectorizeDevice", u"OdGsViewImpl", u"OdGsExtAccum",
    u"OdGiPointLightTraitsImpl", u"OdGiSpotLightTraitsImpl", u"OdGiDistantLightTraitsImpl",
    u"OdGiWebLightTraitsImpl", u"OdGiSolidBackgroundTraitsImpl", u"OdGiGradientBackgroundTraitsImpl",
    u"OdGiImageBackgroundTraitsImpl", u"OdGiGroundPlaneBackgroundTraitsImpl", u"OdGiSkyBackgroundTraitsImpl",
    u"OdGiIBLBackgroundTraitsImpl", u"OdGiViewportTraitsImpl", u"OdGiVisualStyleTraitsImpl",
};
// Compares the counts only. The spelling must also match kStartOrder exactly, because stopFunction
// answers noop for a name it does not find and that class would then stay registered.
static_assert(std::size(kStopOrder) == kClassCount);

// The function that removes the class of a name at its place in the stop order:
// the group's function at the group's first name, nothing at its other names.
void (*stopFunction(const OdChar* name))()
{
    // Maps a name to the class whose rxUninit runs at that place; a null owner means that nothing
    // runs there. A name whose kStartOrder entry has null functions needs a row here, since
    // without one stopFunction would return that null pointer and unregisterClasses would call it.
    static const struct Group {
        const OdChar* first;
        const OdChar* owner;
    } kGroups[] = {
        // OdGsProperties removes "OdGsVisualStyleProperties" and "OdGsBaseModule" too;
        // "OdGsVisualStyleProperties" comes first in the stop order.
        {u"OdGsVisualStyleProperties", nullptr},
        {u"OdGsProperties", u"OdGsProperties"},
        {u"OdGsBaseModule", nullptr},
        {u"OdGsFrustumCullingVolume", u"OdGsCullingVolume"},
        {u"OdGsOrthoCullingVolume", nullptr},
        {u"OdGsCullingVolume", nullptr},
    };
    const OdString key(name);
    // A name without a row in kGroups owns itself. For example, "OdGsLayerNode" keeps its own name
    // and gets OdGsLayerNode::rxUninit, while "OdGsFrustumCullingVolume" is redirected to
    // OdGsCullingVolume::rxUninit, and the two later names of that group give noop.
    const OdChar* owner = name;
    for (const Group& g : kGroups) {
        if (key == g.first) {
            owner = g.owner;
            break;
        }
    }
    if (!owner)
        return &noop;
    for (const ModuleClass& c : kStartOrder) {
        if (OdString(c.name) == owner)
            return c.rxUninit;
    }
    return &noop;
}

void registerClasses()
{
    // Counts the entries that are finished and is declared outside the try block so that the
    // handler can read it. If the entry at index 5 throws, done is still 5 and the rollback visits
    // 4 down to 0, leaving out the entry that failed.
    std::size_t done = 0;
    try {
        for (; done < kClassCount; ++done) {
            if (kStartOrder[done].rxInit)
                kStartOrder[done].rxInit();
        }
    } catch (...) {
        // A failed start removes what it registered: the run-time deletes the
        // module, which its classes would still name.
        while (done-- > 0) {
            if (kStartOrder[done].rxUninit)
                kStartOrder[done].rxUninit();
        }
        throw;
    }
}

void unregisterClasses()
{
    for (const OdChar* name : kStopOrder)
        stopFunction(name)();
}

void attachFilerCreator()
{
    // The extension is stored on the device class, so that class must already have a description.
    // Throwing here lets the last handler of initApp undo the start.
    if (!OdGsDevice::desc())
        throw OdError(eNotInitializedYet);
    OdRxObjectPtr pPrevious = OdGsDevice::desc()->addExtension(OdGsFilerCreatorPE::desc(),
                                                                 OdGsFilerCreatorPEImpl::instance());
}

// Also runs when a start fails, possibly before either description exists, so it tests both and
// does nothing if one is null.
void detachFilerCreator()
{
    if (OdGsDevice::desc() && OdGsFilerCreatorPE::desc())
        OdRxObjectPtr pRemoved = OdGsDevice::desc()->removeExtension(OdGsFilerCreatorPE::desc());
}

}  // namespace

const OdChar* const* odgsModuleClassNames(std::size_t& count)
{
    // The array is static and is refilled with the same pointers on each call. The caller gets a
    // pointer into it and must not free it.
    static const OdChar* s_names[kClassCount];
    for (std::size_t i = 0; i < kClassCount; ++i)
        s_names[i] = kStartOrder[i].name;
    count = kClassCount;
    return s_names;
}

void OdGsModuleObject::initApp()
{
    OdGsModuleObject* pPrevious = odgsModule;
    // Set before any class is registered, with the former value kept so that each handler below
    // can put it back.
    odgsModule = this;
    try {
        g_pGiModule = odgiAcquireModule();
    } catch (...) {
        odgsModule = pPrevious;
        throw;
    }
    try {
        registerClasses();
    } catch (...) {
        // registerClasses has already removed its own classes when its exception arrives, so only
        // the module reference and the current pointer are left to restore.
        odgiReleaseModule();
        g_pGiModule = nullptr;
        odgsModule = pPrevious;
        throw;
    }
    try {
        OdGsFiler::rxInit();
        OdGsFilerCreatorPE::rxInit();
        attachFilerCreator();
        OdGsFilerDbHashPE::rxInit();
        OdGsModuleServices::loadExtensionTable();
        OdGsModuleServices::lookupThreadPool();
        // The last step that can fail, which is why the handler below has no matching detach.
        OdGsTransientManagerPEImpl::attach();
    } catch (...) {
        OdGsModuleServices::releaseModuleServices();
        OdGsModuleServices::unloadExtensionTable();
        // The failure may have come from any step above, so the descriptions are tested and only
        // the classes that got one are unregistered.
        if (OdGsFilerDbHashPE::desc())
            OdGsFilerDbHashPE::rxUninit();
        detachFilerCreator();
        if (OdGsFilerCreatorPE::desc())
            OdGsFilerCreatorPE::rxUninit();
        if (OdGsFiler::desc())
            OdGsFiler::rxUninit();
        // The classes were all registered by the time this block was entered, so the whole table
        // is walked backwards, from kClassCount - 1 down to 0. This removes children before their
        // parents, unlike the order that unregisterClasses follows.
        for (std::size_t i = kClassCount; i-- > 0;) {
            if (kStartOrder[i].rxUninit)
                kStartOrder[i].rxUninit();
        }
        odgiReleaseModule();
        g_pGiModule = nullptr;
        odgsModule = pPrevious;
        throw;
    }
}

void OdGsModuleObject::uninitApp()
{
    OdGsTransientManagerPEImpl::detach();
    OdGsModuleServices::releaseModuleServices();
    OdGsModuleServices::unloadExtensionTable();
    OdGsFilerDbHashPE::rxUninit();
    detachFilerCreator();
    OdGsFilerCreatorPE::rxUninit();
    OdGsFiler::rxUninit();
    // The shared metafiles may name nodes of the classes about to go.
    odgsSharedMap()->clear();
    unregisterClasses();
    // The reference is given back only after the classes are unregistered. The pointer is cleared
    // first, and the test keeps a second pass from releasing a reference that is no longer held.
    if (g_pGiModule) {
        g_pGiModule = nullptr;
        odgiReleaseModule();
    }
    odgsModule = nullptr;
}

OdRxModule* odgsCreateModule(const OdString& moduleName)
{
    return new OdGsStaticModule(moduleName);
}
