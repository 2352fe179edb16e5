#pragma once
// OdGsModuleServices: what the graphics module keeps from its initialisation to
// its uninitialisation for the filer and the rest of the graphics system: the
// table of database protocol-extension classes (looked up by name; an entry whose
// class is not registered stays unloaded), the lookup of an object's extension
// through its class chain, the thread-pool service, and two further counted
// references (one for the selection code, one other). One set per process.

#include "runtime/OdMutex.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdThreadPoolService.h"

class OdGsModuleServices {
public:
    enum Entry {
        kDatabasePE = 0,       // "OdDbBaseDatabasePE"
        kHostAppServices,      // "OdDbBaseHostAppServices"
        kLayerPE,              // "OdDbBaseLayerPE"
        kLayoutPE,             // "OdDbBaseLayoutPE"
        kAbstractViewPE,       // "OdAbstractViewPE"
        kBlockPE,              // "OdDbBaseBlockPE"
        kBlockRefPE,           // "OdDbBaseBlockRefPE"
        kSortEntsPE,           // "OdDbBaseSortEntsPE"
        kLongTransactionPE,    // "OdDbBaseLongTransactionPE"
        kEntryCount
    };

    // Does nothing once entry 0 is loaded; otherwise looks every entry up in the
    // class dictionary (OdError_NotThatKindOfClass for an entry that is no class
    // description).
    static void loadExtensionTable();
    // Releases every class and clears every flag; nothing when none is loaded.
    static void unloadExtensionTable();
    static bool isLoaded(Entry entry);
    static OdRxClass* extensionClass(Entry entry);
    static OdString entryName(Entry entry);

    // The extension registered for pProtocolClass on the object's class or the
    // nearest parent below OdRxObject, or null (not counted).
    static OdRxObject* queryExtensionThroughParents(const OdRxObject* pObject, const OdRxClass* pProtocolClass);
    // The object's OdDbBaseDatabasePE, or null while entry 0 is not loaded.
    static OdRxObject* databaseExtensionOf(const OdRxObject* pObject);

    // Looks the "ThreadPool" service up through the system services (OdError 255
    // without them), replacing the one kept; OdError_NotThatKindOfClass for a
    // module that is no thread pool. Nothing found leaves it null.
    static void lookupThreadPool();
    static OdThreadPoolService* threadPool();
    static OdRxObjectPtr& selectionService();
    static OdRxObjectPtr& otherService();
    // Releases the selection code's reference, the other one and the thread pool.
    static void releaseModuleServices();

    // One entry of the extension table: the class once loaded, its name, whether it is loaded.
    struct ExtensionEntry {
        OdRxClassPtr pClass;
        const OdChar* name;
        bool bLoaded;
    };

private:
    // Statics of the graphics system: the table (kEntryCount entries), the thread-pool
    // reference and the lock under which it changes.
    static ExtensionEntry* extensionTable();
    static OdThreadPoolServicePtr& threadPoolReference();
    static OdMutex& threadPoolLock();
};
