/*
 * Records zoom, view and render-mode requests in lists a test can read, and answers the view
 * getters from members the test can set. The registration object owns the recorder and attaches it
 * to a class, so code that looks up the view extension there reaches it until the registration
 * ends. The getters leave no record, and a recorded setView does not change what they answer.
 */
#pragma once
// Test support: a view extension that records what it is asked, registered on
// a class (the viewport class unless told) for the lifetime of the object.

#include "db/objects/OdAbstractViewPE.h"
#include "db/objects/OdDbViewport.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

#include <utility>
#include <vector>

class RecordingViewPE : public OdAbstractViewPE {
public:
    struct ZoomCall {
        // Kept to compare identity only; the record does not own the view.
        const OdRxObject* pView;
        // Only whether a box was passed is kept, not the box.
        bool bExtentsGiven;
        double marginFactor;
    };

    bool zoomExtents(OdRxObject* pView, const OdGeBoundBlock3d* pExtents, double marginFactor) const override
    {
        m_zoomCalls.push_back({pView, pExtents != nullptr, marginFactor});
        // Reports success without touching the view.
        return true;
    }

    struct SetViewCall {
        const OdRxObject* pView;
        // Points and vectors are held by value, so a record outlasts the arguments of its call.
        OdGePoint3d target;
        OdGeVector3d direction;
        OdGeVector3d upVector;
        double fieldWidth;
        double fieldHeight;
        bool bPerspective;
        OdGePoint2d viewOffset;
    };

    OdGeVector3d direction(const OdRxObject*) const override { return m_direction; }
    double fieldWidth(const OdRxObject*) const override { return m_fieldWidth; }
    double fieldHeight(const OdRxObject*) const override { return m_fieldHeight; }
    OdGePoint2d viewOffset2d(const OdRxObject*) const override { return m_viewOffset; }
    void setView(OdRxObject* pView, const OdGePoint3d& target, const OdGeVector3d& direction,
                 const OdGeVector3d& upVector, double fieldWidth, double fieldHeight, bool bPerspective,
                 const OdGePoint2d& viewOffset) const override
    {
        m_setViewCalls.push_back(
            {pView, target, direction, upVector, fieldWidth, fieldHeight, bPerspective, viewOffset});
    }
    void setRenderMode(OdRxObject* pView, OdInt32 mode) const override
    {
        m_renderModeCalls.push_back({pView, mode});
    }

    // What the getters answer, for every view.
    OdGeVector3d m_direction = OdGeVector3d::kZAxis;
    double m_fieldWidth = 1.0;
    double m_fieldHeight = 1.0;
    OdGePoint2d m_viewOffset;

    mutable std::vector<ZoomCall> m_zoomCalls;
    mutable std::vector<SetViewCall> m_setViewCalls;
    mutable std::vector<std::pair<const OdRxObject*, OdInt32>> m_renderModeCalls;
};

class RecordingViewPERegistration {
public:
    explicit RecordingViewPERegistration(OdRxClass* pClass = OdDbViewport::desc()) : m_pClass(pClass)
    {
        // The class is given the address of the member, which is one reason this object must not
        // be copied.
        m_pClass->addExtension(OdAbstractViewPE::desc(), &m_pe);
    }
    // The body runs before the members are destroyed, so the extension is detached while it still
    // exists.
    ~RecordingViewPERegistration() { m_pClass->removeExtension(OdAbstractViewPE::desc()); }
    RecordingViewPERegistration(const RecordingViewPERegistration&) = delete;
    RecordingViewPERegistration& operator=(const RecordingViewPERegistration&) = delete;

    OdRxClass* m_pClass;
    OdStaticRxObject<RecordingViewPE> m_pe;
};
