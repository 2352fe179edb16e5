/*
 * Checks the player through its public interface: recording, replay into a sink that lists the
 * calls, rewinding, class identity and registration. The tests rely on the fixture having the
 * class registered at the start, and the one that unregisters it registers it again.
 */
#include "gi/record/OdGiGeometryRecorderPlayer.h"

#include "gi/testing/GiNodeClassesFixture.h"
#include "gi/testing/RecordingConveyorGeometry.h"
#include "runtime/OdRxClass.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

namespace {

class OdGiGeometryRecorderPlayerTest : public GiNodeClassesFixture {
};

// Plays into a fresh sink, so the result holds one replay only. Playing also leaves the position
// at the end, which the appending step below relies on.
std::vector<std::string> playedCallNames(OdGiGeometryRecorderPlayer& player)
{
    RecordingConveyorGeometry sink;
    player.play(sink);
    std::vector<std::string> names;
    for (const auto& call : sink.calls)
        names.push_back(call.name);
    return names;
}

TEST_F(OdGiGeometryRecorderPlayerTest, PlaysWhatWasRecordedSinceTheLastRewind)
{
    OdGiGeometryRecorderPlayerPtr pPlayer = OdGiGeometryRecorderPlayer::createObject();
    ASSERT_FALSE(pPlayer.isNull());
    EXPECT_EQ(pPlayer->refCount(), 1);
    EXPECT_EQ(pPlayer->rxClass(), OdGiGeometryRecorderPlayer::desc());

    const OdGePoint3d pts[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0)};
    pPlayer->recorder().circleProc(pts[0], 1.0, OdGeVector3d(0, 0, 1), nullptr);
    pPlayer->recorder().polylineProc(2, pts, nullptr, nullptr, -1);
    EXPECT_EQ(playedCallNames(*pPlayer), (std::vector<std::string>{"circleProc", "polylineProc"}));
    // Play leaves the position at the end: more is appended and all of it replays.
    pPlayer->recorder().rayProc(pts[0], pts[1]);
    EXPECT_EQ(playedCallNames(*pPlayer), (std::vector<std::string>{"circleProc", "polylineProc", "rayProc"}));

    // After the rewind the ray overwrites the start of the circle, and the older bytes behind it
    // stay out of the replay.
    pPlayer->rewind();
    pPlayer->recorder().rayProc(pts[0], pts[1]);
    EXPECT_EQ(playedCallNames(*pPlayer), (std::vector<std::string>{"rayProc"}));
    pPlayer->rewind();
    EXPECT_TRUE(playedCallNames(*pPlayer).empty());
}

TEST_F(OdGiGeometryRecorderPlayerTest, AnswersForItsOwnClass)
{
    OdGiGeometryRecorderPlayerPtr pPlayer = OdGiGeometryRecorderPlayer::createObject();
    OdRxObjectPtr pSame = pPlayer->queryExtension(OdGiGeometryRecorderPlayer::desc());
    EXPECT_EQ(pSame.get(), pPlayer.get());
    // Both smart pointers hold the same object, so the query added one reference to the first.
    EXPECT_EQ(pPlayer->refCount(), 2);
    EXPECT_EQ(OdGiGeometryRecorderPlayer::desc()->name(), OdString(u"OdGiGeometryRecorderPlayer"));
}

TEST_F(OdGiGeometryRecorderPlayerTest, Registration)
{
    // The class is already registered here, so a second call must fail.
    EXPECT_EQ(odErrorCodeOf([] { OdGiGeometryRecorderPlayer::rxInit(); }), OdResult(313));
    OdGiGeometryRecorderPlayer::rxUninit();
    EXPECT_EQ(odErrorCodeOf([] { OdGiGeometryRecorderPlayer::createObject(); }), OdResult(255));
    EXPECT_EQ(odErrorCodeOf([] { OdGiGeometryRecorderPlayer::rxUninit(); }), OdResult(255));
    OdGiGeometryRecorderPlayer::rxInit();
}

}  // namespace
