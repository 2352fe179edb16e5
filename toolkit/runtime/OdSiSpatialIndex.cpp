/*
 * Registers and unregisters the spatial index's class description, with g_pDesc marking whether it
 * is registered, so the two calls must alternate.
 */
#include "runtime/OdSiSpatialIndex.h"

#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxRegistration.h"
#include "runtime/OdRxSystemServices.h"

OD_RX_DEFINE_CLASS(OdSiSpatialIndex, OdRxObject)

namespace {

const OdChar kClassName[] = u"OdSiSpatialIndex";

}  // namespace

void OdSiSpatialIndex::rxInit()
{
    // The name may belong to another registration, so the dictionary is asked too, provided it
    // exists.
    const bool bInDictionary = odrxClassDictionaryCache && !odrxClassDictionaryCache->getAt(kClassName).isNull();
    if (g_pDesc || bInDictionary)
        throw OdError(eExtendedError);
    g_pDesc = odrxRegisterClass(kClassName, OdRxObject::desc(), nullptr);
}

void OdSiSpatialIndex::rxUninit()
{
    if (!g_pDesc)
        throw OdError(eNotInitializedYet);
    odrxUnregisterClass(g_pDesc);
    // Without this reset a later rxInit would be refused.
    g_pDesc = nullptr;
}
