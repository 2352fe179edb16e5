/*
 * Maps layer indexes to ids and back in the order of appending; the search is linear, and the
 * first of equal ids gives the index.
 */
#include "db/iterators/OdR12FileContext.h"

int OdR12FileContext::appendLayer(const OdDbObjectId& id)
{
    m_layers.append(id);
    return layerCount() - 1;
}

OdDbObjectId OdR12FileContext::layerIdAt(int index) const
{
    if (index < 0 || index >= layerCount())
        return OdDbObjectId();
    return m_layers[unsigned(index)];
}

int OdR12FileContext::layerIndexOf(const OdDbObjectId& id) const
{
    if (id.isNull())
        return -1;
    for (unsigned i = 0; i < m_layers.size(); ++i) {
        if (m_layers[i] == id)
            return int(i);
    }
    return -1;
}
