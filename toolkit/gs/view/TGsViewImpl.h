#pragma once
// TGsViewImpl: the generic part of a graphics-system view: camera, device rectangle,
// normalised viewport, clip planes, clip region, lineweight scaling and the transforms
// from world to device, computed lazily and cached until the next change.
//
// Coordinates: world -> eye (origin at the target; x, up, eye-direction axes) ->
// normalised (projection: the view's field fills its normalised viewport) -> device
// units (screen matrix: the normalised 0..1 square onto the device rectangle). The
// device's y axis grows downwards by default (deviceYFlipped).
//
// Operations that belong to the vectorizing view (drawables, update, navigation, the
// culling set-up) are left to derived classes; the hooks below are what this part asks
// of them. Reference counting is left to the concrete class.

#include "gi/context/OdGsView.h"
#include "ge/OdGeExtents3d.h"

#include <utility>

class TGsViewImpl : public OdGsView {
public:
    // The viewFlags bits.
    enum ViewFlags : OdUInt32 {
        kInvalid = 0x1,
        kRegenerationNeeded = 0x2,
        kBorderVisible = 0x4,
        kFrontClipOn = 0x8,
        kBackClipOn = 0x10,
        kPerspective = 0x20,
        kHidden = 0x40,
        kDisplayOption0 = 0x80,
        kDisplayOption1 = 0x100,
        kEyeToWorldCached = 0x200,
        kWorldToEyeCached = 0x400,
        kWorldToDeviceCached = 0x800,
        kSelecting = 0x2000,
        kNoDepthRange = 0x4000,
        kCullingSetUp = 0x8000,
        kMode1Forced = 0x10000,
        kMode2Forced = 0x20000,
    };

    TGsViewImpl();
    ~TGsViewImpl() override;

    OdGsDevice* device() const override { return m_pDevice; }
    OdGiContext* userGiContext() const override { return nullptr; }

    double lineweightScale() const override { return m_lineweightScale; }
    void setLineweightScale(double scale) override;
    void setLineweightPixelTable(OdInt32 count, const OdUInt8* pPixels) override;

    void setViewport(const OdGsDCRectDouble& rect) override;
    void setViewport(const OdGsDCRect& rect) override;
    void setViewport(const OdGePoint2d& lowerLeft, const OdGePoint2d& upperRight) override;
    void getViewport(OdGsDCRectDouble& rect) const override;
    void getViewport(OdGsDCRect& rect) const override;
    void getViewport(OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) const override;

    // A negative contour count, or a negative count, raises OdError(eInvalidInput)
    // before anything changes.
    void setViewportClipRegion(OdInt32 numContours, const OdInt32* numVertices,
                               const OdGePoint2d* vertices) override;
    void setViewportClipRegion(OdInt32 numContours, const OdInt32* numVertices,
                               const OdGsDCPoint* vertices) override;
    // Shares the stored arrays with the caller's.
    void viewportClipRegion(OdArray<OdInt32, OdMemoryAllocator<OdInt32>>& counts,
                            OdArray<OdGePoint2d, OdMemoryAllocator<OdGePoint2d>>& vertices) const override;
    // Rounds each vertex half away from zero; a coordinate beyond 32 bits raises
    // OdError(eCoordinateOutOfRange) and leaves both arrays empty.
    void viewportClipRegion(OdArray<OdInt32, OdMemoryAllocator<OdInt32>>& counts,
                            OdArray<OdGsDCPoint, OdMemoryAllocator<OdGsDCPoint>>& vertices) const override;

    void setViewClipBoundary(OdGsClipBoundaryRecord*, OdGiAbstractClipBoundary*) override;
    OdGsClipBoundaryRecord* viewClipBoundary(OdGiAbstractClipBoundary**) const override { return nullptr; }

    void setViewportBorderProperties(OdUInt32 color, OdInt32 weight) override;
    void getViewportBorderProperties(OdUInt32& color, OdInt32& weight) const override;
    void setViewportBorderVisibility(bool visible) override { setFlag(kBorderVisible, visible); }
    bool isViewportBorderVisible() const override { return hasFlag(kBorderVisible); }

    // Degenerate or non-finite input is ignored: nothing changes.
    void setView(const OdGePoint3d& position, const OdGePoint3d& target, const OdGeVector3d& upVector,
                 double fieldWidth, double fieldHeight, OdInt32 projection = 0) override;
    OdGePoint3d position() const override { return m_position; }
    OdGePoint3d target() const override { return m_target; }
    OdGeVector3d upVector() const override { return m_upVector; }
    double lensLength() const override { return m_lensLength; }
    void setLensLength(double lensLength) override;
    bool isPerspective() const override { return hasFlag(kPerspective); }
    // The stored field widened in one direction to fill the view without distortion.
    double fieldWidth() const override;
    double fieldHeight() const override;

    void setEnableFrontClip(bool enable) override { setClipFlag(kFrontClipOn, enable); }
    bool isFrontClipped() const override { return hasFlag(kFrontClipOn); }
    void setFrontClip(double distance) override;
    double frontClip() const override { return m_frontClipDistance; }
    void setEnableBackClip(bool enable) override { setClipFlag(kBackClipOn, enable); }
    bool isBackClipped() const override { return hasFlag(kBackClipOn); }
    void setBackClip(double distance) override;
    double backClip() const override { return m_backClipDistance; }

    OdGeMatrix3d worldToEyeMatrix() const override;
    OdGeMatrix3d projectionMatrix() const override;
    OdGeMatrix3d screenMatrix() const override;
    OdGeMatrix3d worldToDeviceMatrix() const override;
    void worldToDeviceMatrix(OdGeMatrix3d& xfm) const override { xfm = worldToDeviceMatrix(); }
    // What a background is laid out by: the field (viewCorners), the device corners
    // (viewDeviceCorners) and the eye-to-device map as projection, then screen.
    void fieldRectangle(OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) const override
    {
        viewCorners(lowerLeft, upperRight);
    }
    void deviceRectangle(OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) const override
    {
        viewDeviceCorners(lowerLeft, upperRight);
    }
    OdGeMatrix3d eyeToDeviceFirst() const override { return projectionMatrix(); }
    OdGeMatrix3d eyeToDeviceSecond() const override { return screenMatrix(); }
    OdGeMatrix3d eyeToWorldMatrix() const;
    // Screen × projection: what invalidation maps eye coordinates to the device with.
    OdGeMatrix3d eyeToScreenMatrix() const;

    bool setMode(OdInt32 mode) override;
    OdInt32 mode() const override { return m_renderMode; }
    void invalidate(const OdGsDCRect& rect) override;
    void invalidate() override;
    void hide() override { setFlag(kHidden, true); }
    void show() override { setFlag(kHidden, false); }
    bool isVisible() const override { return !hasFlag(kHidden); }

    void clientViewInfo(OdGsClientViewInfo& info) const override { info = m_clientInfo; }
    // 0 sets option 0; 1 option 1; anything else clears both.
    void setDisplayOption(OdInt32 option) override;
    // 0 when option 0 is set, 1 when option 1 is, else 2.
    OdInt32 displayOption() const;
    bool pointInViewport(const OdGePoint2d& point) const override;
    void pixelDensity(const OdGePoint3d& point, OdGeVector2d& density, bool perspective = false) const override;

    OdUInt32 viewFlags() const { return m_viewFlags; }
    // The eye system: from the target towards the camera, and the eye's x axis.
    const OdGeVector3d& eyeVector() const { return m_eyeVector; }
    const OdGeVector3d& xVector() const { return m_xVector; }
    const OdArray<OdUInt8, OdMemoryAllocator<OdUInt8>>& lineweightPixelTable() const { return m_lineweightPixelTable; }
    // From device points to eye coordinates as a parallel view of the current field
    // sees them (the outline of a clipped viewport).
    OdGeMatrix3d deviceToEyeMatrix() const;
    // Exchanges the lineweight scale and pixel table with the given ones without
    // invalidating (a pass that draws with other lineweights for a while).
    void swapLineweightSettings(double& scale, OdArray<OdUInt8, OdMemoryAllocator<OdUInt8>>& table)
    {
        std::swap(m_lineweightScale, scale);
        std::swap(m_lineweightPixelTable, table);
    }
    // Sets the render mode for a while without invalidating; answers the previous one.
    OdInt32 swapRenderMode(OdInt32 mode);
    // The quarter turn (0, 90, 180 or 270 degrees) of the device rectangle against the
    // device's axes.
    OdInt32 viewRotation() const;
    // The field's corners in eye coordinates around the target.
    void viewCorners(OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) const;
    // The normalised corners on the device, ordered along the device's axis directions.
    void viewDeviceCorners(OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) const;
    // The view's integer device rectangle (floor of the minimum, ceiling of the maximum).
    void viewDeviceRect(OdGsDCRect& rect) const;
    // The focal length of the perspective projection, in world units.
    double focalLength() const;
    // Eye coordinates to perspective-projected eye coordinates and back. Each answers
    // false and leaves the point alone for a parallel view or where the map is singular.
    bool perspectiveConversion(OdGePoint3d& point) const;
    bool reversePerspectiveConversion(OdGePoint3d& point) const;
    // Half a device pixel in world units at the point; kind 0 (circles) honours the
    // user context's circle zoom percent. 1e100 for a device without width or height.
    double deviation(OdInt32 kind, const OdGePoint3d& point) const;
    // The device width of a lineweight (hundredths of a millimetre): the pixel table's
    // entry at its lineweight index (OdError_InvalidIndex past the table), else the
    // lineweight times the lineweight scale, rounded.
    OdInt32 lineweightToPixels(OdInt32 lineweight) const;

    // Rounds half away from zero, clamped into the 32-bit range (NaN gives 0).
    static OdInt32 roundToInt32(double value);

    // The normalised viewport in device units, each extent at least half a unit.
    double pixelAspect() const;

protected:
    // The vectorizing view's answers: the allowed depth interval of its projection
    // (none here), the eye-space z range of its scene, and its step after the device
    // rectangle changed (the culling set-up).
    virtual bool allowedDepthInterval(double& lower, double& upper) const;
    virtual bool sceneDepth(double& front, double& back) const;
    virtual void onViewportChanged() {}

    bool hasFlag(OdUInt32 flag) const { return (m_viewFlags & flag) != 0; }
    void setFlag(OdUInt32 flag, bool on) const
    {
        m_viewFlags = on ? (m_viewFlags | flag) : (m_viewFlags & ~flag);
    }

    OdGsDevice* m_pDevice = nullptr;
    mutable OdUInt32 m_viewFlags = 0;
    OdUInt32 m_borderColor = 0;
    OdInt32 m_borderWeight = 0;
    double m_frontClipDistance = 1.0;
    double m_backClipDistance = 0.0;
    bool m_bDeviceXFlipped = false;
    bool m_bDeviceYFlipped = true;
    OdGsDCRectDouble m_deviceRect{OdGePoint2d(0, 0), OdGePoint2d(1, 1)};
    OdGsDCRectDouble m_normalizedViewport{OdGePoint2d(0, 0), OdGePoint2d(1, 1)};
    double m_fieldWidth = 1.0;
    double m_fieldHeight = 1.0;
    double m_lensLength = 50.0;
    double m_eyeDistance = 1.0;
    OdGePoint3d m_position = OdGePoint3d(0, 0, 1);
    OdGePoint3d m_target = OdGePoint3d(0, 0, 0);
    OdGeVector3d m_upVector = OdGeVector3d(0, 1, 0);
    OdGeVector3d m_eyeVector = OdGeVector3d(0, 0, 1);
    OdGeVector3d m_xVector = OdGeVector3d(1, 0, 0);
    mutable OdGeMatrix3d m_worldToDeviceCache;
    mutable OdGeMatrix3d m_eyeToWorldCache;
    mutable OdGeMatrix3d m_worldToEyeCache;
    OdArray<OdInt32, OdMemoryAllocator<OdInt32>> m_clipContourCounts;
    OdArray<OdGePoint2d, OdMemoryAllocator<OdGePoint2d>> m_clipVertices;
    double m_lineweightScale = 1.0;
    OdArray<OdUInt8, OdMemoryAllocator<OdUInt8>> m_lineweightPixelTable;
    OdGsClientViewInfo m_clientInfo;
    OdInt32 m_renderMode = 0;
    OdGeExtents3d m_sceneExtents;

private:
    void setClipFlag(OdUInt32 flag, bool enable);
    // The rotation-adjusted effective field (width and height with the stored values
    // swapped for a quarter turn).
    void rotatedField(double& width, double& height) const;
};
