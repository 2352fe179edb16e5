#pragma once
// The context-data protocol extensions: registered on the classes whose objects
// keep data per context, they make an object's datum for a context.
// OdDbContextDataQuery is the interface looked up on the object's class;
// OdDbContextDataExt, the one that makes data, is reached from it by cast.

#include "db/objects/OdDbObjectContextData.h"

class OdContextDataCollection;

class OdDbContextDataQuery : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdDbContextDataQuery)
};
typedef OdSmartPtr<OdDbContextDataQuery> OdDbContextDataQueryPtr;

class OdDbContextDataExt : public OdDbContextDataQuery {
    OD_RX_DECLARE_CHECKED_CLASS(OdDbContextDataExt)

    // A new datum of the object for pContext, its values those the object takes
    // at pContext when it is drawn as at pTemplate.
    virtual OdDbObjectContextDataPtr createContextData(OdDbObject* pObject, const OdDbObjectContext* pContext,
                                                       const OdDbObjectContext* pTemplate) = 0;
    // Adds the object's datum for the context to its "ACDB_ANNOTATIONSCALES"
    // collection; the first datum becomes the default one. Nothing for an object
    // without a context data manager or that collection.
    virtual void addContext(OdDbObject* pObject, const OdDbObjectContext* pContext);
    // The object's default datum of its "ACDB_ANNOTATIONSCALES" collection, or null.
    virtual OdDbObjectContextDataPtr defaultContextData(const OdDbObject* pObject);

    // Registers both interface classes.
    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdDbContextDataExt> OdDbContextDataExtPtr;

// The object's "ACDB_ANNOTATIONSCALES" collection, or null.
OdContextDataCollection* annotationScaleData(const OdDbObject* pObject);

// The object's datum for its database's current annotation scale (cannoscale);
// null when the object keeps no annotation-scale data, is in no database, or
// has no datum for that scale.
OdDbObjectContextDataPtr currentScaleContextData(const OdDbObject* pObject);

// The object's datum for the scale (the database's current annotation scale
// when none is given), else the collection's default datum; null when the
// object keeps no annotation-scale data or is in no database.
OdDbObjectContextDataPtr annotationContextData(const OdDbObject* pObject, const OdDbObjectContext* pScale = nullptr);
