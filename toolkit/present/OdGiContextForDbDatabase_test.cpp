/*
 * Checks the database-bound graphics context by binding it to the fixture's databases and reading
 * its answers back through public methods; the raster image loader is covered beside it. Small
 * fake styles, tables, services, views and drawables return values that a test sets, and several
 * count their calls, so a test can also see that work was skipped. Fake services reach the code
 * through the global service dictionary, and the fixture's destructor removes them. Classes that a
 * test registers with rxInit have to be unregistered by that test, after its objects are gone.
 */
#include "present/OdGiContextForDbDatabase.h"

#include "db/core/OdDbDatabasePE.h"
#include "db/core/OdResBuf.h"
#include "db/core/testing/ResBufChain.h"
#include "db/objects/OdDbDictionary.h"
#include "db/objects/OdDbLayerTableRecord.h"
#include "db/objects/OdDbRasterVariables.h"
#include "db/objects/OdDbTextStyleTableRecord.h"
#include "gi/context/OdGiContextualColors.h"
#include "gi/plotgen/PlotStyleData.h"
#include "gi/testing/TestViewport.h"
#include "present/OdGiRasterImageLoaderForDbDatabase.h"
#include "present/OdGiSectionGeometryManagerImpl.h"
#include "present/testing/PresentTestSupport.h"
#include "runtime/OdGiTextStyleData.h"
#include "runtime/OdRxSystemServices.h"
#include "runtime/testing/OdErrorCodeOf.h"
#include "runtime/testing/TestRasterImages.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Lives in the test's scope, so the destructor unbinds it before the fixture's databases go away.
typedef OdStaticRxObject<OdGiContextForDbDatabase> StackContext;

// A plot style that copies the colour and lineweight index it is given.
class TestPlotStyle : public OdPsPlotStyle {
public:
    void getPlotStyleData(PlotStyleData& data) const override
    {
        data.setDefaults();
        // The 42 marks a record as filled by this style; the tests look for it to tell a table
        // style from the default record.
        data.screening = 42;
        data.lineweight = lineweightIndex;
    }
    // Read again at each lookup, so a test can change it after the table has been loaded.
    double lineweightIndex = 0.0;
};

// Styles by index and by name, and the lineweights 0.1, 0.2, 0.3.
class TestPlotStyleTable : public OdPsPlotStyleTable {
public:
    OdPsPlotStylePtr plotStyleAt(OdUInt32 index) const override
    {
        // Positions past the end give null, which is what sends the context to its default record.
        return index < styles.size() ? styles[index] : OdPsPlotStylePtr();
    }
    OdPsPlotStylePtr findPlotStyle(const OdString& name) const override
    {
        // Knows one name only and answers with the last style, so with two styles a named lookup
        // lands on position 1.
        return name == OdString(u"Heavy") && !styles.empty() ? styles.back() : OdPsPlotStylePtr();
    }
    OdUInt32 lineweightSize() const override { return 3; }
    // Position 0 gives 0.1 and position 2 gives 0.3. The product is subject to floating-point
    // rounding, which is why the tests compare these values with EXPECT_DOUBLE_EQ.
    double getLineweightAt(OdUInt32 index) const override { return 0.1 * (index + 1); }

    std::vector<OdPsPlotStylePtr> styles;
};

// Ignores the stream, so the tests can pass null for it, and hands out the same table at each
// load.
class TestPlotStyleServices : public OdPlotStyleServices {
public:
    OdPsPlotStyleTablePtr loadPlotStyleTable(OdStreamBuf*) override
    {
        ++loads;
        return table;
    }
    OdPsPlotStyleTablePtr table;
    int loads = 0;
};

// Keeps the file name it was given, which shows what the loader passed on, and counts loads so
// that a test can prove the service was not reached.
class TestRasterServices : public OdRxRasterServices {
public:
    void loadRasterImage(OdGiRasterImagePtr& result, const OdString& fileName, OdUInt32) override
    {
        ++loads;
        lastName = fileName;
        result = OdGiRasterImagePtr(makeTestImage<TestRasterImage>(2u, 3u, 8u).get());
    }
    int loads = 0;
    OdString lastName;
};

// A view whose client information, render mode and projection a test sets.
class ColorsView : public TestGsView {
public:
    // The copy shares the contextual attributes object with the view. A mode set through the copy
    // is therefore visible in the object the test holds.
    void clientViewInfo(OdGsClientViewInfo& out) const override { out = info; }
    bool isPerspective() const override { return bPerspective; }
    OdGsClientViewInfo info;
    bool bPerspective = false;
};

// Counts the notices of changed contextual colours.
class CountingContext : public OdGiContextForDbDatabase {
public:
    // Calls the base after counting, so the colours still take their mode's defaults as in a plain
    // context.
    void contextualColorsChanged(OdGiContextualColors* pColors) override
    {
        ++changes;
        OdGiContextForDbDatabase::contextualColorsChanged(pColors);
    }
    int changes = 0;
};

// A drawable that records whether it was asked for its id.
class WatchedDrawable : public OdGiDrawable {
public:
    bool isPersistent() const override { return true; }
    OdDbStub* id() const override
    {
        // Counted in a const method, hence the mutable member. The count shows whether the filter
        // got as far as looking at the drawable.
        ++idQueries;
        return pId;
    }
    void setGsNode(OdGsCache*) override {}
    OdGsCache* gsNode() const override { return nullptr; }
    OdUInt32 applyTraitsImpl(OdGiDrawableTraits*) const override { return 0; }
    bool drawWorldImpl(OdGiWorldDraw*) const override { return true; }
    void drawViewportImpl(OdGiViewportDraw*) const override {}
    OdDbStub* pId = nullptr;
    mutable int idQueries = 0;
};

class DatabaseContext : public PresentTest {
protected:
    // Runs after a failed assertion too, so a fake service does not leak into the next test
    // through the global dictionary.
    ~DatabaseContext() override
    {
        odrxServiceDictionary()->remove(kPlotStyleServicesName);
        odrxServiceDictionary()->remove(u"RxRasterServices");
    }
    // Makes a table with the given number of styles and registers a service that returns it. The
    // context sees nothing of it until loadPlotStyleTable is called.
    OdSmartPtr<TestPlotStyleServices> registerPlotStyleServices(int styleCount)
    {
        OdSmartPtr<TestPlotStyleTable> pTable = OdRxObjectImpl<TestPlotStyleTable>::createObject();
        for (int i = 0; i < styleCount; ++i)
            pTable->styles.push_back(OdRxObjectImpl<TestPlotStyle>::createObject());
        OdSmartPtr<TestPlotStyleServices> pServices = OdRxObjectImpl<TestPlotStyleServices>::createObject();
        pServices->table = pTable.get();
        odrxServiceDictionary()->putAt(kPlotStyleServicesName, pServices.get());
        return pServices;
    }
    // Valid only after the context has loaded a table made by registerPlotStyleServices, and for
    // an index below its style count. The casts and the index are not checked.
    TestPlotStyle& styleOf(const OdGiContextForDbDatabase& context, OdUInt32 index)
    {
        auto* pTable = static_cast<TestPlotStyleTable*>(context.plotStyleTable());
        return *static_cast<TestPlotStyle*>(pTable->styles[index].get());
    }
    // Tests compare this with a count taken beforehand, so they do not depend on how many other
    // reactors a database has.
    static int reactorCount(OdDbDatabase* pDb) { return int(pDb->impl()->m_reactors.size()); }
};

// Nothing is bound here, so each database or host question has to take its fallback. The null
// viewport id also shows that the circle zoom of 100 needs no database.
TEST_F(DatabaseContext, AnUnboundContextGivesTheDefaultAnswers)
{
    StackContext context;
    EXPECT_EQ(context.database(), nullptr);
    EXPECT_EQ(context.numericSetting(), 4u);
    EXPECT_TRUE(context.isClosedCurveFillEnabled());
    EXPECT_FALSE(context.quickTextMode());
    EXPECT_EQ(context.textQuality(), 50u);
    EXPECT_FALSE(context.forceByLayerTraits());
    EXPECT_EQ(context.idFromHandle(0x10), nullptr);
    EXPECT_EQ(context.materialIdByName(u"ByLayer"), nullptr);
    EXPECT_EQ(context.circleZoomPercent(nullptr), 100);
    EXPECT_EQ(context.defaultLineWeight(), 0u);
    EXPECT_EQ(context.commonLinetypeScale(), 1.0);
    EXPECT_TRUE(context.isTextFilled());
    EXPECT_EQ(context.hostShortOption(), 50);
    EXPECT_FALSE(context.hostFlagOption());
    EXPECT_EQ(context.flags(), 0u);
    EXPECT_EQ(context.backgroundColor(), 0u);
}

TEST_F(DatabaseContext, ABoundContextForwardsTheDatabasesAndHostsSettings)
{
    StackContext context;
    // Bound without tracking; the fixture's database outlives the context, so no destruction
    // notice is needed.
    context.setDatabase(pDb, false);
    pDb->setIsolines(12);
    pDb->setFillMode(false);
    pDb->setQuickTextMode(true);
    pDb->setTextQuality(70);
    pDb->setLayerTraitsForced(1);
    pDb->setCommonLinetypeScale(2.5);
    EXPECT_EQ(context.numericSetting(), 12u);
    EXPECT_FALSE(context.isClosedCurveFillEnabled());
    EXPECT_TRUE(context.quickTextMode());
    EXPECT_EQ(context.textQuality(), 70u);
    EXPECT_TRUE(context.forceByLayerTraits());
    EXPECT_EQ(context.commonLinetypeScale(), 2.5);
    EXPECT_EQ(context.defaultLineWeight(), 25u);
    EXPECT_TRUE(context.isTextFilled());
    EXPECT_EQ(context.hostShortOption(), 50);
    EXPECT_FALSE(context.hostFlagOption());
    // Only values above 0 force the layer traits, so -1 has to read as off although it is not
    // zero.
    pDb->setLayerTraitsForced(-1);
    EXPECT_FALSE(context.forceByLayerTraits());
    pDb->setIsolines(-1);
    EXPECT_EQ(context.numericSetting(), 0xFFFFu);  // zero-extended

    const OdDbObjectId zero = pDb->getLayerZeroId();
    // A round trip: the handle of layer zero has to lead back to the very stub the database uses
    // for it. The unused handle on the next line gives null.
    EXPECT_EQ(context.idFromHandle(OdUInt64(zero.getHandle())), zero.stub());
    EXPECT_EQ(context.idFromHandle(0xFFFFFF), nullptr);
}

// Follows the reactor count through three cases: a null binding adds nothing although the flag is
// set, a tracked binding adds one, and moving on to another database takes that one away again.
TEST_F(DatabaseContext, BindingANullDatabaseWithTrackingRegistersNothing)
{
    const int before = reactorCount(pDb);
    {
        StackContext context;
        context.setDatabase(nullptr, true);
        EXPECT_EQ(context.flags(), OdUInt32(OdGiContextForDbDatabase::kTrackingDatabase));
        EXPECT_EQ(reactorCount(pDb), before);
    }
    // Counted again after the scope ends, since the destructor finds the tracking flag set but no
    // database to leave.
    EXPECT_EQ(reactorCount(pDb), before);
    StackContext tracking;
    tracking.setDatabase(pDb, true);
    EXPECT_EQ(reactorCount(pDb), before + 1);
    // The new binding is untracked, yet the old database still has to be left. The decision rests
    // on the flag of the old binding, not on the new argument.
    tracking.setDatabase(pOtherDb, false);
    EXPECT_EQ(reactorCount(pDb), before);
    EXPECT_EQ(tracking.flags() & OdGiContextForDbDatabase::kTrackingDatabase, 0u);
}

TEST_F(DatabaseContext, ADestroyedDatabaseLeavesTheContextUnbound)
{
    StackContext context;
    {
        // The smart pointer goes out of scope before the context does, so the database is
        // destroyed while bound. Tracking is essential here: without the notice the context would
        // keep a dangling pointer, and the questions after the block would follow it.
        OdDbDatabasePtr pGone = OdDbDatabase::createObject(&host);
        pGone->setCommonLinetypeScale(3.0);
        context.setDatabase(pGone, true);
        EXPECT_EQ(context.commonLinetypeScale(), 3.0);
    }
    EXPECT_EQ(context.database(), nullptr);
    EXPECT_EQ(context.defaultLineWeight(), 0u);
    EXPECT_EQ(context.commonLinetypeScale(), 1.0);
    EXPECT_TRUE(context.isTextFilled());
    EXPECT_EQ(context.hostShortOption(), 50);
    EXPECT_FALSE(context.hostFlagOption());
}

TEST_F(DatabaseContext, TheDatabaseExtensionMakesTrackingContexts)
{
    OdStaticRxObject<OdDbDatabasePE> databasePE;
    // The extension returns the base type, so the test casts down before it looks at the binding
    // and the flags.
    const OdGiContextPtr pContext = databasePE.createGiContext(pDb);
    const OdGiContextForDbDatabasePtr pOwn = OdGiContextForDbDatabase::cast(pContext);
    ASSERT_FALSE(pOwn.isNull());
    EXPECT_EQ(pOwn->database(), pDb.get());
    EXPECT_TRUE(pOwn->flags() & OdGiContextForDbDatabase::kTrackingDatabase);
    EXPECT_EQ(pOwn->rxClass(), OdGiContextForDbDatabase::desc());
}

TEST_F(DatabaseContext, PlotStylesComeFromALoadedTable)
{
    StackContext context;
    context.setDatabase(pDb, false);
    PlotStyleData data;
    // No table is loaded yet, so the default record is expected even for a valid colour index.
    context.plotStyleByColorIndex(1, data);
    EXPECT_TRUE(data.flags & PlotStyleData::kDefaultRecord);
    EXPECT_EQ(context.plotStyleType(), 0u);

    const OdSmartPtr<TestPlotStyleServices> pServices = registerPlotStyleServices(2);
    context.loadPlotStyleTable(nullptr);
    EXPECT_EQ(pServices->loads, 1);
    EXPECT_EQ(context.plotStyleType(), 1u);
    // The same table is reported as type 2 once the database says its styles are not
    // colour-dependent; nothing is loaded again.
    pDb->setColorPlotStyles(false);
    EXPECT_EQ(context.plotStyleType(), 2u);

    // Walks the style's lineweight index through its ranges. 0.0 becomes -1.0 without touching the
    // table, 3.0 becomes position 2 and so 0.3, and 4.0 becomes position 3, one past the three
    // entries, and so -1.0.
    styleOf(context, 0).lineweightIndex = 0.0;
    context.plotStyleByColorIndex(1, data);
    EXPECT_EQ(data.screening, 42);
    EXPECT_EQ(data.lineweight, -1.0);
    styleOf(context, 0).lineweightIndex = 3.0;
    context.plotStyleByColorIndex(1, data);
    EXPECT_DOUBLE_EQ(data.lineweight, 0.3);  // the table's lineweight number 2
    styleOf(context, 0).lineweightIndex = 4.0;
    context.plotStyleByColorIndex(1, data);
    EXPECT_EQ(data.lineweight, -1.0);  // past the table's list
    // Colour 9 asks for position 8 in a table of two styles, so the null style leads to the
    // default record.
    context.plotStyleByColorIndex(9, data);
    EXPECT_TRUE(data.flags & PlotStyleData::kDefaultRecord);
}

TEST_F(DatabaseContext, NamedPlotStylesAreFoundThroughThePlotStyleNames)
{
    StackContext context;
    context.setDatabase(pDb, false);
    registerPlotStyleServices(2);
    context.loadPlotStyleTable(nullptr);
    // Position 1 is the style that the name "Heavy" finds. Index 2.0 then means lineweight
    // position 1, which is the 0.2 expected below.
    styleOf(context, 1).lineweightIndex = 2.0;
    const OdDbDictionaryPtr pNames(pDb->getPlotStyleNameDictionaryId(true).safeOpenObject(OdDb::kForWrite));
    // Any object will do as the entry's value, because the lookup uses only its id and the name it
    // is kept under.
    const OdDbObjectId heavy = pNames->setAt(u"Heavy", OdDbDictionary::createObject());
    PlotStyleData data;
    context.plotStyleByNameId(heavy, data);
    EXPECT_EQ(data.screening, 42);
    EXPECT_DOUBLE_EQ(data.lineweight, 0.2);
    // A table is loaded and the id is real, but it is not in the plot-style names, so this default
    // record comes from the failed search.
    context.plotStyleByNameId(pDb->getLayerZeroId(), data);
    EXPECT_TRUE(data.flags & PlotStyleData::kDefaultRecord);
}

TEST_F(DatabaseContext, ServicesOfAnotherClassAreRefused)
{
    StackContext context;
    // A plot style is no plot-style service, so the conversion inside the load has to throw.
    odrxServiceDictionary()->putAt(kPlotStyleServicesName, OdRxObjectImpl<TestPlotStyle>::createObject().get());
    EXPECT_EQ(odErrorCodeOf([&] { context.loadPlotStyleTable(nullptr); }), eNotThatKindOfClass);
    odrxServiceDictionary()->remove(kPlotStyleServicesName);
    context.loadPlotStyleTable(nullptr);  // no service: nothing changes
    // Covers both calls above: neither the refused service nor the missing one left a table
    // behind.
    EXPECT_EQ(context.plotStyleTable(), nullptr);

    OdStaticRxObject<OdGiRasterImageLoaderForDbDatabase> loader;
    odrxServiceDictionary()->putAt(u"RxRasterServices", OdRxObjectImpl<TestPlotStyle>::createObject().get());
    // The name is not empty and no database is given, so the loader gets as far as the service and
    // meets the wrong class there.
    EXPECT_EQ(odErrorCodeOf([&] { loader.loadRasterImage(u"a.png", nullptr, 0); }), eNotThatKindOfClass);
}

TEST_F(DatabaseContext, RasterImagesAreFoundThroughTheHostAndLoadedByTheService)
{
    OdStaticRxObject<OdGiRasterImageLoaderForDbDatabase> loader;
    const OdSmartPtr<TestRasterServices> pServices = OdRxObjectImpl<TestRasterServices>::createObject();
    odrxServiceDictionary()->putAt(u"RxRasterServices", pServices.get());
    // An empty name has to be turned away before the service is asked, as the load count of 0
    // confirms.
    EXPECT_TRUE(loader.loadRasterImage(OdString(), nullptr, 0).isNull());
    EXPECT_EQ(pServices->loads, 0);
    // The default host finds no file.
    EXPECT_TRUE(loader.loadRasterImage(u"logo.png", pDb, 0).isNull());
    EXPECT_EQ(pServices->loads, 0);
    // Without a database there is no host to search with, so the name reaches the service
    // unchanged.
    const OdGiRasterImagePtr pImage = loader.loadRasterImage(u"logo.png", nullptr, 0);
    ASSERT_FALSE(pImage.isNull());
    EXPECT_EQ(pServices->lastName, OdString(u"logo.png"));
    EXPECT_EQ(pImage->imageWidth(), 2u);
    // Found on the database's class by the graphics module's loader.
    EXPECT_FALSE(OdGiRasterImageLoaderPE::query(pDb.get()).isNull());
}

TEST_F(DatabaseContext, ImageFramesFollowTheImageVariables)
{
    StackContext context;
    context.setDatabase(pDb, false);
    // The drawing has no image variables yet, which counts as frames shown. The same 1 after the
    // entry is added comes from the object itself.
    EXPECT_EQ(context.imageVariablesFlag(), 1u);
    const OdDbRasterVariablesPtr pVars = OdDbRasterVariables::createObject();
    OdDbDictionaryPtr(pDb->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite))
        ->setAt(u"ACAD_IMAGE_VARS", pVars);
    EXPECT_EQ(context.imageVariablesFlag(), 1u);
    // The dictionary keeps this very object, so changing it here is seen at the next question.
    pVars->setImageFrame(0);
    EXPECT_EQ(context.imageVariablesFlag(), 0u);
    OdDbDictionaryPtr(pDb->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite))
        ->setAt(u"ACAD_IMAGE_VARS", OdDbDictionary::createObject());
    // An entry of the wrong class is an error, not a reason to fall back to 1.
    EXPECT_EQ(odErrorCodeOf([&] { context.imageVariablesFlag(); }), eNotThatKindOfClass);
}

TEST_F(DatabaseContext, TheDrawableFilterLooksAtTheDrawableOnlyWhenItMayPass)
{
    StackContext context;
    OdStaticRxObject<WatchedDrawable> drawable;
    drawable.pId = pDb->getLayerZeroId();
    // Filter function 0x2 lacks bit 0x1, and the next call carries the bypass flag. Either should
    // end the question before the drawable is touched, which the query count then proves.
    EXPECT_FALSE(context.applyDrawableFilter(0x2, &drawable, 0));
    EXPECT_FALSE(context.applyDrawableFilter(0x1, &drawable, 0x1000000));
    EXPECT_EQ(drawable.idQueries, 0);
    EXPECT_TRUE(context.applyDrawableFilter(0x1, &drawable, 0));
    // Without an id the drawable is not filtered, even though the bit is set and nothing bypasses
    // it.
    drawable.pId = nullptr;
    EXPECT_FALSE(context.applyDrawableFilter(0x1, &drawable, 0));
}

TEST_F(DatabaseContext, ClientInformationGetsNewContextualColoursOnlyWhenWanted)
{
    StackContext context;
    OdGsClientViewInfo info;
    // Starts at a non-zero value so that the reset to 0 can be seen.
    info.windowId = 7;
    context.fillClientViewInfo(pDb->getLayerZeroId(), info);
    EXPECT_EQ(info.viewportObjectId, pDb->getLayerZeroId().stub());
    EXPECT_EQ(info.windowId, 0);
    EXPECT_TRUE(info.contextualAttributes.isNull());

    context.setFlags(OdGiContextForDbDatabase::kContextualColors, true);
    EXPECT_TRUE(context.contextualColorsWanted());
    // The colours class is not registered yet, so making the object throws. The flag, not the
    // view, is what brings this on: the call before it succeeded.
    EXPECT_EQ(odErrorCodeOf([&] { context.fillClientViewInfo(nullptr, info); }), eNotInitializedYet);
    // The base class is registered before the class derived from it, and the two are unregistered
    // in the opposite order.
    OdGiContextualColors::rxInit();
    OdGiContextualColorsImpl::rxInit();
    context.fillClientViewInfo(nullptr, info);
    EXPECT_FALSE(OdGiContextualColorsImpl::query(info.contextualAttributes.get()).isNull());
    OdGiContextualColorsImpl::rxUninit();
    OdGiContextualColors::rxUninit();
}

TEST_F(DatabaseContext, ContextualColoursTakeTheViewsModeAndChangeOnlyWhenItChanges)
{
    OdGiContextualColors::rxInit();
    OdGiContextualColorsImpl::rxInit();
    {
        // The inner block destroys the context, the view and the colours before their classes are
        // unregistered below.
        OdStaticRxObject<CountingContext> context;
        OdStaticRxObject<ColorsView> view;
        context.updateContextualColors(nullptr);
        context.updateContextualColors(&view);  // no colours: nothing
        EXPECT_EQ(context.changes, 0);
        const OdGiContextualColorsImplPtr pColors = OdGiContextualColorsImpl::createObject();
        // View and test share one colours object, so a mode set through the view can be read from
        // pColors.
        view.info.contextualAttributes = pColors.get();

        struct Case { const char* name; OdUInt32 viewFlags; OdInt32 renderMode; bool bPerspective; OdInt32 mode; };
        // The expected modes run 1, 0, 3, 2, each different from the one before, so each case
        // causes exactly one change; reordering must keep that. The first two cases are
        // perspective on purpose, to show that the overall view and render mode 0 take precedence.
        const Case cases[] = {
            {"overall view", OdGsClientViewInfo::kOverallView, 2, true, 1},
            {"render mode 0", 0, 0, true, 0},
            {"perspective", 0, 2, true, 3},
            {"parallel", 0, 2, false, 2},
        };
        int expectedChanges = 0;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            view.info.viewportFlags = c.viewFlags;
            view.renderMode = c.renderMode;
            view.bPerspective = c.bPerspective;
            context.updateContextualColors(&view);
            EXPECT_EQ(pColors->contextType(), c.mode);
            EXPECT_EQ(context.changes, ++expectedChanges);
            // A second update with the same view must not notify again, so the count stays where
            // it was.
            context.updateContextualColors(&view);
            EXPECT_EQ(context.changes, expectedChanges);
        }
    }
    OdGiContextualColorsImpl::rxUninit();
    OdGiContextualColors::rxUninit();
}

TEST_F(DatabaseContext, MaterialsAreLookedUpWithoutMakingTheDictionary)
{
    StackContext context;
    context.setDatabase(pDb, false);
    EXPECT_EQ(context.materialIdByName(u"ByLayer"), nullptr);
    // Checks that the lookup just made did not create the dictionary as a side effect.
    EXPECT_TRUE(pDb->getMaterialDictionaryId().isNull());
    // The dictionary is now made explicitly, and it comes with a "ByLayer" entry. "Steel" shows
    // that an unknown name gives null even when the dictionary exists.
    const OdDbObjectId materials = pDb->getMaterialDictionaryId(true);
    const OdDbObjectId byLayer = OdDbDictionaryPtr(materials.safeOpenObject())->getAt(u"ByLayer");
    EXPECT_EQ(context.materialIdByName(u"ByLayer"), byLayer.stub());
    EXPECT_EQ(context.materialIdByName(u"Steel"), nullptr);
}

TEST_F(DatabaseContext, TheDefaultTextStyleIsTheFirstStyleRecords)
{
    StackContext context;
    OdGiTextStyleData style;
    // The 7.0 is a marker: as long as it can be read back, nothing was written to the style.
    style.setTextSize(7.0);
    context.getDefaultTextStyle(style);  // unbound: nothing written
    EXPECT_EQ(style.textSize(), 7.0);
    context.setDatabase(pDb, false);
    context.getDefaultTextStyle(style);  // no text style: nothing written
    EXPECT_EQ(style.textSize(), 7.0);
    addRecord<OdDbTextStyleTableRecord>(pDb->getTextStyleTableId(), u"Standard")->setTextSize(2.5);
    // The second record has another size, so the 2.5 expected below can only come from the first
    // one.
    addRecord<OdDbTextStyleTableRecord>(pDb->getTextStyleTableId(), u"Notes")->setTextSize(5.0);
    context.getDefaultTextStyle(style);
    EXPECT_EQ(style.textSize(), 2.5);
}

TEST_F(DatabaseContext, ViewportQuestionsNeedViewportObjects)
{
    StackContext context;
    context.setDatabase(pDb, false);
    // A layer record opens but has no viewport data, so the question throws and does not answer
    // 100.
    EXPECT_EQ(odErrorCodeOf([&] { context.circleZoomPercent(pDb->getLayerZeroId()); }), eNotThatKindOfClass);
    EXPECT_EQ(context.filterFunctionOfViewport(nullptr), 0u);
    const OdDbLayerTableRecordPtr pLayer(pDb->getLayerZeroId().safeOpenObject(OdDb::kForWrite));
    EXPECT_EQ(context.filterFunctionOfViewport(pLayer->objectId()), 0u);
    // The application name is registered before extended data is stored under it. The 1001 entry
    // carries that name and the 1000 entry a string whose text does not matter, since only the
    // presence of the data is asked.
    pDb->newRegApp(u"AcSynergy");
    pLayer->putXData(resBufChain({OdResBuf::newRb(1001, u"AcSynergy"), OdResBuf::newRb(1000, u"x")}).get());
    EXPECT_EQ(context.filterFunctionOfViewport(pLayer->objectId()), 1u);
}

TEST_F(DatabaseContext, FlagsAndSettersKeepTheirOwnBits)
{
    StackContext context;
    // These setters share one flag word, so each value is read back after the others have been
    // set.
    context.setPlotting(true);
    context.setCacheModelWanted(true);
    context.setBackgroundColor(0x00FF00);
    EXPECT_TRUE(context.isPlotGeneration());
    EXPECT_TRUE(context.cacheModelWanted());
    EXPECT_EQ(context.backgroundColor(), 0x00FF00u);
    // Several bits in one mask are switched together, while the plotting and cache bits set before
    // are left as they were.
    context.setFlags(OdGiContextForDbDatabase::kSwitch10 | OdGiContextForDbDatabase::kSwitch4 |
                         OdGiContextForDbDatabase::kNoLinkReactors | OdGiContextForDbDatabase::kFlag80 |
                         OdGiContextForDbDatabase::kFlag100 | OdGiContextForDbDatabase::kPhysicalLineweights,
                     true);
    EXPECT_TRUE(context.renderBit100Enabled());
    EXPECT_TRUE(context.renderBit80Enabled());
    EXPECT_TRUE(context.linkReactorsDisabled());
    EXPECT_TRUE(context.flag80());
    EXPECT_TRUE(context.flag100());
    EXPECT_TRUE(context.physicalLineweights());
    context.setPlotting(false);
    EXPECT_EQ(context.flags() & OdGiContextForDbDatabase::kPlotting, 0u);
    OdRxObjectPtr pManager;
    context.sectionGeometryManager(pManager);
    // Compared by address: the context has to hand out the one static manager, not a copy.
    EXPECT_EQ(pManager.get(), &odgiSectionGeometryManager());
}

}  // namespace
