// The node classes a vectorizer and the extents calculator's accumulator are built from,
// registered for one measurement when nothing has registered them for the process, and
// unregistered afterwards in reverse. Text measures through
// extents calculators, which are vectorizers, before any graphics module has started.
#pragma once

#include "gi/conveyor/OdGiConveyorNode.h"
#include "gi/conveyor/OdGiExtAccum.h"
#include "gi/conveyor/OdGiModelToViewProc.h"
#include "gi/conveyor/OdGiXform.h"

class MeasuringNodeClasses {
public:
    MeasuringNodeClasses()
    {
        try {
            take(OdGiConveyorNode::desc(), &OdGiConveyorNode::rxInit, &OdGiConveyorNode::rxUninit);
            take(OdGiXform::desc(), &OdGiXform::rxInit, &OdGiXform::rxUninit);
            take(OdGiModelToViewProc::desc(), &OdGiModelToViewProc::rxInit, &OdGiModelToViewProc::rxUninit);
            take(OdGiExtAccum::desc(), &OdGiExtAccum::rxInit, &OdGiExtAccum::rxUninit);
        } catch (...) {
            release();
            throw;
        }
    }
    ~MeasuringNodeClasses() { release(); }
    MeasuringNodeClasses(const MeasuringNodeClasses&) = delete;
    MeasuringNodeClasses& operator=(const MeasuringNodeClasses&) = delete;

private:
    void take(const OdRxClass* pRegistered, void (*init)(), void (*uninit)())
    {
        if (pRegistered)
            return;
        init();
        m_uninits[m_count++] = uninit;
    }
    void release()
    {
        while (m_count > 0)
            m_uninits[--m_count]();
    }

    void (*m_uninits[4])() = {};
    int m_count = 0;
};
