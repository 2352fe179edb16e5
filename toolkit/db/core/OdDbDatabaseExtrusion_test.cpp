/*
 * Runs database normals through normalizedExtrusion and checks both the vector that comes back and
 * the report made about it. Reports take one of two paths: an audit, captured by a recording
 * subclass, or a warning counted by the fixture's host. Both paths depend on an object id, so the
 * fixture adds one object and most tests pass its id. The host's texts appear as "host message"
 * plus a number, which lets a test tell one repair from the other.
 */
#include "db/core/OdDbAuditInfo.h"
#include "db/core/OdDbDatabase.h"
#include "db/core/testing/DbTestFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

class RecordingNormalAudit : public OdDbAuditInfo {
public:
    // One call adds one entry to each vector, so index 0 of all four describes the same repair.
    void printError(const OdString& name, const OdString& value, const OdString& validation,
                    const OdString& defaultValue) override
    {
        m_names.push_back(name);
        m_values.push_back(value);
        m_validations.push_back(validation);
        m_defaults.push_back(defaultValue);
    }
    std::vector<OdString> m_names, m_values, m_validations, m_defaults;
};

class NormalCheck : public DbTest {
protected:
    // The base fixture is constructed before this initializer runs, so pDb can be used here.
    OdDbObjectId objectId = pDb->addNewObject(newTestObject().get());
};

struct NormalCase {
    const char* name;
    OdGeVector3d in;
    OdGeVector3d want;
    const char16_t* repair;  // the default-value message printed, null for none
};

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The huge case divides by 1e300 to (1, 1, 0), whose squared length is 2, and then by the root of
// 2, giving 0.7071 twice. The case (0.6, 0.8, 0) has 0.36 + 0.64 = 1 and returns untouched.
const NormalCase kNormals[] = {
    {"zero", OdGeVector3d(0, 0, 0), OdGeVector3d(0, 0, 1), u"host message 512"},
    {"twice a unit", OdGeVector3d(0, 0, 2), OdGeVector3d(0, 0, 1), u"host message 721"},
    {"huge, no overflow", OdGeVector3d(1e300, 1e300, 0), OdGeVector3d(0.70710678118654752, 0.70710678118654752, 0),
     u"host message 721"},
    {"unit already", OdGeVector3d(0.6, 0.8, 0), OdGeVector3d(0.6, 0.8, 0), nullptr},
    {"not a number", OdGeVector3d(kNaN, 0, 0), OdGeVector3d(0, 0, 1), u"host message 512"},
    {"infinite", OdGeVector3d(0, std::numeric_limits<double>::infinity(), 0), OdGeVector3d(0, 0, 1),
     u"host message 512"},
    {"tiny", OdGeVector3d(1e-9, 0, 0), OdGeVector3d(0, 0, 1), u"host message 512"},
};

}  // namespace

TEST_F(NormalCheck, NormalsComeBackAtUnitLengthAndRepairsAreAudited)
{
    for (const auto& c : kNormals) {
        SCOPED_TRACE(c.name);
        RecordingNormalAudit audit;
        audit.setFixErrors(true);
        const OdGeVector3d got = OdDbDatabase::normalizedExtrusion(c.in, nullptr, &audit, objectId);
        EXPECT_NEAR(got.x, c.want.x, 1e-12);
        EXPECT_NEAR(got.y, c.want.y, 1e-12);
        EXPECT_NEAR(got.z, c.want.z, 1e-12);
        if (!c.repair) {
            EXPECT_EQ(audit.numErrors(), 0);
            EXPECT_TRUE(audit.m_defaults.empty());
            continue;
        }
        EXPECT_EQ(audit.numErrors(), 1);
        EXPECT_EQ(audit.numFixes(), 1);
        // An assertion that stops the test, because the reads of element 0 below need an entry.
        ASSERT_EQ(audit.m_defaults.size(), 1u);
        EXPECT_EQ(audit.m_defaults[0], OdString(c.repair));
        EXPECT_EQ(audit.m_validations[0], OdString(u"host message 500"));
        EXPECT_EQ(audit.m_values[0], OdString(u"host message 708"));
        EXPECT_GE(audit.m_names[0].find(objectId.getHandle().ascii().c_str()), 0);
    }
    EXPECT_EQ(host.m_nWarnings, 0);
}

TEST_F(NormalCheck, AnAuditThatOnlyReportsCountsTheErrorUnfixed)
{
    RecordingNormalAudit audit;
    audit.setFixErrors(false);
    // The audit's fix setting changes the count of fixes, not the vector returned.
    OdDbDatabase::normalizedExtrusion(OdGeVector3d(0, 0, 0), nullptr, &audit, objectId);
    EXPECT_EQ(audit.numErrors(), 1);
    EXPECT_EQ(audit.numFixes(), 0);
}

TEST_F(NormalCheck, WithoutAnObjectIdNothingIsReported)
{
    RecordingNormalAudit audit;
    const OdGeVector3d got = OdDbDatabase::normalizedExtrusion(OdGeVector3d(0, 0, 0), pDb.get(), &audit);
    EXPECT_TRUE(got.isEqualTo(OdGeVector3d::kZAxis));
    EXPECT_EQ(audit.numErrors(), 0);
    // Without an audit the report would be a host warning, but the null id ends it before a host
    // is looked up.
    OdDbDatabase::normalizedExtrusion(OdGeVector3d(0, 3, 0), pDb.get(), nullptr);
    EXPECT_EQ(host.m_nWarnings, 0);
}

TEST_F(NormalCheck, WithoutAnAuditTheHostGetsOneWarningNamingTheObject)
{
    // The database argument is null, so the host is reached through the object id's own database.
    const OdGeVector3d got = OdDbDatabase::normalizedExtrusion(OdGeVector3d(0, 3, 0), nullptr, nullptr, objectId);
    EXPECT_TRUE(got.isEqualTo(OdGeVector3d::kYAxis));
    EXPECT_EQ(host.m_nWarnings, 1);
    const OdString& text = host.m_lastWarning;
    const int colon = text.find(u":\n");
    ASSERT_GT(colon, 0);
    EXPECT_GE(text.left(colon).find(objectId.getHandle().ascii().c_str()), 0);
    // Adding 2 skips the colon and the line break, leaving the value text alone.
    EXPECT_EQ(text.mid(colon + 2), OdString(u"host message 708"));
}

TEST_F(NormalCheck, TheHostsTextIsNoFormatOfItsOwn)
{
    // Conversions that do not suit the three reals are shown as they stand.
    host.m_messageTexts[708] = u"normal %s (%.1f, %.1f, %.1f) %n%d";
    // The direction as passed in is reported, not the unit vector, hence 3.0 below. The %s uses up
    // none of the three reals.
    OdDbDatabase::normalizedExtrusion(OdGeVector3d(0, 3, 0), nullptr, nullptr, objectId);
    ASSERT_EQ(host.m_nWarnings, 1);
    const OdString& text = host.m_lastWarning;
    EXPECT_EQ(text.mid(text.find(u":\n") + 2), OdString(u"normal %s (0.0, 3.0, 0.0) %n%d"));
}
