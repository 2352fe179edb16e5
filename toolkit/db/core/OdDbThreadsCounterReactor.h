#pragma once
// OdDbThreadsCounterReactor passes worker-thread notifications on to the
// database layer's thread support, but only for threads whose attributes
// concern it (any of the three lowest bits).

#include "runtime/ThreadsCounterReactor.h"

class OdDbThreadsCounterReactor : public ThreadsCounterReactor {
public:
    void increase(unsigned nThreads, const unsigned* aThreads, unsigned nThreadAttributes) override;
    void decrease(unsigned nThreads, const unsigned* aThreads, unsigned nThreadAttributes) override;
    void startThread(unsigned nThreadAttributes) override;
    void stopThread(unsigned nThreadAttributes) override;
};

// The modeler's thread support (the modeler-geometry hook): groups of worker
// threads it was told about and has to serve. Each answers whether the call
// was taken; a count with no id list is refused.
// - start: without the modeler's creator service the group is kept to be
//   served later (true); else the modeler's tools start the threads (true, or
//   false without tools);
// - stop: the group is forgotten, and the tools stop the threads (false
//   without tools);
// - the per-thread operations: false until a load of the modeler was tried or
//   without tools; else the tools' answer.
bool odModelerStartThreads(unsigned nThreads, const unsigned* aThreads);
bool odModelerStopThreads(unsigned nThreads, const unsigned* aThreads);
bool odModelerThreadOperationA();
bool odModelerThreadOperationB();
