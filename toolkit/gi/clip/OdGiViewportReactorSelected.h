#pragma once
// OdGiViewportReactorSelected: the viewport a selection reactor is handed while
// collected hits are reported. It wraps the conveyor's viewport (not owned) and
// answers the model-to-eye transform saved with the hit's path, and its inverse,
// in place of the viewport's own; without a saved transform those two are the
// viewport's world-to-eye and eye-to-world transforms. Everything else is the
// wrapped viewport's. It lives on the stack of the report.

#include "ge/OdGeMatrix3d.h"
#include "runtime/OdGiCommonDraw.h"

#include <memory>

class OdGiViewportReactorSelected : public OdGiViewport {
public:
    explicit OdGiViewportReactorSelected(const OdGiViewport& wrapped) : m_wrapped(wrapped) {}

    void setTransform(std::shared_ptr<const OdGeMatrix3d> pTransform) { m_pTransform = std::move(pTransform); }

    OdGeMatrix3d getModelToEyeTransform() const override
    {
        return m_pTransform ? *m_pTransform : m_wrapped.getWorldToEyeTransform();
    }
    OdGeMatrix3d getEyeToModelTransform() const override
    {
        return m_pTransform ? m_pTransform->inverse() : m_wrapped.getEyeToWorldTransform();
    }
    OdGeMatrix3d getWorldToEyeTransform() const override { return m_wrapped.getWorldToEyeTransform(); }
    OdGeMatrix3d getEyeToWorldTransform() const override { return m_wrapped.getEyeToWorldTransform(); }
    bool perspectiveEnabled() const override { return m_wrapped.perspectiveEnabled(); }
    bool projectPerspective(OdGePoint3d& point) const override { return m_wrapped.projectPerspective(point); }
    bool unprojectPerspective(OdGePoint3d& point) const override { return m_wrapped.unprojectPerspective(point); }
    void pixelDensity(const OdGePoint3d& point, OdGeVector2d& density, bool bUsePerspective) const override
    {
        m_wrapped.pixelDensity(point, density, bUsePerspective);
    }
    OdGePoint3d eyeLocation() const override { return m_wrapped.eyeLocation(); }
    OdGePoint3d eyeTarget() const override { return m_wrapped.eyeTarget(); }
    OdGeVector3d eyeUpVector() const override { return m_wrapped.eyeUpVector(); }
    OdGeVector3d viewDirection() const override { return m_wrapped.viewDirection(); }
    OdInt32 viewportSerial() const override { return m_wrapped.viewportSerial(); }
    OdInt32 clientWindowNumber() const override { return m_wrapped.clientWindowNumber(); }
    void viewportDeviceCorners(OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) const override
    {
        m_wrapped.viewportDeviceCorners(lowerLeft, upperRight);
    }
    bool clipDistances(bool& bFrontOn, bool& bBackOn, double& front, double& back) const override
    {
        return m_wrapped.clipDistances(bFrontOn, bBackOn, front, back);
    }
    double linetypeScaleFactor() const override { return m_wrapped.linetypeScaleFactor(); }
    double linetypeGenerationThreshold() const override { return m_wrapped.linetypeGenerationThreshold(); }
    bool layerShown(OdDbStub* layerId) const override { return m_wrapped.layerShown(layerId); }
    const OdRxObject* clientViewportObject() const override { return m_wrapped.clientViewportObject(); }

private:
    const OdGiViewport& m_wrapped;
    std::shared_ptr<const OdGeMatrix3d> m_pTransform;
};
