/*
 * Exercises leaders against a small database: the last-segment flag, the choice of data record by
 * annotation scale, and the move of the last vertex for different annotation kinds. A shared
 * fixture supplies one leader and one measurable MText; a typical test places the text,
 * re-attaches the leader and compares its vertices with positions worked out by hand. Refused
 * input must return its code and leave the vertices alone. The closing tests reach the same logic
 * indirectly, through the evaluation watcher and through a persistent reactor on the text, and
 * also check the watchers of a dimension, a table and a tolerance frame.
 */
#include "db/objects/OdDbLeader.h"

#include "db/core/OdDbUndoFiler.h"
#include "db/objects/OdDbBlockReference.h"
#include "db/objects/OdDbDimension.h"
#include "db/objects/OdDbEvalWatcherPE.h"
#include "db/objects/OdDbFcf.h"
#include "db/objects/OdDbLine.h"
#include "db/objects/OdDbMText.h"
#include "db/objects/OdDbMTextContextData.h"
#include "db/objects/OdDbScale.h"
#include "db/objects/OdDbTable.h"
#include "db/objects/OdDbTextStyleTableRecord.h"
#include "db/objects/testing/EntityTestFixtures.h"
#include "db/text/testing/MTextMeasuringContext.h"
#include "runtime/testing/OdErrorCodeOf.h"
#include "runtime/testing/TestFontServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

constexpr double kLeaderNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kLeaderTestPi = 3.14159265358979323846;
// Gap expected where a test sets no override: the default 0.09 times the default scale 1.0.
constexpr double kDefaultGap = 0.09;

// Keeps the order given, so the last point listed is the one a re-attachment replaces.
OdArray<OdGePoint3d> leaderPoints(std::initializer_list<OdGePoint3d> points)
{
    OdArray<OdGePoint3d> list;
    for (const OdGePoint3d& p : points)
        list.append(p);
    return list;
}

// Declares no class of its own, so the watcher queried for it is the one that serves
// OdDbDimension; it exists to be wrapped in OdRxObjectImpl.
class WatchingDimension : public OdDbDimension {};

// Fixture whose leader runs from the origin to (5, 5, 0) with an MText annotation. The
// second-to-last vertex is the origin and the direction is the x axis, so the sign of the text's x
// decides on which side of the leader it lies.
class Leaders : public EntityTest {
protected:
    RegisteredTestFontServices m_fonts;
    OdStaticRxObject<MTextMeasuringContext> m_context;
    // Declared after the context it refers to, so that the scope ends before the context is
    // destroyed.
    MeasuringContextScope m_scope{m_context};
    OdDbLeaderPtr pLeader = OdDbLeader::createObject();
    OdDbMTextPtr pText = OdDbMText::createObject();

    Leaders()
    {
        m_context.m_pDatabase = pDb.get();
        OdDbTextStyleTableRecordPtr pStyle = OdDbTextStyleTableRecord::createObject();
        pStyle->setFileName(u"plain.shx");
        pText->mtextImpl()->m_textStyleId = pDb->addNewObject(pStyle);
        pDb->addNewObject(pText);
        pDb->addNewObject(pLeader);
        // Height, contents and width give the layout something to measure; a text without a
        // measured size is refused with result 4.
        pText->mtextImpl()->m_layout.m_textHeight = 1.0;
        pText->mtextImpl()->m_layout.m_contents = u"ab";
        pText->mtextImpl()->m_layout.m_definedWidth = 4.0;
        impl().m_annotationKind = OdDbLeaderImpl::kMText;
        record().vertices = leaderPoints({{0, 0, 0}, {5, 5, 0}});
        // The offset points along y, so its 0.5 can be told apart from the gap along x in the
        // expected vertices.
        record().annotationOffset = OdGeVector3d(0, 0.5, 0);
    }

    OdDbLeaderImpl& impl() { return *pLeader->leaderImpl(); }
    OdDbLeaderDataRecord& record() { return impl().m_record; }
    // Hands over the leader's own record directly, so the record is not chosen by the current
    // annotation scale here.
    OdResult reattach(const OdDbObject* pAnnotation) { return impl().reattachToAnnotation(record(), pAnnotation, pLeader); }
    void placeText(const OdGePoint3d& location, OdUInt8 attachment)
    {
        // The location is set last, so the text starts from exactly the given point whatever
        // setting the attachment does to it.
        pText->setAttachment(attachment);
        pText->setLocation(location);
    }
    // Overrides of the leader's dimension variables.
    void overrides(std::initializer_list<std::pair<OdInt16, OdResBufPtr>> items)
    {
        // The application name is registered before extended data is attached under it.
        pDb->newRegApp(u"ACAD");
        OdResBufPtr pHead = OdResBuf::newRb(1001, OdString(u"ACAD"));
        OdResBufPtr pTail = pHead;
        // Captures the tail by reference, so each call links its item behind the previous one. The
        // loop below thus yields code, value, code, value between the two braces.
        auto append = [&](const OdResBufPtr& p) {
            pTail->setNext(p.get());
            pTail = p;
        };
        append(OdResBuf::newRb(1002, OdString(u"{")));
        for (const auto& item : items) {
            OdResBufPtr pCode = OdResBuf::newRb(1070);
            pCode->setInt16(item.first);
            append(pCode);
            append(item.second);
        }
        append(OdResBuf::newRb(1002, OdString(u"}")));
        pLeader->putXData(pHead);
    }
    static OdResBufPtr real(double value)
    {
        OdResBufPtr p = OdResBuf::newRb(1040);
        p->setDouble(value);
        return p;
    }
    static OdResBufPtr int16(OdInt16 value)
    {
        OdResBufPtr p = OdResBuf::newRb(1070);
        p->setInt16(value);
        return p;
    }
};

struct FlagCase {
    const char* name;
    OdUInt8 kind;
    OdUInt8 secondByte;
    OdArray<OdGePoint3d> vertices;
    OdUInt8 want;
};

TEST_F(Leaders, LastSegmentFlagNeedsASteepLastSegment)
{
    const double c = std::cos(kLeaderTestPi / 12.0), s = std::sin(kLeaderTestPi / 12.0);
    // In each case the last vertex is the origin, so the vertex before it gives the segment's
    // direction: (c, s) lies at 15 degrees and (-c, s) at 165, and both limits are themselves
    // excluded.
    const FlagCase cases[] = {
        {"one vertex", 0, 0, leaderPoints({{0, 0, 0}}), 0},
        {"at pi/2", 0, 0, leaderPoints({{0, 1, 0}, {0, 0, 0}}), 1},
        {"at exactly pi/12", 0, 0, leaderPoints({{c, s, 0}, {0, 0, 0}}), 0},
        {"at 11 pi/12", 1, 0, leaderPoints({{-c, s, 0}, {0, 0, 0}}), 0},
        {"tolerance at pi/4", 1, 0, leaderPoints({{1, 1, 0}, {0, 0, 0}}), 1},
        {"block reference", 2, 0, leaderPoints({{0, 1, 0}, {0, 0, 0}}), 0},
        {"second byte set", 0, 1, leaderPoints({{0, 1, 0}, {0, 0, 0}}), 0},
    };
    for (const FlagCase& fc : cases) {
        SCOPED_TRACE(fc.name);
        impl().m_annotationKind = fc.kind;
        impl().m_secondByte = fc.secondByte;
        // Neither 0 nor 1, so a call that left the flag untouched would fail either expectation.
        impl().m_lastSegmentFlag = 7;
        record().vertices = fc.vertices;
        impl().updateLastSegmentFlag(record());
        EXPECT_EQ(impl().m_lastSegmentFlag, fc.want);
    }
}

TEST_F(Leaders, CurrentScaleDatumHoldsTheRecord)
{
    EXPECT_EQ(&OdDbLeaderImpl::currentDataRecord(pLeader), &record());  // no data: its own

    cannoscale(pDb);
    auto scaleNamed = [&](const OdChar* name) {
        return OdDbAnnotationScale::query(
            pDb->objectContextManager()->contextCollection(kAnnotationScalesCollection)->getContext(name).get());
    };
    auto pCollection = std::make_unique<OdContextDataCollection>(OdString(kAnnotationScalesCollection));
    const OdDbLeaderObjectContextDataPtr pDefault = OdDbLeaderObjectContextData::createObject();
    pDefault->setContext(scaleNamed(u"1:1"));
    pDefault->setIsDefault(true);
    pCollection->addContextData(pDefault);
    const OdDbLeaderObjectContextDataPtr pHalf = OdDbLeaderObjectContextData::createObject();
    pHalf->setContext(scaleNamed(u"1:2"));
    pCollection->addContextData(pHalf);
    impl().m_contextData.addCollection(pCollection);

    // Addresses are compared, not contents, because a re-attachment writes through the returned
    // reference and must reach the right record. At 1:1 a datum does exist, but as the default one
    // it gives way to the leader's own record.
    pDb->setCurrentAnnotationScale(scaleNamed(u"1:1"));
    EXPECT_EQ(&OdDbLeaderImpl::currentDataRecord(pLeader), &record());  // the default datum
    pDb->setCurrentAnnotationScale(scaleNamed(u"1:2"));
    EXPECT_EQ(&OdDbLeaderImpl::currentDataRecord(pLeader), &pHalf->record());
}

TEST_F(Leaders, VertexOperationsStayInsideTheList)
{
    OdDbLeaderDataRecord empty;
    OdDbLeaderImpl::removeLastVertex(empty);
    EXPECT_TRUE(empty.vertices.isEmpty());
    EXPECT_EQ(OdDbLeaderImpl::vertexAt(record(), 1), OdGePoint3d(5, 5, 0));
    // With two vertices, 2 is the first index past the list; the index is signed, so -1 has to be
    // refused as well.
    EXPECT_EQ(odErrorCodeOf([&] { OdDbLeaderImpl::vertexAt(record(), 2); }), eInvalidIndex);
    EXPECT_EQ(odErrorCodeOf([&] { OdDbLeaderImpl::vertexAt(record(), -1); }), eInvalidIndex);
    OdDbLeaderImpl::removeLastVertex(record());
    EXPECT_EQ(record().vertices, leaderPoints({{0, 0, 0}}));
}

TEST_F(Leaders, TextBehindTheLeaderTurnsItsAttachmentRight)
{
    // At x = -20 the text lies behind the origin, so the left attachment 1 becomes 3, the right
    // one of the same row, and the gap is added along x instead of subtracted.
    placeText(OdGePoint3d(-20, 0, 0), 1);
    ASSERT_EQ(reattach(pText), eOk);
    EXPECT_EQ(pText->attachment(), 3);
    EXPECT_EQ(record().hookReversed, 1);
    // The location is read back after the call, so the check holds even if turning the attachment
    // shifts it.
    EXPECT_TRUE(record().vertices[1].isEqualTo(pText->location() + OdGeVector3d(0, 0.5, 0) +
                                               OdGeVector3d(kDefaultGap, 0, 0)));
    EXPECT_GT(impl().m_annotationSizeA, 0.0);
    EXPECT_GT(impl().m_annotationSizeB, 0.0);
}

TEST_F(Leaders, TextInFrontKeepsItsAttachment)
{
    placeText(OdGePoint3d(3, 0, 0), 1);
    // Starts from the wrong value, so the expected 0 proves that the call works it out afresh.
    record().hookReversed = 1;
    ASSERT_EQ(reattach(pText), eOk);
    EXPECT_EQ(pText->attachment(), 1);
    EXPECT_EQ(record().hookReversed, 0);
    EXPECT_TRUE(record().vertices[1].isEqualTo(OdGePoint3d(3 - kDefaultGap, 0.5, 0)));
    // The last vertex is replaced, not appended, so the count stays at 2.
    EXPECT_EQ(record().vertices.size(), 2u);
}

TEST_F(Leaders, VerticalPlacementShiftsByTheRowOfTheAttachment)
{
    // Sets dimtad to 1, which makes the hook drop across the text direction. For the bottom row it
    // is expected at y = 0.5 - 0.09 = 0.41.
    overrides({{77, int16(1)}});
    placeText(OdGePoint3d(3, 0, 0), 7);
    ASSERT_EQ(reattach(pText), eOk);
    // The hook drops below the text along x direction x normal: the bottom row by the gap only.
    EXPECT_NEAR(record().vertices[1].y, 0.5 - kDefaultGap, 1e-9);

    placeText(OdGePoint3d(3, 0, 0), 4);
    ASSERT_EQ(reattach(pText), eOk);
    // Attachment 4 is in the middle row, so half the text height joins the drop. The height is
    // read after the call because that call measures it.
    EXPECT_NEAR(record().vertices[1].y, 0.5 - impl().m_annotationSizeA / 2 - kDefaultGap, 1e-9);
}

TEST_F(Leaders, NegativeGapAndZeroScaleGiveThePositiveGap)
{
    // The getter returns the override as stored, sign included. The re-attachment uses its size,
    // 0.2, and treats the zero scale as 1, so the vertex lands at x = 3 - 0.2 = 2.8.
    overrides({{147, real(-0.2)}, {40, real(0.0)}});
    EXPECT_EQ(pLeader->dimgap(), -0.2);
    placeText(OdGePoint3d(3, 0, 0), 1);
    ASSERT_EQ(reattach(pText), eOk);
    EXPECT_TRUE(record().vertices[1].isEqualTo(OdGePoint3d(2.8, 0.5, 0)));
}

TEST_F(Leaders, BadLeadersAreRefusedAndKeepTheirVertices)
{
    placeText(OdGePoint3d(3, 0, 0), 1);
    OdDbFcfPtr pFrame = OdDbFcf::createObject();
    pFrame->setLocation(OdGePoint3d(3, 0, 0));

    // A single vertex has no segment before it to measure along, so the MText and the tolerance
    // both give 147.
    record().vertices = leaderPoints({{1, 1, 0}});
    EXPECT_EQ(reattach(pText), OdResult(147));
    impl().m_annotationKind = OdDbLeaderImpl::kTolerance;
    EXPECT_EQ(reattach(pFrame), OdResult(147));
    EXPECT_EQ(reattach(pText), OdResult(147));  // the count comes first for a tolerance
    record().vertices.clear();
    EXPECT_EQ(reattach(pFrame), OdResult(147));
    EXPECT_TRUE(record().vertices.isEmpty());

    impl().m_annotationKind = OdDbLeaderImpl::kMText;
    record().vertices = leaderPoints({{0, 0, 0}, {kLeaderNaN, 5, 0}});
    EXPECT_EQ(reattach(pText), eNotApplicable);
    // NaN is unequal to itself, so comparing whole lists could not confirm that the vertex was
    // kept.
    EXPECT_TRUE(std::isnan(record().vertices[1].x));
    record().vertices = leaderPoints({{0, 0, 0}, {5, 5, 0}});
    EXPECT_EQ(reattach(pFrame), eNotApplicable);  // not an MText
    placeText(OdGePoint3d(kLeaderNaN, 0, 0), 1);
    EXPECT_EQ(reattach(pText), eNotApplicable);
    placeText(OdGePoint3d(3, 0, 2), 1);  // off the leader's plane
    EXPECT_EQ(reattach(pText), eNotApplicable);
    // Covers the three refusals above at once: wrong class, non-finite location and location off
    // the plane.
    EXPECT_EQ(record().vertices, leaderPoints({{0, 0, 0}, {5, 5, 0}}));

    placeText(OdGePoint3d(3, 0, 0), 1);
    pText->mtextImpl()->m_layout.m_contents = u"";
    pText->mtextImpl()->m_layout.m_definedWidth = 0.0;
    // Drops any fragments laid out earlier, so the measurement has to work from the changed
    // layout.
    pText->mtextImpl()->m_fragmentCache.clear();
    EXPECT_EQ(reattach(pText), eNotApplicable);  // nothing measured
}

TEST_F(Leaders, XDirectionAlongTheNormalIsAGeometryError)
{
    placeText(OdGePoint3d(3, 0, 0), 1);
    // The normal matches the text's and (0, 3, 0) lies in the plane x = 0, so the plane test
    // passes and the error comes from the later inversion, before any vertex has moved.
    impl().m_normal = OdGeVector3d(1, 0, 0);
    pText->mtextImpl()->m_layout.m_normal = OdGeVector3d(1, 0, 0);
    pText->mtextImpl()->m_layout.m_location = OdGePoint3d(0, 3, 0);
    pText->mtextImpl()->m_layout.m_xDirection = OdGeVector3d(1, 0, 0);
    EXPECT_EQ(odErrorCodeOf([&] { reattach(pText); }), eSingularMatrix);
    EXPECT_EQ(record().vertices, leaderPoints({{0, 0, 0}, {5, 5, 0}}));
}

TEST_F(Leaders, ToleranceAndBlockReferenceAnnotations)
{
    OdDbFcfPtr pFrame = OdDbFcf::createObject();
    pFrame->setLocation(OdGePoint3d(-10, 0, 0));
    const OdGePoint3d box[4] = {{-10, 0, 0}, {-6, 0, 0}, {-6, -1, 0}, {-10, -1, 0}};
    pFrame->setBoundingPoints(box);
    impl().m_annotationKind = OdDbLeaderImpl::kTolerance;
    ASSERT_EQ(reattach(pFrame), eOk);
    EXPECT_EQ(record().hookReversed, 1);  // its middle lies behind
    // The frame spans x from -10 to -6, so its middle, -8, is behind the origin and the leader
    // takes the far edge: -10 + 4 = -6. No gap is added for a tolerance.
    EXPECT_TRUE(record().vertices[1].isEqualTo(OdGePoint3d(-6, 0.5, 0)));
    EXPECT_EQ(impl().m_annotationSizeA, 4.0);
    EXPECT_EQ(impl().m_annotationSizeB, 1.0);
    // From (-6, 0.5) back to the origin the segment is only about 5 degrees off the x axis, below
    // the limit of 15.
    EXPECT_EQ(impl().m_lastSegmentFlag, 0);  // the last segment runs along the direction

    impl().m_annotationKind = OdDbLeaderImpl::kBlockReference;
    OdDbBlockReferencePtr pBlock = OdDbBlockReference::createObject();
    pBlock->setPosition(OdGePoint3d(7, 8, 0));
    record().blockOffset = OdGeVector3d(1, 0, 0);
    // One vertex is enough for a block reference. Both offsets are added to its position: (7, 8) +
    // (0, 0.5) + (1, 0) = (8, 8.5).
    record().vertices = leaderPoints({{1, 1, 0}});
    ASSERT_EQ(reattach(pBlock), eOk);
    EXPECT_EQ(record().vertices, leaderPoints({{8, 8.5, 0}}));
    EXPECT_EQ(reattach(pText), eNotApplicable);

    // Without an annotation kind the call succeeds and moves nothing, even though a text is
    // passed.
    impl().m_annotationKind = OdDbLeaderImpl::kNoAnnotation;
    EXPECT_EQ(reattach(pText), eOk);
    EXPECT_EQ(record().vertices, leaderPoints({{8, 8.5, 0}}));
}

TEST_F(Leaders, TenThousandVerticesAreReattached)
{
    OdArray<OdGePoint3d> many;
    // The second-to-last vertex ends up at x = 9.998, so the text at 30 lies in front and the hook
    // goes to 30 - 0.09 = 29.91.
    for (int i = 0; i < 10000; ++i)
        many.append(OdGePoint3d(i * 0.001, 5, 0));
    record().vertices = many;
    placeText(OdGePoint3d(30, 0, 0), 1);
    ASSERT_EQ(reattach(pText), eOk);
    EXPECT_EQ(record().vertices.size(), 10000u);
    EXPECT_TRUE(record().vertices[9999].isEqualTo(OdGePoint3d(30 - kDefaultGap, 0.5, 0)));
}

TEST_F(Leaders, LeaderWatcherFollowsItsAnnotationUnlessItIsErased)
{
    placeText(OdGePoint3d(3, 0, 0), 1);
    OdDbEvalWatcherPEPtr pWatcher = OdDbEvalWatcherPE::query(pLeader);
    ASSERT_FALSE(pWatcher.isNull());
    EXPECT_EQ(pWatcher->rxClass(), OdDbEvalWatcherPE::desc());
    pWatcher->watchedObjectModified(pLeader, pText);
    EXPECT_TRUE(record().vertices[1].isEqualTo(OdGePoint3d(3 - kDefaultGap, 0.5, 0)));

    OdDbLinePtr pLine = OdDbLine::createObject();
    pDb->addNewObject(pLine);
    pDb->impl()->undoFiler(pDb, true);
    ASSERT_EQ(pLine->erase(), eOk);
    // Puts back the vertices that the first notification moved, so an unwanted second move would
    // show.
    record().vertices = leaderPoints({{0, 0, 0}, {5, 5, 0}});
    impl().m_annotationKind = OdDbLeaderImpl::kBlockReference;
    pWatcher->watchedObjectModified(pLeader, pLine);
    EXPECT_EQ(record().vertices, leaderPoints({{0, 0, 0}, {5, 5, 0}}));
    EXPECT_EQ(odErrorCodeOf([&] { pWatcher->watchedObjectModified(nullptr, pText); }), eInvalidInput);
    // Nothing is compared afterwards; the call only has to return without throwing.
    pWatcher->watchedObjectNotified(pLeader, pText);
}

TEST_F(Leaders, OtherWatchersMarkTheirEntityModified)
{
    OdDbDimensionPtr pDim = OdRxObjectImpl<WatchingDimension>::createObject();
    OdDbTablePtr pTable = OdDbTable::createObject();
    OdDbFcfPtr pFrame = OdDbFcf::createObject();
    for (OdDbEntity* pEntity : {static_cast<OdDbEntity*>(pDim.get()), static_cast<OdDbEntity*>(pTable.get()),
                                static_cast<OdDbEntity*>(pFrame.get())}) {
        const OdDbObjectId id = pDb->addNewObject(pEntity);
        pEntity->impl()->setOpenMode(-1);
        pDb->impl()->m_nPass += 1;
        OdDbUndoFiler* pUndo = pDb->impl()->undoFiler(pDb, true);
        // Taken before the open for write, so a record written by the open or by the watcher
        // counts as growth.
        const OdUInt64 from = pUndo->stream()->length();
        OdDbObjectPtr pOpen = id.safeOpenObject(OdDb::kForWrite);
        OdDbEvalWatcherPEPtr pWatcher = OdDbEvalWatcherPE::query(pOpen);
        ASSERT_FALSE(pWatcher.isNull());
        pWatcher->watchedObjectModified(pOpen, pText);
        EXPECT_TRUE(pOpen->isWriteEnabled());
        EXPECT_TRUE(pOpen->impl()->flagsSet(OdDbObjectImpl::kModifiedSinceOpen));
        EXPECT_GT(pUndo->stream()->length(), from);  // an undo record
        // A leader is none of the three classes, so each watcher must refuse it instead of
        // treating it as its own entity.
        EXPECT_EQ(odErrorCodeOf([&] { pWatcher->watchedObjectModified(pLeader, pText); }), eNotThatKindOfClass);
    }
}

TEST_F(Leaders, PersistentReactorReachesTheWatcher)
{
    placeText(OdGePoint3d(3, 0, 0), 1);
    // Links the text to the leader by object id; the test never calls the watcher itself.
    pText->addPersistentReactor(pLeader->objectId());
    const OdDbObjectId textId = pText->objectId();
    pLeader->impl()->setOpenMode(-1);
    pText->impl()->setOpenMode(-1);
    OdDbMTextPtr pOpen = OdDbMText::cast(textId.safeOpenObject(OdDb::kForWrite));
    // Told before the change is stored: the leader follows the text where it was.
    pOpen->setLocation(OdGePoint3d(4, 0, 0));
    EXPECT_TRUE(record().vertices[1].isEqualTo(OdGePoint3d(3 - kDefaultGap, 0.5, 0)));
    // Only the text is opened explicitly, so the leader must have been opened for write on the way
    // to its watcher.
    EXPECT_TRUE(pLeader->isWriteEnabled());
}

}  // namespace
