/*
 * Turns UTC calendar times into local ones through the C library's time zone data, and formats
 * broken-down times as UTF-16 text with fixed English day and month names. Formatting walks the
 * format once: plain characters are copied and conversions append to one growing string, composite
 * ones by running a shorter format through the same walk. The text is copied to the caller's
 * buffer only when it fits whole; an unknown conversion or too long a text leaves an empty string
 * there.
 */
#include "runtime/OdOsTime.h"

#include <cstdio>
#include <string>
#include <time.h>

namespace {
const char* const kDayNames[] = {
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kMonthNames[] = {"January", "February", "March", "April", "May", "June", "July", "August",
    "September", "October", "November", "December"};

bool isLeapYear(long long y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month indexes the table directly, so callers must have checked that it is 1 to 12.
int daysInMonth(int year, int month)
{
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Days from 1 January 1970 to the given proleptic Gregorian date.
long long daysFromCivil(long long y, int m, int d)
{
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before.
    y -= m <= 2;
    // An era is 400 years, or 146097 days. Subtracting 399 makes the division round down for
    // negative years: -1 falls in era -1, not 0.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    // Day of the March-based year, from 0: 1 March gives 0 and 1 January gives (153 * 10 + 2) / 5
    // = 306.
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // The constant moves day 0 to 1 January 1970: that date has era 4 and doe 135080, and 584388 +
    // 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

// Keeps a reference to the tm, which must outlive the writer. After write() fails, text() still
// holds what was appended before the bad conversion.
class TimeWriter {
public:
    explicit TimeWriter(const std::tm& t) : m_t(t) { }

    // False for an unknown conversion.
    bool write(const OdChar* format)
    {
        for (const OdChar* p = format; *p; ++p) {
            if (*p != u'%') {
                m_out += *p;
                continue;
            }
            ++p;
            bool alternate = false;
            if (*p == u'#') {
                alternate = true;
                ++p;
            }
            // These modifiers are accepted and have no effect; a '#' has to come before them.
            if (*p == u'E' || *p == u'O')
                ++p;
            // The range test comes before the narrowing cast, which would otherwise turn U+0141
            // into 'A'. The null test catches a format that ends inside a conversion and keeps the
            // loop from stepping past the terminator.
            if (!*p || *p > 0x7F || !conversion(static_cast<char>(*p), alternate))
                return false;
        }
        return true;
    }

    const std::u16string& text() const { return m_out; }

private:
    void ascii(const char* s)
    {
        while (*s)
            m_out += static_cast<OdChar>(*s++);
    }

    // The width is a minimum, so longer numbers are not cut; alternate ignores both width and
    // padding.
    void number(long long n, int width, bool alternate, char pad = '0')
    {
        char buf[32];
        if (alternate)
            std::snprintf(buf, sizeof buf, "%lld", n);
        else if (pad == ' ')
            std::snprintf(buf, sizeof buf, "%*lld", width, n);
        else
            std::snprintf(buf, sizeof buf, "%0*lld", width, n);
        ascii(buf);
    }

    int year() const { return m_t.tm_year + 1900; }

    // ISO 8601 week-based year and week.
    void isoWeek(int& isoYear, int& week) const
    {
        // Days since Monday, so Sunday counts as 6, not 0.
        const int wdayMonday = (m_t.tm_wday + 6) % 7;
        isoYear = year();
        week = (m_t.tm_yday - wdayMonday + 10) / 7;
        // The date belongs to the last week of the year before. Friday 1 January 2021 gives (0 - 4
        // + 10) / 7 = 0, then (0 + 366 - 4 + 10) / 7 = 53 of 2020.
        if (week < 1) {
            --isoYear;
            const int daysPrev = isLeapYear(isoYear) ? 366 : 365;
            week = (m_t.tm_yday + daysPrev - wdayMonday + 10) / 7;
        } else {
            const int daysThis = isLeapYear(isoYear) ? 366 : 365;
            // Tuesday 31 December 2024 has day index 365, and 365 - 1 + 3 = 367 is past the 366
            // days of 2024, so it is in week 1 of 2025.
            if (m_t.tm_yday - wdayMonday + 3 >= daysThis)  // Thursday of this week is next year
            {
                ++isoYear;
                week = 1;
            }
        }
    }

    bool conversion(char c, bool alternate)
    {
        // Wrapped into 0 to 6, negative values included, because it indexes the name table; the
        // month below is wrapped likewise.
        const int wday = ((m_t.tm_wday % 7) + 7) % 7;
        const int mon = ((m_t.tm_mon % 12) + 12) % 12;
        switch (c) {
        case 'a':
            m_out.append(kDayNames[wday], kDayNames[wday] + 3);
            break;
        case 'A':
            ascii(kDayNames[wday]);
            break;
        case 'b':
        case 'h':
            m_out.append(kMonthNames[mon], kMonthNames[mon] + 3);
            break;
        case 'B':
            ascii(kMonthNames[mon]);
            break;
        case 'c':
            // The nested formats hold known conversions only, so the result of write() needs no
            // check.
            if (alternate)
                write(u"%A, %B %d, %Y %H:%M:%S");
            else
                write(u"%m/%d/%y %H:%M:%S");
            break;
        case 'x':
            write(alternate ? u"%A, %B %d, %Y" : u"%m/%d/%y");
            break;
        case 'X':
        case 'T':
            write(u"%H:%M:%S");
            break;
        case 'C':
            number(year() / 100, 2, alternate);
            break;
        case 'd':
            number(m_t.tm_mday, 2, alternate);
            break;
        case 'D':
            write(u"%m/%d/%y");
            break;
        case 'e':
            number(m_t.tm_mday, 2, alternate, ' ');
            break;
        case 'F':
            write(u"%Y-%m-%d");
            break;
        case 'g':
        case 'G': {
            int isoYear = 0, week = 0;
            isoWeek(isoYear, week);
            if (c == 'g')
                number(isoYear % 100, 2, alternate);
            else
                number(isoYear, 0, true);
            break;
        }
        case 'H':
            number(m_t.tm_hour, 2, alternate);
            break;
        case 'I':
            // Hours 0 and 12 both show as 12, and 13 shows as 1.
            number(m_t.tm_hour % 12 == 0 ? 12 : m_t.tm_hour % 12, 2, alternate);
            break;
        case 'j':
            number(m_t.tm_yday + 1, 3, alternate);
            break;
        case 'm':
            number(mon + 1, 2, alternate);
            break;
        case 'M':
            number(m_t.tm_min, 2, alternate);
            break;
        case 'n':
            m_out += u'\n';
            break;
        case 'p':
            ascii(m_t.tm_hour < 12 ? "AM" : "PM");
            break;
        case 'r':
            write(u"%I:%M:%S %p");
            break;
        case 'R':
            write(u"%H:%M");
            break;
        case 'S':
            number(m_t.tm_sec, 2, alternate);
            break;
        case 't':
            m_out += u'\t';
            break;
        case 'u':
            number(wday == 0 ? 7 : wday, 1, alternate);
            break;
        case 'U':
            // Weeks start on Sunday, and days before the year's first Sunday are in week 0: Friday
            // 1 January 2021 gives (0 + 7 - 5) / 7 = 0, Sunday the 3rd gives 9 / 7 = 1.
            number((m_t.tm_yday + 7 - wday) / 7, 2, alternate);
            break;
        case 'V': {
            int isoYear = 0, week = 0;
            isoWeek(isoYear, week);
            number(week, 2, alternate);
            break;
        }
        case 'w':
            number(wday, 1, alternate);
            break;
        case 'W':
            // The same count with weeks starting on Monday.
            number((m_t.tm_yday + 7 - (wday + 6) % 7) / 7, 2, alternate);
            break;
        case 'y':
            number(year() % 100, 2, alternate);
            break;
        case 'Y':
            number(year(), 0, true);
            break;
        case 'z': {
            tzset();
            // The C library's timezone is in seconds west of UTC and is set by tzset, hence the
            // call first and the change of sign.
            long east = -timezone;
            m_out += east < 0 ? u'-' : u'+';
            if (east < 0)
                east = -east;
            // Hours and minutes are packed as hhmm: 19800 seconds give 5 * 100 + 30, written 0530.
            number(east / 3600 * 100 + east / 60 % 60, 4, false);
            break;
        }
        case 'Z':
            tzset();
            ascii(tzname[0]);
            break;
        case '%':
            m_out += u'%';
            break;
        default:
            return false;
        }
        return true;
    }

    const std::tm& m_t;
    std::u16string m_out;
};
}  // namespace

bool odOsUniversalToLocal(const OdOsSystemTime& universal, OdOsSystemTime& local)
{
    const OdOsSystemTime& u = universal;
    // The month is tested before the day, since daysInMonth indexes its table with it.
    if (u.year < 1601 || u.year > 30827 || u.month < 1 || u.month > 12 || u.day < 1 ||
        u.day > daysInMonth(u.year, u.month) || u.hour > 23 || u.minute > 59 || u.second > 59 ||
        u.milliseconds > 999)
        return false;
    const long long days = daysFromCivil(u.year, u.month, u.day);
    const time_t seconds = static_cast<time_t>(days * 86400 + u.hour * 3600 + u.minute * 60 + u.second);
    // localtime_r need not read TZ itself, so tzset makes a changed zone take effect.
    tzset();
    std::tm t {};
    if (!localtime_r(&seconds, &t))
        return false;
    local.year = static_cast<OdUInt16>(t.tm_year + 1900);
    local.month = static_cast<OdUInt16>(t.tm_mon + 1);
    local.day = static_cast<OdUInt16>(t.tm_mday);
    local.hour = static_cast<OdUInt16>(t.tm_hour);
    local.minute = static_cast<OdUInt16>(t.tm_min);
    local.second = static_cast<OdUInt16>(t.tm_sec);
    // Zone conversion works in whole seconds, so the milliseconds carry over. Both arguments may
    // be the same object: the other fields were read before local was written.
    local.milliseconds = u.milliseconds;
    return true;
}

int odOsFormatTime(OdChar* buffer, int capacity, const OdChar* format, const std::tm& t)
{
    if (!buffer || capacity <= 0 || !format)
        return 0;
    TimeWriter writer(t);
    if (!writer.write(format)) {
        buffer[0] = 0;
        return 0;
    }
    const std::u16string& text = writer.text();
    // Equality is refused too, as the terminator needs a place: 8 characters need a capacity of 9.
    if (static_cast<int>(text.size()) >= capacity) {
        buffer[0] = 0;
        return 0;
    }
    text.copy(buffer, text.size());
    buffer[text.size()] = 0;
    return static_cast<int>(text.size());
}
