/*
 * Registers the layout helper interfaces as runtime classes and makes the filer through which a
 * helper saves and restores its state.
 */
#include "present/OdGsLayoutHelper.h"

#include "gi/conveyor/OdGiNodeClass.h"
#include "gs/filer/OdGsFilerCreatorPE.h"
#include "present/OdGsLayoutHelperImpl.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxSystemServices.h"

OD_RX_DEFINE_CLASS(OdGsLayoutHelper, OdGsDevice)
OD_RX_DEFINE_CLASS(OdGsModelLayoutHelper, OdGsLayoutHelper)
OD_RX_DEFINE_CLASS(OdGsPaperLayoutHelper, OdGsLayoutHelper)

void OdGsLayoutHelper::rxInit()
{
    // Falls back to the root class when the device class is not registered.
    OdRxClass* pParent = OdGsDevice::desc() ? OdGsDevice::desc() : OdRxObject::desc();
    // Must come first: the two registrations below name this class as their parent.
    odgiRegisterNodeClass(g_pDesc, u"OdGsLayoutHelper", pParent, nullptr);
    odgiRegisterNodeClass(OdGsModelLayoutHelper::g_pDesc, u"OdGsModelLayoutHelper", g_pDesc, nullptr);
    odgiRegisterNodeClass(OdGsPaperLayoutHelper::g_pDesc, u"OdGsPaperLayoutHelper", g_pDesc, nullptr);
}

void OdGsLayoutHelper::rxUninit()
{
    // Reverse order of registration, so that no class goes before those derived from it.
    odgiUnregisterNodeClass(OdGsPaperLayoutHelper::g_pDesc);
    odgiUnregisterNodeClass(OdGsModelLayoutHelper::g_pDesc);
    odgiUnregisterNodeClass(g_pDesc);
}

OdGsFilerPtr odgsCreateLayoutFiler(OdStreamBuf* pStream, bool bWrite, OdRxObject* pDb)
{
    const OdRxDictionaryPtr pClasses = odrxClassDictionary();
    const OdRxObjectPtr pEntry = pClasses ? pClasses->getAt(u"OdGsFilerCreatorPE") : OdRxObjectPtr();
    // A missing name or device class means no filer, while a name registered for something other
    // than a class throws below.
    if (pEntry.isNull() || !OdGsDevice::desc())
        return OdGsFilerPtr();
    const OdRxClass* pCreatorClass = dynamic_cast<const OdRxClass*>(pEntry.get());
    if (!pCreatorClass)
        throw OdError_NotThatKindOfClass(pEntry->rxClass(), OdRxClass::desc());
    const OdRxObjectPtr pExtension = OdGsDevice::desc()->getExtension(pCreatorClass);
    // The cast of a null extension is null, so a missing and an unsuitable extension end alike.
    const auto* pCreator = dynamic_cast<const OdGsFilerCreatorPE*>(pExtension.get());
    if (!pCreator)
        return OdGsFilerPtr();
    return pCreator->createFiler(pStream, bWrite, pDb);
}
