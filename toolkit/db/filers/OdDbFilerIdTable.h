#pragma once
// OdDbFilerIdTable: the numbers under which a filer writes object ids. A stream
// never holds an address: an id is written as its number in this table (the
// first use of an id appends it), and reading gives back the id of the number.
// Number 0 is the null id; the table's ids are numbered from 1. A number the
// table does not hold is bad data (OdError_DwgObjectImproperlyRead).
//
// A writer and the reader of what it wrote share one table: it lives as long as
// its owner keeps it, across any number of streams.

#include "db/core/OdDbObjectId.h"

#include <unordered_map>

class OdDbFilerIdTable {
public:
    OdUInt32 numberOf(const OdDbObjectId& id);
    OdDbObjectId idOf(OdUInt32 number) const;
    OdUInt32 size() const { return m_ids.size(); }

private:
    OdDbObjectIdArray m_ids;
    std::unordered_map<OdDbStub*, OdUInt32> m_numbers;
};
