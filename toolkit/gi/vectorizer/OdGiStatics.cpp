// The graphics interface's static objects, the last block of the toolkit's statics,
// in the order in which they are built. C++ builds them in this order within this
// file and undoes them at exit in the reverse order, so the object list goes first.
// The singletons are constant-initialised: complete at load, they may be used by
// any other static's constructor. Each class reaches its object through its own
// accessor, defined here.

#include "gi/context/DummyContext.h"
#include "gi/conveyor/OdGiConveyorGeometry.h"
#include "gi/record/OdGiMetafileRecordAllocator.h"
#include "gi/vectorizer/OdGiDummyViewport.h"
#include "gi/vectorizer/OdGiModuleObject.h"
#include "gi/vectorizer/OdGiStaticObjectList.h"
#include "gi/vectorizer/OdGiSubEntityTraitsData.h"
#include "gi/vectorizer/OdGiSystemRecord.h"
#include "runtime/OdRxObjectImpl.h"

namespace {

const OdGiSystemRecord g_systemRecord;

constinit OdGiThreadCounterReactor g_threadCounterReactor;

// The traits every vectorizer starts from: indexed colour 7 for both colours and
// the record's fixed defaults.
const OdGiSubEntityTraitsData g_defaultTraits;

constinit OdStaticRxObject<DummyContext> g_dummyContext;
constinit const OdStaticRxObject<OdGiDummyViewport> g_dummyViewport;

// Their only content is the dispatch table.
constinit OdGiEmptyGeometry g_emptyGeometry;
constinit OdGiEmptyGeometry g_spatialFilterEmptyGeometry;

// One chunk allocator (records) and one enhanced allocator (metafile objects).
constexpr OdUInt32 kRecordAllocatorCount = 2;
constexpr OdUInt32 kRecordAllocatorMask = 2;
OdGiMetafileRecordAllocator g_metafileRecordAllocator(kRecordAllocatorCount, kRecordAllocatorMask);

constinit const OdGiModuleRegistration g_moduleRegistration = {kOdGiModuleName, &odgiCreateModule};

OdGiStaticObjectList g_staticObjectList;

}  // namespace

const OdGiSystemRecord& odgiSystemRecord()
{
    return g_systemRecord;
}

OdGiThreadCounterReactor& odgiThreadCounterReactor()
{
    return g_threadCounterReactor;
}

const OdGiSubEntityTraitsData& odgiDefaultTraits()
{
    return g_defaultTraits;
}

DummyContext* DummyContext::instance()
{
    return &g_dummyContext;
}

const OdGiViewport& OdGiDummyViewport::instance()
{
    return g_dummyViewport;
}

OdGiEmptyGeometry* const g_pEmptyGeometry = &g_emptyGeometry;
OdGiEmptyGeometry* const g_pSpatialFilterEmptyGeometry = &g_spatialFilterEmptyGeometry;

OdGiMetafileRecordAllocator& odgiMetafileRecordAllocatorHolder()
{
    return g_metafileRecordAllocator;
}

const OdGiModuleRegistration& odgiModuleRegistration()
{
    return g_moduleRegistration;
}

OdGiStaticObjectList& odgiStaticObjectList()
{
    return g_staticObjectList;
}
