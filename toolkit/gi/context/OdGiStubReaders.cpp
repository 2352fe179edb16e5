/*
 * Answers queries about an id or a database by calling through one installed table of function
 * pointers, or returns zero or null when the argument or the table is missing.
 */
#include "gi/context/OdGiStubReaders.h"

#include <atomic>

namespace {
// Set once at start-up by the database layer and read while drawing, possibly on
// other threads.
std::atomic<const OdGiStubReaders*> g_pStubReaders{nullptr};
}  // namespace

void odgiSetStubReaders(const OdGiStubReaders* pReaders)
{
    // Release pairs with the acquire loads below: a thread that sees the pointer also sees the
    // filled table.
    g_pStubReaders.store(pReaders, std::memory_order_release);
}

OdUInt64 odgiHandleOfId(OdDbStub* id)
{
    const OdGiStubReaders* pReaders = g_pStubReaders.load(std::memory_order_acquire);
    return id && pReaders ? pReaders->handle(id) : 0;
}

OdDbDatabase* odgiDatabaseOfId(OdDbStub* id)
{
    const OdGiStubReaders* pReaders = g_pStubReaders.load(std::memory_order_acquire);
    return id && pReaders ? pReaders->database(id) : nullptr;
}

OdDbStub* odgiOwnerOfId(OdDbStub* id)
{
    const OdGiStubReaders* pReaders = g_pStubReaders.load(std::memory_order_acquire);
    return id && pReaders ? pReaders->owner(id) : nullptr;
}

OdRxObject* odgiDatabaseObject(OdDbDatabase* pDb)
{
    const OdGiStubReaders* pReaders = g_pStubReaders.load(std::memory_order_acquire);
    // Only this entry may be null in an installed table; the others are called unchecked.
    return pDb && pReaders && pReaders->databaseObject ? pReaders->databaseObject(pDb) : nullptr;
}
