#pragma once
// OdGiDummyViewport: the viewport the base vectorizer hands to conveyor nodes when
// nothing better is known. Every question gets a neutral answer: identity
// transforms, no perspective, the camera at the origin looking at (0, 0, 1) with
// up (0, 1, 0), serial and window number -1, device corners (0, 0) and (100, 100),
// no clipping, linetype factors 1.0, every layer shown, no client object.
// One statically initialised instance serves the process; counting does nothing.

#include "runtime/OdGiCommonDraw.h"

class OdGiDummyViewport : public OdGiViewport {
public:
    // The one instance: never counted, never freed before exit.
    static const OdGiViewport& instance();

    OdGeMatrix3d getModelToEyeTransform() const override;
    OdGeMatrix3d getEyeToModelTransform() const override;
    OdGeMatrix3d getWorldToEyeTransform() const override;
    OdGeMatrix3d getEyeToWorldTransform() const override;
    bool perspectiveEnabled() const override { return false; }
    bool projectPerspective(OdGePoint3d&) const override { return false; }
    bool unprojectPerspective(OdGePoint3d&) const override { return false; }
    void pixelDensity(const OdGePoint3d&, OdGeVector2d&, bool) const override {}
    OdGePoint3d eyeLocation() const override;
    OdGePoint3d eyeTarget() const override;
    OdGeVector3d eyeUpVector() const override;
    // Target minus position.
    OdGeVector3d viewDirection() const override;
    OdInt32 viewportSerial() const override { return -1; }
    OdInt32 clientWindowNumber() const override { return -1; }
    void viewportDeviceCorners(OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) const override;
    // Both flags false; the distances are left as they were.
    bool clipDistances(bool& bFrontOn, bool& bBackOn, double& front, double& back) const override;
    double linetypeScaleFactor() const override { return 1.0; }
    double linetypeGenerationThreshold() const override { return 1.0; }
    bool layerShown(OdDbStub*) const override { return true; }
    const OdRxObject* clientViewportObject() const override { return nullptr; }
};
