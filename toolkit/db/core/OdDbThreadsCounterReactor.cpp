/*
 * Filters the thread notifications by attribute and hands the rest to the modeler's thread
 * support, ignoring its answers. It remembers nothing, so a group started through it must also be
 * stopped with attributes that pass.
 */
#include "db/core/OdDbThreadsCounterReactor.h"

namespace {

// Binary 111: attributes 1, 2 and 4 pass, 8 alone does not.
constexpr unsigned kDatabaseThreads = 7;

}  // namespace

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
