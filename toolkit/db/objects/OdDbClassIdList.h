#pragma once
// OdDbClassIdList: the ids of a database's entities of one class, in block
// order and, within a block, in entity order. The list is built from every
// block record when it is marked stale (a new list starts stale), so an owner
// marks it whenever entities may have come or gone and pays for the walk only
// when it next asks.

#include "db/core/OdDbObjectId.h"

#include <functional>

class OdDbDatabase;
class OdDbObject;
class OdRxClass;

class OdDbClassIdList {
public:
    // The entities of pWantedClass and of the classes derived from it.
    explicit OdDbClassIdList(const OdRxClass* pWantedClass) : m_pWantedClass(pWantedClass) {}

    void markStale() { m_bStale = true; }
    bool isStale() const { return m_bStale; }
    const OdDbObjectIdArray& ids() const { return m_ids; }

    // When stale: clears the mark and lists anew the entities of the wanted
    // class of every block record of pDb.
    void rebuild(OdDbDatabase* pDb);
    // Rebuilds when stale, then opens the listed ids in order and answers the
    // id of the first object that passes the test; the null id when none does.
    // An id that no longer opens is passed over. The walk goes over a copy of
    // the list; running out of memory throws OdError 9.
    OdDbObjectId findFirstMatchingId(OdDbDatabase* pDb, const std::function<bool(const OdDbObject&)>& test);

private:
    const OdRxClass* m_pWantedClass;
    OdDbObjectIdArray m_ids;
    bool m_bStale = true;
};
