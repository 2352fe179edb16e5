/*
 * Renames a holder and tells the listener before the stored name changes.
 */
#include "db/objects/OdDbNameHolder.h"

void OdDbNameHolder::setNameWithNotify(const OdString& name, bool bNotify, OdDbNameListener* pListener)
{
    if (name.isEmpty() && m_name.isEmpty())
        return;
    if (bNotify && pListener) {
        if (!m_name.isEmpty())
            pListener->nameRemoved(m_name);
        if (!name.isEmpty())
            pListener->nameAdded(name);
    }
    if (!bNotify || pListener)
        m_bChanged = true;
    // Assigned last, because nameRemoved is handed m_name itself as the old name.
    m_name = name;
}
