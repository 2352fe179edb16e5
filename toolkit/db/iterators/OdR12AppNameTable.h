#pragma once
// OdR12AppNameTable: the registered applications of an R12 file in file order, as three
// parallel arrays: the names, one 32-bit entry per application (its record reference, kept
// by the file context) and a used flag per application, set when an item names it.

#include "db/core/OdResBuf.h"
#include "runtime/OdArray.h"
#include "runtime/OdString.h"

class OdR12AppNameTable {
public:
    // Appends an application; gives its index.
    int append(const OdString& name, OdUInt32 entry = 0);
    int length() const { return int(m_entries.size()); }

    // The first entry of exactly this name; -1 for an empty or absent name.
    int indexOf(const OdString& name) const;
    // Marks the entry used and gives its name; OdError_InvalidIndex outside the table.
    OdString nameAt(int index);
    bool isUsed(int index) const;
    OdUInt32 entryAt(int index) const;

private:
    OdArray<OdString> m_names;
    OdArray<OdUInt32, OdMemoryAllocator<OdUInt32>> m_entries;
    OdBinaryData m_used;
};
