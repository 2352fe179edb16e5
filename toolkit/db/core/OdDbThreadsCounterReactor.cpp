#include "db/core/OdDbThreadsCounterReactor.h"

namespace {

constexpr unsigned kDatabaseThreads = 7;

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
