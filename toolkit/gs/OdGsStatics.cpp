// The graphics system's static objects, in the order in which they are built. C++
// builds them in this order within this file and undoes them at exit in the reverse
// order. The singletons and actuators are constant-initialised: complete at load, they
// may be used by any other static's constructor. Each class reaches its object
// through its own accessor, defined here.

#include "gs/OdGsStatics.h"

#include "gi/vectorizer/OdGiSubEntityTraitsData.h"
#include "gs/cache/OdGsBlockReferenceNodeImpl.h"
#include "gs/cache/OdGsSharedRefDefinition.h"
#include "gs/filer/OdGsFilerCreatorPE.h"
#include "gs/filer/OdGsFilerSubstitutorImpl.h"
#include "gs/filer/OdGsModuleServices.h"
#include "gs/view/OdGsTransientManagerPEImpl.h"
#include "runtime/OdRxObjectImpl.h"

namespace {

constinit OdStaticRxObject<OdGsFilerCreatorPEImpl> g_filerCreator;

constexpr OdUInt32 kSetACount = 2;
constexpr OdUInt32 kSetAMask = 3;
OdMtAllocatorSet g_allocatorSetA(kSetACount, kSetAMask);

constexpr OdUInt32 bitCountOf(OdUInt32 bits)
{
    OdUInt32 shifts = 0;
    while (bits != 0 && (bits & 0x2u) == 0) {
        bits >>= 1;
        ++shifts;
    }
    return shifts + 1;
}
constinit OdUInt32 g_bitCount = bitCountOf(0xF8000);
static_assert(bitCountOf(0xF8000) == 15);

constinit const OdGsFiler::SubstitutionActuator g_valueActuator;
constinit const OdGsFiler_SubstitutorImpl::OdRxObjectSubstitutionActuator g_objectActuator;

OdGsModuleServices::ExtensionEntry g_extensionTable[OdGsModuleServices::kEntryCount] = {
    {{}, u"OdDbBaseDatabasePE", false},      {{}, u"OdDbBaseHostAppServices", false},
    {{}, u"OdDbBaseLayerPE", false},         {{}, u"OdDbBaseLayoutPE", false},
    {{}, u"OdAbstractViewPE", false},        {{}, u"OdDbBaseBlockPE", false},
    {{}, u"OdDbBaseBlockRefPE", false},      {{}, u"OdDbBaseSortEntsPE", false},
    {{}, u"OdDbBaseLongTransactionPE", false},
};

// The thread pool's references and lock: pointer, pointer, lock, pointer.
OdRxObjectPtr g_selectionService;
OdRxObjectPtr g_otherService;
OdMutex g_threadPoolLock;
OdThreadPoolServicePtr g_threadPool;

constinit OdStaticRxObject<OdGsTransientManagerPEImpl> g_transientManagerPE;

// Block reference nodes, references, shared reference definitions.
constinit const TPtrSubstitutionActuator<OdGsBlockReferenceNodeImpl> g_blockReferenceNodeActuator;
constinit const TPtrSubstitutionActuator<OdGsReferenceImpl> g_referenceActuator;
constinit const TPtrSubstitutionActuator<OdGsSharedRefDefinition> g_sharedRefDefinitionActuator;

constexpr OdUInt32 kSetBCount = 1;
constexpr OdUInt32 kSetBMask = 1;
OdMtAllocatorSet g_allocatorSetB(kSetBCount, kSetBMask);

// The presentation's traits record: both colours true-colour black, the rest as the
// record's constructor leaves it, then flag bit 0 set.
const OdGiSubEntityTraitsData g_presentationTraits = [] {
    OdGiSubEntityTraitsData traits;
    traits.color.setColorMethod(OdCmEntityColor::kTrueColor);
    traits.secondaryColor.setColorMethod(OdCmEntityColor::kTrueColor);
    traits.flags |= OdGiSubEntityTraitsData::kHidden;
    return traits;
}();

}  // namespace

OdGsFilerCreatorPE* OdGsFilerCreatorPEImpl::instance()
{
    return &g_filerCreator;
}

OdMtAllocatorSet& odgsAllocatorSetA()
{
    return g_allocatorSetA;
}

OdUInt32 odgsBitCount()
{
    return g_bitCount;
}

const OdGsFiler::SubstitutionActuator& OdGsFiler_SubstitutorImpl::valueActuator()
{
    return g_valueActuator;
}

const OdGsFiler_SubstitutorImpl::OdRxObjectSubstitutionActuator& OdGsFiler_SubstitutorImpl::objectActuator()
{
    return g_objectActuator;
}

OdGsModuleServices::ExtensionEntry* OdGsModuleServices::extensionTable()
{
    return g_extensionTable;
}

OdRxObjectPtr& OdGsModuleServices::selectionService()
{
    return g_selectionService;
}

OdRxObjectPtr& OdGsModuleServices::otherService()
{
    return g_otherService;
}

OdMutex& OdGsModuleServices::threadPoolLock()
{
    return g_threadPoolLock;
}

OdThreadPoolServicePtr& OdGsModuleServices::threadPoolReference()
{
    return g_threadPool;
}

OdGsTransientManagerPEImpl& OdGsTransientManagerPEImpl::instance()
{
    return g_transientManagerPE;
}

const OdGsFiler::SubstitutionActuator& OdGsBlockReferenceNodeImpl::substitutionActuator()
{
    return g_blockReferenceNodeActuator;
}

const OdGsFiler::SubstitutionActuator& OdGsReferenceImpl::substitutionActuator()
{
    return g_referenceActuator;
}

const OdGsFiler::SubstitutionActuator& OdGsSharedRefDefinition::substitutionActuator()
{
    return g_sharedRefDefinitionActuator;
}

OdMtAllocatorSet& odgsAllocatorSetB()
{
    return g_allocatorSetB;
}

const OdGiSubEntityTraitsData& odgsPresentationTraits()
{
    return g_presentationTraits;
}
