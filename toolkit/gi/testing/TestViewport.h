#pragma once
// Test support: a viewport with neutral answers (identity transforms, camera at
// the origin looking at (0, 0, 1), device corners (0, 0) - (100, 100)) and a
// settable view direction; a graphics-system view with a settable render mode.
// Use both in their static forms.

#include "ge/OdGeMatrix3d.h"
#include "ge/OdGePoint2d.h"
#include "ge/OdGeVector2d.h"
#include "runtime/OdGiCommonDraw.h"
#include "gi/context/OdGsView.h"

class TestViewport : public OdGiViewport {
public:
    OdGeMatrix3d getModelToEyeTransform() const override { return OdGeMatrix3d(); }
    OdGeMatrix3d getEyeToModelTransform() const override { return OdGeMatrix3d(); }
    OdGeMatrix3d getWorldToEyeTransform() const override { return OdGeMatrix3d(); }
    OdGeMatrix3d getEyeToWorldTransform() const override { return OdGeMatrix3d(); }
    bool perspectiveEnabled() const override { return false; }
    // Reports failure and leaves the point as it came, in keeping with perspective being off.
    bool projectPerspective(OdGePoint3d&) const override { return false; }
    bool unprojectPerspective(OdGePoint3d&) const override { return false; }
    // Does not write the density, so the caller reads back whatever its vector held before the
    // call.
    void pixelDensity(const OdGePoint3d&, OdGeVector2d&, bool) const override {}
    OdGePoint3d eyeLocation() const override { return OdGePoint3d(); }
    // Does not follow the direction field: with direction set to (1, 0, 0) the target is still (0,
    // 0, 1).
    OdGePoint3d eyeTarget() const override { return OdGePoint3d(0, 0, 1); }
    OdGeVector3d eyeUpVector() const override { return OdGeVector3d(0, 1, 0); }
    OdGeVector3d viewDirection() const override { return direction; }
    OdInt32 viewportSerial() const override { return -1; }
    OdInt32 clientWindowNumber() const override { return -1; }
    void viewportDeviceCorners(OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) const override
    {
        lowerLeft = OdGePoint2d(0, 0);
        upperRight = OdGePoint2d(100, 100);
    }
    bool clipDistances(bool& bFrontOn, bool& bBackOn, double&, double&) const override
    {
        // Both flags are cleared but neither distance is written, so a caller must check the flags
        // before it reads a distance.
        bFrontOn = bBackOn = false;
        return false;
    }
    double linetypeScaleFactor() const override { return 1.0; }
    double linetypeGenerationThreshold() const override { return 1.0; }
    bool layerShown(OdDbStub*) const override { return true; }
    const OdRxObject* clientViewportObject() const override { return nullptr; }

    // Handed out exactly as set, without being normalised.
    OdGeVector3d direction = OdGeVector3d(0, 0, 1);
};

class TestGsView : public OdGsView {
public:
    OdInt32 mode() const override { return renderMode; }
    bool isVisible() const override { return bVisible; }
    void show() override { bVisible = true; }
    void hide() override { bVisible = false; }
    void rangeCorners(OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) const override
    {
        lowerLeft = rangeLowerLeft;
        upperRight = rangeUpperRight;
    }
    // Independent of the range corners: moving the upper right corner to (10, 10) leaves this at
    // 1.0 until range is set too.
    double rangeMeasure() const override { return range; }
    double scaleValue() const override { return scale; }
    void worldToDeviceMatrix(OdGeMatrix3d& matrix) const override { matrix = worldToDevice; }
    OdInt32 renderMode = 0;
    OdGePoint2d rangeLowerLeft = OdGePoint2d(0, 0);
    OdGePoint2d rangeUpperRight = OdGePoint2d(1, 1);
    double range = 1.0;
    double scale = 1.0;
    bool bVisible = true;
    OdGeMatrix3d worldToDevice;
};
