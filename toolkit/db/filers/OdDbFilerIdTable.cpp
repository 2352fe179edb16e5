/*
 * Numbers object ids in order of first use and turns the numbers back into ids; the array answers
 * by number, the map by id, and both grow together.
 */
#include "db/filers/OdDbFilerIdTable.h"

#include "db/core/OdDbFilerErrors.h"

OdUInt32 OdDbFilerIdTable::numberOf(const OdDbObjectId& id)
{
    if (id.isNull())
        return 0;
    const auto found = m_numbers.find(static_cast<OdDbStub*>(id));
    if (found != m_numbers.end())
        return found->second;
    if (m_ids.size() == 0xFFFFFFFEu)
        throw OdError(eOutOfMemory);
    m_ids.append(id);
    // Taken after the append, so the first id gets 1 and sits at index 0.
    const OdUInt32 number = m_ids.size();
    m_numbers.emplace(static_cast<OdDbStub*>(id), number);
    return number;
}

OdDbObjectId OdDbFilerIdTable::idOf(OdUInt32 number) const
{
    if (number == 0)
        return OdDbObjectId();
    if (number > m_ids.size())
        throw OdError_DwgObjectImproperlyRead();
    return m_ids[number - 1];
}
