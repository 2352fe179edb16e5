/*
 * Implements the record shared by named views and viewports: guarded access to camera fields, the
 * coordinate system (UCS) kept with the view, and an extension-dictionary xrecord with view
 * information. The three setUcs overloads all funnel into the one taking explicit axes, which
 * validates, stores and clears the UCS references; the other two then fill in the references they
 * know. Readers of the UCS honour an association flag that applies to view records only. The
 * derived classes at the end just supply their implementation object and a factory.
 */
#include "db/objects/OdDbAbstractViewTableRecord.h"

#include "db/core/OdDbDatabase.h"
#include "db/core/OdResBuf.h"
#include "db/objects/OdDbDictionary.h"
#include "db/objects/OdDbUCSTableRecord.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"

OD_RX_DEFINE_CLASS(OdDbAbstractViewTableRecord, OdDbSymbolTableRecord)
OD_RX_DEFINE_CLASS(OdDbViewTableRecord, OdDbAbstractViewTableRecord)
OD_RX_DEFINE_CLASS(OdDbViewportTableRecord, OdDbAbstractViewTableRecord)

namespace {

// The key under which the xrecord is both created and looked up; changing it would hide
// information already stored.
const OdChar kViewInfoKey[] = u"ADSK_XREC_VTRVIEWINFO";
constexpr OdUInt8 kLastViewRenderMode = 6;
constexpr OdResult kUcsNotAssociated = OdResult(162);
constexpr OdResult kAxesNotPerpendicular = OdResult(148);

// NaN fails every comparison: refuse it with the negative sizes.
void checkViewSize(double size)
{
    if (!(size >= 0.0))
        throw OdError(eInvalidInput);
}

}  // namespace

// Scales both axes to unit length and checks that they are perpendicular, for example (2, 0, 0)
// and (0, 3, 0) become (1, 0, 0) and (0, 1, 0). The outputs are assigned only after every check,
// so a throw leaves them unchanged.
void unitUcsAxes(const OdGeVector3d& xAxis, const OdGeVector3d& yAxis, OdGeVector3d& x, OdGeVector3d& y)
{
    const double xLength = xAxis.length();
    const double yLength = yAxis.length();
    // Tested before the divisions below. The negated comparison refuses NaN lengths as well as
    // zero ones.
    if (!(xLength > OdGeContext::gTol.equalVector()) || !(yLength > OdGeContext::gTol.equalVector()))
        throw OdError(kAxesNotPerpendicular);
    const OdGeVector3d unitX = xAxis / xLength;
    const OdGeVector3d unitY = yAxis / yLength;
    // Checked on the unit vectors so that the tolerance does not depend on the lengths passed in.
    if (!unitX.isPerpendicularTo(unitY))
        throw OdError(kAxesNotPerpendicular);
    x = unitX;
    y = unitY;
}

OdDbUCSTableRecordPtr openUcsRecord(const OdDbObjectId& ucsId)
{
    // safeOpenObject throws when the object cannot be opened, so pObject can be dereferenced for
    // the error below.
    const OdDbObjectPtr pObject = ucsId.safeOpenObject();
    const OdDbUCSTableRecordPtr pUcs = OdDbUCSTableRecord::query(pObject.get());
    if (!pUcs)
        throw OdError_NotThatKindOfClass(pObject->rxClass(), OdDbUCSTableRecord::desc());
    return pUcs;
}

// Derives one of six orthographic coordinate systems from the base UCS of the given space, or from
// the world axes when the base id is null.
void orthoUcsAxes(OdDbDatabase* pDb, OdInt32 kind, bool paperSpace, OdGePoint3d& origin, OdGeVector3d& xAxis,
                  OdGeVector3d& yAxis)
{
    if (!pDb)
        throw OdError(eNoDatabase);
    if (kind < 1 || kind > 6)
        throw OdError(eInvalidInput);
    OdGeVector3d x = OdGeVector3d::kXAxis;
    OdGeVector3d y = OdGeVector3d::kYAxis;
    const OdDbObjectId baseId = pDb->ucsBaseId(paperSpace);
    if (!baseId.isNull()) {
        const OdDbUCSTableRecordPtr pUcs = openUcsRecord(baseId);
        // A named base supplies both the origin for this kind and the axes; without one the origin
        // comes from the database.
        origin = pUcs->originForOrthoKind(OdInt16(kind));
        x = pUcs->xAxis();
        y = pUcs->yAxis();
    } else {
        origin = pDb->orthoUcsOrigin(kind, paperSpace);
    }
    const OdGeVector3d z = x.crossProduct(y);
    // With world axes the normals (xAxis x yAxis) for kinds 1 to 6 are Z, -Z, -Y, Y, -X and X. The
    // range check above leaves only 6 for the default branch.
    switch (kind) {
    case 1: xAxis = x; yAxis = y; break;
    case 2: xAxis = -x; yAxis = y; break;
    case 3: xAxis = x; yAxis = z; break;
    case 4: xAxis = -x; yAxis = z; break;
    case 5: xAxis = -y; yAxis = z; break;
    default: xAxis = y; yAxis = z; break;
    }
}

OdDbAbstractViewTableRecord::OdDbAbstractViewTableRecord(OdDbAbstractViewTableRecordImpl* pImpl)
    : OdDbSymbolTableRecord(pImpl)
{
}

// Generates a getter that runs the read guard and returns the field by value.
#define OD_VIEW_RECORD_GETTER(Type, getter, member)   \
    Type OdDbAbstractViewTableRecord::getter() const  \
    {                                                 \
        assertReadEnabled();                          \
        return viewImpl()->member;                    \
    }

OD_VIEW_RECORD_GETTER(OdGePoint2d, centerPoint, m_centerPoint)
OD_VIEW_RECORD_GETTER(OdGeVector3d, viewDirection, m_viewDirection)
OD_VIEW_RECORD_GETTER(OdGePoint3d, target, m_target)
OD_VIEW_RECORD_GETTER(double, height, m_height)
OD_VIEW_RECORD_GETTER(double, width, m_width)
OD_VIEW_RECORD_GETTER(double, lensLength, m_lensLength)
OD_VIEW_RECORD_GETTER(double, frontClipDistance, m_frontClipDistance)
OD_VIEW_RECORD_GETTER(double, backClipDistance, m_backClipDistance)
OD_VIEW_RECORD_GETTER(double, viewTwist, m_viewTwist)
OD_VIEW_RECORD_GETTER(OdUInt8, renderMode, m_renderMode)
OD_VIEW_RECORD_GETTER(OdDbObjectId, visualStyleId, m_visualStyleId)
OD_VIEW_RECORD_GETTER(double, elevation, m_elevation)
OD_VIEW_RECORD_GETTER(OdDbObjectId, ownedObjectId, m_ownedObjectId)
OD_VIEW_RECORD_GETTER(OdUInt8, extraFlag, m_extraFlag)
OD_VIEW_RECORD_GETTER(OdDbObjectId, extraId, m_extraId)

#undef OD_VIEW_RECORD_GETTER

void OdDbAbstractViewTableRecord::setCenterPoint(const OdGePoint2d& point)
{
    assertWriteEnabled();
    viewImpl()->m_centerPoint = point;
}

void OdDbAbstractViewTableRecord::setViewDirection(const OdGeVector3d& direction)
{
    assertWriteEnabled();
    viewImpl()->m_viewDirection = direction;
}

void OdDbAbstractViewTableRecord::setTarget(const OdGePoint3d& target)
{
    assertWriteEnabled();
    viewImpl()->m_target = target;
}

void OdDbAbstractViewTableRecord::setHeight(double height)
{
    // The size is checked before the write guard, so a refused value never gets as far as opening
    // the record for change. Zero is accepted.
    checkViewSize(height);
    assertWriteEnabled();
    viewImpl()->m_height = height;
}

void OdDbAbstractViewTableRecord::setWidth(double width)
{
    checkViewSize(width);
    assertWriteEnabled();
    viewImpl()->m_width = width;
}

void OdDbAbstractViewTableRecord::setLensLength(double length)
{
    assertWriteEnabled();
    viewImpl()->m_lensLength = length;
}

void OdDbAbstractViewTableRecord::setFrontClipDistance(double distance)
{
    assertWriteEnabled();
    viewImpl()->m_frontClipDistance = distance;
}

void OdDbAbstractViewTableRecord::setBackClipDistance(double distance)
{
    assertWriteEnabled();
    viewImpl()->m_backClipDistance = distance;
}

void OdDbAbstractViewTableRecord::setViewTwist(double angle)
{
    assertWriteEnabled();
    viewImpl()->m_viewTwist = angle;
}

void OdDbAbstractViewTableRecord::setRenderMode(OdUInt8 mode)
{
    assertWriteEnabled();
    // An unknown mode is not an error: 6 is stored as 6, but 7 becomes 0.
    viewImpl()->m_renderMode = mode > kLastViewRenderMode ? OdUInt8(0) : mode;
}

void OdDbAbstractViewTableRecord::setVisualStyleId(const OdDbObjectId& id)
{
    assertWriteEnabled();
    viewImpl()->m_visualStyleId = id;
}

void OdDbAbstractViewTableRecord::setElevation(double elevation)
{
    assertWriteEnabled();
    viewImpl()->m_elevation = elevation;
}

bool OdDbAbstractViewTableRecord::viewModeBit(OdUInt8 bit) const
{
    assertReadEnabled();
    // The argument is a mask, not a bit number; with several bits in it, one that is set is enough
    // for true.
    return (viewImpl()->m_viewMode & bit) != 0;
}

void OdDbAbstractViewTableRecord::setViewModeBit(OdUInt8 bit, bool bOn)
{
    assertWriteEnabled();
    OdUInt8& mode = viewImpl()->m_viewMode;
    // Changes only the masked bits: clearing 0x04 in 0x05 leaves 0x01. The casts bring the
    // promoted int back to a byte.
    mode = bOn ? OdUInt8(mode | bit) : OdUInt8(mode & ~bit);
}

bool OdDbAbstractViewTableRecord::isUcsAssociatedToView() const
{
    assertReadEnabled();
    return viewImpl()->m_bUcsAssociated != 0;
}

void OdDbAbstractViewTableRecord::disassociateUcsFromView()
{
    assertWriteEnabled();
    // Clears only the flag. The stored origin, axes and ids remain, but getUcs and ucsName stop
    // reporting them for a view record.
    viewImpl()->m_bUcsAssociated = 0;
}

void OdDbAbstractViewTableRecord::setOwnedObject(OdDbObject* pObject)
{
    // The object is added to this record's database under this record's id, so a record outside a
    // database is refused first.
    OdDbDatabase* pDb = viewImpl()->m_pDatabase;
    if (!pDb)
        throw OdError(eNoDatabase);
    assertWriteEnabled();
    viewImpl()->m_ownedObjectId = pDb->addNewObject(pObject, objectId());
}

void OdDbAbstractViewTableRecord::setExtraId(const OdDbObjectId& id)
{
    assertWriteEnabled();
    viewImpl()->m_extraId = id;
}

// ---- UCS ----

void OdDbAbstractViewTableRecord::getUcs(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const
{
    assertReadEnabled();
    const OdDbAbstractViewTableRecordImpl* pImpl = viewImpl();
    // Viewport records skip this test and report their stored UCS whatever the flag says.
    if (pImpl->isViewRecord() && !pImpl->m_bUcsAssociated)
        throw OdError(kUcsNotAssociated);
    origin = pImpl->m_ucsOrigin;
    xAxis = pImpl->m_ucsXAxis;
    yAxis = pImpl->m_ucsYAxis;
}

OdDbObjectId OdDbAbstractViewTableRecord::ucsName() const
{
    assertReadEnabled();
    const OdDbAbstractViewTableRecordImpl* pImpl = viewImpl();
    // Answers a null id here, where getUcs throws for the same state.
    if (pImpl->isViewRecord() && !pImpl->m_bUcsAssociated)
        return OdDbObjectId();
    return pImpl->m_ucsId;
}

void OdDbAbstractViewTableRecord::setUcs(const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                                         const OdGeVector3d& yAxis)
{
    OdGeVector3d x;
    OdGeVector3d y;
    // Runs before the write guard and the assignments, so bad axes leave the stored UCS intact.
    unitUcsAxes(xAxis, yAxis, x, y);
    assertWriteEnabled();
    OdDbAbstractViewTableRecordImpl* pImpl = viewImpl();
    pImpl->m_ucsOrigin = origin;
    pImpl->m_ucsXAxis = x;
    pImpl->m_ucsYAxis = y;
    // Explicit axes come from no named, base or orthographic UCS, so old references are dropped.
    // The other overloads depend on this and set theirs afterwards.
    pImpl->m_ucsId = OdDbObjectId();
    pImpl->m_baseUcsId = OdDbObjectId();
    pImpl->m_orthoUcsType = 0;
    if (pImpl->isViewRecord())
        pImpl->m_bUcsAssociated = 1;
}

void OdDbAbstractViewTableRecord::setUcs(const OdDbObjectId& ucsId)
{
    const OdDbUCSTableRecordPtr pUcs = openUcsRecord(ucsId);
    setUcs(pUcs->origin(), pUcs->xAxis(), pUcs->yAxis());
    // Must follow the call above, which resets this id to null.
    viewImpl()->m_ucsId = ucsId;
    viewImpl()->m_baseUcsId = OdDbObjectId();
}

void OdDbAbstractViewTableRecord::setUcs(OdInt32 orthoType, OdDbDatabase* pDb)
{
    assertReadEnabled();
    OdDbAbstractViewTableRecordImpl* pImpl = viewImpl();
    // The record's own database takes precedence; the argument counts only for a record that has
    // none. If both are null, orthoUcsAxes throws eNoDatabase.
    if (pImpl->m_pDatabase || !pDb)
        pDb = pImpl->m_pDatabase;
    const bool paperSpace = !pImpl->isModelSpace();
    OdGePoint3d origin;
    OdGeVector3d x;
    OdGeVector3d y;
    orthoUcsAxes(pDb, orthoType, paperSpace, origin, x, y);
    setUcs(origin, x, y);
    // Set after setUcs, which zeroes the type and the base id.
    pImpl->m_orthoUcsType = orthoType;
    pImpl->m_baseUcsId = pDb->ucsBaseId(paperSpace);
}

bool OdDbAbstractViewTableRecord::isUcsOrthographic(OdInt32& type, OdDbDatabase* pDb) const
{
    assertReadEnabled();
    const OdDbAbstractViewTableRecordImpl* pImpl = viewImpl();
    // Written before the tests, so the caller receives the stored type even when the answer is
    // false.
    type = pImpl->m_orthoUcsType;
    if ((pImpl->isViewRecord() && !pImpl->m_bUcsAssociated) || type < 1 || type > 6)
        return false;
    if (pImpl->m_pDatabase || !pDb)
        pDb = pImpl->m_pDatabase;
    if (!pDb)
        return false;
    // The type holds only relative to the base it was set against. If the database has since
    // switched to another base UCS for this space, the answer is false although the stored type is
    // still, say, 3.
    return pImpl->m_baseUcsId == pDb->ucsBaseId(!pImpl->isModelSpace());
}

// ---- view information ----

OdDbXrecordPtr OdDbAbstractViewTableRecord::viewInfoXrecord(bool create)
{
    // The xrecord lives in the extension dictionary, so that has to exist before the lookup with
    // create.
    if (create && extensionDictionaryId().isNull())
        createExtensionDictionary();
    OdDbXrecordPtr pXrecord = odXrecordAtKey(this, kViewInfoKey, create, 0);
    // Seeds an xrecord only when it has no data, so existing contents survive a repeated call with
    // create.
    if (create && pXrecord && !pXrecord->readChain()) {
        OdResBufPtr pFirst;
        OdResBufPtr pLast;
        for (int code : {290, 292, 293, 294}) {
            OdResBufPtr pItem = OdResBuf::newRb(code);
            pItem->setBool(false);
            // pFirst keeps the head for writeChain while pLast tracks the tail, giving the order
            // 290, 292, 293, 294, all false.
            if (pLast)
                pLast->setNext(pItem.get());
            else
                pFirst = pItem;
            pLast = pItem;
        }
        pXrecord->writeChain(pFirst.get());
    }
    return pXrecord;
}

OdDbObjectId OdDbAbstractViewTableRecord::viewInfoReferencedId() const
{
    assertReadEnabled();
    OdDbDatabase* pDb = viewImpl()->m_pDatabase;
    if (!pDb)
        return OdDbObjectId();
    // The const_cast only satisfies the parameter type; create is false, so the lookup is not
    // asked to add an entry.
    const OdDbXrecordPtr pXrecord =
        odXrecordAtKey(const_cast<OdDbAbstractViewTableRecord*>(this), kViewInfoKey, false, 0);
    if (!pXrecord)
        return OdDbObjectId();
    OdResult status = eOk;
    // The first 330 or 293 item decides. A chain 290, 292, 330 yields the id, while the seeded
    // chain reaches 293 first and yields null.
    for (OdResBufPtr pItem = pXrecord->readChain(&status); pItem; pItem = pItem->next()) {
        if (pItem->restype() == 330)
            return pItem->getObjectId(pDb);
        if (pItem->restype() == 293)
            return OdDbObjectId();
    }
    // A read error is raised only when the loop ended without an answer; otherwise it would look
    // like a missing reference.
    if (status != eOk)
        throw OdError(status);
    return OdDbObjectId();
}

// ---- the two records ----

OdDbViewTableRecord::OdDbViewTableRecord() : OdDbAbstractViewTableRecord(new OdDbViewTableRecordImpl) {}

OdSmartPtr<OdDbViewTableRecord> OdDbViewTableRecord::createObject()
{
    // Attaching takes over the reference that new created; adding another would keep the object
    // alive after its last pointer goes.
    return OdSmartPtr<OdDbViewTableRecord>(new OdRxObjectImpl<OdDbViewTableRecord>(), kOdRxObjAttach);
}

OdDbViewportTableRecord::OdDbViewportTableRecord() : OdDbAbstractViewTableRecord(new OdDbViewportTableRecordImpl)
{
}

OdSmartPtr<OdDbViewportTableRecord> OdDbViewportTableRecord::createObject()
{
    return OdSmartPtr<OdDbViewportTableRecord>(new OdRxObjectImpl<OdDbViewportTableRecord>(), kOdRxObjAttach);
}
