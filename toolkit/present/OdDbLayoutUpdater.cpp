/*
 * Copies header values from a database into the layout of the space they belong to. Each handler
 * reads the current value back from the database, finds the layout through the space's block, and
 * stores the value in one field or one flag bit. The updater keeps no state of its own between
 * notices, so one instance can serve several databases.
 */
#include "present/OdDbLayoutUpdater.h"

#include "db/core/OdDbDatabase.h"
#include "db/objects/OdDbBlockTableRecord.h"
#include "db/objects/OdDbLayout.h"
#include "db/objects/OdDbLayoutViewports.h"

namespace {

// The layout of the space's block, opened for write (erased layouts too).
OdDbLayoutPtr openSpaceLayout(const OdDbDatabase* pDb, bool paperSpace)
{
    // The notices pass a const database, while opening the layout for write needs the changeable
    // one; the cast bridges the two.
    OdDbDatabase* pDatabase = const_cast<OdDbDatabase*>(pDb);
    const OdDbObjectId blockId = paperSpace ? pDatabase->getPaperSpaceId() : pDatabase->getModelSpaceId();
    const OdDbBlockTableRecordPtr pBlock(blockId.safeOpenObject(OdDb::kForRead));
    // The block is needed for its layout id alone, so read access is enough for it. A null id or
    // an object of another class raises an error here, before a field is touched.
    return OdDbLayoutPtr(pBlock->getLayoutId().safeOpenObject(OdDb::kForWrite, true));
}

// Writes the value into the field of the space's layout.
template <class T>
void storeInLayout(const OdDbDatabase* pDb, bool paperSpace, T OdDbLayoutImpl::*field, const T& value)
{
    // The pointer holds the layout open for write until the assignment is done.
    const OdDbLayoutPtr pLayout = openSpaceLayout(pDb, paperSpace);
    pLayout->layoutImpl()->*field = value;
}

void setLayoutFlag(OdDbLayoutImpl* pLayout, OdUInt16 flag, bool bOn)
{
    // The operators work on int, so the result is cast back to 16 bits. Bits other than the flag
    // keep their value: with bits 1 and 2 set, clearing 2 gives 3 & ~2 = 1.
    pLayout->m_layoutFlags = bOn ? OdUInt16(pLayout->m_layoutFlags | flag) : OdUInt16(pLayout->m_layoutFlags & ~flag);
}

void storeLayoutFlag(const OdDbDatabase* pDb, bool paperSpace, OdUInt16 flag, bool bOn)
{
    const OdDbLayoutPtr pLayout = openSpaceLayout(pDb, paperSpace);
    setLayoutFlag(pLayout->layoutImpl(), flag, bOn);
}

}  // namespace

void OdDbLayoutUpdater::installIn(OdDbDatabase* pDb)
{
    // Taken off first, so that the database holds it once however often it is installed.
    pDb->removeReactor(this);
    pDb->addReactor(this);
}

// The value is fetched from the database, so the notice has to come after the database has stored
// it.
void OdDbLayoutUpdater::modelInsertionBaseChanged(const OdDbDatabase* pDb)
{
    storeInLayout(pDb, false, &OdDbLayoutImpl::m_insertionBase, pDb->modelInsertionBase());
}

void OdDbLayoutUpdater::modelExtentsMinChanged(const OdDbDatabase* pDb)
{
    storeInLayout(pDb, false, &OdDbLayoutImpl::m_extentsMin, pDb->modelExtentsMin());
}

void OdDbLayoutUpdater::modelExtentsMaxChanged(const OdDbDatabase* pDb)
{
    storeInLayout(pDb, false, &OdDbLayoutImpl::m_extentsMax, pDb->modelExtentsMax());
}

void OdDbLayoutUpdater::modelLimitsMinChanged(const OdDbDatabase* pDb)
{
    storeInLayout(pDb, false, &OdDbLayoutImpl::m_limitsMin, pDb->modelLimitsMin());
}

void OdDbLayoutUpdater::modelLimitsMaxChanged(const OdDbDatabase* pDb)
{
    storeInLayout(pDb, false, &OdDbLayoutImpl::m_limitsMax, pDb->modelLimitsMax());
}

void OdDbLayoutUpdater::modelLimitsCheckChanged(const OdDbDatabase* pDb)
{
    storeLayoutFlag(pDb, false, OdDbLayoutImpl::kLimitsCheck, pDb->modelLimitsCheck());
}

void OdDbLayoutUpdater::paperInsertionBaseChanged(const OdDbDatabase* pDb)
{
    storeInLayout(pDb, true, &OdDbLayoutImpl::m_insertionBase, pDb->paperInsertionBase());
}

void OdDbLayoutUpdater::paperExtentsMinChanged(const OdDbDatabase* pDb)
{
    storeInLayout(pDb, true, &OdDbLayoutImpl::m_extentsMin, pDb->paperExtentsMin());
}

void OdDbLayoutUpdater::paperExtentsMaxChanged(const OdDbDatabase* pDb)
{
    storeInLayout(pDb, true, &OdDbLayoutImpl::m_extentsMax, pDb->paperExtentsMax());
}

void OdDbLayoutUpdater::paperLimitsMinChanged(const OdDbDatabase* pDb)
{
    storeInLayout(pDb, true, &OdDbLayoutImpl::m_limitsMin, pDb->paperLimitsMin());
}

void OdDbLayoutUpdater::paperLimitsMaxChanged(const OdDbDatabase* pDb)
{
    storeInLayout(pDb, true, &OdDbLayoutImpl::m_limitsMax, pDb->paperLimitsMax());
}

void OdDbLayoutUpdater::paperLimitsCheckChanged(const OdDbDatabase* pDb)
{
    storeLayoutFlag(pDb, true, OdDbLayoutImpl::kLimitsCheck, pDb->paperLimitsCheck());
}

void OdDbLayoutUpdater::paperUcsNameChanged(const OdDbDatabase* pDb)
{
    storeInLayout(pDb, true, &OdDbLayoutImpl::m_ucsNameId, pDb->paperUcsName());
}

void OdDbLayoutUpdater::paperLinetypeScalingChanged(const OdDbDatabase* pDb)
{
    // One opening serves both the viewport refresh and the flag, which is why this handler does
    // not go through storeLayoutFlag. If the refresh throws, the flag stays as it was.
    const OdDbLayoutPtr pLayout = openSpaceLayout(pDb, true);
    // The viewport lists are brought up to date on the way to the layout's fields.
    refreshLayoutViewports(pLayout.get());
    setLayoutFlag(pLayout->layoutImpl(), OdDbLayoutImpl::kPaperLinetypeScaling, pDb->paperLinetypeScaling());
}
