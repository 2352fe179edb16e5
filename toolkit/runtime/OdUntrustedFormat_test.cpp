/*
 * Runs odFormatUntrusted over format texts with one fixed argument list, to show which conversions
 * take an argument, which are copied out unchanged, and that a refused one leaves its argument for
 * the next conversion.
 */
#include "runtime/OdUntrustedFormat.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::u16string untrustedText(const OdString& s)
{
    return std::u16string(s.c_str(), std::size_t(s.getLength()));
}

struct UntrustedCase {
    const char* name;
    const OdChar* format;
    const OdChar* want;
};
// Each formatted with the integer 7, the real 2.5 and the text "ab", in that order.
const UntrustedCase kUntrusted[] = {
    {"plain text", u"no conversions", u"no conversions"},
    {"each kind in turn", u"%d, %.2f and %s", u"7, 2.50 and ab"},
    {"flags, width and length modifiers", u"[%-3ld|%+5.1lf|%4s]", u"[7  | +2.5|  ab]"},
    {"percent", u"100%% of %i", u"100% of 7"},
    {"a text where the integer is", u"%s then %d", u"%s then 7"},
    {"a real where the integer is", u"%f %d %f", u"%f 7 2.500000"},
    {"past the arguments", u"%d %f %s %d %s", u"7 2.500000 ab %d %s"},
    {"writing conversion", u"%n%d", u"%n7"},
    {"pointer", u"%p", u"%p"},
    {"width from an argument", u"%*d", u"%*d"},
    {"three-digit width", u"%100d", u"%100d"},
    {"three-digit precision", u"%.100f %d", u"%.100f 7"},
    {"cut at the end", u"ends in %", u"ends in %"},
    {"cut after flags", u"ends in %-0", u"ends in %-0"},
};

TEST(OdFormatUntrusted, ConversionsTakeOnlyArgumentsOfTheirKind)
{
    for (const UntrustedCase& c : kUntrusted) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(untrustedText(odFormatUntrusted(c.format, {7, 2.5, u"ab"})), std::u16string(c.want));
    }
    // Conversions inside an argument come out literally, since inserted text is not read again.
    // OdFormatArg keeps just a pointer, so the temporary string must live until the call returns,
    // as it does within this expression.
    EXPECT_EQ(untrustedText(odFormatUntrusted(u"%s", {OdString(u"%d%n")})), u"%d%n");
    EXPECT_EQ(untrustedText(odFormatUntrusted(u"%d", {})), u"%d");
}

}  // namespace
