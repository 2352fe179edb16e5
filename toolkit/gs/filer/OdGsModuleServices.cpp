/*
 * Keeps a table of extension classes, found by name in the class dictionary, and uses it to look
 * up extensions on an object's class chain. The table has to be loaded first; until then the
 * database query answers null. The thread pool and two further services are held as references
 * that are released together.
 */
#include "gs/filer/OdGsModuleServices.h"

#include "runtime/OdError.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxModule.h"
#include "runtime/OdRxSystemServices.h"

#include <span>

void OdGsModuleServices::loadExtensionTable()
{
    ExtensionEntry* const table = extensionTable();
    // This one flag stands for the whole table. If the database class was not found, a later call
    // looks up the entries again.
    if (table[kDatabasePE].bLoaded)
        return;
    const OdRxDictionaryPtr pClasses = odrxClassDictionary();
    for (ExtensionEntry& entry : std::span(table, kEntryCount)) {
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
    const std::span<ExtensionEntry> table(extensionTable(), kEntryCount);
    bool bAny = false;
    for (const ExtensionEntry& entry : table)
        bAny = bAny || entry.bLoaded;
    if (!bAny)
        return;
    for (ExtensionEntry& entry : table) {
        entry.pClass.release();
        entry.bLoaded = false;
    }
}

bool OdGsModuleServices::isLoaded(Entry entry) { return entry < kEntryCount && extensionTable()[entry].bLoaded; }

OdRxClass* OdGsModuleServices::extensionClass(Entry entry)
{
    // The table keeps the reference, so the pointer is borrowed and should not be kept beyond an
    // unload.
    return entry < kEntryCount ? extensionTable()[entry].pClass.get() : nullptr;
}

OdString OdGsModuleServices::entryName(Entry entry)
{
    return entry < kEntryCount ? OdString(extensionTable()[entry].name) : OdString();
}

OdRxObject* OdGsModuleServices::queryExtensionThroughParents(const OdRxObject* pObject,
                                                             const OdRxClass* pProtocolClass)
{
    if (!pObject)
        return nullptr;
    // The object's own class is asked first and then each parent, so the nearest extension wins.
    // The walk stops before OdRxObject, so an extension attached to that root class is not found.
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
    // The module is loaded before the lock is taken, so the lock is held only while the reference
    // is changed.
    const OdRxModulePtr pModule = odrxSystemServicesOrThrow()->loadModule(u"ThreadPool", true);
    OdMutexAutoLock lock(threadPoolLock());
    odSetThreadPoolService(threadPoolReference(), pModule.get());
}

OdThreadPoolService* OdGsModuleServices::threadPool() { return threadPoolReference().get(); }

void OdGsModuleServices::releaseModuleServices()
{
    selectionService().release();
    otherService().release();
    OdMutexAutoLock lock(threadPoolLock());
    threadPoolReference().release();
}
