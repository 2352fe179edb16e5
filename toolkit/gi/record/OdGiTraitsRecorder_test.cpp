/*
 * Records sub-entity traits into a metafile, checks which records come out, and plays them back to
 * see that the values reach the target. The fixture ties a metafiler, a metafile and a drawing
 * context together, and recordOnce runs the recorder once and returns only what that run added.
 * Several tests make a first recording to give the recorder something to compare with, then change
 * the traits and record again. The last two tests need no fixture: they check how a traits object
 * stores values and how a whole set of them is applied to it.
 */
#include "gi/record/OdGiTraitsRecorder.h"

#include "gi/conveyor/OdGiFaceData.h"
#include "gi/record/OdGiMetafiler.h"
#include "gi/testing/MetafilerTestContext.h"
#include "gi/testing/RecordingConveyorGeometry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

typedef std::vector<std::string> TrNames;

// Turns a small number into an id that serves only to be compared. It points at no object, so
// nothing may follow it. Equal numbers give equal ids, which lets an expectation build the same id
// again, as the replay test does with 0x70.
OdDbStub* trStub(std::uintptr_t value)
{
    return reinterpret_cast<OdDbStub*>(value);
}

class OdGiTraitsRecorderTest : public ::testing::Test {
protected:
    // Both classes are registered before an object of either is created. The metafiler has its
    // metafile and its draw context before a test records anything.
    void SetUp() override
    {
        OdGiGeometryMetafile::rxInit();
        OdGiMetafiler::rxInit();
        pMetafiler = OdGiMetafiler::createObject();
        pMetafile = OdGiGeometryMetafile::createObject();
        pMetafiler->setMetafile(pMetafile);
        pMetafiler->setDrawContext(&context);
        context.pMetafiler = pMetafiler.get();
    }
    // The objects are let go before their classes are unregistered, and the classes go in the
    // reverse of the order used in SetUp.
    void TearDown() override
    {
        pMetafiler.release();
        pMetafile.release();
        OdGiMetafiler::rxUninit();
        OdGiGeometryMetafile::rxUninit();
    }
    // The names of what one recording appended.
    TrNames recordOnce(const OdGiSubEntityTraitsData& traits, bool* pResult = nullptr)
    {
        // Recording only appends, so the names past the old count are the ones this call added.
        // With one record before and three after, the last two are returned; a call that writes
        // nothing gives an empty list.
        const size_t before = metafileRecordNames(*pMetafile).size();
        const bool result = pRecorder->recordTraits(*pMetafiler, traits, &context.subEntityTraits());
        if (pResult)
            *pResult = result;
        TrNames all = metafileRecordNames(*pMetafile);
        return TrNames(all.begin() + long(before), all.end());
    }

    MetafilerTestContext context;
    OdGiMetafilerPtr pMetafiler;
    OdGiGeometryMetafilePtr pMetafile;
    // Google Test builds a new fixture for each test, so each one starts with a recorder that has
    // recorded nothing yet.
    OdGiTraitsRecorderForSubEntityTraitsPtr pRecorder =
        OdRxObjectImpl<OdGiTraitsRecorderForSubEntityTraits>::createObject();
};

TEST_F(OdGiTraitsRecorderTest, FirstRecordingIsCompleteWithTheFillPlaneBeforeIt)
{
    OdGiSubEntityTraitsData traits;
    traits.color.setColorIndex(2);
    EXPECT_EQ(recordOnce(traits), (TrNames{"RecTraits"}));

    // After reset the recorder has nothing to compare with, so the unchanged traits are written in
    // full again. Without it the second list would hold no RecTraits.
    pRecorder->reset();
    const OdGeVector3d normal(0, 0, 1);
    // The fill plane is set on the context's traits object, not in the traits data, so it changes
    // what is recorded while the data stays the same.
    context.traits().setFillPlane(&normal);
    EXPECT_EQ(recordOnce(traits), (TrNames{"RecTraitsSubFillPlane", "RecTraits"}));
}

// Each case records default traits in full, applies one change and checks what the next recording
// adds. Eight changed traits still come out as single records, the last of them with TM in its
// name; with nine, one complete RecTraits takes their place.
TEST_F(OdGiTraitsRecorderTest, ChangesBecomePerTraitRecordsUpToEight)
{
    // Declared outside the cases because the traits are given its address: it has to stay alive
    // until the nine-trait case has made its last recording.
    const OdGiLineStyleModifiersData modifiers;
    struct Case {
        const char* what;
        std::function<void(OdGiSubEntityTraitsData&)> change;
        TrNames expected;
    };
    const Case cases[] = {
        {"colour", [](OdGiSubEntityTraitsData& t) { t.color.setColorIndex(3); }, {"RecTraitsSubTrueColorTM"}},
        {"colour and lineweight",
         [](OdGiSubEntityTraitsData& t) {
             t.color.setColorIndex(3);
             t.lineWeight = 25;
         },
         {"RecTraitsSubTrueColor", "RecTraitsSubLineWeightTM"}},
        {"layer and colour",
         [](OdGiSubEntityTraitsData& t) {
             t.color.setColorIndex(3);
             t.layer = trStub(0x20);
         },
         {"RecTraitsSubLayerTM"}},
        {"eight traits",
         [](OdGiSubEntityTraitsData& t) {
             t.color.setColorIndex(3);
             t.fillType = 1;
             t.lineType = trStub(0x30);
             t.lineWeight = 25;
             t.material = trStub(0x40);
             t.visualStyle = trStub(0x50);
             t.transparency = 0x02000080;
             t.shadowFlags = 1;
         },
         {"RecTraitsSubTrueColor", "RecTraitsSubFillType", "RecTraitsSubLineType", "RecTraitsSubLineWeight",
          "RecTraitsSubMaterial", "RecTraitsSubVisualStyle", "RecTraitsSubTransparency",
          "RecTraitsSubShadowFlagsTM"}},
        {"nine traits",
         [&](OdGiSubEntityTraitsData& t) {
             t.color.setColorIndex(3);
             t.fillType = 1;
             t.lineType = trStub(0x30);
             t.lineWeight = 25;
             t.material = trStub(0x40);
             t.visualStyle = trStub(0x50);
             t.transparency = 0x02000080;
             t.shadowFlags = 1;
             t.lineStyleModifiers = &modifiers;
         },
         {"RecTraits"}},
        {"thickness only", [](OdGiSubEntityTraitsData& t) { t.thickness = 2.0; }, {}},
        {"nothing", [](OdGiSubEntityTraitsData&) {}, {}},
    };
    for (const Case& c : cases) {
        // The reset keeps the cases apart: each change is compared with default traits and not
        // with what the case before it left.
        pRecorder->reset();
        OdGiSubEntityTraitsData traits;
        recordOnce(traits);
        c.change(traits);
        bool result = false;
        EXPECT_EQ(recordOnce(traits, &result), c.expected) << c.what;
        // The result tells whether anything was written, so it must be false for the two cases
        // with an empty list, a change of thickness among them.
        EXPECT_EQ(result, !c.expected.empty()) << c.what;
        // The same traits once more must add nothing, which shows that the recorder took the
        // changed values as its new basis.
        EXPECT_TRUE(recordOnce(traits).empty()) << c.what;
    }
}

// The fill plane has a record of its own that comes after the trait records, and neither list ends
// in a TM record, even when the colour changes in the same recording. Taking the plane away is a
// change too, so nullptr gives a second fill plane record.
TEST_F(OdGiTraitsRecorderTest, FillPlaneAloneWritesNoTmRecord)
{
    OdGiSubEntityTraitsData traits;
    recordOnce(traits);
    const OdGeVector3d normal(0, 0, 1);
    context.traits().setFillPlane(&normal);
    EXPECT_EQ(recordOnce(traits), (TrNames{"RecTraitsSubFillPlane"}));
    traits.color.setColorIndex(3);
    context.traits().setFillPlane(nullptr);
    EXPECT_EQ(recordOnce(traits), (TrNames{"RecTraitsSubTrueColor", "RecTraitsSubFillPlane"}));
}

// The first recording writes the default traits in full and the second only the three changes.
// Playing both in order must leave the target with the second set of values.
TEST_F(OdGiTraitsRecorderTest, PerTraitRecordsReplayOntoTheCurrentTraits)
{
    OdGiSubEntityTraitsData traits;
    recordOnce(traits);
    traits.color.setColorIndex(6);
    traits.layer = trStub(0x70);
    traits.lineWeight = 30;
    recordOnce(traits);
    RecordingConveyorGeometry sink;
    // The counter is read just before playing, since only the notifications of the replay are of
    // interest.
    const int notifiedBefore = context.traitsModified;
    context.pMetafiler = nullptr;
    pMetafile->play(sink, context);
    EXPECT_EQ(context.traits().trueColor().colorIndex(), 6);
    EXPECT_EQ(context.traits().layer(), trStub(0x70));
    EXPECT_EQ(context.traits().lineWeight(), 30);
    // The complete record and the TM record each announce the change.
    EXPECT_EQ(context.traitsModified - notifiedBefore, 2);
}

// After a shell whose faces carry layers, answered with by-block traits, the
// layer is written again although it did not change.
TEST_F(OdGiTraitsRecorderTest, DataOverridesForceTheirTraitsAtTheNextRecording)
{
    const OdGePoint3d pts[4] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0),
                                OdGePoint3d(0, 1, 0)};
    // One face in list form: the count 4, then four indices into pts. One face needs one layer id,
    // hence the single entry in faceLayers.
    const OdInt32 faces[5] = {4, 0, 1, 2, 3};
    OdGiSubEntityTraitsData byBlock;
    context.pByBlock = &byBlock;
    OdGiFaceData layers;
    OdDbStub* const faceLayers[1] = {trStub(0x10)};
    layers.layerIds = faceLayers;
    auto& geometry = *dynamic_cast<OdGiConveyorGeometry*>(pMetafiler.get());
    geometry.shellProc(4, pts, 5, faces, nullptr, &layers, nullptr);
    // The traits are saved between the shell and the polyline, so the forced layer record lands
    // after RecShell and before RecPolylineArray.
    pMetafiler->saveTraits(context.effectiveTraits(), nullptr);
    geometry.polylineProc(2, pts, nullptr, nullptr, -1);
    // The flush comes before the names are read, so that the polyline is in the metafile by then.
    pMetafiler->flush();
    EXPECT_EQ(metafileRecordNames(*pMetafile), (TrNames{"RecTraits", "RecByLayerTraits", "RecShell",
                                                        "RecTraitsSubLayerTM", "RecPolylineArray"}));
}

// By-block traits have a recorder of their own: its first recording is the complete
// RecByLayerTraits, and a later change is a ByBlock record. On replay the change must land in that
// recorder's traits object and leave the context's current traits alone.
TEST_F(OdGiTraitsRecorderTest, ByBlockRecordsChangeTheByBlockTraitsObject)
{
    OdGiTraitsRecorderForByBlockTraitsPtr pByBlock = OdRxObjectImpl<OdGiTraitsRecorderForByBlockTraits>::createObject();
    OdGiSubEntityTraitsData traits;
    traits.color.setColorIndex(2);
    EXPECT_TRUE(pByBlock->recordTraits(*pMetafiler, traits, nullptr));
    traits.color.setColorIndex(4);
    EXPECT_TRUE(pByBlock->recordTraits(*pMetafiler, traits, nullptr));
    EXPECT_EQ(metafileRecordNames(*pMetafile), (TrNames{"RecByLayerTraits", "ByBlock::RecTraitsSubTrueColorTM"}));
    pByBlock->setEnabled(false);
    EXPECT_FALSE(pByBlock->recordTraits(*pMetafiler, traits, nullptr));

    context.pMetafiler = nullptr;
    OdCmEntityColor rgb;
    rgb.setRGB(1, 2, 3);
    // The context gets a colour that neither recording used, so a by-block record applied to the
    // wrong object would show.
    context.traits().setTrueColor(rgb);
    const OdCmEntityColor before = context.traits().trueColor();
    RecordingConveyorGeometry sink;
    pMetafile->play(sink, context);
    // An assertion and not an expectation, because the next line follows the pointer.
    ASSERT_EQ(context.pByBlockObject, &pByBlock->traitsObject());
    EXPECT_EQ(context.pByBlockObject->trueColor().colorIndex(), 4);
    EXPECT_EQ(context.traits().trueColor(), before);
}

// The record holds its own copy of the mapper and not the address kept in the traits. Clearing the
// mapper in the source must therefore leave the record's uTiling at 2.
TEST_F(OdGiTraitsRecorderTest, CopiesOwnTheirBlocks)
{
    OdGiMapper mapper;
    mapper.uTiling = 2;
    OdGiSubEntityTraitsData traits;
    traits.setMapper(&mapper);
    RecTraits record(traits);
    ASSERT_NE(record.traits().mapper, nullptr);
    EXPECT_NE(record.traits().mapper, traits.mapper);
    EXPECT_TRUE(record.traits().ownsMapper());
    traits.setMapper(nullptr);
    EXPECT_EQ(record.traits().mapper->uTiling, 2);
}

// Setting line style modifiers makes a copy: the getter returns another address than the one
// passed in, and the data owns what it points to. With no fill plane set, fillPlane returns false.
TEST(OdGiSubEntityTraitsForData, SettersStoreIntoTheRecord)
{
    OdGiSubEntityTraitsForData traits;
    traits.setColor(5);
    traits.setSelectionFlags(0x12);
    traits.setSectionable(true);
    traits.setSelectionGeom(true);
    traits.setPlotStyleName(1, trStub(0x8));
    const OdGiLineStyleModifiersData modifiers;
    traits.setLineStyleModifiers(&modifiers);
    EXPECT_EQ(traits.color(), 5);
    EXPECT_EQ(traits.selectionFlags(), 0x12);
    EXPECT_TRUE(traits.sectionable());
    EXPECT_TRUE(traits.selectionGeom());
    EXPECT_EQ(traits.plotStyleNameId(), trStub(0x8));
    EXPECT_NE(traits.lineStyleModifiers(), &modifiers);
    EXPECT_TRUE(traits.data().ownsLineStyleModifiers());
    OdGeVector3d normal;
    EXPECT_FALSE(traits.fillPlane(normal));
    EXPECT_EQ(traits.extraTraitsQuery(), 3);
}

// Every trait of the record reaches the target; thickness only when asked, since a
// recording's replay keeps the target's own.
TEST(OdGiSubEntityTraitsForData, ApplyingARecordSetsEveryTrait)
{
    OdGiMapper mapper;
    mapper.uTiling = 2;
    OdGiLineStyleModifiersData modifiers;
    modifiers.flags = 0x5;
    OdGiSubEntityTraitsData traits;
    traits.color.setColorIndex(3);
    traits.secondaryColor.setColorIndex(4);
    traits.layer = trStub(0x10);
    traits.lineType = trStub(0x20);
    traits.fillType = 1;
    traits.lineWeight = 35;
    traits.lineTypeScale = 2.5;
    traits.thickness = 7.0;
    traits.plotStyleNameType = 3;
    traits.plotStyleNameId = trStub(0x30);
    traits.material = trStub(0x40);
    // Plain assignment only stores the address, here and for the line style modifiers, so both
    // locals have to outlive the traits.
    traits.mapper = &mapper;
    traits.visualStyle = trStub(0x50);
    traits.transparency = 0x02000080;
    traits.drawFlags = 0x44;
    traits.shadowFlags = 0x2;
    traits.selectionBits = 0x0312;
    traits.lineStyleModifiers = &modifiers;

    for (const OdGiTraitsThickness thickness : {OdGiTraitsThickness::kApplied, OdGiTraitsThickness::kKept}) {
        OdGiSubEntityTraitsForData target;
        // The starting value -1.0 differs from the record's 7.0, which makes the two modes
        // distinct: kApplied ends at 7.0 and kKept stays at -1.0. Each pass has a new target, so
        // values left by the first cannot satisfy the checks of the second.
        target.setThickness(-1.0);
        odgiApplyTraits(target, traits, thickness);
        const OdGiSubEntityTraitsData& got = target.data();
        EXPECT_EQ(got.color.color(), traits.color.color());
        EXPECT_EQ(got.secondaryColor.color(), traits.secondaryColor.color());
        EXPECT_EQ(got.layer, traits.layer);
        EXPECT_EQ(got.lineType, traits.lineType);
        EXPECT_EQ(got.fillType, 1);
        EXPECT_EQ(got.lineWeight, 35);
        EXPECT_EQ(got.lineTypeScale, 2.5);
        EXPECT_EQ(got.thickness, thickness == OdGiTraitsThickness::kApplied ? 7.0 : -1.0);
        EXPECT_EQ(got.plotStyleNameType, 3);
        EXPECT_EQ(got.plotStyleNameId, traits.plotStyleNameId);
        EXPECT_EQ(got.material, traits.material);
        // The mapper is compared by content, since the target need not hold the same address. The
        // assertion stops the test before a null pointer is followed.
        ASSERT_NE(got.mapper, nullptr);
        EXPECT_EQ(got.mapper->uTiling, 2);
        EXPECT_EQ(got.visualStyle, traits.visualStyle);
        EXPECT_EQ(got.transparency, 0x02000080u);
        EXPECT_EQ(got.drawFlags, 0x44u);
        EXPECT_EQ(got.shadowFlags, 0x2u);
        EXPECT_EQ(got.selectionBits, 0x0312);
        ASSERT_NE(got.lineStyleModifiers, nullptr);
        EXPECT_EQ(got.lineStyleModifiers->flags, 0x5u);
    }
}

}  // namespace
