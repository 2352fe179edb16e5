#include "gs/filer/OdGsModuleServices.h"

#include "runtime/OdError.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxModule.h"
#include "runtime/OdRxSystemServices.h"

namespace {

struct ExtensionEntry {
    OdRxClassPtr pClass;
    const OdChar* name;
    bool bLoaded;
};

ExtensionEntry g_table[OdGsModuleServices::kEntryCount] = {
    {{}, u"OdDbBaseDatabasePE", false},      {{}, u"OdDbBaseHostAppServices", false},
    {{}, u"OdDbBaseLayerPE", false},         {{}, u"OdDbBaseLayoutPE", false},
    {{}, u"OdAbstractViewPE", false},        {{}, u"OdDbBaseBlockPE", false},
    {{}, u"OdDbBaseBlockRefPE", false},      {{}, u"OdDbBaseSortEntsPE", false},
    {{}, u"OdDbBaseLongTransactionPE", false},
};

struct HeldServices {
    OdRxObjectPtr pSelection;
    OdRxObjectPtr pOther;
    OdThreadPoolServicePtr pThreadPool;
};

HeldServices& held()
{
    static HeldServices services;
    return services;
}

}  // namespace

void OdGsModuleServices::loadExtensionTable()
{
    if (g_table[kDatabasePE].bLoaded)
        return;
    const OdRxDictionaryPtr pClasses = odrxClassDictionary();
    for (ExtensionEntry& entry : g_table) {
        OdRxObjectPtr pFound = pClasses ? pClasses->getAt(OdString(entry.name)) : OdRxObjectPtr();
        entry.pClass.release();
        if (pFound.isNull())
            continue;
        OdRxClass* pClass = dynamic_cast<OdRxClass*>(pFound.get());
        if (!pClass)
            throw OdError_NotThatKindOfClass(pFound->rxClass(), OdRxClass::desc());
        entry.pClass = pClass;
        entry.bLoaded = true;
    }
}

void OdGsModuleServices::unloadExtensionTable()
{
    bool bAny = false;
    for (const ExtensionEntry& entry : g_table)
        bAny = bAny || entry.bLoaded;
    if (!bAny)
        return;
    for (ExtensionEntry& entry : g_table) {
        entry.pClass.release();
        entry.bLoaded = false;
    }
}

bool OdGsModuleServices::isLoaded(Entry entry) { return entry < kEntryCount && g_table[entry].bLoaded; }

OdRxClass* OdGsModuleServices::extensionClass(Entry entry)
{
    return entry < kEntryCount ? g_table[entry].pClass.get() : nullptr;
}

OdString OdGsModuleServices::entryName(Entry entry)
{
    return entry < kEntryCount ? OdString(g_table[entry].name) : OdString();
}

OdRxObject* OdGsModuleServices::queryExtensionThroughParents(const OdRxObject* pObject,
                                                             const OdRxClass* pProtocolClass)
{
    if (!pObject)
        return nullptr;
    for (const OdRxClass* pClass = pObject->rxClass(); pClass && pClass != OdRxObject::desc();
         pClass = pClass->parent()) {
        const OdRxObjectPtr pExtension = pClass->getExtension(pProtocolClass);
        // Extensions are kept by their classes, so the plain pointer outlives this call.
        if (pExtension)
            return pExtension.get();
    }
    return nullptr;
}

OdRxObject* OdGsModuleServices::databaseExtensionOf(const OdRxObject* pObject)
{
    if (!isLoaded(kDatabasePE) || !pObject)
        return nullptr;
    return queryExtensionThroughParents(pObject, extensionClass(kDatabasePE));
}

void OdGsModuleServices::lookupThreadPool()
{
    const OdRxModulePtr pModule = odrxSystemServicesOrThrow()->loadModule(u"ThreadPool", true);
    odSetThreadPoolService(held().pThreadPool, pModule.get());
}

OdThreadPoolService* OdGsModuleServices::threadPool() { return held().pThreadPool.get(); }

OdRxObjectPtr& OdGsModuleServices::selectionService() { return held().pSelection; }

OdRxObjectPtr& OdGsModuleServices::otherService() { return held().pOther; }

void OdGsModuleServices::releaseModuleServices()
{
    held().pSelection.release();
    held().pOther.release();
    held().pThreadPool.release();
}
