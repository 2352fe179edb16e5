#pragma once
// The object contexts of a database (annotation scales, for one): named
// collections, each an ordered map from a context's name to a counted
// reference to its context record, with one current context.

#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"

#include <map>

class OdDbObjectContextCollection : public OdRxObject {
public:
    explicit OdDbObjectContextCollection(const OdString& name) : m_name(name) {}

    const OdString& name() const { return m_name; }
    // The record of the name, or null.
    OdRxObjectPtr getContext(const OdString& name) const;
    bool hasContext(const OdString& name) const { return m_contexts.count(name) != 0; }
    // Enters the record under the name, replacing the one held there.
    void setContext(const OdString& name, OdRxObject* pContext);
    // Drops the record of the name; the current context is kept.
    void removeContext(const OdString& name);
    OdUInt32 count() const { return OdUInt32(m_contexts.size()); }
    // The records by name.
    const std::map<OdString, OdRxObjectPtr>& contexts() const { return m_contexts; }

    OdRxObjectPtr currentContext() const { return m_pCurrent; }
    void setCurrentContext(OdRxObject* pContext) { m_pCurrent = pContext; }

private:
    OdString m_name;
    std::map<OdString, OdRxObjectPtr> m_contexts;
    OdRxObjectPtr m_pCurrent;
};
typedef OdSmartPtr<OdDbObjectContextCollection> OdDbObjectContextCollectionPtr;

class OdDbObjectContextManager : public OdRxObject {
public:
    // The collections of a database: "ACDB_ANNOTATIONSCALES" and
    // "ACDB_ANNOTATIONSCALE_VIEW_COLLECTION".
    OdDbObjectContextManager();

    // The collection of the name, or null.
    OdDbObjectContextCollectionPtr contextCollection(const OdString& name) const;

private:
    std::map<OdString, OdDbObjectContextCollectionPtr> m_collections;
};
typedef OdSmartPtr<OdDbObjectContextManager> OdDbObjectContextManagerPtr;

extern const OdChar kAnnotationScalesCollection[];     // "ACDB_ANNOTATIONSCALES"
extern const OdChar kAnnotationScaleViewCollection[];  // "ACDB_ANNOTATIONSCALE_VIEW_COLLECTION"
