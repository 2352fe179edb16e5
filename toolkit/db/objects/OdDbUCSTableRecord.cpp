/*
 * Keeps the data of a named UCS in its OdDbUCSTableRecordImpl and reads or writes it there once
 * the guard has passed. The values are stored as given: the axis setters neither normalize an axis
 * nor check that x and y are perpendicular.
 */
#include "db/objects/OdDbUCSTableRecord.h"

#include "runtime/OdRxObjectImpl.h"

OD_RX_DEFINE_CLASS(OdDbUCSTableRecord, OdDbSymbolTableRecord)

OdDbUCSTableRecord::OdDbUCSTableRecord() : OdDbSymbolTableRecord(new OdDbUCSTableRecordImpl) {}

OdSmartPtr<OdDbUCSTableRecord> OdDbUCSTableRecord::createObject()
{
    return OdSmartPtr<OdDbUCSTableRecord>(new OdRxObjectImpl<OdDbUCSTableRecord>(), kOdRxObjAttach);
}

OdGePoint3d OdDbUCSTableRecord::origin() const
{
    assertReadEnabled();
    return ucsImpl()->m_origin;
}

void OdDbUCSTableRecord::setOrigin(const OdGePoint3d& origin)
{
    assertWriteEnabled();
    ucsImpl()->m_origin = origin;
}

OdGeVector3d OdDbUCSTableRecord::xAxis() const
{
    assertReadEnabled();
    return ucsImpl()->m_xAxis;
}

void OdDbUCSTableRecord::setXAxis(const OdGeVector3d& xAxis)
{
    assertWriteEnabled();
    ucsImpl()->m_xAxis = xAxis;
}

OdGeVector3d OdDbUCSTableRecord::yAxis() const
{
    assertReadEnabled();
    return ucsImpl()->m_yAxis;
}

void OdDbUCSTableRecord::setYAxis(const OdGeVector3d& yAxis)
{
    assertWriteEnabled();
    ucsImpl()->m_yAxis = yAxis;
}

OdGePoint3d OdDbUCSTableRecord::originForOrthoKind(OdInt16 kind) const
{
    assertReadEnabled();
    const OdDbUCSTableRecordImpl* pImpl = ucsImpl();
    for (const auto& entry : pImpl->m_orthoOrigins) {
        if (entry.kind == kind)
            return entry.origin;
    }
    // Read at call time, so a later setOrigin moves the answer for unlisted kinds too.
    return pImpl->m_origin;
}

// Kinds stay unique because a listed one is overwritten in place; a second entry would never be
// found, since the lookup stops at the first match.
void OdDbUCSTableRecord::setOriginForOrthoKind(OdInt16 kind, const OdGePoint3d& origin)
{
    assertWriteEnabled();
    auto& list = ucsImpl()->m_orthoOrigins;
    for (auto& entry : list) {
        if (entry.kind == kind) {
            entry.origin = origin;
            return;
        }
    }
    list.push_back({kind, origin});
}
