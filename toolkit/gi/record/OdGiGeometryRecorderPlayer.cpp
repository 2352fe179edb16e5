/*
 * Registers the recorder player as a conveyor node class and implements replay by bounding
 * playback with the stream position, so creation works only between rxInit and rxUninit.
 */
#include "gi/record/OdGiGeometryRecorderPlayer.h"

#include "gi/conveyor/OdGiNodeClass.h"

OD_RX_DEFINE_CLASS(OdGiGeometryRecorderPlayer, OdRxObject)

void OdGiGeometryRecorderPlayer::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGiGeometryRecorderPlayer", OdRxObject::desc(),
                          &odgiNodePseudoConstructor<OdGiGeometryRecorderPlayerImpl, OdGiGeometryRecorderPlayer>);
}

void OdGiGeometryRecorderPlayer::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

OdSmartPtr<OdGiGeometryRecorderPlayer> OdGiGeometryRecorderPlayer::createObject()
{
    return odgiCreateNode<OdGiGeometryRecorderPlayer>();
}

void OdGiGeometryRecorderPlayerImpl::play(OdGiConveyorGeometry& destination)
{
    // The position is read before the seek, because afterwards it would be 0 and nothing would be
    // replayed.
    const OdUInt32 end = OdUInt32(m_recorder.tell());
    m_recorder.seek(0, OdDb::kSeekFromStart);
    OdGiGeometryRecorder::playUntil(m_recorder, destination, end);
}

void OdGiGeometryRecorderPlayerImpl::rewind()
{
    m_recorder.seek(0, OdDb::kSeekFromStart);
}
