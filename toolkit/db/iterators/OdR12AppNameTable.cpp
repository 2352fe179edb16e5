/*
 * Keeps three arrays in step, so that one index reaches an application's name, entry and used
 * flag; append extends all three together.
 */
#include "db/iterators/OdR12AppNameTable.h"

int OdR12AppNameTable::append(const OdString& name, OdUInt32 entry)
{
    m_names.append(name);
    m_entries.append(entry);
    m_used.append(0);
    return length() - 1;
}

int OdR12AppNameTable::indexOf(const OdString& name) const
{
    if (name.isEmpty())
        return -1;
    // The scan runs upwards, so the lowest index wins among equal names.
    for (unsigned i = 0; i < m_names.size(); ++i) {
        if (m_names[i] == name)
            return int(i);
    }
    return -1;
}

OdString OdR12AppNameTable::nameAt(int index)
{
    if (index < 0 || unsigned(index) >= m_used.size() || unsigned(index) >= m_names.size())
        throw OdError_InvalidIndex();
    // Fetching a name by index marks it used; indexOf leaves the flag alone.
    m_used[unsigned(index)] = 1;
    return m_names[unsigned(index)];
}

bool OdR12AppNameTable::isUsed(int index) const
{
    return index >= 0 && unsigned(index) < m_used.size() && m_used[unsigned(index)] != 0;
}

OdUInt32 OdR12AppNameTable::entryAt(int index) const
{
    if (index < 0 || unsigned(index) >= m_entries.size())
        throw OdError_InvalidIndex();
    return m_entries[unsigned(index)];
}
