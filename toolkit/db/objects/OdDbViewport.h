#pragma once
// OdDbViewport: a paper-space entity through which a layout shows model space:
// a rectangle of width by height on the sheet (paper units) showing an area of
// the drawing viewHeight high (drawing units) around its view centre. The
// scale is the ratio height / viewHeight, read and set as one of 35 standard
// scales or as a bare factor. Getters begin with the read guard, setters with
// the write guard; a refused setter changes nothing.

#include "db/objects/OdDbEntity.h"
#include "ge/OdGePoint2d.h"
#include "ge/OdGeVector2d.h"
#include "ge/OdGeVector3d.h"

class OdDbAnnotationScale;
class OdGsView;

class OdDbViewportImpl : public OdDbEntityImpl {
public:
    OdGePoint3d m_ucsOrigin;
    OdGeVector3d m_ucsXAxis = OdGeVector3d::kXAxis;
    OdGeVector3d m_ucsYAxis = OdGeVector3d::kYAxis;
    OdInt32 m_orthoUcsType = 0;  // 1 to 6 (top ... right), 0 none
    OdDbObjectId m_baseUcsId;
    OdDbObjectId m_ucsId;  // the UCS record the UCS came from; null when set by axes

    enum Status : OdUInt32 {
        kPerspective = 0x1,
        kFrontClip = 0x2,
        kBackClip = 0x4,
        kUcsFollow = 0x8,
        kFrontClipNotAtEye = 0x10,
        kUcsIconVisible = 0x20,
        kUcsIconAtOrigin = 0x40,
        kSnap = 0x100,
        kGrid = 0x200,
        kSnapIsometric = 0x400,
        kHiddenLinePlot = 0x800,
        kNonRectClip = 0x10000,
        kOff = 0x20000,
        kGridNotBoundToLimits = 0x40000,
        kGridAdaptive = 0x80000,
        kGridSubdivisionNotRestricted = 0x100000,
        kGridFollow = 0x200000
    };

    OdGePoint2d m_viewCenter;
    OdGeVector3d m_viewDirection = OdGeVector3d::kZAxis;
    OdGePoint3d m_viewTarget;
    double m_viewHeight = 1.0;
    double m_lensLength = 50.0;
    double m_frontClipDistance = 0.0;
    double m_backClipDistance = 0.0;
    double m_twistAngle = 0.0;
    OdUInt8 m_renderMode = 0;
    OdDbObjectId m_visualStyleId;
    OdDbObjectId m_shadePlotId;
    OdDbObjectId m_ownedObjectId;  // hard-owned by the viewport
    double m_elevation = 0.0;
    OdInt16 m_gridMajor = 5;
    OdGeVector3d m_viewOffset;
    double m_width = 1.0;
    double m_height = 1.0;
    OdGePoint2d m_snapBase;
    OdGeVector2d m_snapIncrement{0.5, 0.5};
    OdGeVector2d m_gridIncrement{0.5, 0.5};
    double m_snapAngle = 0.0;
    OdInt16 m_circleSides = 100;
    OdDbObjectIdArray m_frozenLayers;
    OdUInt32 m_status = kUcsIconVisible;
    OdString m_plotStyleSheet;
    OdUInt8 m_bUcsSavedWithViewport = 0;
    OdInt16 m_snapIsoPair = 0;
    OdInt16 m_shadePlotMode = 0;
    OdInt32 m_layoutViewValue = 0;  // read by the paper layout helper; nothing here sets it
    // Switched on before it was listed in its layout.
    OdUInt8 m_bOnPending = 0;
    // The graphics view showing the viewport: not owned, not saved.
    OdGsView* m_pGsView = nullptr;
    // The centre of the viewport's rectangle on the sheet.
    OdGePoint3d m_centerPoint;
    // The VX record that links the viewport to its viewport record; null for none.
    OdDbObjectId m_vxRecordId;
    // The entity whose outline clips the viewport when kNonRectClip is on.
    OdDbObjectId m_nonRectClipEntityId;
    // Cleared by the R12 reader before a viewport's fields; kept for the files.
    OdUInt32 m_nR12Reserved = 0;
};

class OdDbViewport : public OdDbEntity {
    OD_RX_DECLARE_CHECKED_CLASS(OdDbViewport)

    // A new viewport; OdError code 255 while the class is not registered.
    static OdSmartPtr<OdDbViewport> createObject();

    OdGePoint2d viewCenter() const;
    void setViewCenter(const OdGePoint2d& center);
    OdGeVector3d viewDirection() const;
    void setViewDirection(const OdGeVector3d& direction);
    OdGePoint3d viewTarget() const;
    void setViewTarget(const OdGePoint3d& target);
    // Lengths below 1e-50 (and NaN) are refused with OdError 5.
    double viewHeight() const;
    void setViewHeight(double height);
    // The centre of the rectangle on the sheet, in paper-space coordinates.
    OdGePoint3d centerPoint() const;
    void setCenterPoint(const OdGePoint3d& center);
    double width() const;
    void setWidth(double width);
    double height() const;
    void setHeight(double height);
    double lensLength() const;
    void setLensLength(double length);
    double frontClipDistance() const;
    void setFrontClipDistance(double distance);
    double backClipDistance() const;
    void setBackClipDistance(double distance);
    double twistAngle() const;
    void setTwistAngle(double angle);
    // 0 to 6; a mode above 6 is stored as 0.
    OdUInt8 renderMode() const;
    void setRenderMode(OdUInt8 mode);
    OdDbObjectId visualStyleId() const;
    void setVisualStyleId(const OdDbObjectId& id);
    double elevation() const;
    void setElevation(double elevation);
    OdInt16 circleSides() const;
    void setCircleSides(OdInt16 sides);
    OdGeVector3d viewOffset() const;
    void setViewOffset(const OdGeVector3d& offset);
    OdGePoint2d snapBase() const;
    void setSnapBase(const OdGePoint2d& base);
    // An increment with a component below 1e-13 is ignored without a word.
    OdGeVector2d snapIncrement() const;
    void setSnapIncrement(const OdGeVector2d& increment);
    OdGeVector2d gridIncrement() const;
    void setGridIncrement(const OdGeVector2d& increment);
    double snapAngle() const;
    void setSnapAngle(double angle);
    OdInt16 snapIsoPair() const;
    void setSnapIsoPair(OdInt16 pair);
    OdInt16 gridMajor() const;
    void setGridMajor(OdInt16 frequency);
    OdString plotStyleSheet() const;
    void setPlotStyleSheet(const OdString& name);
    OdInt16 shadePlotMode() const;
    void setShadePlotMode(OdInt16 mode);
    OdDbObjectId shadePlotId() const;
    void setShadePlot(OdInt16 mode, const OdDbObjectId& id);
    bool isUcsSavedWithViewport() const;
    void setUcsSavedWithViewport(bool bSaved);
    // The graphics view that shows the viewport, shown and hidden as the
    // viewport is switched on and off; null when none is attached.
    OdGsView* gsView() const;
    void setGsView(OdGsView* pView);
    // An object the viewport owns: added to the viewport's database with the
    // viewport as owner (OdError 122 when the viewport is in none).
    OdDbObjectId ownedObjectId() const;
    void setOwnedObject(OdDbObject* pObject);
    // A value kept for the paper layout helper; 0 for a new viewport, and no setter.
    OdInt32 layoutViewValue() const;
    // Whether a plot of the viewport draws plain lines only: through its
    // shade-plot object when it names one, else when it renders in 2D wires or
    // with hidden lines.
    bool isShadePlotSimple() const;
    bool isShadePlotNotSimple() const { return !isShadePlotSimple(); }

    // The annotation scale of the viewport: the scale named by the last scale
    // record the extension dictionary's xrecord "ASDK_XREC_ANNOTATION_SCALE_INFO"
    // refers to (340 items); without one, the flagged scale's, else "1:1", else the
    // first scale. Null outside a database or when no context has the name. A
    // non-xrecord under that name, or a context of another class, throws
    // OdError_NotThatKindOfClass.
    OdSmartPtr<OdDbAnnotationScale> annotationScale() const;

    // Status bits.
    bool isPerspectiveOn() const { return statusBit(OdDbViewportImpl::kPerspective); }
    void setPerspectiveOn() { setStatusBit(OdDbViewportImpl::kPerspective, true); }
    void setPerspectiveOff() { setStatusBit(OdDbViewportImpl::kPerspective, false); }
    bool isFrontClipOn() const { return statusBit(OdDbViewportImpl::kFrontClip); }
    void setFrontClipOn() { setStatusBit(OdDbViewportImpl::kFrontClip, true); }
    void setFrontClipOff() { setStatusBit(OdDbViewportImpl::kFrontClip, false); }
    bool isBackClipOn() const { return statusBit(OdDbViewportImpl::kBackClip); }
    void setBackClipOn() { setStatusBit(OdDbViewportImpl::kBackClip, true); }
    void setBackClipOff() { setStatusBit(OdDbViewportImpl::kBackClip, false); }
    bool isUcsFollowModeOn() const { return statusBit(OdDbViewportImpl::kUcsFollow); }
    void setUcsFollowModeOn() { setStatusBit(OdDbViewportImpl::kUcsFollow, true); }
    void setUcsFollowModeOff() { setStatusBit(OdDbViewportImpl::kUcsFollow, false); }
    bool isFrontClipAtEye() const { return !statusBit(OdDbViewportImpl::kFrontClipNotAtEye); }
    void setFrontClipAtEyeOn() { setStatusBit(OdDbViewportImpl::kFrontClipNotAtEye, false); }
    void setFrontClipAtEyeOff() { setStatusBit(OdDbViewportImpl::kFrontClipNotAtEye, true); }
    bool isUcsIconVisible() const { return statusBit(OdDbViewportImpl::kUcsIconVisible); }
    void setUcsIconVisible() { setStatusBit(OdDbViewportImpl::kUcsIconVisible, true); }
    void setUcsIconInvisible() { setStatusBit(OdDbViewportImpl::kUcsIconVisible, false); }
    bool isUcsIconAtOrigin() const { return statusBit(OdDbViewportImpl::kUcsIconAtOrigin); }
    void setUcsIconAtOrigin() { setStatusBit(OdDbViewportImpl::kUcsIconAtOrigin, true); }
    void setUcsIconAtCorner() { setStatusBit(OdDbViewportImpl::kUcsIconAtOrigin, false); }
    bool isSnapOn() const { return statusBit(OdDbViewportImpl::kSnap); }
    void setSnapOn() { setStatusBit(OdDbViewportImpl::kSnap, true); }
    void setSnapOff() { setStatusBit(OdDbViewportImpl::kSnap, false); }
    bool isGridOn() const { return statusBit(OdDbViewportImpl::kGrid); }
    void setGridOn() { setStatusBit(OdDbViewportImpl::kGrid, true); }
    void setGridOff() { setStatusBit(OdDbViewportImpl::kGrid, false); }
    bool isSnapIsometric() const { return statusBit(OdDbViewportImpl::kSnapIsometric); }
    void setSnapIsometric() { setStatusBit(OdDbViewportImpl::kSnapIsometric, true); }
    void setSnapStandard() { setStatusBit(OdDbViewportImpl::kSnapIsometric, false); }
    bool isHiddenLinePlot() const { return statusBit(OdDbViewportImpl::kHiddenLinePlot); }
    void setHiddenLinePlotOn() { setStatusBit(OdDbViewportImpl::kHiddenLinePlot, true); }
    void setHiddenLinePlotOff() { setStatusBit(OdDbViewportImpl::kHiddenLinePlot, false); }
    bool isNonRectClipOn() const { return statusBit(OdDbViewportImpl::kNonRectClip); }
    void setNonRectClipOn() { setStatusBit(OdDbViewportImpl::kNonRectClip, true); }
    void setNonRectClipOff() { setStatusBit(OdDbViewportImpl::kNonRectClip, false); }
    // The entity whose outline clips the viewport; null for none.
    OdDbObjectId nonRectClipEntityId() const;
    void setNonRectClipEntityId(const OdDbObjectId& clipEntityId);
    bool isGridBoundToLimits() const { return !statusBit(OdDbViewportImpl::kGridNotBoundToLimits); }
    void setGridBoundToLimits(bool bBound) { setStatusBit(OdDbViewportImpl::kGridNotBoundToLimits, !bBound); }
    bool isGridAdaptive() const { return statusBit(OdDbViewportImpl::kGridAdaptive); }
    void setGridAdaptive(bool bOn) { setStatusBit(OdDbViewportImpl::kGridAdaptive, bOn); }
    bool isGridSubdivisionRestricted() const { return !statusBit(OdDbViewportImpl::kGridSubdivisionNotRestricted); }
    void setGridSubdivisionRestricted(bool bOn)
    {
        setStatusBit(OdDbViewportImpl::kGridSubdivisionNotRestricted, !bOn);
    }
    bool isGridFollow() const { return statusBit(OdDbViewportImpl::kGridFollow); }
    void setGridFollow(bool bOn) { setStatusBit(OdDbViewportImpl::kGridFollow, bOn); }

    // On and off. A viewport is on when it is not switched off and its layout
    // lists it; switching on a viewport its layout does not list yet leaves
    // the switch pending. number() is its position in the layout's list
    // (erased ones counted), -1 when it is off or not listed.
    bool isOn() const;
    void setOn();
    void setOff();
    OdInt32 number() const;
    bool isOnPending() const;

    // The layout of the block that owns the viewport; null when the owner does
    // not open (OdError_NotThatKindOfClass for an owner that is not a block).
    OdDbObjectId layoutId() const;
    // Whether the viewport comes first in its layout's list (the viewport that
    // shows the sheet itself); false when the layout does not open.
    bool isOverallViewport() const;
    // For the overall viewport: bit 1 when it does not look along +Z or is
    // twisted, bit 2 when it renders, bit 4 in perspective; 0 for any other
    // viewport. A view from below (-Z) is not the plan view.
    int paperViewKind() const;
    // Gives pView (a view-like object) the plan view of this overall viewport,
    // through both objects' view extensions: looking down +Z at the viewport's
    // centre when it looks elsewhere or in perspective, and without rendering
    // when it renders. Nothing happens for the plan view or a null pView.
    void copyPlanViewTo(OdRxObject* pView) const;

    // The UCS shown in the viewport.
    void getUcs(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const;
    OdDbObjectId ucsId() const;
    // Axes that are not perpendicular (or of zero length) throw OdError 148.
    void setUcs(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis);
    // The UCS of a UCS record (OdError_NotThatKindOfClass for another record).
    void setUcs(const OdDbObjectId& ucsId);
    // An orthographic UCS of kind 1 to 6 over the database's base UCS of paper
    // space (the overall viewport) or model space; the viewport's own database
    // when it has one, else pDb (OdError 122 without either).
    void setUcs(OdInt32 orthoType, OdDbDatabase* pDb = nullptr);
    bool isUcsOrthographic(OdInt32& type, OdDbDatabase* pDb = nullptr) const;

    // Layers frozen in this viewport only. Freezing appends each id not listed
    // yet, in the order given; the listing gives the live ones.
    void freezeLayers(const OdDbObjectIdArray& layerIds);
    void getFrozenLayers(OdDbObjectIdArray& layerIds) const;
    bool isLayerFrozen(const OdDbObjectId& layerId) const;
    void thawAllLayers();

    // Standard scales: 0 scale to fit, 1 custom (read only), 2 to 34 the factors
    // 1:1 ... 1'-0" = 1'-0" in the order of the default scale list. Setting 1 or
    // an index above 34 throws OdError 5; reading gives the first index whose
    // factor matches height / viewHeight within kOdGePaperTol, else 1.
    void setStandardScale(OdUInt32 index);
    OdUInt32 standardScale() const;
    // height / viewHeight, kept finite.
    double customScale() const;
    // A factor not above kOdGePaperTol (or NaN) throws OdError 5.
    void setCustomScale(double factor);
    // Fits the view to the drawing through the view extension (margin 1.02);
    // OdError_NotThatKindOfClass when the viewport has none.
    void scaleToFit();

    OdDbViewportImpl* viewportImpl() const { return static_cast<OdDbViewportImpl*>(impl()); }

    static void rxInit();
    static void rxUninit();

protected:
    OdDbViewport();

private:
    // The viewport's position in its layout's list; -1 without a layout.
    OdInt32 layoutPosition(bool skipErased) const;
    bool statusBit(OdUInt32 bit) const;
    void setStatusBit(OdUInt32 bit, bool bOn);
};
typedef OdSmartPtr<OdDbViewport> OdDbViewportPtr;

// a / b without overflow: 0 for a == 0; +-1e300 when b is 0 or the quotient
// would leave the double range (negative when exactly one of them is).
double safeDivide(double a, double b);
