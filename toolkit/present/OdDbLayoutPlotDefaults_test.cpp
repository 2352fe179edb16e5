/*
 * Checks that giving a layout its plot defaults turns a read opening into a write one, calls the
 * host's validator in order and moves the sheet's box into the paper limits. The fixture works
 * with two databases: one created with a host whose validator logs its calls, and the base
 * fixture's own, for the case without a validator. The tests hand over a layout opened for read,
 * so the write access found in the log comes from the code under test.
 */
#include "present/OdDbLayoutPlotDefaults.h"

#include "db/objects/OdDbLayout.h"
#include "db/objects/OdDbLayoutViewports.h"
#include "ge/OdGeExtents2d.h"
#include "present/testing/PresentTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Records the calls a host's validator gets, with the sheet size it saw.
class RecordingValidator : public OdDbPlotSettingsValidator {
public:
    struct Call {
        const char* what;
        OdDbPlotSettings* pSettings;
        OdInt32 stage;
        bool bWriteEnabled;
        double paperWidth;
    };
    void validate(OdDbPlotSettings* pSettings, OdInt32 stage) override { record("validate", pSettings, stage); }
    void refresh(OdDbPlotSettings* pSettings, OdInt32 stage) override { record("refresh", pSettings, stage); }
    // Width and write state are read during the call, because a later look at the settings could
    // not tell what held when the validator ran.
    void record(const char* what, OdDbPlotSettings* pSettings, OdInt32 stage)
    {
        double width = 0.0;
        double height = 0.0;
        pSettings->paperSize(width, height);
        m_calls.push_back({what, pSettings, stage, pSettings->isWriteEnabled(), width});
    }
    std::vector<Call> m_calls;
};

class ValidatingHost : public TestHostServices {
public:
    OdDbPlotSettingsValidator* plotSettingsValidator() override { return m_pValidator; }
    OdDbPlotSettingsValidator* m_pValidator = nullptr;
};

class LayoutPlotDefaults : public PresentTest {
protected:
    LayoutPlotDefaults()
    {
        pDb->addNewObject(pLayout);
        // The id is taken while the pointer is still set; after the release it is the way back to
        // the layout.
        layoutId = pLayout->objectId();
        pLayout.release();  // closed; the tests open it for read
    }
    OdDbLayoutPtr openForRead() { return OdDbLayoutPtr(layoutId.safeOpenObject()); }

    // Declared ahead of the database created with its address, so the host is built before the
    // database and outlives this fixture's pointer to it.
    OdStaticRxObject<ValidatingHost> validatingHost;
    OdStaticRxObject<RecordingValidator> validator;
    OdDbDatabasePtr pServed = OdDbDatabase::createObject(&validatingHost);
    OdDbLayoutPtr pLayout = OdDbLayout::createObject();
    OdDbObjectId layoutId;
};

TEST_F(LayoutPlotDefaults, TheValidatorValidatesThenRefreshesTheChangedLayout)
{
    OdDbLayoutPtr pServedLayout = OdDbLayout::createObject();
    pServed->addNewObject(pServedLayout);
    const OdDbObjectId id = pServedLayout->objectId();
    pServedLayout.release();
    validatingHost.m_pValidator = &validator;
    pServed->setMeasurementSystem(1);

    OdDbLayoutPtr pRead(id.safeOpenObject());
    EXPECT_TRUE(applyLayoutPlotDefaults(pRead, pServed));
    ASSERT_EQ(validator.m_calls.size(), 2u);
    EXPECT_STREQ(validator.m_calls[0].what, "validate");
    EXPECT_EQ(validator.m_calls[0].stage, 0);
    EXPECT_STREQ(validator.m_calls[1].what, "refresh");
    EXPECT_EQ(validator.m_calls[1].stage, 1);
    for (const auto& call : validator.m_calls) {
        EXPECT_EQ(call.pSettings, pRead.get());
        EXPECT_TRUE(call.bWriteEnabled);
        EXPECT_EQ(call.paperWidth, 210.0);  // the defaults came first
    }
    // The paper limits are the sheet's box, not the defaults' own corners.
    OdGeExtents2d sheet;
    layoutPaperExtents(pRead, sheet);
    EXPECT_EQ(pServed->paperLimitsMin(), sheet.minPoint());
    EXPECT_EQ(pServed->paperLimitsMax(), sheet.maxPoint());

    // Cleared so that the empty log below speaks for the second call alone, which returns before
    // it asks for a validator.
    validator.m_calls.clear();
    EXPECT_FALSE(applyLayoutPlotDefaults(pRead, pServed));  // it has a sheet now
    EXPECT_TRUE(validator.m_calls.empty());
}

TEST_F(LayoutPlotDefaults, WithoutAValidatorOnlyTheDefaultsApply)
{
    OdDbLayoutPtr pRead = openForRead();
    EXPECT_TRUE(applyLayoutPlotDefaults(pRead, pDb));
    double width = 0.0;
    double height = 0.0;
    pRead->paperSize(width, height);
    // A width other than zero shows that the defaults supplied a sheet with no validator taking
    // part.
    EXPECT_NE(width, 0.0);
    EXPECT_TRUE(validator.m_calls.empty());
}

}  // namespace
