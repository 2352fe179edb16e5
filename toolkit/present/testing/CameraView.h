/*
 * Stores the arguments of setView and setViewport in public members, which a test reads directly.
 * Only the field size is also given back through the view's own methods; the other overrides do
 * nothing or return fixed values, whatever camera was set.
 */
#pragma once
// Test support: a graphics view that only keeps the camera and viewport it is
// given and answers its field; a test may give it the view extension it answers.

#include "db/objects/OdAbstractViewPE.h"
#include "gi/context/OdGsView.h"

class CameraView : public OdGsView {
public:
    void setView(const OdGePoint3d& position, const OdGePoint3d& target, const OdGeVector3d& upVector,
                 double fieldWidth, double fieldHeight, OdInt32 projection) override
    {
        m_position = position;
        m_target = target;
        m_upVector = upVector;
        m_fieldWidth = fieldWidth;
        m_fieldHeight = fieldHeight;
        m_projection = projection;
    }
    void setViewport(const OdGePoint2d& lowerLeft, const OdGePoint2d& upperRight) override
    {
        m_lowerLeft = lowerLeft;
        m_upperRight = upperRight;
    }
    double fieldWidth() const override { return m_fieldWidth; }
    double fieldHeight() const override { return m_fieldHeight; }
    OdInt32 mode() const override { return 0; }
    void hide() override {}
    void show() override {}
    bool isVisible() const override { return true; }
    // Leaves both corners as the caller passed them.
    void rangeCorners(OdGePoint2d&, OdGePoint2d&) const override {}
    double rangeMeasure() const override { return 0.0; }
    double scaleValue() const override { return 1.0; }
    OdRxObjectPtr queryExtension(const OdRxClass* pProtocolClass) const override
    {
        // Only a request for exactly this descriptor gets the adapter; without an adapter, or for
        // another class, the base class answers.
        if (m_pAdapter && pProtocolClass == OdAbstractViewPE::desc())
            return OdRxObjectPtr(m_pAdapter);
        return OdGsView::queryExtension(pProtocolClass);
    }

    OdGePoint3d m_position;
    OdGePoint3d m_target;
    OdGeVector3d m_upVector;
    double m_fieldWidth = 0.0;
    double m_fieldHeight = 0.0;
    // Stays -1 until setView is called; the viewport corners likewise start at -1.
    OdInt32 m_projection = -1;
    OdGePoint2d m_lowerLeft{-1.0, -1.0};
    OdGePoint2d m_upperRight{-1.0, -1.0};
    // The test must keep the adapter alive while the view may be queried.
    OdAbstractViewPE* m_pAdapter = nullptr;  // not counted
};
