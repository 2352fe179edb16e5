/*
 * Tests a section's settings object on its own. The fixture makes a new object for each test, so
 * records left by one test do not reach the next. Values go in and out through the accessors,
 * while the has-record queries and the raw type map show which records an access made. The last
 * test covers the errors for a read-only object, a wrong cast and an unregistered class.
 */
#include "db/objects/OdDbSectionSettings.h"

#include "db/objects/OdDbSolid.h"
#include "db/objects/testing/EntityTestFixtures.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

namespace {

class SectionSettings : public EntityTest {
protected:
    OdDbSectionSettingsPtr pSettings = OdDbSectionSettings::createObject();
};

TEST_F(SectionSettings, FreshRecordHasPlainTraits)
{
    const SectionGeometrySettings& record = pSettings->geometrySettings(1, 8);
    EXPECT_EQ(record.layerName, OdString(u"0"));
    EXPECT_EQ(record.linetypeName, OdString(u"Continuous"));
    EXPECT_EQ(record.plotStyleName, OdString(u"ByColor"));
    EXPECT_EQ(record.lineWeight, -1);
    EXPECT_EQ(record.linetypeScale, 1.0);
    EXPECT_TRUE(record.color.isByLayer());
    EXPECT_EQ(record.firstInteger, 1);
    EXPECT_EQ(record.reals[0], 1.0);
    EXPECT_EQ(record.bytes[1], 1);
    EXPECT_EQ(pSettings->settingsImpl()->m_types[1].optionBits, 0x11u);
}

TEST_F(SectionSettings, GetterLeavesTypeAndKindRecordsBehind)
{
    // Asked before the getter, which would itself make the record.
    EXPECT_FALSE(pSettings->hasTypeRecord(1));
    EXPECT_FALSE(pSettings->getSwitch1(1, 8));
    EXPECT_TRUE(pSettings->hasKindRecord(1, 8));
    EXPECT_FALSE(pSettings->hasKindRecord(1, 4));
    // The field defaults to 2, so a 1 here shows that the access wrote the map key into it.
    EXPECT_EQ(pSettings->settingsImpl()->m_types[1].sectionType, 1);
}

TEST_F(SectionSettings, SetterWritesEveryKindOfTheMask)
{
    pSettings->setInteger3(2, 0x1F, 7);
    for (OdInt32 kind : {1, 2, 4, 8, 16})
        EXPECT_EQ(pSettings->getInteger3(2, kind), 7) << kind;
    // 0x0A is 2 + 8, so kind 4 keeps its default 0.
    pSettings->setInteger4(2, 0x0A, 3);
    EXPECT_EQ(pSettings->getInteger4(2, 2), 3);
    EXPECT_EQ(pSettings->getInteger4(2, 8), 3);
    EXPECT_EQ(pSettings->getInteger4(2, 4), 0);
    pSettings->setSwitch2(2, 16, true);
    EXPECT_TRUE(pSettings->getSwitch2(2, 16));
    EXPECT_FALSE(pSettings->getSwitch2(2, 1));
}

TEST_F(SectionSettings, EmptyMaskOnlyMakesTheTypeRecord)
{
    pSettings->setSwitch1(4, 0, true);
    EXPECT_TRUE(pSettings->hasTypeRecord(4));
    for (OdInt32 kind : {1, 2, 4, 8, 16})
        EXPECT_FALSE(pSettings->hasKindRecord(4, kind)) << kind;
}

TEST_F(SectionSettings, AccessIsGuardedAndCastChecked)
{
    pDb->addNewObject(pSettings);
    pSettings->downgradeOpen();
    EXPECT_EQ(odErrorCodeOf([&] { pSettings->setInteger3(1, 1, 1); }), 62);
    EXPECT_EQ(odErrorCodeOf([&] { OdDbSectionSettings::cast(OdDbSolid::createObject().get()); }),
              eNotThatKindOfClass);
    // Registration outlives the test, so the class must be registered again below; later fixtures
    // could not create their settings otherwise.
    OdDbSectionSettings::rxUninit();
    EXPECT_EQ(odErrorCodeOf([] { OdDbSectionSettings::createObject(); }), eNotInitializedYet);
    OdDbSectionSettings::rxInit();
}

}  // namespace
