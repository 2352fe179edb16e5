/*
 * Converts between the id and the name of a registered application on demand. The flags, not the
 * values, mark a form as known, so an unsuccessful lookup is remembered too: a null id or empty
 * name is returned again without another search.
 */
#include "db/objects/OdDbRegAppRef.h"

#include "db/core/OdDbDatabase.h"
#include "db/objects/OdDbSymbolTable.h"
#include "runtime/OdError.h"

OdDbObjectId OdDbRegAppRef::id(OdDbDatabase* pDb)
{
    if (!m_bHasId) {
        // A reference built from an id never gets here, so it accepts a null database.
        if (!pDb)
            throw OdError(eNoDatabase);
        m_id = findRegAppId(m_name, pDb);
        m_bHasId = true;
    }
    return m_id;
}

OdString OdDbRegAppRef::name()
{
    if (!m_bHasName) {
        OdDbRegAppTableRecordPtr pRecord = OdDbRegAppTableRecord::cast(m_id.openObject(OdDb::kForRead, true).get());
        if (pRecord)
            m_name = pRecord->getName();
        m_bHasName = true;
    }
    return m_name;
}
