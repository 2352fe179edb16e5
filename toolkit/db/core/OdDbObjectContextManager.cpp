/*
 * Looks up and edits context records by name and gives each new manager its two empty collections,
 * so that a caller goes from manager to collection and from collection to record by name. A name
 * that is not there gives a null pointer at both levels.
 */
#include "db/core/OdDbObjectContextManager.h"

#include "runtime/OdRxObjectImpl.h"

const OdChar kAnnotationScalesCollection[] = u"ACDB_ANNOTATIONSCALES";
const OdChar kAnnotationScaleViewCollection[] = u"ACDB_ANNOTATIONSCALE_VIEW_COLLECTION";

OdRxObjectPtr OdDbObjectContextCollection::getContext(const OdString& name) const
{
    const auto it = m_contexts.find(name);
    return it == m_contexts.end() ? OdRxObjectPtr() : it->second;
}

void OdDbObjectContextCollection::setContext(const OdString& name, OdRxObject* pContext)
{
    m_contexts[name] = pContext;
}

void OdDbObjectContextCollection::removeContext(const OdString& name)
{
    // Erasing a name that is not in the map does nothing.
    m_contexts.erase(name);
}

OdDbObjectContextManager::OdDbObjectContextManager()
{
    for (const OdChar* name : {kAnnotationScalesCollection, kAnnotationScaleViewCollection})
        m_collections[name] = OdRxObjectImpl<OdDbObjectContextCollection>::createObject(OdString(name));
}

OdDbObjectContextCollectionPtr OdDbObjectContextManager::contextCollection(const OdString& name) const
{
    const auto it = m_collections.find(name);
    return it == m_collections.end() ? OdDbObjectContextCollectionPtr() : it->second;
}
