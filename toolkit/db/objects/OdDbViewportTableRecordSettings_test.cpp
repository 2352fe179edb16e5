/*
 * Tests the corners and drawing aids of a viewport record: which points are accepted, that a
 * refused call changes nothing, how the audit reports and repairs, and which bits the flags
 * occupy. Faulty states are written straight into the implementation object, and results are read
 * back through the getters or from the raw fields. The last test closes the record and opens it
 * for read to tell guarded setters from the graphics view setter.
 */
#include "db/objects/OdDbAbstractViewTableRecord.h"

#include "db/core/testing/RecordingFiler.h"
#include "db/objects/testing/EntityTestFixtures.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Host services whose corner message shows the four values.
class CornerMessageHost : public TestHostServices {
public:
    OdString formatMessage(OdUInt32 messageCode) override
    {
        // Only the corner message is replaced, so that the audit test can see the numbers; other
        // codes keep the base class text, such as "host message 588".
        if (messageCode == 587)
            return u"corners %g %g %g %g";
        return TestHostServices::formatMessage(messageCode);
    }
};

class ViewportRecordSettings : public EntityTest {
protected:
    // Belongs to no database, so the one passed to auditCorners supplies the host.
    OdDbViewportTableRecordPtr pRecord = OdDbViewportTableRecord::createObject();

    void openForRead()
    {
        pRecord->impl()->setOpenMode(OdDb::kNotOpen);
        pRecord->impl()->setOpenMode(OdDb::kForRead);
    }
};

TEST_F(ViewportRecordSettings, CornersLieOnTheScreen)
{
    struct Case {
        const char* name;
        OdGePoint2d point;
        OdResult want;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The tiny values beyond each end show that the range check has no tolerance.
    const Case cases[] = {
        {"on the edge", OdGePoint2d(1.0, 0.0), eOk},
        {"just beyond", OdGePoint2d(1.0000001, 0.0), eInvalidInput},
        {"below zero", OdGePoint2d(0.5, -1e-300), eInvalidInput},
        {"not a number", OdGePoint2d(nan, 0.5), eInvalidInput},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A known corner is stored again in each round, so a refused point that got through would
        // show up as a changed value.
        pRecord->setLowerLeftCorner(OdGePoint2d(0.25, 0.25));
        EXPECT_EQ(odErrorCodeOf([&] { pRecord->setLowerLeftCorner(c.point); }), c.want);
        if (c.want != eOk) {
            EXPECT_EQ(pRecord->lowerLeftCorner(), OdGePoint2d(0.25, 0.25));
        }
        EXPECT_EQ(odErrorCodeOf([&] { pRecord->setUpperRightCorner(c.point); }), c.want);
    }
}

TEST_F(ViewportRecordSettings, BothCornersAreCheckedBeforeEitherIsStored)
{
    pRecord->setCorners(OdGePoint2d(0.1, 0.2), OdGePoint2d(0.8, 0.9));
    // The lower-left point is valid by itself and only 1.2 is wrong, so storing the first corner
    // too early would be caught below.
    EXPECT_EQ(odErrorCodeOf([&] { pRecord->setCorners(OdGePoint2d(0.0, 0.0), OdGePoint2d(1.2, 1.0)); }), eInvalidInput);
    EXPECT_EQ(pRecord->lowerLeftCorner(), OdGePoint2d(0.1, 0.2));
    EXPECT_EQ(pRecord->upperRightCorner(), OdGePoint2d(0.8, 0.9));
}

TEST_F(ViewportRecordSettings, TheAuditReportsAndResetsCornersOutOfOrder)
{
    OdStaticRxObject<CornerMessageHost> cornerHost;
    const OdDbDatabasePtr pCornerDb = OdDbDatabase::createObject(&cornerHost);
    RecordingAuditInfo audit;
    pRecord->viewportRecordImpl()->m_lowerLeft = OdGePoint2d(0.5, 0.5);
    // Each point lies on the screen; only the order in x is wrong, since 0.5 is not below 0.2.
    pRecord->viewportRecordImpl()->m_upperRight = OdGePoint2d(0.2, 1.0);
    pRecord->auditCorners(pCornerDb, &audit);
    ASSERT_EQ(audit.m_entries.size(), 1u);
    EXPECT_EQ(audit.m_entries[0].value, OdString(u"corners 0.5 0.5 0.2 1"));
    EXPECT_EQ(audit.m_entries[0].validation, OdString(u"host message 588"));
    EXPECT_EQ(audit.m_entries[0].defaultValue, OdString(u"host message 589"));
    EXPECT_EQ(audit.numErrors(), 1);
    EXPECT_EQ(audit.numFixes(), 1);
    EXPECT_EQ(pRecord->lowerLeftCorner(), OdGePoint2d(0.0, 0.0));
    EXPECT_EQ(pRecord->upperRightCorner(), OdGePoint2d(1.0, 1.0));

    // Sound corners pass untouched; without an audit a fault is still repaired.
    pRecord->setCorners(OdGePoint2d(0.0, 0.0), OdGePoint2d(0.5, 1.0));
    pRecord->auditCorners(pCornerDb, &audit);
    // Still 1 from the first audit: the sound pair added nothing.
    EXPECT_EQ(audit.numErrors(), 1);
    // Set directly because the setter would refuse 2.0.
    pRecord->viewportRecordImpl()->m_upperRight = OdGePoint2d(2.0, 1.0);
    pRecord->auditCorners(nullptr, nullptr);
    EXPECT_EQ(pRecord->upperRightCorner(), OdGePoint2d(1.0, 1.0));
}

TEST_F(ViewportRecordSettings, SettingsReadBackAndBitsLandWhereTheyBelong)
{
    pRecord->setGridBoundToLimits(false);
    pRecord->setGridAdaptive(true);
    pRecord->setGridSubdivisionRestricted(false);
    pRecord->setGridFollow(true);
    // The two negated flags were given false, so all four bits are set: 1 + 2 + 4 + 8 = 0xF.
    EXPECT_EQ(pRecord->viewportRecordImpl()->m_gridFlags, 0xF);
    EXPECT_FALSE(pRecord->isGridBoundToLimits());
    EXPECT_FALSE(pRecord->isGridSubdivisionRestricted());
    pRecord->setGridBoundToLimits(true);
    EXPECT_EQ(pRecord->viewportRecordImpl()->m_gridFlags, 0xE);

    EXPECT_EQ(pRecord->gridMajor(), 5);
    pRecord->setGridMajor(8);
    pRecord->setSnapPair(2);
    pRecord->setSnapAngle(0.5);
    pRecord->setCircleSides(300);
    pRecord->setUcsFollowModeOn(true);
    EXPECT_EQ(pRecord->gridMajor(), 8);
    EXPECT_EQ(pRecord->snapPair(), 2);
    EXPECT_EQ(pRecord->snapAngle(), 0.5);
    EXPECT_EQ(pRecord->circleSides(), 300);
    // Equality with 0x8 also shows that no other mode bit was touched.
    EXPECT_EQ(pRecord->viewImpl()->m_viewMode, 0x8);
}

TEST_F(ViewportRecordSettings, TheGraphicsViewIsSetWhileOpenForRead)
{
    pRecord->setGridMajor(3);
    openForRead();
    // A made-up address is enough, as the pointer is only stored and compared here.
    OdGsView* pView = reinterpret_cast<OdGsView*>(std::uintptr_t(0x2000));
    pRecord->setGsView(pView);
    EXPECT_EQ(pRecord->gsView(), pView);
    // The stored settings are not.
    EXPECT_EQ(odErrorCodeOf([&] { pRecord->setGridMajor(4); }), eNotOpenForWrite);
    // Both points are valid, so the error comes from the write guard and not from the corner
    // check.
    EXPECT_EQ(odErrorCodeOf([&] { pRecord->setCorners(OdGePoint2d(), OdGePoint2d(1, 1)); }), eNotOpenForWrite);
    EXPECT_EQ(pRecord->gridMajor(), 3);
}

}  // namespace
