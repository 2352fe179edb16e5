#pragma once
// Test support: a view extension that records what it is asked, registered on
// the viewport class for the lifetime of the object.

#include "db/objects/OdAbstractViewPE.h"
#include "db/objects/OdDbViewport.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

#include <vector>

class RecordingViewPE : public OdAbstractViewPE {
public:
    struct ZoomCall {
        const OdRxObject* pView;
        bool bExtentsGiven;
        double marginFactor;
    };

    void zoomExtents(OdRxObject* pView, const OdGeBoundBlock3d* pExtents, double marginFactor) const override
    {
        m_zoomCalls.push_back({pView, pExtents != nullptr, marginFactor});
    }

    mutable std::vector<ZoomCall> m_zoomCalls;
};

class RecordingViewPERegistration {
public:
    RecordingViewPERegistration() { OdDbViewport::desc()->addExtension(OdAbstractViewPE::desc(), &m_pe); }
    ~RecordingViewPERegistration() { OdDbViewport::desc()->removeExtension(OdAbstractViewPE::desc()); }
    RecordingViewPERegistration(const RecordingViewPERegistration&) = delete;
    RecordingViewPERegistration& operator=(const RecordingViewPERegistration&) = delete;

    OdStaticRxObject<RecordingViewPE> m_pe;
};
