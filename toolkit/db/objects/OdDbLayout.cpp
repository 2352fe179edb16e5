/*
 * Gives access to a sheet's block, name, extents and viewports, all stored in its Impl. Methods
 * that read the viewport list first call refreshLayoutViewports, which may rewrite that list even
 * though they are const and ask only for read access. For the current viewport the model-space
 * layout takes another path: the answer comes from the database's viewport table, and neither the
 * list nor the stored active id is used.
 */
#include "db/objects/OdDbLayout.h"

#include "db/core/OdDbClassRegistration.h"
#include "db/core/OdDbDatabase.h"
#include "db/objects/OdDbLayoutViewports.h"
#include "db/objects/OdDbSymbolTable.h"

OD_RX_DEFINE_CLASS(OdDbLayout, OdDbPlotSettings)

OdDbLayout::OdDbLayout() : OdDbPlotSettings(new OdDbLayoutImpl) {}

OdSmartPtr<OdDbLayout> OdDbLayout::createObject()
{
    return odDbCreateObject<OdDbLayout>();
}

OdDbObjectId OdDbLayout::getBlockTableRecordId() const
{
    assertReadEnabled();
    return layoutImpl()->m_blockId;
}

void OdDbLayout::setBlockTableRecordId(const OdDbObjectId& blockId)
{
    assertWriteEnabled();
    layoutImpl()->m_blockId = blockId;
}

OdString OdDbLayout::getLayoutName() const
{
    assertReadEnabled();
    return layoutImpl()->m_layoutName;
}

void OdDbLayout::setLayoutName(const OdString& name)
{
    assertWriteEnabled();
    layoutImpl()->m_layoutName = name;
}

OdGePoint3d OdDbLayout::getExtentsMin() const
{
    assertReadEnabled();
    return layoutImpl()->m_extentsMin;
}

OdGePoint3d OdDbLayout::getExtentsMax() const
{
    assertReadEnabled();
    return layoutImpl()->m_extentsMax;
}

bool OdDbLayout::paperLinetypeScaling() const
{
    assertReadEnabled();
    return (layoutImpl()->m_layoutFlags & OdDbLayoutImpl::kPaperLinetypeScaling) != 0;
}

OdDbObjectIdArray OdDbLayout::getViewportArray() const
{
    assertReadEnabled();
    refreshLayoutViewports(this);
    return layoutImpl()->m_viewportIds;
}

void OdDbLayout::addViewport(const OdDbObjectId& viewportId)
{
    assertWriteEnabled();
    // The longer list marks itself as stale. For a paper block the next refresh replaces it with
    // what the block holds, so the id appended here lasts only if the block contains that
    // viewport.
    layoutImpl()->m_viewportIds.append(viewportId);
}

OdInt32 OdDbLayout::layoutPosition(const OdDbObjectId& viewportId, bool skipErased) const
{
    assertReadEnabled();
    refreshLayoutViewports(this);
    OdInt32 position = 0;
    for (const OdDbObjectId& id : layoutImpl()->m_viewportIds) {
        const bool bErased = id.isErased();
        // For a list A, erased B, C, the position of C is 2 with skipErased and 3 without; B gives
        // -1 either way.
        if (skipErased && bErased)
            continue;
        ++position;
        if (id == viewportId)
            return bErased ? -1 : position;
    }
    return -1;
}

OdDbObjectId OdDbLayout::firstViewportId() const
{
    assertReadEnabled();
    OdDbDatabase* pDb = layoutImpl()->m_pDatabase;
    // A layout in no database cannot be matched with model space, so it goes through its list.
    if (pDb && layoutImpl()->m_blockId == pDb->getModelSpaceId()) {
        const OdDbViewportTablePtr pTable(pDb->getViewportTableId().safeOpenObject());
        return pTable->activeViewportId();
    }
    refreshLayoutViewports(this);
    for (const OdDbObjectId& id : layoutImpl()->m_viewportIds) {
        if (!id.isNull() && !id.isErased())
            return id;
    }
    return OdDbObjectId();
}

OdDbObjectId OdDbLayout::activeViewportId() const
{
    assertReadEnabled();
    const OdDbObjectId& stored = layoutImpl()->m_activeViewportId;
    OdDbDatabase* pDb = layoutImpl()->m_pDatabase;
    const bool bModel = pDb && layoutImpl()->m_blockId == pDb->getModelSpaceId();
    // An erased stored id is passed over but not cleared, so it counts again if the viewport is
    // unerased.
    if (!bModel && !stored.isNull() && !stored.isErased())
        return stored;
    return firstViewportId();
}

void OdDbLayout::setActiveViewportId(const OdDbObjectId& viewportId)
{
    assertWriteEnabled();
    layoutImpl()->m_activeViewportId = viewportId;
}

void OdDbLayout::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbLayout", OdDbPlotSettings::desc(), &odDbNewInstance<OdDbLayout>);
}

void OdDbLayout::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}
