#pragma once
// OdRxThreadPoolService: the interface of the service that runs work on worker
// threads. The program starts no worker threads; the database only keeps a
// reference to the service when one is given.

#include "runtime/OdRxObject.h"

class OdRxThreadPoolService : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdRxThreadPoolService)

    // The number of processors the service plans its threads for.
    virtual int numCPUs() const = 0;

    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdRxThreadPoolService> OdRxThreadPoolServicePtr;

// Points the reference at pObject's thread-pool service interface. The old
// value is released first; null gives null; an object that refuses the
// interface throws OdError_NotThatKindOfClass and leaves the reference null.
void odSetThreadPoolService(OdRxThreadPoolServicePtr& reference, const OdRxObject* pObject);
