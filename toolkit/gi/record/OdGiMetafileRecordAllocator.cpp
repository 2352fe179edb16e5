#include "gi/record/OdGiMetafileRecordAllocator.h"

OdGiMetafileRecordAllocator::OdGiMetafileRecordAllocator(OdUInt32 count, OdUInt32 mask)
    : m_count(count), m_mask(mask)
{
    build();
}

OdGiMetafileRecordAllocator::~OdGiMetafileRecordAllocator()
{
    destroy();
}

void OdGiMetafileRecordAllocator::build()
{
    // emplace leaves the optional empty when the set's constructor throws, and that
    // constructor frees whatever it had made.
    if (!m_set)
        m_set.emplace(m_count, m_mask);
}

void OdGiMetafileRecordAllocator::destroy()
{
    m_set.reset();
}
