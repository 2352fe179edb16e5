#pragma once
// OdDbDatabaseReactor: what a drawing database tells the reactors on its list.
// Every notification does nothing unless a class overrides it. Declared in a
// fixed order: the object notifications, one notice per header value of the
// database (sent by that value's setter after the change), then the notice that
// the database is about to be destroyed.
//
// The database keeps a counted reference to each entry of its list (a reactor
// in static storage counts nothing): released when the entry is removed and
// after the destruction notice.
//
// OdDbGsXrefUnloadReactor passes the destruction notice on to a callback.

#include "runtime/OdRxObject.h"

class OdDbDatabase;
class OdDbObject;

class OdDbDatabaseReactor : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdDbDatabaseReactor)

    virtual void objectAppended(const OdDbDatabase* pDb, const OdDbObject* pObject);
    virtual void objectUnAppended(const OdDbDatabase* pDb, const OdDbObject* pObject);
    virtual void objectReAppended(const OdDbDatabase* pDb, const OdDbObject* pObject);
    virtual void objectOpenedForModify(const OdDbDatabase* pDb, const OdDbObject* pObject);
    // Before the first change of an object in a pass (reactors hear it before
    // the object's own reactors).
    virtual void objectModified(const OdDbDatabase* pDb, const OdDbObject* pObject);
    // erased is false when the object is brought back.
    virtual void objectErased(const OdDbDatabase* pDb, const OdDbObject* pObject, bool erased);
    virtual void objectDeleted(const OdDbDatabase* pDb, const OdDbObject* pObject);

    virtual void lineweightDisplayChanged(const OdDbDatabase* pDb);
    virtual void maxActiveViewportsChanged(const OdDbDatabase* pDb);
    virtual void measurementSystemChanged(const OdDbDatabase* pDb);
    virtual void modelExtentsMinChanged(const OdDbDatabase* pDb);
    virtual void modelExtentsMaxChanged(const OdDbDatabase* pDb);
    virtual void modelInsertionBaseChanged(const OdDbDatabase* pDb);
    virtual void modelLimitsCheckChanged(const OdDbDatabase* pDb);
    virtual void modelLimitsMinChanged(const OdDbDatabase* pDb);
    virtual void modelLimitsMaxChanged(const OdDbDatabase* pDb);
    virtual void paperExtentsMinChanged(const OdDbDatabase* pDb);
    virtual void paperExtentsMaxChanged(const OdDbDatabase* pDb);
    virtual void paperInsertionBaseChanged(const OdDbDatabase* pDb);
    virtual void paperLimitsCheckChanged(const OdDbDatabase* pDb);
    virtual void paperLimitsMinChanged(const OdDbDatabase* pDb);
    virtual void paperLimitsMaxChanged(const OdDbDatabase* pDb);
    virtual void paperLinetypeScalingChanged(const OdDbDatabase* pDb);
    virtual void paperUcsNameChanged(const OdDbDatabase* pDb);
    virtual void tiledModelModeChanged(const OdDbDatabase* pDb);
    virtual void stateFlag2000Changed(const OdDbDatabase* pDb);
    virtual void auxCreationOffChanged(const OdDbDatabase* pDb);

    // The database is about to be destroyed; the list forgets its reactors after it.
    virtual void databaseToBeDestroyed(const OdDbDatabase* pDb);

    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdDbDatabaseReactor> OdDbDatabaseReactorPtr;

// What an OdDbGsXrefUnloadReactor calls: its second operation, with the
// database being destroyed.
class OdDbGsXrefUnloadCallback {
public:
    virtual ~OdDbGsXrefUnloadCallback() = default;
    virtual void xrefDatabaseUnloading(const OdDbDatabase* pDb) = 0;
};

// A heap reactor (count 1 when made) that tells its callback, which it does not
// own or count, when the database is about to be destroyed; it hears nothing
// else.
class OdDbGsXrefUnloadReactor : public OdDbDatabaseReactor {
public:
    static OdDbDatabaseReactorPtr createObject(OdDbGsXrefUnloadCallback* pCallback);
    void databaseToBeDestroyed(const OdDbDatabase* pDb) override;

protected:
    explicit OdDbGsXrefUnloadReactor(OdDbGsXrefUnloadCallback* pCallback) : m_pCallback(pCallback) {}

private:
    OdDbGsXrefUnloadCallback* m_pCallback;
};
