/*
 * Stores an object's data per annotation scale and looks it up again. Each path starts at
 * annotationScaleData, which goes through the object's context data manager and yields null when
 * the object or the manager is absent. The two free look-ups also need a non-empty collection and
 * a database, because the current scale comes from the database. They differ when the scale has no
 * datum: currentScaleContextData passes on what the collection gives for it, while
 * annotationContextData falls back to the default datum.
 */
#include "db/objects/OdDbContextDataExt.h"

#include "db/core/OdDbClassRegistration.h"
#include "db/core/OdDbObjectContextManager.h"
#include "db/iterators/OdContextDataManager.h"
#include "db/objects/OdDbScale.h"

OD_RX_DEFINE_CLASS(OdDbContextDataQuery, OdRxObject)
OD_RX_DEFINE_CLASS(OdDbContextDataExt, OdDbContextDataQuery)

void OdDbContextDataExt::addContext(OdDbObject* pObject, const OdDbObjectContext* pContext)
{
    OdContextDataCollection* pCollection = annotationScaleData(pObject);
    if (!pCollection || !pContext)
        return;
    // The context serves as its own template, so an extension that sizes by the ratio of the two
    // scales gets 1 and keeps the object's present sizes.
    const OdDbObjectContextDataPtr pData = createContextData(pObject, pContext, pContext);
    if (!pData)
        return;
    // Asked before the datum goes in, so that it tells whether a default existed beforehand; later
    // contexts leave that default alone.
    const bool bFirst = !pCollection->defaultContextData();
    pCollection->addContextData(pData);
    if (bFirst)
        pCollection->setDefaultContext(pContext);
}

OdDbObjectContextDataPtr OdDbContextDataExt::defaultContextData(const OdDbObject* pObject)
{
    const OdContextDataCollection* pCollection = annotationScaleData(pObject);
    return pCollection ? pCollection->defaultContextData() : OdDbObjectContextDataPtr();
}

void OdDbContextDataExt::rxInit()
{
    // The base goes first because the second registration names its descriptor as parent; rxUninit
    // runs in the opposite order.
    odDbRegisterClass(OdDbContextDataQuery::g_pDesc, u"OdDbContextDataQuery", OdRxObject::desc());
    odDbRegisterClass(g_pDesc, u"OdDbContextDataExt", OdDbContextDataQuery::desc());
}

void OdDbContextDataExt::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
    odDbUnregisterClass(OdDbContextDataQuery::g_pDesc);
}

OdContextDataCollection* annotationScaleData(const OdDbObject* pObject)
{
    const OdContextDataManager* pManager = pObject ? pObject->impl()->contextDataManager() : nullptr;
    return pManager ? pManager->getCollection(kAnnotationScalesCollection) : nullptr;
}

namespace {

// The object's annotation-scale data when it has some and the object belongs to a
// database (set in pDb); null otherwise.
const OdContextDataCollection* scaleDataInDatabase(const OdDbObject* pObject, OdDbDatabase*& pDb)
{
    const OdContextDataCollection* pCollection = annotationScaleData(pObject);
    if (!pCollection || pCollection->count() == 0)
        return nullptr;
    // A null object has already left above, since it has no collection, so the dereference is
    // valid here.
    pDb = pObject->database();
    return pDb ? pCollection : nullptr;
}

}  // namespace

OdDbObjectContextDataPtr currentScaleContextData(const OdDbObject* pObject)
{
    OdDbDatabase* pDb = nullptr;
    const OdContextDataCollection* pCollection = scaleDataInDatabase(pObject, pDb);
    if (!pCollection)
        return OdDbObjectContextDataPtr();
    const OdDbAnnotationScalePtr pScale = cannoscale(pDb);
    return pCollection->getContextData(pScale.get());
}

OdDbObjectContextDataPtr annotationContextData(const OdDbObject* pObject, const OdDbObjectContext* pScale)
{
    OdDbDatabase* pDb = nullptr;
    const OdContextDataCollection* pCollection = scaleDataInDatabase(pObject, pDb);
    if (!pCollection)
        return OdDbObjectContextDataPtr();
    // The smart pointer takes a non-const object; the cast serves only to hold the context, which
    // is not changed here.
    OdDbObjectContextPtr pContext(const_cast<OdDbObjectContext*>(pScale));
    if (pContext.isNull())
        pContext = OdDbObjectContextPtr(cannoscale(pDb).get());
    OdDbObjectContextDataPtr pData;
    if (!pContext.isNull())
        pData = pCollection->getContextData(pContext.get());
    return pData.isNull() ? pCollection->defaultContextData() : pData;
}
