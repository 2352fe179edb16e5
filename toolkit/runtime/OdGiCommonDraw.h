#pragma once
// The drawing contexts handed to a drawable: the common context and its
// world and viewport forms, and the viewport a viewport context draws for (see
// OdGiInterfaceClass.h for the accessors).

#include "runtime/OdGiInterfaceClass.h"

class OdDbStub;
class OdGeMatrix3d;
class OdGePoint2d;
class OdGePoint3d;
class OdGeVector2d;
class OdGeVector3d;
class OdGiContext;
class OdGiLocalDrawableDesc;
class OdGiSubEntityTraits;
class OdGiViewport;
class OdGiViewportGeometry;
class OdGiWorldGeometry;

class OdGiCommonDraw : public OdRxObject {
    OD_GI_DECLARE_SLOT(OdGiCommonDraw)

public:
    // Why the drawable is being drawn: 2 for display; 7 when only its extents
    // are measured (text then counts by its cell box); 4 when extents are
    // measured from the drawn outlines themselves. Callers may set other kinds
    // that drawables test for (multi-line text draws its decorations its own
    // way under 5).
    virtual OdInt32 regenerationKind() const = 0;
    // True when drawing is to stop.
    virtual bool regenAbort() const = 0;
    virtual OdGiSubEntityTraits& subEntityTraits() const = 0;
    // The graphics context drawing happens in; never null.
    virtual OdGiContext* giContext() const = 0;
    // True while an object is dragged; false by default.
    virtual bool dragMode() const { return false; }
    // The largest distance a curve of the deviation type may keep from its
    // polyline near the point; 0 (the context decides) by default.
    virtual double deviation(OdUInt32 deviationType, const OdGePoint3d& point) const;
    // The context's numeric setting; 4 (the default context's) by default.
    virtual OdUInt32 numericSetting() const { return 4; }
    // The innermost drawable being drawn, with the current selection marker
    // written into it; null by default and between drawables.
    virtual const OdGiLocalDrawableDesc* currentDrawableDesc() { return nullptr; }
};

class OdGiWorldDraw : public OdGiCommonDraw {
    OD_GI_DECLARE_SLOT(OdGiWorldDraw)
    OD_GI_DECLARE_RXCLASS()

public:
    virtual OdGiWorldGeometry& geometry() const = 0;
};

class OdGiViewportDraw : public OdGiCommonDraw {
    OD_GI_DECLARE_SLOT(OdGiViewportDraw)
    OD_GI_DECLARE_RXCLASS()

public:
    // The geometry the viewport pass draws into; null where the draw offers none.
    virtual OdGiViewportGeometry* viewportGeometry() const { return nullptr; }
    // The viewport drawn into; null where the draw knows none.
    virtual const OdGiViewport* viewport() const { return nullptr; }
};

// The view a drawable is drawn into. Points and vectors are in world
// coordinates unless a name says otherwise.
class OdGiViewport : public OdRxObject {
    OD_GI_DECLARE_SLOT(OdGiViewport)
    OD_GI_DECLARE_RXCLASS()

public:
    virtual OdGeMatrix3d getModelToEyeTransform() const = 0;
    virtual OdGeMatrix3d getEyeToModelTransform() const = 0;
    virtual OdGeMatrix3d getWorldToEyeTransform() const = 0;
    virtual OdGeMatrix3d getEyeToWorldTransform() const = 0;
    virtual bool perspectiveEnabled() const = 0;
    // Converts the point in place; false when the view has no perspective.
    virtual bool projectPerspective(OdGePoint3d& point) const = 0;
    virtual bool unprojectPerspective(OdGePoint3d& point) const = 0;
    virtual void pixelDensity(const OdGePoint3d& point, OdGeVector2d& density, bool bUsePerspective) const = 0;
    virtual OdGePoint3d eyeLocation() const = 0;
    virtual OdGePoint3d eyeTarget() const = 0;
    virtual OdGeVector3d eyeUpVector() const = 0;
    // From the camera target towards the camera.
    virtual OdGeVector3d viewDirection() const = 0;
    virtual OdInt32 viewportSerial() const = 0;
    virtual OdInt32 clientWindowNumber() const = 0;
    virtual void viewportDeviceCorners(OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) const = 0;
    // True when either clip is on.
    virtual bool clipDistances(bool& bFrontOn, bool& bBackOn, double& front, double& back) const = 0;
    virtual double linetypeScaleFactor() const = 0;
    virtual double linetypeGenerationThreshold() const = 0;
    virtual bool layerShown(OdDbStub* layerId) const = 0;
    virtual const OdRxObject* clientViewportObject() const = 0;
};
