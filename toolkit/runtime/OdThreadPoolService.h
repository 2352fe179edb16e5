#pragma once
// OdThreadPoolService: the interface of the service that runs work on worker
// threads, looked up by the module name "ThreadPool". The toolkit provides no
// such service; whoever loads one supplies the threads. Its users ask for the
// thread count and for a job queue (OdApcQueue) into which they post jobs
// (OdApcAtom), then wait until every posted job has run.

#include "runtime/OdRxObject.h"

// One job. execute runs it with the argument it was posted with; a job object
// may be posted several times and must then be safe to run on several threads
// at once.
class OdApcAtom : public OdRxObject {
public:
    // Called before the job is posted; nothing by default.
    virtual void prepare() {}
    virtual void execute(OdRxObject* pArgument) = 0;
};

// A queue of jobs run by the pool's threads. Posting keeps no reference to the
// job or its argument: both must outlive wait.
class OdApcQueue : public OdRxObject {
public:
    virtual void addEntryPoint(OdApcAtom* pAtom, OdRxObject* pArgument) = 0;
    // Returns when every job posted so far has finished.
    virtual void wait() = 0;
};
typedef OdSmartPtr<OdApcQueue> OdApcQueuePtr;

class OdThreadPoolService : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdThreadPoolService)

    // The number of processors the service plans its threads for.
    virtual int numCPUs() const = 0;
    // The number of worker threads a queue's jobs are spread over.
    virtual unsigned numThreads() const { return unsigned(numCPUs() > 0 ? numCPUs() : 1); }
    // A new job queue (flags, thread count with 0 for the pool's own, queue
    // flags); null when the service cannot make one.
    virtual OdApcQueuePtr newMTQueue(OdUInt32 flags, int numThreads, OdUInt32 queueFlags)
    {
        (void)flags;
        (void)numThreads;
        (void)queueFlags;
        return OdApcQueuePtr();
    }

    // Registers the class under OdRxObject unless it is registered already.
    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdThreadPoolService> OdThreadPoolServicePtr;

// Points the reference at pObject's thread-pool service interface. The old
// value is released first; null gives null; an object that refuses the
// interface throws OdError_NotThatKindOfClass and leaves the reference null.
void odSetThreadPoolService(OdThreadPoolServicePtr& reference, const OdRxObject* pObject);
