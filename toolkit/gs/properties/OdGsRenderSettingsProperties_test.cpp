/*
 * Drives the two render bridges through update and display and checks what they keep, when they
 * read again and what they draw. The fixture supplies drawables whose traits come from variables
 * of the test, so a test changes the variable and calls update again to imitate an edited
 * drawable. Read counts, the address of the kept copy and the recorded drawing calls then show
 * which path the bridge took.
 */
#include "gs/properties/OdGsRenderSettingsProperties.h"

#include "gi/conveyor/OdGiNodeClass.h"
#include "gi/traits/OdGiRenderSettingsTraitsImpl.h"
#include "gs/properties/testing/BackgroundTestSupport.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

namespace {

// The base fixture is set up before the bridges are made and torn down after they are released, so
// the bridges live wholly within its lifetime.
class RenderBridges : public BackgroundFixture {
protected:
    void SetUp() override
    {
        BackgroundFixture::SetUp();
        environment = odgiCreateNode<OdGsRenderEnvironmentProperties>();
        settings = odgiCreateNode<OdGsRenderSettingsProperties>();
    }
    void TearDown() override
    {
        environment.release();
        settings.release();
        BackgroundFixture::TearDown();
    }

    // An environment drawable under id n whose value2 is *pValue.
    BackgroundDrawable& environmentDrawable(std::uintptr_t n, const double* pValue)
    {
        // The lambda keeps the pointer and not the value, so each read sees the variable's present
        // content. The variable must outlive every update that reads the drawable.
        BackgroundDrawable& d = persistent(n, 0);
        d.fill = [pValue](OdGiDrawableTraits* p) {
            dynamic_cast<OdGiRenderEnvironmentTraitsImpl&>(*p).setValue2(*pValue);
        };
        return d;
    }
    // A settings drawable under id n whose fifth flag is *pFlag.
    BackgroundDrawable& settingsDrawable(std::uintptr_t n, const bool* pFlag)
    {
        BackgroundDrawable& d = persistent(n, 0);
        d.fill = [pFlag](OdGiDrawableTraits* p) {
            // The setter is reached through the common settings interface, so this drawable does
            // not depend on the traits' concrete class.
            OdRxObjectPtr pSettings = p->queryExtension(OdGiRenderSettingsTraits::desc());
            static_cast<OdGiRenderSettingsTraits*>(pSettings.get())->setFlag5(*pFlag);
        };
        return d;
    }

    OdGsRenderEnvironmentPropertiesPtr environment;
    OdGsRenderSettingsPropertiesPtr settings;
};

// The literals 8 and 16 pin the numeric kinds, which are also the flag bits that update and
// display test. A bridge asked for the other's kind answers null.
TEST_F(RenderBridges, EachAnswersForItsOwnKindOnly)
{
    EXPECT_EQ(environment->propertiesType(), 8);
    EXPECT_EQ(settings->propertiesType(), 16);
    EXPECT_EQ(settings->propertiesForType(16).get(), settings.get());
    EXPECT_TRUE(settings->propertiesForType(8).isNull());
    EXPECT_EQ(environment->propertiesForType(8).get(), environment.get());
    EXPECT_TRUE(environment->propertiesForType(16).isNull());
}

TEST_F(RenderBridges, TheEnvironmentIsReadWithItsBitAndKeptWhileUnchanged)
{
    double value2 = 100.0;
    BackgroundDrawable& d = environmentDrawable(1, &value2);
    // 0x10 is the settings bit, so the environment bridge returns before it touches the drawable.
    environment->update(&d, &view, 0x10);
    EXPECT_EQ(environment->environment(), nullptr);
    EXPECT_EQ(d.reads, 0);
    environment->update(&d, &view, 0x08);
    const OdGiRenderEnvironmentTraitsData* pFirst = environment->environment();
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst->value2, 100.0);

    environment->update(&d, &view, 0x08);
    EXPECT_EQ(environment->environment(), pFirst);
    // The difference of 1e-11 lies within the comparison tolerance, so the old copy stays, with
    // 100.0 and not the new value.
    value2 = 100.0 + 1e-11;
    environment->update(&d, &view, 0x08);
    EXPECT_EQ(environment->environment(), pFirst);
    EXPECT_EQ(environment->environment()->value2, 100.0);
    // One read filled the copy, and each of the two later updates read once to compare.
    EXPECT_EQ(d.reads, 3);

    value2 = 101.0;
    environment->update(&d, &view, 0x08);
    ASSERT_NE(environment->environment(), nullptr);
    EXPECT_EQ(environment->environment()->value2, 101.0);
    // The change costs two more reads: one that finds the difference and one that refills the
    // copy.
    EXPECT_EQ(d.reads, 5);
}

TEST_F(RenderBridges, ANullDrawableEmptiesTheSettings)
{
    bool flag5 = true;
    BackgroundDrawable& d = settingsDrawable(1, &flag5);
    settings->update(&d, &view, 0x10);
    ASSERT_NE(settings->settings(), nullptr);
    EXPECT_TRUE(settings->settings()->flag5);
    const OdGiCombinedRenderSettingsTraitsData* pFirst = settings->settings();
    settings->update(&d, &view, 0x10);
    EXPECT_EQ(settings->settings(), pFirst);

    // Null counts as another drawable: the copy is dropped, the held drawable is let go, and
    // update returns before reading.
    settings->update(nullptr, &view, 0x10);
    EXPECT_EQ(settings->settings(), nullptr);
    EXPECT_FALSE(settings->hasUnderlyingDrawable());
}

TEST_F(RenderBridges, ADrawableThatNoLongerOpensLeavesTheBridgeEmptyUntilItOpensAgain)
{
    bool flag5 = true;
    BackgroundDrawable& d = settingsDrawable(1, &flag5);
    settings->update(&d, &view, 0x10);
    ASSERT_NE(settings->settings(), nullptr);
    // Removing the entry makes the id stop opening, although the object d itself still exists.
    context.drawables.erase(d.m_id);
    EXPECT_TRUE(settings->needsRefresh());
    settings->update(&d, &view, 0x10);
    EXPECT_EQ(settings->settings(), nullptr);
    // The second update shows that the state lasts: the caller still passes a usable pointer, but
    // the bridge goes by the id it holds.
    settings->update(&d, &view, 0x10);
    EXPECT_EQ(settings->settings(), nullptr);
    context.drawables[d.m_id] = &d;
    settings->update(&d, &view, 0x10);
    EXPECT_NE(settings->settings(), nullptr);
}

TEST_F(RenderBridges, TheCheckerIsDrawnOnlyWithTheFifthFlagAndTheSettingsBit)
{
    bool flag5 = false;
    BackgroundDrawable& d = settingsDrawable(1, &flag5);
    settings->update(&d, &view, 0x10);
    settings->display(drawingView(*vectorizer), nullptr, 0x10);
    EXPECT_TRUE(vectorizer->calls.empty());
    flag5 = true;
    // The changed flag makes the fresh record differ, so the copy now has flag5 set and only the
    // missing bit keeps the next display from drawing.
    settings->update(&d, &view, 0x10);
    settings->display(drawingView(*vectorizer), nullptr, 0x08 | 0x02);
    EXPECT_TRUE(vectorizer->calls.empty());
    // The environment bridge draws nothing, even with its own bit among those set.
    environment->display(drawingView(*vectorizer), nullptr, 0xFF);
    EXPECT_TRUE(vectorizer->calls.empty());
}

TEST_F(RenderBridges, TheCheckerHasEightByEightCellsShiftedByOneEachRow)
{
    bool flag5 = true;
    BackgroundDrawable& d = settingsDrawable(1, &flag5);
    settings->update(&d, &view, 0x10);
    settings->display(drawingView(*vectorizer), nullptr, 0x10);
    const auto polygons = vectorizer->named("polygon");
    const auto colors = vectorizer->named("color");
    ASSERT_EQ(polygons.size(), 64u);
    ASSERT_EQ(colors.size(), 64u);
    const OdUInt32 grey = rgbColor(128, 128, 128).color(), maroon = rgbColor(128, 0, 0).color(),
                   green = rgbColor(0, 128, 0).color(), navy = rgbColor(0, 0, 128).color(),
                   black = rgbColor(0, 0, 0).color();
    // Row 0 starts at (0 + 0 + 3) mod 5 = 3, grey. Six entries are enough to see the five colours
    // wrap round to grey again.
    const std::vector<OdUInt32> firstRow = {grey, maroon, green, navy, black, grey};
    for (std::size_t j = 0; j < firstRow.size(); ++j)
        EXPECT_EQ(colors[j]->colors[0], firstRow[j]) << "column " << j;
    // Cells are recorded row by row, so index 8 is row 1, column 0: (0 + 1 + 3) mod 5 = 4, maroon.
    EXPECT_EQ(colors[8]->colors[0], maroon);
    // Row 1, column 2: 100 x 75 from (200, 75).
    const auto& cell = polygons[8 + 2]->points;
    ASSERT_EQ(cell.size(), 4u);
    EXPECT_EQ(cell[0], OdGePoint3d(200, 75, 0));
    EXPECT_EQ(cell[2], OdGePoint3d(300, 150, 0));

    // With this feature reported, display has to send every cell to the callback and none to the
    // vectorizer, hence the cleared call list.
    callback.features = OdGsBackgroundCallback::kFillPolygon;
    vectorizer->calls.clear();
    settings->display(drawingView(*vectorizer), &callback, 0x10);
    EXPECT_TRUE(vectorizer->calls.empty());
    ASSERT_EQ(callback.calls.size(), 64u);
    EXPECT_EQ(callback.calls[1].colors[0], maroon);
    // Index 63 is row 7, column 7. It starts at (700, 525), so its opposite corner is the
    // viewport's upper right one.
    EXPECT_EQ(callback.calls[63].points[2], OdGePoint3d(800, 600, 0));
}

TEST_F(RenderBridges, BadInput)
{
    double value2 = 1.0;
    BackgroundDrawable& d = environmentDrawable(1, &value2);
    struct BadCase {
        const char* name;
        std::function<void()> run;
        int code;
    };
    const BadCase cases[] = {
        {"environment traits class missing",
         [&] {
             OdGiRenderEnvironmentTraitsImpl::rxUninit();
             try {
                 environment->update(&d, &view, 0x08);
             } catch (...) {
                 // The class is registered again before the error travels on, so the later cases
                 // and the teardown find it in place.
                 OdGiRenderEnvironmentTraitsImpl::rxInit();
                 throw;
             }
         },
         255},
        {"copying the environment bridge", [&] { environment->copyFrom(environment.get()); }, 4},
        {"copying the settings bridge", [&] { settings->copyFrom(settings.get()); }, 4},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(odErrorCodeOf(c.run), OdResult(c.code));
    }
}

}  // namespace
