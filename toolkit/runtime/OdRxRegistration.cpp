/*
 * Builds class descriptions, enters them in the class dictionary and creates objects from them by
 * name. Registration takes references on the parent through odrxAttachParent, and unregistration
 * gives them back through odrxDetachParent before dropping its own. A description's module comes
 * from the global odrxInitialisingModule, so what registration does depends on which module is
 * being initialised at that moment.
 */
#include "runtime/OdRxRegistration.h"

#include "runtime/OdRxClassImpl.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxSystemServices.h"

OdRxClass* odrxRegisterClass(const OdString& className, OdRxClass* pParent,
                             OdPseudoConstructorType pseudoConstructor, OdUInt32 version,
                             OdUInt32 maintenanceVersion, OdUInt32 proxyFlags, const OdString& dxfName,
                             const OdString& appName, OdUInt32 classData, OdUInt32 customFlags)
{
    OdRxObjectImpl<OdDxfClassImpl>* pClass = new OdRxObjectImpl<OdDxfClassImpl>();
    pClass->init(className, pParent, pseudoConstructor, version, maintenanceVersion, proxyFlags, dxfName, appName,
                 classData, customFlags, odrxInitialisingModule);
    odrxAttachParent(pClass);
    // While the cache is null the description is still made, but it is not entered under its name.
    if (odrxClassDictionaryCache)
        odrxClassDictionaryCache->putAt(className, pClass);
    return pClass;
}

int odrxUnregisterClass(OdRxClass* pClass)
{
    if (!pClass)
        return 0;
    if (odrxClassDictionaryCache)
        odrxClassDictionaryCache->remove(pClass->name());  // the removed entry is released here
    odrxDetachParent(pClass);
    // Read before release, which may destroy the description: a count of 1 gives 0 left.
    const int left = pClass->refCount() - 1;
    pClass->release();
    return left;
}

void odrxAttachParent(OdRxClass* pClass)
{
    if (!pClass || !pClass->module())
        return;
    OdRxClass* pParent = pClass->parent();
    if (!pParent)
        return;
    pParent->addRef();
    OdRxModule* pParentModule = pParent->module();
    if (pParentModule && pParentModule != pClass->module())
        pParentModule->addRef();
}

void odrxDetachParent(OdRxClass* pClass)
{
    // The same tests as in odrxAttachParent, so that the references given back are those that were
    // taken.
    if (!pClass || !pClass->module())
        return;
    OdRxClass* pParent = pClass->parent();
    if (!pParent)
        return;
    // Fetched while the parent is still held; the parent itself is released last.
    OdRxModule* pParentModule = pParent->module();
    if (pParentModule && pParentModule != pClass->module())
        pParentModule->release();
    pParent->release();
}

OdRxObjectPtr odrxCreateObject(const OdString& className)
{
    // Throws eNotInitializedYet when there are no services, rather than giving null.
    OdRxDictionaryPtr pDictionary = odrxClassDictionary();
    if (!pDictionary)
        return OdRxObjectPtr();
    OdRxObjectPtr pEntry = pDictionary->getAt(className);
    if (!pEntry)
        return OdRxObjectPtr();
    // An entry that is not a description creates nothing.
    OdRxClass* pClass = dynamic_cast<OdRxClass*>(pEntry.get());
    return pClass ? pClass->create() : OdRxObjectPtr();
}
