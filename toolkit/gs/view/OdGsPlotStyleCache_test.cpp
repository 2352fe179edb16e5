/*
 * Checks when the plot style cache asks its context again and when it answers from the record it
 * kept. The context counts its lookups and writes each key into the record it fills, so a test can
 * tell both whether a fetch took place and which key it was for.
 */
#include "gs/view/OdGsPlotStyleCache.h"

#include "gs/testing/GsTestObjects.h"

#include <gtest/gtest.h>

namespace {

// A context whose plot styles carry the key they were looked up by in their screening.
class KeyedPlotStyleContext : public TestOpeningContext {
public:
    OdUInt32 plotStyleType() const override { return kind; }
    void plotStyleByNameId(OdDbStub* id, PlotStyleData& data) const override
    {
        // The lookups are const in the context's interface, which is why the counters are mutable.
        ++byName;
        data.setDefaults();
        // Test ids lie 16 apart, so testId(3) gives a screening of 3.
        data.screening = OdInt16(reinterpret_cast<std::uintptr_t>(id) / 16);
    }
    void plotStyleByColorIndex(OdUInt32 index, PlotStyleData& data) const override
    {
        ++byColor;
        data.setDefaults();
        data.screening = OdInt16(index);
        // This differs from the linetype 31 of the default record, so a fetched style cannot be
        // taken for the default one.
        data.linetype = 7;
    }
    OdUInt32 kind = 0;
    mutable int byName = 0;
    mutable int byColor = 0;
};

OdCmEntityColor indexColor(OdInt16 index)
{
    OdCmEntityColor c;
    c.setColorIndex(index);
    return c;
}

class PlotStyleCacheTest : public GsViewTest {
protected:
    OdStaticRxObject<KeyedPlotStyleContext> context;
    OdGsPlotStyleCache cache;
};

TEST_F(PlotStyleCacheTest, ColourStylesAreFetchedOncePerIndex)
{
    context.kind = OdGsPlotStyleCache::kByColor;
    EXPECT_EQ(cache.plotStyle(*view, context, indexColor(5), nullptr, 0).screening, 5);
    EXPECT_EQ(cache.plotStyle(*view, context, indexColor(5), nullptr, 0).screening, 5);
    EXPECT_EQ(context.byColor, 1);
    EXPECT_EQ(cache.plotStyle(*view, context, indexColor(6), nullptr, 0).screening, 6);
    EXPECT_EQ(context.byColor, 2);
    OdCmEntityColor rgb;
    rgb.setRGB(1, 2, 3);
    EXPECT_EQ(cache.plotStyle(*view, context, rgb, nullptr, 0).flags, PlotStyleData::kDefaultRecord);
    // The RGB colour made the cache forget index 6, so the same index costs a third fetch.
    cache.plotStyle(*view, context, indexColor(6), nullptr, 0);
    EXPECT_EQ(context.byColor, 3);
}

TEST_F(PlotStyleCacheTest, NamedStylesFollowTheId)
{
    context.kind = OdGsPlotStyleCache::kByName;
    EXPECT_EQ(cache.plotStyle(*view, context, indexColor(1), testId(3), 0).screening, 3);
    cache.plotStyle(*view, context, indexColor(2), testId(3), 0);
    EXPECT_EQ(context.byName, 1);
    // The id is unchanged, so only the reset can cause the second fetch.
    cache.reset();
    cache.plotStyle(*view, context, indexColor(2), testId(3), 0);
    EXPECT_EQ(context.byName, 2);
}

TEST_F(PlotStyleCacheTest, StylesApplyOnlyInTheirModes)
{
    context.kind = OdGsPlotStyleCache::kByColor;
    cache.plotStyle(*view, context, indexColor(5), nullptr, 0);
    view->setMode(2);
    // In mode 2 index 9 is not looked up at all, and the record kept for index 5 is answered.
    EXPECT_EQ(cache.plotStyle(*view, context, indexColor(9), nullptr, 0).screening, 5);
    EXPECT_EQ(context.byColor, 1);
    view->setMode(0);
    // The draw flag that turns plot styles off gives the default record.
    EXPECT_EQ(cache.plotStyle(*view, context, indexColor(9), nullptr, OdGsPlotStyleCache::kNoPlotStyleDrawFlag).linetype,
              31);
}

}  // namespace
