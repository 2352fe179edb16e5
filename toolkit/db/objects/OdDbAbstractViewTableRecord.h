#pragma once
// Named views (OdDbViewTableRecord) and viewport configurations
// (OdDbViewportTableRecord) share the properties of OdDbAbstractViewTableRecord:
// a view (centre, direction, target, height and width in drawing units, lens,
// clipping, twist, render mode) and a UCS, which a named view keeps only while
// it is associated with the view. Getters begin with the read guard, setters
// with the write guard; a refused setter changes nothing.
//
// View mode bits: 0x1 perspective, 0x2 front clip on, 0x4 back clip on,
// 0x10 front clip at the eye.

#include "db/objects/OdDbSymbolTable.h"
#include "db/objects/OdDbXrecord.h"
#include "ge/OdGePoint2d.h"
#include "ge/OdGePoint3d.h"
#include "ge/OdGeVector3d.h"

class OdDbAuditInfo;
class OdDbUCSTableRecord;
class OdGsView;

class OdDbAbstractViewTableRecordImpl : public OdDbSymbolTableRecordImpl {
public:
    enum ViewMode : OdUInt8 {
        kPerspective = 0x1,
        kFrontClip = 0x2,
        kBackClip = 0x4,
        kFrontClipAtEye = 0x10
    };

    // Named views keep their UCS only while it is associated.
    virtual bool isViewRecord() const { return false; }
    // Whether the record's view lies in model space.
    virtual bool isModelSpace() const { return true; }

    OdGePoint3d m_ucsOrigin;
    OdGeVector3d m_ucsXAxis = OdGeVector3d::kXAxis;
    OdGeVector3d m_ucsYAxis = OdGeVector3d::kYAxis;
    OdInt32 m_orthoUcsType = 0;
    double m_elevation = 0.0;
    OdDbObjectId m_baseUcsId;
    OdDbObjectId m_ucsId;
    OdGePoint2d m_centerPoint;
    OdGeVector3d m_viewDirection = OdGeVector3d::kZAxis;
    OdGePoint3d m_target;
    double m_height = 1.0;
    double m_lensLength = 50.0;
    double m_frontClipDistance = 0.0;
    double m_backClipDistance = 0.0;
    double m_viewTwist = 0.0;
    OdUInt8 m_renderMode = 0;
    OdDbObjectId m_visualStyleId;
    OdDbObjectId m_ownedObjectId;
    OdUInt8 m_viewMode = 0;
    OdUInt8 m_bUcsAssociated = 0;
    double m_width = 1.0;
    OdUInt8 m_extraFlag = 0;
    OdDbObjectId m_extraId;
};

class OdDbViewTableRecordImpl : public OdDbAbstractViewTableRecordImpl {
public:
    bool isViewRecord() const override { return true; }
    bool isModelSpace() const override { return m_bPaperSpace == 0; }

    OdUInt8 m_bPaperSpace = 0;
};

// A viewport configuration adds where the viewport stands on the screen (corners
// in 0 to 1) and its drawing aids.
class OdDbViewportTableRecordImpl : public OdDbAbstractViewTableRecordImpl {
public:
    OdGePoint2d m_lowerLeft;
    OdGePoint2d m_upperRight{1.0, 1.0};
    OdUInt32 m_nReserved = 0;
    OdInt16 m_circleZoomPercent = 100;
    bool m_bFastZoom = true;
    bool m_bUcsIconOn = true;
    bool m_bUcsIconAtOrigin = false;
    bool m_bSnapOn = false;
    bool m_bGridOn = false;
    bool m_bIsometricSnap = false;
    OdInt16 m_snapIsoPlane = 0;
    double m_snapRotation = 0.0;
    OdGePoint2d m_snapBase;
    OdGePoint2d m_snapSpacing{0.5, 0.5};
    OdGePoint2d m_gridSpacing{0.5, 0.5};
    // Grid bits: 0x1 not bound to limits, 0x2 adaptive, 0x4 subdivision not
    // restricted, 0x8 follows the view.
    OdUInt16 m_gridFlags = 0;
    OdInt16 m_gridMajor = 5;
    // The graphics view showing the record: not owned, not saved.
    OdGsView* m_pGsView = nullptr;
};

class OdDbAbstractViewTableRecord : public OdDbSymbolTableRecord {
    OD_RX_DECLARE_CLASS(OdDbAbstractViewTableRecord)

    OdGePoint2d centerPoint() const;
    void setCenterPoint(const OdGePoint2d& point);
    OdGeVector3d viewDirection() const;
    void setViewDirection(const OdGeVector3d& direction);
    OdGePoint3d target() const;
    void setTarget(const OdGePoint3d& target);
    // Negative sizes (and NaN) are refused with OdError 5; 0 is allowed.
    double height() const;
    void setHeight(double height);
    double width() const;
    void setWidth(double width);
    double lensLength() const;
    void setLensLength(double length);
    double frontClipDistance() const;
    void setFrontClipDistance(double distance);
    double backClipDistance() const;
    void setBackClipDistance(double distance);
    double viewTwist() const;
    void setViewTwist(double angle);
    // 0 to 6; a mode above 6 is stored as 0.
    OdUInt8 renderMode() const;
    void setRenderMode(OdUInt8 mode);
    OdDbObjectId visualStyleId() const;
    void setVisualStyleId(const OdDbObjectId& id);
    double elevation() const;
    void setElevation(double elevation);
    bool perspectiveEnabled() const { return viewModeBit(OdDbAbstractViewTableRecordImpl::kPerspective); }
    void setPerspectiveEnabled(bool bOn) { setViewModeBit(OdDbAbstractViewTableRecordImpl::kPerspective, bOn); }
    bool frontClipEnabled() const { return viewModeBit(OdDbAbstractViewTableRecordImpl::kFrontClip); }
    void setFrontClipEnabled(bool bOn) { setViewModeBit(OdDbAbstractViewTableRecordImpl::kFrontClip, bOn); }
    bool backClipEnabled() const { return viewModeBit(OdDbAbstractViewTableRecordImpl::kBackClip); }
    void setBackClipEnabled(bool bOn) { setViewModeBit(OdDbAbstractViewTableRecordImpl::kBackClip, bOn); }
    bool frontClipAtEye() const { return viewModeBit(OdDbAbstractViewTableRecordImpl::kFrontClipAtEye); }
    void setFrontClipAtEye(bool bOn) { setViewModeBit(OdDbAbstractViewTableRecordImpl::kFrontClipAtEye, bOn); }
    bool isUcsAssociatedToView() const;
    // Clears the association; the axes stay as they are.
    void disassociateUcsFromView();
    OdDbObjectId ownedObjectId() const;
    // Adds the object to the record's database, owned by the record (OdError 122
    // outside a database).
    void setOwnedObject(OdDbObject* pObject);
    OdUInt8 extraFlag() const;
    OdDbObjectId extraId() const;
    void setExtraId(const OdDbObjectId& id);

    // The UCS. A named view whose UCS is not associated throws OdError 162.
    void getUcs(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const;
    // The named UCS the UCS came from; null for a named view without its UCS.
    OdDbObjectId ucsName() const;
    // Axes that are not perpendicular (or of zero length) throw OdError 148.
    void setUcs(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis);
    // The UCS of a UCS record (OdError_NotThatKindOfClass for another record).
    void setUcs(const OdDbObjectId& ucsId);
    // An orthographic UCS of kind 1 to 6 (top, bottom, front, back, left, right)
    // over the database's base UCS; pDb null or a resident record: its own database.
    void setUcs(OdInt32 orthoType, OdDbDatabase* pDb = nullptr);
    // Whether the UCS is orthographic over the database's base UCS; its kind goes to type.
    bool isUcsOrthographic(OdInt32& type, OdDbDatabase* pDb = nullptr) const;

    // The xrecord "ADSK_XREC_VTRVIEWINFO" of the extension dictionary; with
    // create it is made (with 290, 292, 293 and 294 all 0) when missing.
    OdDbXrecordPtr viewInfoXrecord(bool create);
    // The first 330 item of the view-information xrecord before any 293 item;
    // null without one. A damaged xrecord throws its reader's error.
    OdDbObjectId viewInfoReferencedId() const;

    OdDbAbstractViewTableRecordImpl* viewImpl() const
    {
        return static_cast<OdDbAbstractViewTableRecordImpl*>(impl());
    }

protected:
    explicit OdDbAbstractViewTableRecord(OdDbAbstractViewTableRecordImpl* pImpl);

private:
    bool viewModeBit(OdUInt8 bit) const;
    void setViewModeBit(OdUInt8 bit, bool bOn);
};
typedef OdSmartPtr<OdDbAbstractViewTableRecord> OdDbAbstractViewTableRecordPtr;

class OdDbViewTableRecord : public OdDbAbstractViewTableRecord {
    OD_RX_DECLARE_CLASS(OdDbViewTableRecord)
    static OdSmartPtr<OdDbViewTableRecord> createObject();

protected:
    OdDbViewTableRecord();
};
typedef OdSmartPtr<OdDbViewTableRecord> OdDbViewTableRecordPtr;

class OdDbViewportTableRecord : public OdDbAbstractViewTableRecord {
    OD_RX_DECLARE_CLASS(OdDbViewportTableRecord)
    static OdSmartPtr<OdDbViewportTableRecord> createObject();

    // Where the viewport stands on the screen, each coordinate in 0 to 1: a
    // coordinate outside (or NaN) throws OdError 5 and changes nothing;
    // setCorners checks both corners before it stores either.
    OdGePoint2d lowerLeftCorner() const;
    void setLowerLeftCorner(const OdGePoint2d& point);
    OdGePoint2d upperRightCorner() const;
    void setUpperRightCorner(const OdGePoint2d& point);
    void setCorners(const OdGePoint2d& lowerLeft, const OdGePoint2d& upperRight);
    // Corners out of 0 to 1 or not in order: message 587 with the four values
    // (from the host services of the record's database, else pDb), counted as
    // one error found and fixed and printed for the record with messages 588
    // and 589 when an audit is given; the corners become (0,0)-(1,1).
    void auditCorners(OdDbDatabase* pDb, OdDbAuditInfo* pAuditInfo);

    // The drawing aids of the configuration.
    bool isUcsSavedWithViewport() const;
    void setUcsSavedWithViewport(bool bSaved);
    bool isUcsFollowModeOn() const;
    void setUcsFollowModeOn(bool bOn);
    OdInt16 circleSides() const;
    void setCircleSides(OdInt16 sides);
    bool gridEnabled() const;
    void setGridEnabled(bool bOn);
    OdGePoint2d snapBase() const;
    void setSnapBase(const OdGePoint2d& base);
    bool isGridBoundToLimits() const;
    void setGridBoundToLimits(bool bOn);
    bool isGridAdaptive() const;
    void setGridAdaptive(bool bOn);
    bool isGridSubdivisionRestricted() const;
    void setGridSubdivisionRestricted(bool bOn);
    bool isGridFollow() const;
    void setGridFollow(bool bOn);
    OdInt16 gridMajor() const;
    void setGridMajor(OdInt16 frequency);
    bool iconEnabled() const;
    void setIconEnabled(bool bOn);
    bool iconAtOrigin() const;
    void setIconAtOrigin(bool bOn);
    bool snapEnabled() const;
    void setSnapEnabled(bool bOn);
    bool isometricSnapEnabled() const;
    void setIsometricSnapEnabled(bool bOn);
    double snapAngle() const;
    void setSnapAngle(double angle);
    OdGePoint2d gridIncrements() const;
    void setGridIncrements(const OdGePoint2d& increments);
    OdGePoint2d snapIncrements() const;
    void setSnapIncrements(const OdGePoint2d& increments);
    OdInt16 snapPair() const;
    void setSnapPair(OdInt16 pair);
    // The graphics view showing the record; both run the read check only (no
    // write check, no undo record), so they work while the record is open for read.
    OdGsView* gsView() const;
    void setGsView(OdGsView* pView);

    OdDbViewportTableRecordImpl* viewportRecordImpl() const
    {
        return static_cast<OdDbViewportTableRecordImpl*>(impl());
    }

protected:
    OdDbViewportTableRecord();

private:
    bool gridFlag(OdUInt16 bit) const;
    void setGridFlag(OdUInt16 bit, bool bOn);
};
typedef OdSmartPtr<OdDbViewportTableRecord> OdDbViewportTableRecordPtr;

// The UCS axes made unit; OdError 148 unless both have a length and they are
// perpendicular within the global tolerance (x and y are left as they were).
void unitUcsAxes(const OdGeVector3d& xAxis, const OdGeVector3d& yAxis, OdGeVector3d& x, OdGeVector3d& y);

// The UCS record the id names; it is opened for reading, and anything else it
// opens throws OdError_NotThatKindOfClass.
OdSmartPtr<OdDbUCSTableRecord> openUcsRecord(const OdDbObjectId& ucsId);

// The origin and axes of an orthographic UCS of the kind (1 to 6, else OdError
// 5) over the database's base UCS of the space: its record's origin for the
// kind and its axes, or without a base UCS the database's origin for the kind
// and the world axes. No database: OdError 122.
void orthoUcsAxes(OdDbDatabase* pDb, OdInt32 kind, bool paperSpace, OdGePoint3d& origin, OdGeVector3d& xAxis,
                  OdGeVector3d& yAxis);
