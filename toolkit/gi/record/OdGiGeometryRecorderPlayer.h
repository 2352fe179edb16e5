#pragma once
// OdGiGeometryRecorderPlayer ("OdGiGeometryRecorderPlayer"): a geometry recorder
// packaged as a service. Primitives drawn into recorder() are recorded at its
// position; play replays everything recorded since the last rewind and leaves the
// position at the end, so that later primitives are appended; rewind goes back to
// the start (the stream's length stays, and what lies beyond the new end is never
// replayed). Errors of the playback (see OdGiGeometryRecorder) pass through.
//
// Created through the registered class (255 before rxInit); rxInit twice throws
// 313, rxUninit without rxInit 255.

#include "gi/record/OdGiGeometryRecorder.h"
#include "runtime/OdRxObject.h"

class OdGiGeometryRecorderPlayer : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdGiGeometryRecorderPlayer)

    virtual OdGiConveyorGeometry& recorder() = 0;
    virtual void play(OdGiConveyorGeometry& destination) = 0;
    virtual void rewind() = 0;

    static void rxInit();
    static void rxUninit();
    static OdSmartPtr<OdGiGeometryRecorderPlayer> createObject();
};
typedef OdSmartPtr<OdGiGeometryRecorderPlayer> OdGiGeometryRecorderPlayerPtr;

// The service's implementation: one recorder held by value.
class OdGiGeometryRecorderPlayerImpl : public OdGiGeometryRecorderPlayer {
public:
    OdGiConveyorGeometry& recorder() override { return m_recorder; }
    void play(OdGiConveyorGeometry& destination) override;
    void rewind() override;

private:
    OdGiGeometryRecorder m_recorder;
};
