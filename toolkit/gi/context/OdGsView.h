#pragma once
// OdGsView: the graphics system's view interface, and OdGsClientViewInfo, what a client
// tells a view about itself. The operations follow the OdRxObject operations in a fixed
// order (11 to 109, then the linetype and plot queries); the comments give the numbers.
//
// The graphics system's views implement every operation; an operation a view does not
// override raises OdError(eNotImplementedYet), so test views name only what they answer.
// Device rectangles are in device units, as doubles or as 32-bit ints; normalised
// viewports are fractions 0..1 of the device rectangle.

#include "ge/OdGeMatrix3d.h"
#include "ge/OdGePoint2d.h"
#include "ge/OdGePoint3d.h"
#include "ge/OdGeVector2d.h"
#include "ge/OdGeVector3d.h"
#include "runtime/OdArray.h"
#include "runtime/OdError.h"
#include "runtime/OdGiInterfaceClass.h"
#include "runtime/OdSmartPtr.h"

class OdDbStub;
class OdGiContext;
class OdGiDrawable;
class OdGiVisualStyle;
class OdGsClipBoundaryRecord;
class OdGiAbstractClipBoundary;
class OdGsDevice;
class OdGsModel;
class OdGsSelectionReactor;
class OdGsView;

typedef OdSmartPtr<OdGsView> OdGsViewPtr;
typedef OdArray<OdGsModel*, OdMemoryAllocator<OdGsModel*>> OdGsModelArray;

// A point and a rectangle of integer device units (right and bottom as given, not
// exclusive: the view keeps the corners it was handed).
struct OdGsDCPoint {
    OdInt32 x = 0;
    OdInt32 y = 0;
};
struct OdGsDCRect {
    OdGsDCPoint m_min;
    OdGsDCPoint m_max;
};
// A device rectangle in device units as doubles: lower-left, upper-right.
struct OdGsDCRectDouble {
    OdGePoint2d m_min;
    OdGePoint2d m_max;
};

// Copied into and out of a view as a whole; the smart pointer counts its object.
struct OdGsClientViewInfo {
    enum ViewportFlags : OdUInt32 {
        kInsideOverallView = 0x1,   // a view shown inside its device's overall view
        kOverallView = 0x2,         // the device's overall view
        kSameAsOverallView = 0x4,   // may count as the same view as the overall view
        kIdIsViewNumber = 0x8,      // viewportId is also the view's number within its device
    };
    OdInt32 viewportId = -1;
    OdInt32 windowId = 0;
    OdDbStub* viewportObjectId = nullptr;  // not counted
    OdRxObjectPtr contextualAttributes;
    OdUInt32 viewportFlags = 0;
};

class OdGsView : public OdRxObject {
    OD_GI_DECLARE_SLOT(OdGsView)
    OD_GI_DECLARE_RXCLASS()

public:
    // 11-13: the device and the user's graphics context.
    virtual OdGsDevice* device() const { notImplemented(); }
    virtual OdGiContext* userGiContext() const { notImplemented(); }
    virtual void setUserGiContext(OdGiContext*) { notImplemented(); }
    // 14-16: device pixels per lineweight unit, or an explicit pixel width per lineweight index.
    virtual double lineweightScale() const { notImplemented(); }
    virtual void setLineweightScale(double) { notImplemented(); }
    virtual void setLineweightPixelTable(OdInt32, const OdUInt8*) { notImplemented(); }
    // 17-22: the device rectangle (doubles, then ints) and the normalised viewport.
    virtual void setViewport(const OdGsDCRectDouble&) { notImplemented(); }
    virtual void setViewport(const OdGsDCRect&) { notImplemented(); }
    virtual void setViewport(const OdGePoint2d&, const OdGePoint2d&) { notImplemented(); }
    virtual void getViewport(OdGsDCRectDouble&) const { notImplemented(); }
    virtual void getViewport(OdGsDCRect&) const { notImplemented(); }
    virtual void getViewport(OdGePoint2d&, OdGePoint2d&) const { notImplemented(); }
    // 23-26: the polygonal clip region: a vertex count per contour, then all vertices.
    virtual void setViewportClipRegion(OdInt32, const OdInt32*, const OdGePoint2d*) { notImplemented(); }
    virtual void setViewportClipRegion(OdInt32, const OdInt32*, const OdGsDCPoint*) { notImplemented(); }
    virtual void viewportClipRegion(OdArray<OdInt32, OdMemoryAllocator<OdInt32>>&,
                                    OdArray<OdGePoint2d, OdMemoryAllocator<OdGePoint2d>>&) const
    {
        notImplemented();
    }
    virtual void viewportClipRegion(OdArray<OdInt32, OdMemoryAllocator<OdInt32>>&,
                                    OdArray<OdGsDCPoint, OdMemoryAllocator<OdGsDCPoint>>&) const
    {
        notImplemented();
    }
    // 27-28: the view clip boundary.
    virtual void setViewClipBoundary(OdGsClipBoundaryRecord*, OdGiAbstractClipBoundary*) { notImplemented(); }
    virtual OdGsClipBoundaryRecord* viewClipBoundary(OdGiAbstractClipBoundary**) const { notImplemented(); }
    // 29-32: the viewport border.
    virtual void setViewportBorderProperties(OdUInt32, OdInt32) { notImplemented(); }
    virtual void getViewportBorderProperties(OdUInt32&, OdInt32&) const { notImplemented(); }
    virtual void setViewportBorderVisibility(bool) { notImplemented(); }
    virtual bool isViewportBorderVisible() const { notImplemented(); }
    // 33-41: the camera. Projection 0 is parallel, 1 perspective.
    virtual void setView(const OdGePoint3d&, const OdGePoint3d&, const OdGeVector3d&, double, double,
                         OdInt32 = 0)
    {
        notImplemented();
    }
    virtual OdGePoint3d position() const { notImplemented(); }
    virtual OdGePoint3d target() const { notImplemented(); }
    virtual OdGeVector3d upVector() const { notImplemented(); }
    virtual double lensLength() const { notImplemented(); }
    virtual void setLensLength(double) { notImplemented(); }
    virtual bool isPerspective() const { notImplemented(); }
    virtual double fieldWidth() const { notImplemented(); }
    virtual double fieldHeight() const { notImplemented(); }
    // 42-49: front and back clip planes, as z in eye coordinates.
    virtual void setEnableFrontClip(bool) { notImplemented(); }
    virtual bool isFrontClipped() const { notImplemented(); }
    virtual void setFrontClip(double) { notImplemented(); }
    virtual double frontClip() const { notImplemented(); }
    virtual void setEnableBackClip(bool) { notImplemented(); }
    virtual bool isBackClipped() const { notImplemented(); }
    virtual void setBackClip(double) { notImplemented(); }
    virtual double backClip() const { notImplemented(); }
    // 50-54: the transforms.
    virtual OdGeMatrix3d worldToEyeMatrix() const { notImplemented(); }
    virtual OdGeMatrix3d projectionMatrix() const { notImplemented(); }
    virtual OdGeMatrix3d screenMatrix() const { notImplemented(); }
    virtual OdGeMatrix3d worldToDeviceMatrix() const { notImplemented(); }
    virtual void worldToDeviceMatrix(OdGeMatrix3d&) const { notImplemented(); }
    // 55-56: the render mode: -1 to 6 (0 plain wires in 2D, 1 hidden lines, 2 and the
    // others shaded forms); what the geometry simplifier decides fills and edges by.
    virtual bool setMode(OdInt32) { notImplemented(); }
    virtual OdInt32 mode() const = 0;
    // 57-61: root drawables and their models. The model is taken as any object and
    // cast: an object that is no graphics-cache model is refused.
    virtual bool add(OdGiDrawable*, OdRxObject*) { notImplemented(); }
    virtual bool erase(OdGiDrawable*) { notImplemented(); }
    virtual void eraseAll() { notImplemented(); }
    virtual OdGsModel* modelOf(OdGiDrawable*) const { notImplemented(); }
    virtual void models(OdGsModelArray&) const { notImplemented(); }
    // 62-68: validity and update.
    virtual void invalidate(const OdGsDCRect&) { notImplemented(); }
    virtual void invalidate() { notImplemented(); }
    virtual bool isValid() const { notImplemented(); }
    virtual void update() { notImplemented(); }
    virtual void beginInteractivity(double, double) { notImplemented(); }
    virtual void endInteractivity() { notImplemented(); }
    virtual void flush() { notImplemented(); }
    // 69-71: whether the view is shown on its device; a viewport switched off hides its view.
    virtual void hide() = 0;
    virtual void show() = 0;
    virtual bool isVisible() const = 0;
    // 72-76: frozen layers, cached geometry and selection.
    virtual void freezeLayer(OdDbStub*) { notImplemented(); }
    virtual void thawLayer(OdDbStub*) { notImplemented(); }
    virtual void clearFrozenLayers() { notImplemented(); }
    virtual void invalidateCachedViewportGeometry() { notImplemented(); }
    virtual void select(const OdGsDCPoint*, int, OdGsSelectionReactor*, OdInt32) { notImplemented(); }
    // 77-88: navigation and view copies.
    virtual void dolly(double, double, double) { notImplemented(); }
    virtual void dolly(const OdGeVector3d&) { notImplemented(); }
    virtual void roll(double) { notImplemented(); }
    virtual void orbit(double, double) { notImplemented(); }
    virtual void zoom(double) { notImplemented(); }
    virtual void pan(double, double) { notImplemented(); }
    virtual void zoomExtents(const OdGePoint3d&, const OdGePoint3d&) { notImplemented(); }
    virtual void zoomWindow(const OdGePoint2d&, const OdGePoint2d&) { notImplemented(); }
    virtual bool pointInView(const OdGePoint3d&) const { notImplemented(); }
    virtual bool extentsInView(const OdGePoint3d&, const OdGePoint3d&) const { notImplemented(); }
    virtual OdGsViewPtr cloneView(bool = true, bool = false) { notImplemented(); }
    virtual void copyViewParametersTo(OdGsView*) const { notImplemented(); }
    // 89-94: snapshots and interactivity queries no view of the toolkit answers.
    virtual bool exceededBounds() { notImplemented(); }
    virtual void enableStereo(bool) { notImplemented(); }
    virtual bool isStereoEnabled() const { notImplemented(); }
    virtual void setStereoParameters(double, double) { notImplemented(); }
    virtual void getStereoParameters(double&, double&) const { notImplemented(); }
    virtual void initLights(OdRxObject*) { notImplemented(); }
    // 95-98: scale multipliers.
    virtual void setAlternateScaleMultiplier(double) { notImplemented(); }
    virtual double alternateScaleMultiplier() const { notImplemented(); }
    virtual void setLinetypeScaleMultiplier(double) { notImplemented(); }
    virtual double linetypeScaleMultiplier() const { notImplemented(); }
    // 99-102: client information, display option, viewport hit test, pixel density.
    virtual void clientViewInfo(OdGsClientViewInfo&) const { notImplemented(); }
    virtual void setDisplayOption(OdInt32) { notImplemented(); }
    virtual bool pointInViewport(const OdGePoint2d&) const { notImplemented(); }
    virtual void pixelDensity(const OdGePoint3d&, OdGeVector2d&, bool = false) const { notImplemented(); }
    // 103-108: background and visual style.
    virtual void setBackground(OdDbStub*) { notImplemented(); }
    virtual OdDbStub* background() const { notImplemented(); }
    virtual void setVisualStyle(OdDbStub*) { notImplemented(); }
    virtual void setVisualStyleObject(OdDbStub*) { notImplemented(); }
    virtual bool visualStyle(OdGiVisualStyle&) const { notImplemented(); }
    virtual OdDbStub* visualStyleId() const { notImplemented(); }
    // 109: not implemented by any view.
    virtual void unsupportedOperation(OdRxObject*) { notImplemented(); }

    // The linetype and plot queries. Device units per hundredth of a millimetre of
    // lineweight; 0 when not set.
    virtual double lineweightToDeviceScale() const { return 0.0; }
    // The view's range as two corners, its measure over that range, and its scale:
    // what a view-scaled linetype component is sized by.
    virtual void rangeCorners(OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) const = 0;
    virtual double rangeMeasure() const = 0;
    virtual double scaleValue() const = 0;

    // The background queries. The corners (x, y) of the view's field in eye
    // coordinates, centred on the projected target.
    virtual void fieldRectangle(OdGePoint2d&, OdGePoint2d&) const { notImplemented(); }
    // The view's lower-left and upper-right device corners, ordered by its axis flags.
    virtual void deviceRectangle(OdGePoint2d&, OdGePoint2d&) const { notImplemented(); }
    // Two transforms whose product, second x first, maps eye to device coordinates.
    virtual OdGeMatrix3d eyeToDeviceFirst() const { notImplemented(); }
    virtual OdGeMatrix3d eyeToDeviceSecond() const { notImplemented(); }

protected:
    [[noreturn]] static void notImplemented() { throwOdError(eNotImplementedYet); }
};
