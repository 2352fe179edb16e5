// The screen corners and drawing aids of a viewport configuration.

#include "db/core/OdDbAuditInfo.h"
#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbHostAppServices.h"
#include "db/objects/OdDbAbstractViewTableRecord.h"
#include "runtime/OdError.h"
#include "runtime/OdUntrustedFormat.h"

namespace {

typedef OdDbViewportTableRecordImpl VpRecordImpl;

// Host message codes for the audit entry. The text of 587 is filled with the four corner numbers;
// 588 and 589 are used as they come.
constexpr OdUInt32 kMessageCornersInvalid = 587;
constexpr OdUInt32 kMessageCornersValid = 588;
constexpr OdUInt32 kMessageCornersDefault = 589;

// Two of the four bits are stored negated, so a flag word of 0 means bound to limits and
// subdivision restricted, with adaptive and follow off.
enum VpRecordGridFlags : OdUInt16 {
    kRecGridNotBoundToLimits = 0x1,
    kRecGridAdaptive = 0x2,
    kRecGridSubdivisionNotRestricted = 0x4,
    kRecGridFollow = 0x8
};
// One bit of m_viewMode; the setter must leave the other bits of that byte alone.
constexpr OdUInt8 kRecUcsFollowMode = 0x8;

// NaN lies outside too.
bool isScreenCoordinate(double value)
{
    // Both ends belong to the range, so 0 and 1 pass. There is no tolerance: 1.0000001 is refused.
    return value >= 0.0 && value <= 1.0;
}

bool isScreenPoint(const OdGePoint2d& point)
{
    return isScreenCoordinate(point.x) && isScreenCoordinate(point.y);
}

// The corner setters call this ahead of the write guard, so a bad point gives eInvalidInput even
// on a record that is not open for write.
void checkScreenPoint(const OdGePoint2d& point)
{
    if (!isScreenPoint(point))
        throw OdError(eInvalidInput);
}

// The plain stored fields: read after the read check, written after the write check.
template <class T, class TImpl>
T readVpRecordField(const OdDbViewportTableRecord* pRecord, T TImpl::*field)
{
    pRecord->assertReadEnabled();
    return pRecord->viewportRecordImpl()->*field;
}

// T is deduced from both the field and the value, so a caller must pass exactly the field's type;
// a bool for a byte field has to be converted first.
template <class T, class TImpl>
void writeVpRecordField(OdDbViewportTableRecord* pRecord, T TImpl::*field, const T& value)
{
    pRecord->assertWriteEnabled();
    pRecord->viewportRecordImpl()->*field = value;
}

}  // namespace

OdGePoint2d OdDbViewportTableRecord::lowerLeftCorner() const
{
    return readVpRecordField(this, &VpRecordImpl::m_lowerLeft);
}

// The corners are not compared with each other here. A lower-left corner to the right of the
// upper-right one is stored, and auditCorners resets such a pair.
void OdDbViewportTableRecord::setLowerLeftCorner(const OdGePoint2d& point)
{
    checkScreenPoint(point);
    writeVpRecordField(this, &VpRecordImpl::m_lowerLeft, point);
}

OdGePoint2d OdDbViewportTableRecord::upperRightCorner() const
{
    return readVpRecordField(this, &VpRecordImpl::m_upperRight);
}

void OdDbViewportTableRecord::setUpperRightCorner(const OdGePoint2d& point)
{
    checkScreenPoint(point);
    writeVpRecordField(this, &VpRecordImpl::m_upperRight, point);
}

void OdDbViewportTableRecord::setCorners(const OdGePoint2d& lowerLeft, const OdGePoint2d& upperRight)
{
    // Both first: a bad upper-right corner must not leave a new lower-left one behind.
    checkScreenPoint(lowerLeft);
    checkScreenPoint(upperRight);
    // The write guard in this first setter throws before either corner has changed, so a refused
    // call leaves the old pair whole.
    setLowerLeftCorner(lowerLeft);
    setUpperRightCorner(upperRight);
}

// Checks the stored corners and, when they are unusable, reports them if an audit is given and
// resets them to the full screen. The reset needs neither a database nor an audit.
void OdDbViewportTableRecord::auditCorners(OdDbDatabase* pDb, OdDbAuditInfo* pAuditInfo)
{
    VpRecordImpl* pImpl = viewportRecordImpl();
    const OdGePoint2d ll = pImpl->m_lowerLeft;
    const OdGePoint2d ur = pImpl->m_upperRight;
    // The order test is strict, so a rectangle of zero width or height fails as well. Corners
    // (0.5, 0.5) and (0.2, 1.0) both lie on the screen but fail because 0.5 < 0.2 is false.
    if (isScreenPoint(ll) && isScreenPoint(ur) && ll.x < ur.x && ll.y < ur.y)
        return;
    // The record's own database wins over the argument, which serves only a record that is in
    // none.
    if (pImpl->m_pDatabase)
        pDb = pImpl->m_pDatabase;
    // Without a host the message texts stay empty, but the fault is still counted and repaired.
    OdDbHostAppServices* pHost = pDb ? pDb->appServices() : nullptr;
    OdString invalid;
    if (pHost)
        invalid = odFormatUntrusted(pHost->formatMessage(kMessageCornersInvalid), {ll.x, ll.y, ur.x, ur.y});
    if (pAuditInfo) {
        // A bad pair counts as one error and one fix, however many of its four numbers are wrong.
        pAuditInfo->errorsFound(1);
        pAuditInfo->errorsFixed(1);
        const OdString valid = pHost ? pHost->formatMessage(kMessageCornersValid) : OdString();
        const OdString repaired = pHost ? pHost->formatMessage(kMessageCornersDefault) : OdString();
        pAuditInfo->printError(this, invalid, valid, repaired);
    }
    // Both corners are replaced even when only one was bad, which guarantees a pair that passes
    // the test above.
    pImpl->m_lowerLeft = OdGePoint2d(0.0, 0.0);
    pImpl->m_upperRight = OdGePoint2d(1.0, 1.0);
}

bool OdDbViewportTableRecord::isUcsSavedWithViewport() const
{
    // Any non-zero byte reads as true.
    return readVpRecordField(this, &VpRecordImpl::m_bUcsAssociated) != 0;
}

void OdDbViewportTableRecord::setUcsSavedWithViewport(bool bSaved)
{
    writeVpRecordField(this, &VpRecordImpl::m_bUcsAssociated, OdUInt8(bSaved ? 1 : 0));
}

bool OdDbViewportTableRecord::isUcsFollowModeOn() const
{
    return (readVpRecordField(this, &VpRecordImpl::m_viewMode) & kRecUcsFollowMode) != 0;
}

// Changes one bit, so it calls the write guard itself instead of replacing the whole field. A mode
// of 0x3 becomes 0xB when switched on and 0x3 again when switched off.
void OdDbViewportTableRecord::setUcsFollowModeOn(bool bOn)
{
    assertWriteEnabled();
    OdUInt8& mode = viewportRecordImpl()->m_viewMode;
    mode = bOn ? OdUInt8(mode | kRecUcsFollowMode) : OdUInt8(mode & ~kRecUcsFollowMode);
}

// The value lives in m_circleZoomPercent and is neither converted nor limited: 300 set is 300
// read.
OdInt16 OdDbViewportTableRecord::circleSides() const
{
    return readVpRecordField(this, &VpRecordImpl::m_circleZoomPercent);
}
void OdDbViewportTableRecord::setCircleSides(OdInt16 sides)
{
    writeVpRecordField(this, &VpRecordImpl::m_circleZoomPercent, sides);
}
bool OdDbViewportTableRecord::gridEnabled() const
{
    return readVpRecordField(this, &VpRecordImpl::m_bGridOn);
}
void OdDbViewportTableRecord::setGridEnabled(bool bOn)
{
    writeVpRecordField(this, &VpRecordImpl::m_bGridOn, bOn);
}
OdGePoint2d OdDbViewportTableRecord::snapBase() const
{
    return readVpRecordField(this, &VpRecordImpl::m_snapBase);
}
void OdDbViewportTableRecord::setSnapBase(const OdGePoint2d& base)
{
    writeVpRecordField(this, &VpRecordImpl::m_snapBase, base);
}

bool OdDbViewportTableRecord::gridFlag(OdUInt16 bit) const
{
    return (readVpRecordField(this, &VpRecordImpl::m_gridFlags) & bit) != 0;
}

// Shared by the four grid setters, each passing one bit of VpRecordGridFlags. The cast is needed
// because the bit operators promote to int.
void OdDbViewportTableRecord::setGridFlag(OdUInt16 bit, bool bOn)
{
    assertWriteEnabled();
    OdUInt16& flags = viewportRecordImpl()->m_gridFlags;
    flags = bOn ? OdUInt16(flags | bit) : OdUInt16(flags & ~bit);
}

bool OdDbViewportTableRecord::isGridBoundToLimits() const
{
    return !gridFlag(kRecGridNotBoundToLimits);
}
void OdDbViewportTableRecord::setGridBoundToLimits(bool bOn)
{
    // Negated: true clears the bit, so a word of 0xF becomes 0xE.
    setGridFlag(kRecGridNotBoundToLimits, !bOn);
}
bool OdDbViewportTableRecord::isGridAdaptive() const
{
    return gridFlag(kRecGridAdaptive);
}
void OdDbViewportTableRecord::setGridAdaptive(bool bOn)
{
    setGridFlag(kRecGridAdaptive, bOn);
}
bool OdDbViewportTableRecord::isGridSubdivisionRestricted() const
{
    return !gridFlag(kRecGridSubdivisionNotRestricted);
}
void OdDbViewportTableRecord::setGridSubdivisionRestricted(bool bOn)
{
    // Negated like the limits flag: restricting the subdivision clears the bit.
    setGridFlag(kRecGridSubdivisionNotRestricted, !bOn);
}
bool OdDbViewportTableRecord::isGridFollow() const
{
    return gridFlag(kRecGridFollow);
}
void OdDbViewportTableRecord::setGridFollow(bool bOn)
{
    setGridFlag(kRecGridFollow, bOn);
}

OdInt16 OdDbViewportTableRecord::gridMajor() const
{
    return readVpRecordField(this, &VpRecordImpl::m_gridMajor);
}
void OdDbViewportTableRecord::setGridMajor(OdInt16 frequency)
{
    writeVpRecordField(this, &VpRecordImpl::m_gridMajor, frequency);
}
bool OdDbViewportTableRecord::iconEnabled() const
{
    return readVpRecordField(this, &VpRecordImpl::m_bUcsIconOn);
}
void OdDbViewportTableRecord::setIconEnabled(bool bOn)
{
    writeVpRecordField(this, &VpRecordImpl::m_bUcsIconOn, bOn);
}
bool OdDbViewportTableRecord::iconAtOrigin() const
{
    return readVpRecordField(this, &VpRecordImpl::m_bUcsIconAtOrigin);
}
void OdDbViewportTableRecord::setIconAtOrigin(bool bOn)
{
    writeVpRecordField(this, &VpRecordImpl::m_bUcsIconAtOrigin, bOn);
}
bool OdDbViewportTableRecord::snapEnabled() const
{
    return readVpRecordField(this, &VpRecordImpl::m_bSnapOn);
}
void OdDbViewportTableRecord::setSnapEnabled(bool bOn)
{
    writeVpRecordField(this, &VpRecordImpl::m_bSnapOn, bOn);
}
bool OdDbViewportTableRecord::isometricSnapEnabled() const
{
    return readVpRecordField(this, &VpRecordImpl::m_bIsometricSnap);
}
void OdDbViewportTableRecord::setIsometricSnapEnabled(bool bOn)
{
    writeVpRecordField(this, &VpRecordImpl::m_bIsometricSnap, bOn);
}
double OdDbViewportTableRecord::snapAngle() const
{
    return readVpRecordField(this, &VpRecordImpl::m_snapRotation);
}
// The angle is stored as given and not reduced to one turn.
void OdDbViewportTableRecord::setSnapAngle(double angle)
{
    writeVpRecordField(this, &VpRecordImpl::m_snapRotation, angle);
}
OdGePoint2d OdDbViewportTableRecord::gridIncrements() const
{
    return readVpRecordField(this, &VpRecordImpl::m_gridSpacing);
}

// Neither component is checked, so code that reads the spacing cannot count on it being above
// zero.
void OdDbViewportTableRecord::setGridIncrements(const OdGePoint2d& increments)
{
    writeVpRecordField(this, &VpRecordImpl::m_gridSpacing, increments);
}

OdGePoint2d OdDbViewportTableRecord::snapIncrements() const
{
    return readVpRecordField(this, &VpRecordImpl::m_snapSpacing);
}

void OdDbViewportTableRecord::setSnapIncrements(const OdGePoint2d& increments)
{
    writeVpRecordField(this, &VpRecordImpl::m_snapSpacing, increments);
}

OdInt16 OdDbViewportTableRecord::snapPair() const
{
    return readVpRecordField(this, &VpRecordImpl::m_snapIsoPlane);
}
void OdDbViewportTableRecord::setSnapPair(OdInt16 pair)
{
    writeVpRecordField(this, &VpRecordImpl::m_snapIsoPlane, pair);
}
OdGsView* OdDbViewportTableRecord::gsView() const
{
    return readVpRecordField(this, &VpRecordImpl::m_pGsView);
}

// Asks only for the read guard, so a graphics view can be attached while the record is open for
// read, when the stored settings refuse a change with eNotOpenForWrite. The former pointer is
// simply replaced, not deleted.
void OdDbViewportTableRecord::setGsView(OdGsView* pView)
{
    assertReadEnabled();
    viewportRecordImpl()->m_pGsView = pView;
}
