#include "db/core/OdDbThreadsCounterReactor.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

constexpr unsigned kDatabaseThreads = 7;

// Worker threads the database layer was told about; without modeler services
// they wait here to be served later.
struct ThreadRegistry {
    std::mutex mutex;
    std::vector<unsigned> ids;
};

ThreadRegistry& registry()
{
    static ThreadRegistry instance;
    return instance;
}

}  // namespace

void ThreadsCounterReactor::increase(unsigned, const unsigned*, unsigned) {}
void ThreadsCounterReactor::decrease(unsigned, const unsigned*, unsigned) {}
void ThreadsCounterReactor::startThread(unsigned) {}
void ThreadsCounterReactor::stopThread(unsigned) {}

void OdDbThreadsCounterReactor::increase(unsigned nThreads, const unsigned* aThreads, unsigned nThreadAttributes)
{
    if (nThreadAttributes & kDatabaseThreads)
        odModelerStartThreads(nThreads, aThreads);
}

void OdDbThreadsCounterReactor::decrease(unsigned nThreads, const unsigned* aThreads, unsigned nThreadAttributes)
{
    if (nThreadAttributes & kDatabaseThreads)
        odModelerStopThreads(nThreads, aThreads);
}

void OdDbThreadsCounterReactor::startThread(unsigned nThreadAttributes)
{
    if (nThreadAttributes & kDatabaseThreads)
        odModelerThreadOperationA();
}

void OdDbThreadsCounterReactor::stopThread(unsigned nThreadAttributes)
{
    if (nThreadAttributes & kDatabaseThreads)
        odModelerThreadOperationB();
}

bool odModelerStartThreads(unsigned nThreads, const unsigned* aThreads)
{
    if (nThreads && !aThreads)
        return false;
    ThreadRegistry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.ids.insert(r.ids.end(), aThreads, aThreads + nThreads);
    return true;
}

bool odModelerStopThreads(unsigned nThreads, const unsigned* aThreads)
{
    if (nThreads && !aThreads)
        return false;
    ThreadRegistry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    for (unsigned i = 0; i < nThreads; ++i) {
        const auto it = std::find(r.ids.begin(), r.ids.end(), aThreads[i]);
        if (it != r.ids.end())
            r.ids.erase(it);
    }
    return true;
}

// Without modeler services there is no per-thread set-up to run.
bool odModelerThreadOperationA()
{
    return false;
}

bool odModelerThreadOperationB()
{
    return false;
}

unsigned odModelerThreadCount()
{
    ThreadRegistry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    return unsigned(r.ids.size());
}
