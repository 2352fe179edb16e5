#pragma once
// The thread-counter record: counts the threads that use the toolkit (1 at
// start), keeps the reactors told about new threads, maps thread ids to each
// thread's data, and hands actions to a dispatcher. Code that starts and stops
// toolkit threads raises and lowers the count and fills the thread map.

#include "runtime/OdMutex.h"
#include "runtime/OdaCommon.h"

#include <atomic>
#include <map>

typedef void (*OdThreadAction)(void* pArgument);
typedef void (*OdActionCallback)(OdThreadAction action, void* pArgument);

class OdRxActionDispatcher {
public:
    virtual ~OdRxActionDispatcher() = default;
    virtual void dispatch(OdThreadAction action, void* pArgument) = 0;
};

class OdRxThreadReactor {
public:
    virtual ~OdRxThreadReactor() = default;
    virtual void onThreadStart(OdUInt32 threadId, void* pThreadData) = 0;
};

struct OdThreadsCounterRecord {
    struct ReactorNode {
        OdRxThreadReactor* pReactor;
        ReactorNode* pNext;
    };

    OdThreadsCounterRecord() = default;
    ~OdThreadsCounterRecord();
    OdThreadsCounterRecord(const OdThreadsCounterRecord&) = delete;
    OdThreadsCounterRecord& operator=(const OdThreadsCounterRecord&) = delete;

    std::atomic<OdInt32> threadCount{1};  // read atomically everywhere
    OdActionCallback actionCallback = nullptr;
    OdRxActionDispatcher* actionDispatcher = nullptr;
    OdMutex lock;
    ReactorNode* reactors = nullptr;
    std::map<OdUInt32, void*>* threadMap = nullptr;  // null until threads are started
};

OdThreadsCounterRecord* odThreadCountPtr();

// Under the record's lock: appends the reactor unless it is listed; true when added.
bool odrxAddThreadReactor(OdRxThreadReactor* pReactor);
// Under the record's lock: unlinks the reactor; true when it was listed.
bool odrxRemoveThreadReactor(OdRxThreadReactor* pReactor);
// Tells every reactor, in list order and under the lock, that the calling thread
// started. Reactors must not add or remove reactors.
void odrxNotifyThreadReactors();
// The calling thread's data (null when it has none) and its id; without a thread
// map throws eNoThreadData.
OdUInt32 odThreadDataForCurrentThread(void*& pThreadData);
// Hands the action to the dispatcher or callback (true), or runs it directly when
// runAnyway is set and there is nobody to hand it to or only one thread runs.
bool odrxDispatchAction(OdThreadAction action, void* pArgument, bool runAnyway);
