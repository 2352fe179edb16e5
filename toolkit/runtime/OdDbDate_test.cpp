/*
 * Checks OdDbDate against known day numbers, boundary years, rejected parts, Unix seconds, time
 * zones and formatted text, plus the zone fields of odOsFormatTime. Failing calls are followed by
 * reads of the object, because the setters differ in what they leave behind: setDate changes
 * nothing, while setTime may already have stored earlier parts. Tests whose result depends on the
 * zone install their own TZ, so they do not follow the machine's setting.
 */
#include "runtime/OdDbDate.h"

#include "runtime/OdError.h"
#include "runtime/OdOsTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {
std::u16string text(const OdString& s)
{
    return std::u16string(s.c_str(), static_cast<size_t>(s.getLength()));
}

// A call that returns normally is reported as a failure; an exception of another type is not
// caught here and reaches the test framework.
template <class F> void expectInvalidDate(F&& call)
{
    try {
        call();
        ADD_FAILURE() << "expected OdError 145";
    } catch (const OdError& e) {
        EXPECT_EQ(e.code(), eInvalidDate);
    }
}

struct Ymd {
    int month, day, year;
};

Ymd dateOf(const OdDbDate& d)
{
    OdInt16 m, dd, y;
    d.getDate(m, dd, y);
    return {m, dd, y};
}

// Sets TZ for one test and restores it afterwards.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone)
    {
        // The old value is copied before setenv, which may invalidate the pointer from getenv.
        // m_had tells an unset TZ from an empty one, so that the destructor can remove the
        // variable again.
        const char* old = std::getenv("TZ");
        m_had = old != nullptr;
        if (old)
            m_old = old;
        setenv("TZ", zone, 1);
        // The C library may go on using the former zone until tzset reads the variable again.
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (m_had)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool m_had = false;
    std::string m_old;
};

TEST(OdDbDate, DefaultReadsAsFirstJanuary1990Midnight)
{
    OdDbDate d;
    EXPECT_EQ(d.julianDay(), 0);
    EXPECT_EQ(d.msecsPastMidnight(), 0);
    EXPECT_EQ(d.month(), 1);
    EXPECT_EQ(d.day(), 1);
    EXPECT_EQ(d.year(), 1990);
    EXPECT_EQ(d.hour(), 0);
    EXPECT_EQ(d.minute(), 0);
    EXPECT_EQ(d.second(), 0);
    EXPECT_EQ(d.millisecond(), 0);
}

TEST(OdDbDate, JulianDays)
{
    struct Case {
        int month, day, year;
        OdInt32 jd;
        Ymd back;
    };
    // Day numbers 2378861 and 2378862 are neighbours on either side of the 1800 limit: the first
    // is stored as given but reads as 1601. 32767 is the largest year that setDate accepts and
    // that fits the OdInt16 result.
    const Case cases[] = {
        {1, 1, 1970, 2440588, {1, 1, 1970}},
        {1, 1, 2000, 2451545, {1, 1, 2000}},
        {2, 29, 2000, 2451604, {2, 29, 2000}},
        {2, 31, 2001, 2451972, {3, 3, 2001}},   // the day is not checked against the month
        {12, 31, 1800, 2378861, {1, 1, 1601}},  // years up to 1800 read as 1601
        {1, 1, 1801, 2378862, {1, 1, 1801}},
        {12, 31, 32767, 13689325, {12, 31, 32767}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        OdDbDate d;
        d.setDate(c.month, c.day, c.year);
        EXPECT_EQ(d.julianDay(), c.jd);
        Ymd back = dateOf(d);
        EXPECT_EQ(back.month, c.back.month);
        EXPECT_EQ(back.day, c.back.day);
        EXPECT_EQ(back.year, c.back.year);
    }
}

TEST(OdDbDate, SetDateRejectsOutOfRangeParts)
{
    OdDbDate d;
    d.setDate(5, 6, 2007);
    const OdInt32 before = d.julianDay();
    expectInvalidDate([&] { d.setDate(13, 1, 2000); });
    expectInvalidDate([&] { d.setDate(0, 1, 2000); });
    expectInvalidDate([&] { d.setDate(1, 32, 2000); });
    expectInvalidDate([&] { d.setDate(1, 0, 2000); });
    expectInvalidDate([&] { d.setDate(1, 1, 0); });
    EXPECT_EQ(d.julianDay(), before);
}

TEST(OdDbDate, TimeParts)
{
    OdDbDate d;
    d.setTime(13, 45, 30, 250);
    EXPECT_EQ(d.msecsPastMidnight(), 13 * 3600000 + 45 * 60000 + 30 * 1000 + 250);
    OdInt16 h, m, s, ms;
    d.getTime(h, m, s, ms);
    EXPECT_EQ(h, 13);
    EXPECT_EQ(m, 45);
    EXPECT_EQ(s, 30);
    EXPECT_EQ(ms, 250);
    d.setMinute(0);
    d.setSecond(59);
    // The hour and the milliseconds must survive, as setMinute and setSecond replace only their
    // own part.
    EXPECT_EQ(d.hour(), 13);
    EXPECT_EQ(d.minute(), 0);
    EXPECT_EQ(d.second(), 59);
    EXPECT_EQ(d.millisecond(), 250);
}

TEST(OdDbDate, SetTimeStoresThePartsInOrder)
{
    OdDbDate d;
    d.setTime(1, 2, 3, 4);
    expectInvalidDate([&] { d.setTime(24, 0, 0, 0); });
    EXPECT_EQ(d.hour(), 1);  // nothing changed
    expectInvalidDate([&] { d.setTime(5, 60, 0, 0); });
    EXPECT_EQ(d.hour(), 5);  // the hour was already stored
    EXPECT_EQ(d.minute(), 2);
    // The millisecond is checked last, so 6, 7 and 0 are stored by then and only the old 4
    // remains.
    expectInvalidDate([&] { d.setTime(6, 7, 0, 1000); });
    EXPECT_EQ(d.hour(), 6);
    EXPECT_EQ(d.minute(), 7);
    EXPECT_EQ(d.second(), 0);
    EXPECT_EQ(d.millisecond(), 4);
    expectInvalidDate([&] { d.setMinute(-1); });
    expectInvalidDate([&] { d.setSecond(60); });
}

TEST(OdDbDate, FromUnixSeconds)
{
    OdDbDate d;
    d.setFromUnixSeconds(0);
    EXPECT_EQ(d.julianDay(), 2440588);
    EXPECT_EQ(d.msecsPastMidnight(), 0);

    d.setFromUnixSeconds(86399);
    EXPECT_EQ(d.julianDay(), 2440588);
    EXPECT_EQ(d.hour(), 23);
    EXPECT_EQ(d.minute(), 59);
    EXPECT_EQ(d.second(), 59);

    // 951782400 / 86400 is exactly 11016 days, and 2440588 + 11016 = 2451604, the day number
    // listed for this date in JulianDays.
    d.setFromUnixSeconds(951782400);  // 29 February 2000
    Ymd ymd = dateOf(d);
    EXPECT_EQ(ymd.month, 2);
    EXPECT_EQ(ymd.day, 29);
    EXPECT_EQ(ymd.year, 2000);

    d.setFromUnixSeconds(-1);  // the last second of 1969
    ymd = dateOf(d);
    EXPECT_EQ(ymd.month, 12);
    EXPECT_EQ(ymd.day, 31);
    EXPECT_EQ(ymd.year, 1969);
    EXPECT_EQ(d.hour(), 23);
    EXPECT_EQ(d.second(), 59);
}

TEST(OdDbDate, FromUnixSecondsRejectsMomentsOutsideTheDayRange)
{
    OdDbDate d;
    d.setFromUnixSeconds(12345);
    const OdInt32 day = d.julianDay();
    // Both extremes must be refused before the multiplication by 1000, which would overflow 64
    // bits.
    expectInvalidDate([&] { d.setFromUnixSeconds(INT64_MAX); });
    expectInvalidDate([&] { d.setFromUnixSeconds(INT64_MIN); });
    EXPECT_EQ(d.julianDay(), day);
}

TEST(OdDbDate, UniversalToLocalUsesTheTimeZone)
{
    // In this POSIX form EST lies 5 hours behind universal time, and daylight saving runs from the
    // second Sunday in March to the first Sunday in November. So 03:30:15 on 1 January becomes
    // 22:30:15 the day before, and noon in July becomes 08:00.
    ScopedTimeZone zone("EST5EDT,M3.2.0,M11.1.0");
    OdDbDate d;
    d.setDate(1, 1, 1970);
    d.setTime(3, 30, 15, 500);
    d.universalToLocal();
    Ymd ymd = dateOf(d);
    EXPECT_EQ(ymd.month, 12);
    EXPECT_EQ(ymd.day, 31);
    EXPECT_EQ(ymd.year, 1969);
    EXPECT_EQ(d.hour(), 22);
    EXPECT_EQ(d.minute(), 30);
    EXPECT_EQ(d.second(), 15);
    EXPECT_EQ(d.millisecond(), 500);

    d.setDate(7, 1, 2020);  // daylight saving time
    d.setTime(12, 0, 0, 0);
    d.universalToLocal();
    EXPECT_EQ(d.hour(), 8);
}

TEST(OdDbDate, UniversalToLocalRejectsYearsTheSystemCannotHold)
{
    ScopedTimeZone zone("UTC0");
    OdDbDate d;
    // 31000 is within setDate's limit of 32767, so it is the conversion that fails, and the date
    // and time must stay as they were.
    d.setDate(1, 1, 31000);
    d.setTime(1, 2, 3, 0);
    expectInvalidDate([&] { d.universalToLocal(); });
    EXPECT_EQ(d.year(), 31000);
    EXPECT_EQ(d.hour(), 1);
}

TEST(OdDbDate, Format)
{
    OdDbDate d;
    d.setDate(1, 1, 1970);
    d.setTime(14, 5, 9, 0);
    struct Case {
        const char16_t* format;
        const char16_t* want;
    };
    const Case cases[] = {
        {u"%w %a %A", u"4 Thu Thursday"},  // week day (2440588 + 1) mod 7
        {u"%Y-%m-%d %H:%M:%S", u"1970-01-01 14:05:09"},
        {u"%c", u"01/01/70 14:05:09"},
        {u"%#c", u"Thursday, January 01, 1970 14:05:09"},
        {u"%#x", u"Thursday, January 01, 1970"},
        {u"%#d.%#m. %I %p %j %y %%", u"1.1. 02 PM 001 70 %"},
        {u"Date: %b %e", u"Date: Jan  1"},
    };
    for (const auto& c : cases) {
        OdString out;
        d.format(OdString(c.format), out);
        EXPECT_EQ(text(out), std::u16string(c.want));
    }
    // 1 March 2000 is day 31 + 29 + 1 = 61 of a leap year and a Wednesday. The week numbers follow
    // from the day of the year and the weekday together, so this covers both fields.
    OdDbDate march;
    march.setDate(3, 1, 2000);
    OdString out;
    march.format(OdString(u"%j %U %W %V %G"), out);
    EXPECT_EQ(text(out), u"061 09 09 09 2000");
}

TEST(OdDbDate, FormatLeavesTheOutputAloneWhenNothingIsMade)
{
    OdDbDate d;
    OdString out(u"unchanged");
    d.format(OdString(), out);
    EXPECT_EQ(text(out), u"unchanged");
    d.format(OdString(u"%Q"), out);  // unknown conversion
    EXPECT_EQ(text(out), u"unchanged");
    d.format(OdString(std::u16string(300, u'x').c_str()), out);  // longer than 255
    EXPECT_EQ(text(out), u"unchanged");
    // 255 characters are the most that the 256-character buffer yields.
    d.format(OdString(std::u16string(255, u'x').c_str()), out);
    EXPECT_EQ(out.getLength(), 255);
}

TEST(OdOsTime, TimeZoneFields)
{
    // POSIX counts offsets west of Greenwich as positive, so -5:30 is a zone 5 hours 30 minutes
    // ahead, printed as +0530.
    ScopedTimeZone zone("XST-5:30");
    std::tm t {};
    OdChar buffer[64];
    int n = odOsFormatTime(buffer, 64, u"%z %Z", t);
    EXPECT_EQ(std::u16string(buffer, static_cast<size_t>(n)), u"+0530 XST");
}
}  // namespace
