/*
 * Brings the graphics-interface module up and down and counts its users. odgiAcquireModule loads
 * the module through its registration when odgiModule is null, which runs initApp, and then adds a
 * reference; odgiReleaseModule drops one and asks the system services to unload the module after
 * the last. initApp and uninitApp drive one table of classes, read in table order to register and
 * by rank to unregister, and set up or tear down the shared objects around it. Worker-thread
 * notices arrive by way of the reactor, which initApp puts in the thread callback list and
 * uninitApp takes out.
 */
#include "gi/vectorizer/OdGiModuleObject.h"

#include "gi/clip/OdGiHLRemover.h"
#include "gi/clip/OdGiOrthoClipper.h"
#include "gi/clip/OdGiOrthoPrismIntersector.h"
#include "gi/clip/OdGiRectIntersDetector.h"
#include "gi/clip/OdGiSelectProc.h"
#include "gi/clip/OdGiSelector.h"
#include "gi/clip/OdGiSpatialFilter.h"
#include "gi/context/OdGiContextualColors.h"
#include "gi/context/OdGiSectionGeometryManager.h"
#include "gi/context/OdGiTextExtentsCache.h"
#include "gi/conveyor/OdGiConveyorEmbranchment.h"
#include "gi/conveyor/OdGiConveyorNode.h"
#include "gi/conveyor/OdGiExtAccum.h"
#include "gi/conveyor/OdGiModelSection.h"
#include "gi/conveyor/OdGiModelToViewProc.h"
#include "gi/conveyor/OdGiPerspectivePreprocessor.h"
#include "gi/conveyor/OdGiPlaneProjector.h"
#include "gi/conveyor/OdGiPolyline.h"
#include "gi/conveyor/OdGiXform.h"
#include "gi/linetype/OdGiDgLinetypeTraits.h"
#include "gi/linetype/OdGiDgLinetyper.h"
#include "gi/linetype/OdGiLinetype.h"
#include "gi/linetype/OdGiLinetypeApplier.h"
#include "gi/linetype/OdGiLinetypeRedir.h"
#include "gi/linetype/OdGiLinetyper.h"
#include "gi/material/OdGiMapperItem.h"
#include "gi/material/OdGiMapperItemEntry.h"
#include "gi/material/OdGiMaterialItem.h"
#include "gi/material/OdGiNoiseGenerator.h"
#include "gi/material/OdGiProceduralGenerator.h"
#include "gi/plotgen/OdGiPlotGenerator.h"
#include "gi/plotgen/OdPsPatternTables.h"
#include "gi/record/OdGiGeometryMetafile.h"
#include "gi/record/OdGiGeometryRecorderPlayer.h"
#include "gi/record/OdGiMetafiler.h"
#include "gi/vectorizer/OdGiRasterImageLoader.h"
#include "gi/vectorizer/OdGiTransientManager.h"
#include "runtime/OdAlloc.h"
#include "runtime/OdError.h"
#include "runtime/OdMtAllocator.h"
#include "runtime/OdRxSystemServices.h"
#include "runtime/OdSiModuleObject.h"

#include <algorithm>
#include <iterator>

OdGiModuleObject* odgiModule = nullptr;

namespace {

// One class of the module: registered in the order of the table, unregistered in
// the order of unregisterRank.
struct ModuleClass {
    const OdChar* name;
    // Either pointer may be null: registering and unregistering skip a null one.
    void (*rxInit)();
    void (*rxUninit)();
    // Lower ranks go first. Ranks must differ, because std::sort promises no order between equal
    // ones.
    int unregisterRank;
};

#define OD_GI_MODULE_CLASS(ClassName, rank) {u"" #ClassName, &ClassName::rxInit, &ClassName::rxUninit, rank}

// Registration order, with each class's place in the unregistration order. Classes
// derived from the conveyor node are unregistered before it.
const ModuleClass kModuleClasses[] = {
    OD_GI_MODULE_CLASS(OdGiHlrResults, 34),
    OD_GI_MODULE_CLASS(OdGiConveyorNode, 51),
    OD_GI_MODULE_CLASS(OdGiLinetypeApplier, 31),
    OD_GI_MODULE_CLASS(OdGiConveyorEmbranchment, 32),
    OD_GI_MODULE_CLASS(OdGiExtAccum, 33),
    OD_GI_MODULE_CLASS(OdGiHLRemover, 10),
    OD_GI_MODULE_CLASS(OdGiLinetyper, 35),
    OD_GI_MODULE_CLASS(OdGiModelToViewProc, 38),
    OD_GI_MODULE_CLASS(OdGiModelSection, 39),
    OD_GI_MODULE_CLASS(OdGiSectionGeometryMap, 36),
    OD_GI_MODULE_CLASS(OdGiSectionGeometryManager, 37),
    OD_GI_MODULE_CLASS(OdGiOrthoClipper, 40),
    OD_GI_MODULE_CLASS(OdGiOrthoPrismIntersector, 41),
    OD_GI_MODULE_CLASS(OdGiPerspectivePreprocessor, 42),
    OD_GI_MODULE_CLASS(OdGiRectIntersDetector, 43),
    OD_GI_MODULE_CLASS(OdGiSelector, 44),
    OD_GI_MODULE_CLASS(OdGiSpatialFilter, 45),
    OD_GI_MODULE_CLASS(OdGiXform, 46),
    OD_GI_MODULE_CLASS(OdGiMetafiler, 48),
    OD_GI_MODULE_CLASS(OdGiGeometryMetafile, 47),
    OD_GI_MODULE_CLASS(OdGiPolyline, 49),
    OD_GI_MODULE_CLASS(OdGiSelectProc, 50),
    OD_GI_MODULE_CLASS(OdGiPlotGenerator, 0),
    OD_GI_MODULE_CLASS(OdGiProceduralGeneratorPE, 29),
    OD_GI_MODULE_CLASS(OdGiProceduralGenerator, 30),
    OD_GI_MODULE_CLASS(OdGiMaterialTextureData, 28),
    OD_GI_MODULE_CLASS(OdGiDefaultMaterialTextureDataImpl, 27),
    OD_GI_MODULE_CLASS(OdGiMaterialTextureLoadPE, 26),
    OD_GI_MODULE_CLASS(OdGiMaterialTextureLoaderExt, 25),
    OD_GI_MODULE_CLASS(OdGiMaterialTextureManager, 24),
    OD_GI_MODULE_CLASS(OdGiMaterialTextureEntry, 23),
    OD_GI_MODULE_CLASS(OdGiMaterialItem, 22),
    OD_GI_MODULE_CLASS(OdGiMaterialRenderItem, 21),
    OD_GI_MODULE_CLASS(OdGiMapperItemEntry, 20),
    OD_GI_MODULE_CLASS(OdGiMapperItem, 19),
    OD_GI_MODULE_CLASS(OdGiMapperRenderItem, 18),
    OD_GI_MODULE_CLASS(OdGiNoiseGenerator, 17),
    OD_GI_MODULE_CLASS(OdGiRasterImageLoaderPE, 16),
    OD_GI_MODULE_CLASS(OdGiRasterImageLoader, 15),
    OD_GI_MODULE_CLASS(OdGiXYProjector, 14),
    OD_GI_MODULE_CLASS(OdGiPlaneProjector, 13),
    OD_GI_MODULE_CLASS(OdGiXformOptimizer, 12),
    OD_GI_MODULE_CLASS(OdGiTranslationXform, 11),
    OD_GI_MODULE_CLASS(OdGiDgLinetypeTraits, 9),
    OD_GI_MODULE_CLASS(OdGiDgLinetyper, 8),
    OD_GI_MODULE_CLASS(OdGiLinetypeRedir, 7),
    OD_GI_MODULE_CLASS(OdGiContextualColors, 6),
    OD_GI_MODULE_CLASS(OdGiContextualColorsImpl, 5),
    OD_GI_MODULE_CLASS(OdGiContextualColorsRedir, 4),
    OD_GI_MODULE_CLASS(OdGiTransientManager, 3),
    OD_GI_MODULE_CLASS(OdGiTransientManagerPE, 2),
    OD_GI_MODULE_CLASS(OdGiGeometryRecorderPlayer, 1),
};

constexpr size_t kNumModuleClasses = std::size(kModuleClasses);

// Bit 0x2 matches both masks and 0x4 only the second: attributes 0x2 reach allocators and cache,
// 0x4 the cache alone, 0x1 neither.
constexpr unsigned kAllocatorThreads = 0x2;
constexpr unsigned kTextExtentsThreads = 0x2 | 0x4;

void registerClasses()
{
    // Counts the classes whose rxInit has finished. It moves on only after a call returns, so a
    // class that throws is not itself unregistered: if entry 3 throws, entries 2, 1 and 0 are
    // undone. When the module is already started, entry 0 throws with done at 0 and the existing
    // registrations stay.
    size_t done = 0;
    try {
        for (; done < kNumModuleClasses; ++done) {
            if (kModuleClasses[done].rxInit)
                kModuleClasses[done].rxInit();
        }
    } catch (...) {
        // Leaves no class of this call registered.
        while (done-- > 0) {
            if (kModuleClasses[done].rxUninit)
                kModuleClasses[done].rxUninit();
        }
        throw;
    }
}

void unregisterClasses()
{
    // The table is const, so pointers to its rows are sorted instead. OdGiPlotGenerator with rank
    // 0 comes out first and OdGiConveyorNode with rank 51 last.
    const ModuleClass* order[kNumModuleClasses];
    for (size_t i = 0; i < kNumModuleClasses; ++i)
        order[i] = &kModuleClasses[i];
    std::sort(std::begin(order), std::end(order),
              [](const ModuleClass* a, const ModuleClass* b) { return a->unregisterRank < b->unregisterRank; });
    for (const ModuleClass* pClass : order) {
        if (pClass->rxUninit)
            pClass->rxUninit();
    }
}

}  // namespace

// Allocators start before the cache attaches, and decrease goes the other way round, so with
// attribute 0x2 a thread's time in the cache lies inside the time its allocators are started.
void OdGiThreadCounterReactor::increase(unsigned nThreads, const unsigned* aThreads, unsigned nThreadAttributes)
{
    if (!aThreads)
        return;
    if (nThreadAttributes & kAllocatorThreads)
        odrxAllocatorsStartThreads(nThreads, aThreads);
    if (nThreadAttributes & kTextExtentsThreads)
        odgiTextExtentsCacheAttachThreads(nThreads, aThreads);
}

void OdGiThreadCounterReactor::decrease(unsigned nThreads, const unsigned* aThreads, unsigned nThreadAttributes)
{
    if (!aThreads)
        return;
    if (nThreadAttributes & kTextExtentsThreads)
        odgiTextExtentsCacheDetachThreads(nThreads, aThreads);
    if (nThreadAttributes & kAllocatorThreads)
        odrxAllocatorsStopThreads(nThreads, aThreads);
}

void OdGiModuleObject::initApp()
{
    // Kept for a failed start. On a second initApp of the running module this is the module
    // itself, so the failure leaves odgiModule pointing at it.
    OdGiModuleObject* pPrevious = odgiModule;
    // Set before the steps below, so code they call already sees this module.
    odgiModule = this;
    try {
        odSiAcquireModule();
    } catch (...) {
        odgiModule = pPrevious;
        throw;
    }
    try {
        registerClasses();
    } catch (...) {
        // A failed start leaves no reference on the spatial index behind.
        odSiReleaseModule();
        odgiModule = pPrevious;
        throw;
    }
    OdPsPatternTables::instance(0).init(0);
    if (!defaultDotPattern)
        odgiCreateDefaultDotPattern();
    odThreadCallbackList().add(&odgiThreadCounterReactor());
    odgiTextExtentsCacheInit();
    // The set the statics built is taken as it is; only after a shut-down is one built again.
    odgiBuildMetafileRecordAllocator();
    // Looks in the service dictionary and then tries to load a module of that name; finding
    // neither leaves null, which callers of rasterProcessor must expect.
    m_pRasterProcessor = odgiFindService(u"RasterProcessor");
}

void OdGiModuleObject::uninitApp()
{
    // Out of the list first, so that no thread notice reaches the text-extents cache once it is
    // torn down.
    odThreadCallbackList().remove(&odgiThreadCounterReactor());
    odgiDestroyMetafileRecordAllocator();
    odgiTextExtentsCacheUninit();
    odgiReleaseDefaultDotPattern();
    OdPsPatternTables::instance(0).uninit(OdPsPatternTables::kAllTables);
    unregisterClasses();
    // Gives back the reference initApp took with odSiAcquireModule.
    odSiReleaseModule();
    odgiModule = nullptr;
    m_pRasterProcessor = nullptr;
}

OdRxModule* odgiCreateModule(const OdString& moduleName)
{
    return new OdGiStaticModule(moduleName);
}

OdGiModuleObject* odgiAcquireModule()
{
    if (!odgiModule) {
        const OdGiModuleRegistration& registration = odgiModuleRegistration();
        OdRxModule* pModule = odrxLoadModule(registration.moduleName, registration.entry);
        odgiModule = dynamic_cast<OdGiModuleObject*>(pModule);
        // A load that gave no module passes a null class to the error; a module of another type
        // passes its own.
        if (!odgiModule)
            throw OdError_NotThatKindOfClass(pModule ? pModule->rxClass() : nullptr, OdRxModule::desc());
    }
    // Loading adds no user by itself: the first call ends with a count of 1, and its matching
    // release brings it to 0.
    odgiModule->addRef();
    return odgiModule;
}

OdInt32 odgiReleaseModule()
{
    if (!odgiModule)
        throw OdError(eNotInitializedYet);
    // The object is still read after this call, for its count and its name, so a count of zero
    // must not delete it; it stands for zero users, and the unload is what ends the module.
    odgiModule->release();
    if (const OdInt32 left = odgiModule->refCount(); left > 0)
        return left;
    return odrxSystemServicesOrThrow()->unloadModule(odgiModule->moduleName()) ? 1 : 0;
}
