/*
 * Tests the database protocol extension on a database that the fixture gives a model layout and
 * one paper layout. The tests set up state through the database's own classes, call the extension,
 * and compare its answers with what those classes report. Some put objects in process-wide places:
 * class extensions, the service dictionary, the system registry and the static hooks. They take
 * those objects out or restore the old values at their end, because the objects are locals and
 * later tests share the same places.
 */
#include "db/core/OdDbDatabasePE.h"

#include "db/core/OdDbObjectContextManager.h"
#include "db/core/OdDbStub.h"
#include "db/objects/OdAbstractViewPE.h"
#include "db/objects/OdDbAbstractViewTableRecord.h"
#include "db/objects/OdDbBlockTableRecord.h"
#include "db/objects/OdDbDictionary.h"
#include "db/objects/OdDbLayout.h"
#include "db/objects/OdDbLongTransaction.h"
#include "db/objects/OdDbScale.h"
#include "db/objects/OdDbTextStyleTableRecord.h"
#include "db/objects/OdDbViewport.h"
#include "db/objects/OdDbXrecord.h"
#include "gi/context/OdGsView.h"
#include "present/OdGiContextForDbDatabase.h"
#include "present/OdPsPlotStyleTable.h"
#include "present/testing/PresentTestSupport.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// Answers a view record's own camera: its target, width and height.
class ViewRecordAdapter : public OdAbstractViewPE {
public:
    static const OdDbAbstractViewTableRecord* record(const OdRxObject* pView)
    {
        // An unchecked downcast. It holds because the adapter is attached only to the
        // OdDbViewTableRecord class, which is an abstract view record.
        return static_cast<const OdDbAbstractViewTableRecord*>(pView);
    }
    OdGePoint3d target(const OdRxObject* pView) const override { return record(pView)->target(); }
    // Looking down the z axis with a zero view offset keeps the view in plan, so its corners are
    // simply the target plus or minus half the width and height.
    OdGeVector3d direction(const OdRxObject*) const override { return OdGeVector3d::kZAxis; }
    double fieldWidth(const OdRxObject* pView) const override { return record(pView)->width(); }
    double fieldHeight(const OdRxObject* pView) const override { return record(pView)->height(); }
    OdGePoint2d viewOffset2d(const OdRxObject*) const override { return OdGePoint2d(); }
    void setView(OdRxObject*, const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, double, double, bool,
                 const OdGePoint2d&) const override
    {
    }
    void setRenderMode(OdRxObject*, OdInt32) const override {}
};

// Test double for the plot style service. It keeps the bytes of each stream handed to it and
// returns a null table, so a test can check both whether a load happened and what was read.
class PlotStylesLoaded : public OdPlotStyleServices {
public:
    OdPsPlotStyleTablePtr loadPlotStyleTable(OdStreamBuf* pStream) override
    {
        const OdUInt64 n = pStream->length();
        std::string bytes(std::size_t(n), '\0');
        // An empty stream skips the read but is still recorded below, as an empty string, so it
        // counts as a load.
        if (n)
            pStream->getBytes(bytes.data(), OdUInt32(n));
        m_loadedBytes.push_back(bytes);
        return OdPsPlotStyleTablePtr();
    }
    std::vector<std::string> m_loadedBytes;
};

// Test double for the long transaction service. It answers 7 for the one known object and 1 for
// others, so a test can tell that the object was passed through and the answer came back
// unchanged.
class TransactionStates : public OdRxObject, public OdApLongTransactionManagerService {
public:
    OdInt32 transactionStateOf(OdRxObject* pObject) override { return pObject == m_pKnown ? 7 : 1; }
    OdRxObject* m_pKnown = nullptr;
};

class DatabaseProtocol : public PresentTest {
protected:
    DatabaseProtocol()
    {
        // The extension is taken from the database class, not constructed here, so the tests also
        // depend on it having been registered there.
        pPE = OdDbBaseDatabasePEPtr(OdDbDatabase::desc()->getExtension(OdDbBaseDatabasePE::desc()));
        pModelLayout = newLayout(pDb->getModelSpaceId(), u"Model");
        pPaperLayout = newLayout(pDb->getPaperSpaceId(), u"Layout1");
    }
    // Makes a layout and links it with its block in both directions. The layout must enter the
    // dictionary before its objectId() is used, because that is where it becomes a database object
    // with an id; the block record then stores that id.
    OdDbLayoutPtr newLayout(const OdDbObjectId& blockId, const OdChar* name)
    {
        OdDbLayoutPtr pLayout = OdDbLayout::createObject();
        pLayout->setLayoutName(name);
        OdDbDictionaryPtr(pDb->getLayoutDictionaryId(true).safeOpenObject(OdDb::kForWrite))->setAt(name, pLayout);
        pLayout->setBlockTableRecordId(blockId);
        OdDbBlockTableRecordPtr(blockId.safeOpenObject(OdDb::kForWrite))->setLayoutId(pLayout->objectId());
        return pLayout;
    }

    // A named view centred on (x, y) of size w x h, its paper-space flag, and the
    // layout its view information names (null: none).
    void addView(const OdChar* name, double x, double y, double w, double h, bool bPaper,
                 const OdDbObjectId& layoutId)
    {
        OdDbViewTableRecordPtr pView = addRecord<OdDbViewTableRecord>(pDb->getViewTableId(), name);
        pView->setTarget(OdGePoint3d(x, y, 0.0));
        pView->setWidth(w);
        pView->setHeight(h);
        // The flag is written straight to the implementation object, so a view can be marked as
        // paper space whatever layout it names.
        static_cast<OdDbViewTableRecordImpl*>(pView->viewImpl())->m_bPaperSpace = bPaper ? 1 : 0;
        // Without a layout the view information record is not even requested, which gives the case
        // of a view that names no layout.
        if (layoutId.isNull())
            return;
        // The view information is a chain of two items: a 330 item holding the layout's id, then a
        // 293 item whose value is left as created.
        OdResBufPtr pFirst = OdResBuf::newRb(330);
        pFirst->setObjectId(layoutId);
        pFirst->setNext(OdResBuf::newRb(293).get());
        pView->viewInfoXrecord(true)->writeChain(pFirst.get());
    }

    OdDbBaseDatabasePEPtr pPE;
    OdDbLayoutPtr pModelLayout;
    OdDbLayoutPtr pPaperLayout;
};

// The four views combine the paper-space flag with the layout they name. The model layout gets a
// view that is not flagged as paper space or that names the model layout; the sheet gets only
// views that name it. ModelNamingSheet therefore appears in both lists, and ModelPlain, which
// names nothing, only in the first.
TEST_F(DatabaseProtocol, ViewsOfTheModelLayoutAreItsOwnAndEveryModelSpaceView)
{
    OdStaticRxObject<ViewRecordAdapter> adapter;
    OdDbViewTableRecord::desc()->addExtension(OdAbstractViewPE::desc(), &adapter);
    addView(u"ModelNamingSheet", 10.0, 20.0, 4.0, 2.0, false, pPaperLayout->objectId());
    addView(u"SheetNamingModel", 0.0, 0.0, 2.0, 6.0, true, pModelLayout->objectId());
    addView(u"SheetOnly", 5.0, 5.0, 1.0, 1.0, true, pPaperLayout->objectId());
    addView(u"ModelPlain", -1.0, 1.0, 2.0, 2.0, false, OdDbObjectId());

    OdArray<OdString> names;
    OdArray<OdGePoint3d, OdMemoryAllocator<OdGePoint3d>> points;
    pPE->viewsOfLayout(pDb, pModelLayout->objectId(), names, points);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0], OdString(u"ModelNamingSheet"));
    EXPECT_EQ(names[1], OdString(u"SheetNamingModel"));
    EXPECT_EQ(names[2], OdString(u"ModelPlain"));
    // Two corners per view, in the order of the names, so three views give six points.
    // ModelNamingSheet is centred on (10, 20) with size 4 x 2, giving (10+2, 20+1) and (10-2,
    // 20-1).
    ASSERT_EQ(points.size(), 6u);
    EXPECT_EQ(points[0], OdGePoint3d(12.0, 21.0, 0.0));  // upper right first
    EXPECT_EQ(points[1], OdGePoint3d(8.0, 19.0, 0.0));
    // SheetNamingModel is 2 x 6 around the origin, so its corners lie at plus and minus (1, 3).
    EXPECT_EQ(points[2], OdGePoint3d(1.0, 3.0, 0.0));
    EXPECT_EQ(points[3], OdGePoint3d(-1.0, -3.0, 0.0));

    // Emptying both arrays makes the counts below depend on the second call alone.
    names.clear();
    points.clear();
    pPE->viewsOfLayout(pDb, pPaperLayout->objectId(), names, points);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], OdString(u"ModelNamingSheet"));
    EXPECT_EQ(names[1], OdString(u"SheetOnly"));
    EXPECT_EQ(points.size(), 4u);
    // The adapter is a local object, so the class has to let go of it before the test returns.
    OdDbViewTableRecord::desc()->removeExtension(OdAbstractViewPE::desc());
}

TEST_F(DatabaseProtocol, LayoutsByNameIdAndObject)
{
    EXPECT_EQ(pPE->findLayoutId(pDb, u"Layout1"), pPaperLayout->objectId().stub());
    EXPECT_EQ(pPE->findLayout(pDb, u"Layout1").get(), pPaperLayout.get());
    // An unknown name is an ordinary answer: a null id or a null layout, not an exception.
    EXPECT_EQ(pPE->findLayoutId(pDb, u"Missing"), nullptr);
    EXPECT_TRUE(pPE->findLayout(pDb, u"Missing").isNull());
    EXPECT_EQ(pPE->modelLayout(pDb).get(), pModelLayout.get());

    // The current layout follows the tiled-model setting: the model layout while it is on, the
    // paper space layout while it is off.
    pDb->setTiledModelMode(true);
    EXPECT_EQ(pPE->currentLayoutId(pDb), pModelLayout->objectId().stub());
    pDb->setTiledModelMode(false);
    EXPECT_EQ(pPE->currentLayoutId(pDb), pPaperLayout->objectId().stub());
    EXPECT_EQ(pPE->currentLayout(pDb).get(), pPaperLayout.get());

    // Comparing raw pointers works because the fixture keeps both layouts open, so the walk hands
    // back those same instances.
    std::vector<const OdRxObject*> walked;
    for (OdRxIteratorPtr pIter = pPE->newLayoutIterator(pDb); !pIter->done(); pIter->next())
        walked.push_back(pIter->object().get());
    // In the order the layouts were entered.
    EXPECT_EQ(walked, (std::vector<const OdRxObject*>{pModelLayout.get(), pPaperLayout.get()}));

    // The fixture adds no layers, so the walk finds just layer 0.
    std::vector<OdString> layers;
    for (OdRxIteratorPtr pIter = pPE->newLayerIterator(pDb); !pIter->done(); pIter->next())
        layers.push_back(OdDbSymbolTableRecordPtr(pIter->object())->getName());
    EXPECT_EQ(layers, std::vector<OdString>{OdString(u"0")});
}

TEST_F(DatabaseProtocol, AViewportShowsTheModelLayoutUnlessItIsTheSheetsOverallViewport)
{
    OdDbBlockTableRecordPtr pSheet(pDb->getPaperSpaceId().safeOpenObject(OdDb::kForWrite));
    OdDbViewportPtr pOverall = OdDbViewport::createObject();
    OdDbViewportPtr pInner = OdDbViewport::createObject();
    pSheet->appendOdDbEntity(pOverall);
    pSheet->appendOdDbEntity(pInner);
    // The order matters: the viewport entered first counts as the sheet's overall viewport.
    // Entered the other way round, pInner would be the one that answers with the paper layout.
    pPaperLayout->addViewport(pOverall->objectId());
    pPaperLayout->addViewport(pInner->objectId());
    const OdDbViewportTableRecordPtr pConfig =
        addRecord<OdDbViewportTableRecord>(pDb->getViewportTableId(), u"*Active");

    EXPECT_EQ(pPE->layoutOfObject(pDb, pOverall->objectId()).get(), pPaperLayout.get());
    EXPECT_EQ(pPE->layoutOfObject(pDb, pInner->objectId()).get(), pModelLayout.get());
    // A record of the viewport table is not on a sheet at all and belongs to the model layout.
    EXPECT_EQ(pPE->layoutOfObject(pDb, pConfig->objectId()).get(), pModelLayout.get());
    EXPECT_TRUE(pPE->layoutOfObject(pDb, nullptr).isNull());
}

TEST_F(DatabaseProtocol, PlotStyleTablesLoadOnlyFromAFoundFileWhilePlotting)
{
    OdStaticRxObject<PlotStylesLoaded> services;
    odrxServiceDictionary()->putAt(kPlotStyleServicesName, &services);
    const std::string path = testing::TempDir() + "plot-styles-load.ctb";
    std::ofstream(path, std::ios::binary) << "styles";
    // Must outlive the cases, since they store the raw character pointer that c_str() returns.
    const OdString widePath(path.c_str());

    const OdGiContextForDbDatabasePtr pContext = OdGiContextForDbDatabase::createObject();
    pContext->setDatabase(pDb, false);
    // With tiled mode off the paper layout is the active one, and it is this layout's settings
    // that the cases change.
    pDb->setTiledModelMode(false);
    OdDbPlotSettingsImpl* pSettings = pPaperLayout->layoutImpl();
    struct Case {
        const char* what;
        const OdChar* styleSheet;
        const OdChar* found;  // the path the host finds (null: none)
        bool bPlotStyles;
        bool bPlotting;
        int searches;
        bool bLoaded;
    };
    // The host reports this path as found, but opening it fails, and that must end as quietly as a
    // file that was not found.
    const OdChar* kMissing = u"/nonexistent/dir/none.ctb";
    // The search count tells the two ways of not loading apart. An empty name, a context that is
    // not plotting and a layout without plot styles stop before the host is asked (0 searches); a
    // missing or unopenable file is given up only after 1 search.
    const Case cases[] = {
        {"loaded", u"mono.ctb", widePath.c_str(), true, true, 1, true},
        {"empty name", u"", widePath.c_str(), true, true, 0, false},
        {"not found", u"mono.ctb", nullptr, true, true, 1, false},
        {"found but not opened", u"mono.ctb", kMissing, true, true, 1, false},
        {"not plotting", u"mono.ctb", widePath.c_str(), true, false, 0, false},
        {"no plot styles", u"mono.ctb", widePath.c_str(), false, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The recorder and the host are shared by the cases, so their counters and found files are
        // reset before each one.
        services.m_loadedBytes.clear();
        host.m_nFileSearches = 0;
        host.m_foundFiles.clear();
        if (c.found)
            host.m_foundFiles[u"mono.ctb"] = c.found;
        pSettings->m_currentStyleSheet = c.styleSheet;
        pSettings->m_plotLayoutFlags = c.bPlotStyles ? OdUInt16(OdDbPlotSettingsImpl::kPlotPlotStyles) : 0;
        pContext->setFlags(OdGiContextForDbDatabase::kPlotting, c.bPlotting);
        pPE->loadPlotStyleTable(pContext.get(), pDb);
        EXPECT_EQ(host.m_nFileSearches, c.searches);
        EXPECT_EQ(services.m_loadedBytes.size(), c.bLoaded ? 1u : 0u);
        // EXPECT_EQ does not stop the test, so the second condition keeps the index below in range
        // when nothing was loaded.
        if (c.bLoaded && !services.m_loadedBytes.empty()) {
            EXPECT_EQ(services.m_loadedBytes[0], "styles");
        }
    }
    odrxServiceDictionary()->remove(kPlotStyleServicesName);
    std::remove(path.c_str());
}

// Null is accepted here and answered with null, 0 or false, and setUndoRecording does nothing
// harmful enough to throw. An object of the wrong class is treated differently, as
// BadInputIsRefusedWithItsCode shows.
TEST_F(DatabaseProtocol, NullIdsAndDatabasesGiveTheirNullValues)
{
    EXPECT_TRUE(pPE->openObject(nullptr).isNull());
    EXPECT_TRUE(pPE->openObjectAgain(nullptr).isNull());
    EXPECT_EQ(pPE->handleOf(nullptr), 0u);
    EXPECT_EQ(pPE->databaseOf(nullptr), nullptr);
    EXPECT_EQ(pPE->ownerOf(nullptr), 0u);
    EXPECT_EQ(pPE->longTransactionOf(nullptr), 0);
    EXPECT_EQ(pPE->modelSpaceId(nullptr), nullptr);
    EXPECT_EQ(pPE->paperSpaceId(nullptr), nullptr);
    EXPECT_EQ(pPE->currentLayoutId(nullptr), nullptr);
    EXPECT_EQ(pPE->namedObjectsDictionaryId(nullptr), nullptr);
    EXPECT_NO_THROW(pPE->setUndoRecording(nullptr, true));
    OdGiTextStyleData style;
    EXPECT_FALSE(pPE->textStyleOf(nullptr, style));

    // Looking up an unknown handle must not add a stub to the id map, so the map's size is
    // compared before and after.
    const OdUInt32 stubs = pDb->impl()->idMap().size();
    EXPECT_EQ(pPE->getObjectId(pDb, 0xABCDEF), nullptr);
    EXPECT_EQ(pDb->impl()->idMap().size(), stubs);
}

TEST_F(DatabaseProtocol, IdsAndValuesOfTheDatabase)
{
    EXPECT_EQ(pPE->modelSpaceId(pDb), pDb->getModelSpaceId().stub());
    EXPECT_EQ(pPE->paperSpaceId(pDb), pDb->getPaperSpaceId().stub());
    EXPECT_EQ(pPE->namedObjectsDictionaryId(pDb), pDb->getNamedObjectsDictionaryId().stub());
    const OdDbObjectId entity = addEntity();
    EXPECT_EQ(pPE->openObject(entity).get(), entity.openObject().get());
    EXPECT_EQ(pPE->handleOf(entity), OdUInt64(entity.getHandle()));
    EXPECT_EQ(pPE->databaseOf(entity), pDb.get());
    // The model space block record is owned by the block table, so the owner's handle is the
    // table's.
    EXPECT_EQ(pPE->ownerOf(pDb->getModelSpaceId()), OdUInt64(pDb->getBlockTableId().getHandle()));
    EXPECT_EQ(pPE->getObjectId(pDb, OdUInt64(entity.getHandle())), entity.stub());

    pDb->setFileVersion(27, 2);
    pDb->setOtherVersion(31, 4);
    EXPECT_EQ(pPE->fileVersion(pDb), 27);
    EXPECT_EQ(pPE->otherVersion(pDb), 31);
    pPE->setMaxActiveViewports(pDb, 9);
    EXPECT_EQ(pDb->maxActiveViewports(), 9);
    // Values outside the accepted range throw and leave the earlier 9 in place. 0x8000 is one
    // above the largest signed 16-bit number, and 0x10009 would turn into a valid 9 if it were cut
    // to 16 bits before the check.
    for (const OdInt32 count : {0, -1, 0x8000, 0x10009}) {
        EXPECT_EQ(odErrorCodeOf([&] { pPE->setMaxActiveViewports(pDb, count); }), eInvalidInput) << count;
        EXPECT_EQ(pDb->maxActiveViewports(), 9);
    }
    pDb->setMeasurementSystem(1);
    EXPECT_EQ(pPE->measurement(pDb), 1);
    EXPECT_EQ(pPE->currentLayerName(pDb), OdString(u"0"));
    pPE->setUndoRecording(pDb, false);
    // Bit 0x2 of the database's flags follows the undo recording switch.
    EXPECT_EQ(pDb->impl()->m_flags & 0x2u, 0u);
    pPE->setUndoRecording(pDb, true);
    EXPECT_EQ(pDb->impl()->m_flags & 0x2u, 0x2u);
    // Each nestingCounter(1) reading is paired with a nestingCounter(0), so that probing leaves no
    // net change and only the extension's calls move the count. If the first reading is n, the one
    // after raising is n + 1 and the one after lowering is n again.
    const OdInt32 nesting = pDb->nestingCounter(1);
    pDb->nestingCounter(0);
    pPE->raiseNestingCounter(pDb);
    EXPECT_EQ(pDb->nestingCounter(1), nesting + 1);
    pDb->nestingCounter(0);
    pPE->lowerNestingCounter(pDb);
    EXPECT_EQ(pDb->nestingCounter(1), nesting);
    pDb->nestingCounter(0);
}

TEST_F(DatabaseProtocol, TextStylesAndObjectFlags)
{
    const OdDbTextStyleTableRecordPtr pStyle =
        addRecord<OdDbTextStyleTableRecord>(pDb->getTextStyleTableId(), u"Narrow");
    pStyle->setTextSize(2.5);
    OdGiTextStyleData style;
    EXPECT_TRUE(pPE->textStyleOf(pStyle->objectId(), style));
    EXPECT_EQ(style.textSize(), 2.5);
    // A null id gives false, but the id of a record that is not a text style, here layer 0,
    // throws.
    EXPECT_EQ(odErrorCodeOf([&] { pPE->textStyleOf(pDb->getLayerZeroId(), style); }), eNotThatKindOfClass);

    const OdDbObjectPtr pEntity = addEntity().openObject();
    EXPECT_FALSE(pPE->objectFlag(pEntity));
    // The bit is set and cleared directly on the implementation object to show that objectFlag
    // reads exactly this state.
    pEntity->impl()->m_flags |= 0x1;
    EXPECT_TRUE(pPE->objectFlag(pEntity));
    pEntity->impl()->m_flags &= ~0x1u;
    // The database is not an entity like the one above; it gets false rather than an exception.
    EXPECT_FALSE(pPE->objectFlag(pDb));
}

TEST_F(DatabaseProtocol, AnnotationScalesComeSortedWithTheCurrentOne)
{
    const OdDbObjectContextCollectionPtr pScales =
        pDb->objectContextManager()->contextCollection(kAnnotationScalesCollection);
    ASSERT_TRUE(pScales);
    std::vector<OdDbStub*> expected;
    OdRxObjectPtr pCurrent;
    for (const OdChar* name : {u"1:4", u"1:1", u"2:1", u"1:2"}) {
        const OdSmartPtr<OdDbAnnotationScale> pScale = OdDbAnnotationScale::createObject();
        pScale->m_name = name;
        // The scale only needs a distinct, valid id, so it borrows that of a fresh entity.
        pScale->m_scaleId = addEntity();
        expected.push_back(pScale->m_scaleId);
        pScales->setContext(name, pScale);
        // The current scale is the third of four entered, so an answer that just took the first or
        // last one would fail.
        if (OdString(name) == OdString(u"2:1"))
            pCurrent = pScale.get();
    }
    pScales->setCurrentContext(pCurrent);
    // The ids are expected in the order of their stub addresses, not by scale name or order of
    // entry. The addresses are compared as integers because < on pointers to unrelated objects has
    // no specified result in C++.
    std::sort(expected.begin(), expected.end(),
              [](OdDbStub* a, OdDbStub* b) { return std::uintptr_t(a) < std::uintptr_t(b); });

    OdDbBaseDatabasePE::AnnotationScales scales;
    ASSERT_TRUE(pPE->annotationScales(pDb, scales));
    EXPECT_EQ(std::vector<OdDbStub*>(scales.ids.begin(), scales.ids.end()), expected);
    EXPECT_EQ(scales.currentId, OdDbObjectContextPtr(pCurrent)->contextId().stub());
}

TEST_F(DatabaseProtocol, TheLongTransactionServiceAnswersForAnObject)
{
    EXPECT_EQ(pPE->longTransactionOf(pDb), 0);  // no service
    OdStaticRxObject<TransactionStates> service;
    service.m_pKnown = pDb.get();
    // This service is looked up in the system registry, unlike the plot style service, which sits
    // in the service dictionary. Before it is entered the answer is 0.
    odrxSysRegistry()->putAt(odLongTransactionManagerName, &service);
    EXPECT_EQ(pPE->longTransactionOf(pDb), 7);
    EXPECT_EQ(pPE->longTransactionOf(pModelLayout), 1);
    odrxSysRegistry()->remove(odLongTransactionManagerName);
}

TEST_F(DatabaseProtocol, BadInputIsRefusedWithItsCode)
{
    const OdRxObjectPtr pNotADatabase = pModelLayout;
    // Counted after pNotADatabase has taken its own reference, so the final comparison sees only
    // references that the calls below failed to release.
    const OdInt32 references = pNotADatabase->refCount();
    OdArray<OdString> names;
    OdArray<OdGePoint3d, OdMemoryAllocator<OdGePoint3d>> points;
    OdDbBaseDatabasePE::AnnotationScales scales;
    OdGsDCRect rect{};
    // The other arguments are often null or trivial, so the expected code shows that the
    // database's class is checked first. loadPlotStyleTable, for one, gets a null context and must
    // still report the wrong class.
    const std::vector<std::pair<const char*, std::function<void(OdRxObject*)>>> takingTheDatabase = {
        {"appServices", [&](OdRxObject* p) { pPE->appServices(p); }},
        {"fileName", [&](OdRxObject* p) { pPE->fileName(p); }},
        {"raiseNestingCounter", [&](OdRxObject* p) { pPE->raiseNestingCounter(p); }},
        {"viewsOfLayout", [&](OdRxObject* p) { pPE->viewsOfLayout(p, nullptr, names, points); }},
        {"applyPlotSettings", [&](OdRxObject* p) { pPE->applyPlotSettings(rect, nullptr, p); }},
        {"loadPlotStyleTable", [&](OdRxObject* p) { pPE->loadPlotStyleTable(nullptr, p); }},
        {"newLayerIterator", [&](OdRxObject* p) { pPE->newLayerIterator(p); }},
        {"currentLayout", [&](OdRxObject* p) { pPE->currentLayout(p); }},
        {"setMaxActiveViewports", [&](OdRxObject* p) { pPE->setMaxActiveViewports(p, 2); }},
        {"newLayoutIterator", [&](OdRxObject* p) { pPE->newLayoutIterator(p); }},
        {"findLayout", [&](OdRxObject* p) { pPE->findLayout(p, u"Model"); }},
        {"layoutOfObject", [&](OdRxObject* p) { pPE->layoutOfObject(p, nullptr); }},
        {"modelLayout", [&](OdRxObject* p) { pPE->modelLayout(p); }},
        {"firstTimeStamp", [&](OdRxObject* p) { pPE->firstTimeStamp(p); }},
        {"currentLinetypeName", [&](OdRxObject* p) { pPE->currentLinetypeName(p); }},
        {"otherVersion", [&](OdRxObject* p) { pPE->otherVersion(p); }},
        {"measurement", [&](OdRxObject* p) { pPE->measurement(p); }},
        {"getObjectId", [&](OdRxObject* p) { pPE->getObjectId(p, 1); }},
        {"codePage", [&](OdRxObject* p) { pPE->codePage(p); }},
        {"modelSpaceId", [&](OdRxObject* p) { pPE->modelSpaceId(p); }},
        {"currentLayoutId", [&](OdRxObject* p) { pPE->currentLayoutId(p); }},
        {"setUndoRecording", [&](OdRxObject* p) { pPE->setUndoRecording(p, true); }},
        {"annotationScales", [&](OdRxObject* p) { pPE->annotationScales(p, scales); }},
        {"addXrefUnloadReactor", [&](OdRxObject* p) { pPE->addXrefUnloadReactor(p, nullptr, nullptr); }},
    };
    for (const auto& [what, call] : takingTheDatabase) {
        SCOPED_TRACE(what);
        EXPECT_EQ(odErrorCodeOf([&] { call(pNotADatabase.get()); }), eNotThatKindOfClass);
    }
    EXPECT_EQ(odErrorCodeOf([&] { pPE->reserved21(); }), eNotImplementedYet);
    EXPECT_EQ(pNotADatabase->refCount(), references);  // every cast reference was given back
}

TEST_F(DatabaseProtocol, OperationsOfUnsetHooksRaise255AndZoomingNeedsADatabase)
{
    using Hooks = OdDbDatabasePE::Hooks;
    // A copy, not a reference: clearing the hooks below leaves it intact, so it can restore them
    // at the end.
    const Hooks previous = OdDbDatabasePE::hooks();
    OdDbDatabasePE::setHook(&Hooks::setupActiveLayoutViews, {});
    OdDbDatabasePE::setHook(&Hooks::setupLayoutViews, {});
    OdDbDatabasePE::setHook(&Hooks::applyPlotSettings, {});
    OdDbDatabasePE::setHook(&Hooks::zoomToExtents, {});
    OdDbDatabasePE::setHook(&Hooks::loadPlotStyleTable, {});
    OdGsDCRect rect{};
    EXPECT_EQ(odErrorCodeOf([&] { pPE->setupActiveLayoutViews(nullptr, nullptr); }), eNotInitializedYet);
    EXPECT_EQ(odErrorCodeOf([&] { pPE->setupLayoutViews(nullptr, nullptr, nullptr); }), eNotInitializedYet);
    EXPECT_EQ(odErrorCodeOf([&] { pPE->applyPlotSettings(rect, nullptr, pDb); }), eNotInitializedYet);
    EXPECT_EQ(odErrorCodeOf([&] { pPE->zoomToExtents(rect, nullptr, pDb, true, 0); }), eNotInitializedYet);
    // With both the database and the hook absent, the null database is the one reported.
    EXPECT_EQ(odErrorCodeOf([&] { pPE->zoomToExtents(rect, nullptr, nullptr, true, 0); }), eNullObjectId);
    EXPECT_EQ(odErrorCodeOf([&] { pPE->loadPlotStyleTable(nullptr, pDb); }), eNotInitializedYet);
    OdDbDatabasePE::setHook(&Hooks::setupActiveLayoutViews, previous.setupActiveLayoutViews);
    OdDbDatabasePE::setHook(&Hooks::setupLayoutViews, previous.setupLayoutViews);
    OdDbDatabasePE::setHook(&Hooks::applyPlotSettings, previous.applyPlotSettings);
    OdDbDatabasePE::setHook(&Hooks::zoomToExtents, previous.zoomToExtents);
    OdDbDatabasePE::setHook(&Hooks::loadPlotStyleTable, previous.loadPlotStyleTable);
}

TEST_F(DatabaseProtocol, GraphicsContextsNeedTheirClassRegistered)
{
    const OdSmartPtr<OdGiContext> pContext = pPE->createGiContext(pDb);
    ASSERT_TRUE(pContext);
    EXPECT_EQ(OdGiContextForDbDatabasePtr(pContext)->database(), pDb.get());
    OdGiContextForDbDatabase::rxUninit();
    EXPECT_EQ(odErrorCodeOf([&] { pPE->createGiContext(pDb); }), eNotInitializedYet);
    // Registered again because the class registration is shared by the whole process.
    OdGiContextForDbDatabase::rxInit();
}

}  // namespace
