/*
 * Checks the text form of handles in both directions, and the counting and reporting of
 * OdDbAuditInfo. The handle tests run over the two tables below; the audit tests use a subclass
 * that records the reports it receives.
 */
#include "db/core/OdDbAuditInfo.h"
#include "db/core/OdDbHandle.h"

#include "runtime/OdRxObject.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct HandleParseCase {
    const char* name;
    const OdChar* text;
    OdUInt64 want;
};
// Only blanks and tabs in front are skipped, so a trailing blank spoils the whole text. With
// seventeen digits the leading 1 is shifted out of the 64 bits, leaving 0.
const HandleParseCase kHandleParses[] = {
    {"lower case after two blanks", u"  1a", 26},
    {"upper case after a tab", u"\t1A", 26},
    {"a trailing blank", u"1A ", 0},
    {"a letter past F", u"G1", 0},
    {"seventeen digits wrap", u"10000000000000000", 0},
    {"sixteen F", u"FFFFFFFFFFFFFFFF", 0xFFFFFFFFFFFFFFFFull},
    {"empty", u"", 0},
    {"blanks only", u"  ", 0},
};

struct HandleTextCase {
    OdUInt64 value;
    const OdChar* want;
};
const HandleTextCase kHandleTexts[] = {
    {0, u"0"}, {255, u"FF"}, {256, u"100"}, {4096, u"1000"}, {0xFFFFFFFFFFFFFFFFull, u"FFFFFFFFFFFFFFFF"},
};

class HandleTestAudit : public OdDbAuditInfo {
public:
    // Keeps only the first two texts of a report. The using line below keeps the base's other
    // printError overloads visible, which this override would otherwise hide.
    void printError(const OdString& name, const OdString& value, const OdString&, const OdString&) override
    {
        names.push_back(name);
        values.push_back(value);
    }
    using OdDbAuditInfo::printError;
    std::vector<OdString> names;
    std::vector<OdString> values;
};

}  // namespace

TEST(OdDbHandleText, Parses)
{
    for (const HandleParseCase& c : kHandleParses) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OdUInt64(OdDbHandle(c.text)), c.want);
        EXPECT_EQ(OdUInt64(OdDbHandle(OdString(c.text))), c.want);
    }
    // The cast gives the template constructor a character pointer to deduce its type from.
    EXPECT_EQ(OdUInt64(OdDbHandle(static_cast<const OdChar*>(nullptr))), 0u);
}

TEST(OdDbHandleText, WritesUpperCaseHexWithoutLeadingZeros)
{
    for (const HandleTextCase& c : kHandleTexts) {
        // Sixteen F digits and the terminating zero fill this buffer exactly.
        OdChar buffer[OdDbHandle::kHexTextSize];
        OdDbHandle(c.value).toHexText(buffer);
        EXPECT_EQ(OdString(buffer), OdString(c.want));
        EXPECT_EQ(OdDbHandle(c.value).ascii(), OdString(c.want));
        EXPECT_EQ(OdUInt64(OdDbHandle(buffer)), c.value);  // round trip
    }
}

TEST(OdDbAuditInfo, TotalsAddAndLeaveTheFixingModeAlone)
{
    HandleTestAudit audit;
    EXPECT_FALSE(audit.fixesErrors());
    audit.setFixErrors(true);
    audit.errorsFound(1);
    audit.errorsFound(1);
    audit.errorsFixed(1);
    EXPECT_EQ(audit.numErrors(), 2);
    EXPECT_EQ(audit.numFixes(), 1);
    audit.errorsFound(0);
    EXPECT_EQ(audit.numErrors(), 2);
    // A negative count takes fixes back: 1 + -1 = 0.
    audit.errorsFixed(-1);
    EXPECT_EQ(audit.numFixes(), 0);
    EXPECT_TRUE(audit.fixesErrors());
    audit.setFixErrors(false);
    audit.errorsFound(3);
    EXPECT_FALSE(audit.fixesErrors());
}

TEST(OdDbAuditInfo, ObjectReportsGoThroughTheNamedForm)
{
    HandleTestAudit audit;
    audit.printError(OdString(u"Layer 0"), u"bad", u"good", u"fixed");
    // A null object is still reported, under the name "object" expected below.
    audit.printError(static_cast<const OdRxObject*>(nullptr), u"v", u"w", u"x");
    ASSERT_EQ(audit.names.size(), 2u);
    EXPECT_EQ(audit.names[0], OdString(u"Layer 0"));
    EXPECT_EQ(audit.names[1], OdString(u"object"));
    EXPECT_EQ(audit.values[1], OdString(u"v"));
}
