#pragma once
// OdDbEvalWatcherPE: what an entity that depends on another object does when
// that object changes. The database reaches it through the watcher's class (a
// protocol extension registered on the dimension, table, feature control frame
// and leader classes) when a watched object tells its persistent reactors that
// it is being modified. Each implementation exists once, as a static object.
//
// A null watcher is refused with OdError code 5; a watcher that is not open
// for write and cannot be opened so raises the write guard's error.

#include "db/core/OdDbObject.h"

class OdDbEvalWatcherPE : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdDbEvalWatcherPE)

    // The watched object is being modified.
    virtual void watchedObjectModified(OdDbObject* pWatcher, OdDbObject* pWatched) = 0;
    // A second notification that no watcher acts on.
    virtual void watchedObjectNotified(OdDbObject* pWatcher, OdDbObject* pWatched);

    // Registers the class and the four watchers on their entity classes, which
    // must be registered first.
    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdDbEvalWatcherPE> OdDbEvalWatcherPEPtr;

// Dimensions, tables and feature control frames are only marked modified (with
// undo recorded), so that they are computed again; a watcher of another class
// throws OdError_NotThatKindOfClass.
class OdDbDimensionWatcherPE : public OdDbEvalWatcherPE {
public:
    void watchedObjectModified(OdDbObject* pWatcher, OdDbObject* pWatched) override;
};

class OdDbTableWatcherPE : public OdDbEvalWatcherPE {
public:
    void watchedObjectModified(OdDbObject* pWatcher, OdDbObject* pWatched) override;
};

class OdDbFcfWatcherPE : public OdDbEvalWatcherPE {
public:
    void watchedObjectModified(OdDbObject* pWatcher, OdDbObject* pWatched) override;
};

// A leader re-attaches to its annotation unless the annotation is erased.
class OdDbLeaderWatcherPE : public OdDbEvalWatcherPE {
public:
    void watchedObjectModified(OdDbObject* pWatcher, OdDbObject* pWatched) override;
};

// The watcher extension of the object's class, if any, told that pWatched is
// being modified; the entities call it from their persistent-reactor step.
void odDbNotifyWatcher(OdDbObject* pWatcher, const OdDbObject* pWatched);
