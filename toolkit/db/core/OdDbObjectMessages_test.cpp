/*
 * Checks how an object is named in a message and how a bad colour index is repaired and reported.
 * The repair runs once with a recording audit and once without, since the report goes to the audit
 * in the first case and to the test host's warnings in the second. Both ways must leave the same
 * repaired index.
 */
#include "db/core/OdDbObjectMessages.h"

#include "db/core/OdDbAuditInfo.h"
#include "db/core/testing/DbTestFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Keeps the four parts of a reported error as one line joined by "|", so a test compares a whole
// report at once. The error and repair counts still come from the base class.
class RecordingAudit : public OdDbAuditInfo {
public:
    void printError(const OdString& name, const OdString& value, const OdString& validation,
                    const OdString& defaultValue) override
    {
        lines.push_back(name + u"|" + value + u"|" + validation + u"|" + defaultValue);
    }
    std::vector<OdString> lines;
};

using ObjectMessages = DbTest;

TEST_F(ObjectMessages, ObjectsAreNamedByClassAndHandle)
{
    EXPECT_EQ(describeObjectForMessage(nullptr), OdString(u"Null"));
    TestObjectPtr pLoose = newTestObject();
    EXPECT_EQ(describeObjectForMessage(pLoose), OdString(u"OdDbObject(0)"));
    TestObjectPtr pResident = newTestObject();
    pDb->addNewObject(pResident, OdDbObjectId(), OdDbHandle(0x2AF));
    EXPECT_EQ(describeObjectForMessage(pResident), OdString(u"OdDbObject(2AF)"));
}

TEST_F(ObjectMessages, ColorIndicesOutsideOneTo255BecomeWhiteAndAreReported)
{
    TestObjectPtr pObject = newTestObject();
    pDb->addNewObject(pObject, OdDbObjectId(), OdDbHandle(0x31));
    struct Case { OdInt16 in; OdInt16 want; bool reported; };
    // 0 and 256 lie just outside the valid range, 1 and 255 are its ends and must stay unreported.
    const Case kCases[] = {{0, 7, true}, {256, 7, true}, {-3, 7, true}, {1, 1, false}, {255, 255, false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.in);
        RecordingAudit audit;
        OdInt16 index = c.in;
        repairColorIndex1To255(index, pObject, &audit);
        EXPECT_EQ(index, c.want);
        EXPECT_EQ(audit.numErrors(), c.reported ? 1 : 0);
        EXPECT_EQ(audit.numFixes(), c.reported ? 1 : 0);
        EXPECT_EQ(audit.lines.size(), c.reported ? 1u : 0u);

        // The host's counter runs on through the cases, so the difference is compared, not the
        // total.
        const int warnings = host.m_nWarnings;
        index = c.in;
        repairColorIndex1To255(index, pObject, nullptr);
        EXPECT_EQ(index, c.want);
        EXPECT_EQ(host.m_nWarnings - warnings, c.reported ? 1 : 0);
    }
    RecordingAudit audit;
    OdInt16 index = 0;
    repairColorIndex1To255(index, pObject, &audit);
    // The rejected value, here 0, ends the text of message 524.
    EXPECT_EQ(audit.lines[0],
              OdString(u"OdDbObject(31)|host message 509|host message 527|host message 524 0"));
    index = -3;
    repairColorIndex1To255(index, pObject, nullptr);
    EXPECT_EQ(host.m_lastWarning, OdString(u"OdDbObject(31): host message 524 -3"));
}

}  // namespace
