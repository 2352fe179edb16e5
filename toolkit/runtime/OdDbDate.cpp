/*
 * Stores a moment as a Julian day number and the milliseconds past midnight, and converts it to
 * and from calendar parts, local time and text, and from Unix seconds. Calendar reads pass through
 * getDate, which substitutes a fixed date when the year is outside its range. The two numbers are
 * set separately: setDate leaves the time alone, and the time setters leave the day alone.
 */
#include "runtime/OdDbDate.h"

#include "runtime/OdError.h"
#include "runtime/OdOsTime.h"

#include <climits>
#include <ctime>

namespace {
constexpr OdInt64 kMsecsPerDay = 86400000;
constexpr OdInt32 kMsecsPerHour = 3600000;
constexpr OdInt32 kMsecsPerMinute = 60000;
constexpr int kFormatBufferChars = 256;

// Fliegel and Van Flandern, with truncating integer division.
void julianDayToDate(OdInt64 jd, OdInt64& month, OdInt64& day, OdInt64& year)
{
    // Years are counted from March, so the leap day falls at the end; k moves January and February
    // into the next year. Day 2440588 gives n = 68, i = 69, j = 11, day = 1 and k = 1, hence month
    // 1 and year 100 * 19 + 69 + 1 = 1970.
    OdInt64 l = jd + 68569;
    const OdInt64 n = 4 * l / 146097;
    l = l - (146097 * n + 3) / 4;
    const OdInt64 i = 4000 * (l + 1) / 1461001;
    l = l - 1461 * i / 4 + 31;
    const OdInt64 j = 80 * l / 2447;
    day = l - 2447 * j / 80;
    const OdInt64 k = j / 11;
    month = j + 2 - 12 * k;
    year = 100 * (n - 49) + i + k;
}

OdInt64 dateToJulianDay(OdInt64 month, OdInt64 day, OdInt64 year)
{
    // Truncation makes this -1 for January and February and 0 from March on, which counts those
    // two months with the year before. Division that rounds down would break it, giving -1 for
    // March too.
    const OdInt64 a = (month - 14) / 12;
    return day - 32075 + 1461 * (year + 4800 + a) / 4 + 367 * (month - 2 - 12 * a) / 12 -
        3 * ((year + 4900 + a) / 100) / 4;
}

[[noreturn]] void throwInvalidDate()
{
    throw OdError(eInvalidDate);
}
}  // namespace

void OdDbDate::getDate(OdInt16& month, OdInt16& day, OdInt16& year) const
{
    // Without this branch day 0 would come out as year -4713 and read as 1601.
    if (m_julianDay == 0) {
        month = 1;
        day = 1;
        year = 1990;
        return;
    }
    OdInt64 m = 0, d = 0, y = 0;
    julianDayToDate(m_julianDay, m, d, y);
    // The upper limit also keeps the casts to OdInt16 below exact.
    if (y <= 1800 || y > 32767) {
        month = 1;
        day = 1;
        year = 1601;
        return;
    }
    month = static_cast<OdInt16>(m);
    day = static_cast<OdInt16>(d);
    year = static_cast<OdInt16>(y);
}

OdInt16 OdDbDate::month() const
{
    OdInt16 m, d, y;
    getDate(m, d, y);
    return m;
}

OdInt16 OdDbDate::day() const
{
    OdInt16 m, d, y;
    getDate(m, d, y);
    return d;
}

OdInt16 OdDbDate::year() const
{
    OdInt16 m, d, y;
    getDate(m, d, y);
    return y;
}

void OdDbDate::setDate(int month, int day, int year)
{
    if (month < 1 || month > 12 || day < 1 || day > 31 || year <= 0 || year > 32767)
        throwInvalidDate();
    m_julianDay = static_cast<OdInt32>(dateToJulianDay(month, day, year));
}

void OdDbDate::getTime(OdInt16& hour, OdInt16& minute, OdInt16& second, OdInt16& millisecond) const
{
    hour = this->hour();
    minute = this->minute();
    second = this->second();
    millisecond = this->millisecond();
}

OdInt16 OdDbDate::hour() const
{
    // No % 24 is needed while m_msecs stays below one day. For 49530250 the four parts are 13, 825
    // % 60 = 45, 49530 % 60 = 30 and 250.
    return static_cast<OdInt16>(m_msecs / kMsecsPerHour);
}

OdInt16 OdDbDate::minute() const
{
    return static_cast<OdInt16>(m_msecs / kMsecsPerMinute % 60);
}

OdInt16 OdDbDate::second() const
{
    return static_cast<OdInt16>(m_msecs / 1000 % 60);
}

OdInt16 OdDbDate::millisecond() const
{
    return static_cast<OdInt16>(m_msecs % 1000);
}

void OdDbDate::setMinute(int minute)
{
    if (minute < 0 || minute > 59)
        throwInvalidDate();
    // Adding the difference replaces one part and keeps the rest: going from 13:45 to minute 0
    // adds -45 * 60000.
    m_msecs += (minute - this->minute()) * kMsecsPerMinute;
}

void OdDbDate::setSecond(int second)
{
    if (second < 0 || second > 59)
        throwInvalidDate();
    m_msecs += (second - this->second()) * 1000;
}

void OdDbDate::setTime(int hour, int minute, int second, int millisecond)
{
    if (hour < 0 || hour > 23)
        throwInvalidDate();
    m_msecs += (hour - this->hour()) * kMsecsPerHour;
    setMinute(minute);
    setSecond(second);
    if (millisecond < 0 || millisecond > 999)
        throwInvalidDate();
    m_msecs += millisecond - this->millisecond();
}

void OdDbDate::setFromUnixSeconds(OdInt64 seconds)
{
    OdDbDate epoch;
    epoch.setDate(1, 1, 1970);
    // Keep the day within 0 .. INT32_MAX so that nothing below can overflow.
    const OdInt64 firstSecond = -static_cast<OdInt64>(epoch.m_julianDay) * 86400;
    const OdInt64 lastSecond = (static_cast<OdInt64>(INT32_MAX) - epoch.m_julianDay) * 86400 + 86399;
    if (seconds < firstSecond || seconds > lastSecond)
        throwInvalidDate();
    const OdInt64 days = seconds / 86400;
    // Division truncates towards zero, so before 1970 this can be negative: -1 second gives days =
    // 0 and ms = -1000. Adding the epoch's day makes total non-negative, and the split below then
    // yields day 2440587 and 86399000 ms.
    const OdInt64 ms = 1000 * seconds - kMsecsPerDay * days;
    const OdInt64 total = (days + epoch.m_julianDay) * kMsecsPerDay + ms;
    m_julianDay = static_cast<OdInt32>(total / kMsecsPerDay);
    m_msecs = static_cast<OdInt32>(total % kMsecsPerDay);
}

void OdDbDate::universalToLocal()
{
    OdInt16 month, day, year, hour, minute, second, millisecond;
    getDate(month, day, year);
    getTime(hour, minute, second, millisecond);
    OdOsSystemTime universal {static_cast<OdUInt16>(year), static_cast<OdUInt16>(month),
        static_cast<OdUInt16>(day), static_cast<OdUInt16>(hour), static_cast<OdUInt16>(minute),
        static_cast<OdUInt16>(second), static_cast<OdUInt16>(millisecond)};
    OdOsSystemTime local {};
    if (!odOsUniversalToLocal(universal, local))
        throwInvalidDate();
    // setTime can throw after storing some parts, so both setters work on a copy and the object is
    // replaced only when they succeed.
    OdDbDate result(*this);
    result.setDate(local.month, local.day, local.year);
    result.setTime(local.hour, local.minute, local.second, local.milliseconds);
    *this = result;
}

void OdDbDate::format(const OdString& format, OdString& out) const
{
    if (format.isEmpty())
        return;
    OdInt16 month, day, year;
    getDate(month, day, year);
    std::tm t {};
    t.tm_sec = second();
    t.tm_min = minute();
    t.tm_hour = hour();
    t.tm_mday = day;
    t.tm_mon = month - 1;
    t.tm_year = year - 1900;
    // 0 is Sunday: day 2440588 gives 2440589 % 7 = 4, a Thursday. Widening first keeps the + 1
    // from overflowing at INT32_MAX.
    t.tm_wday = static_cast<int>((static_cast<OdInt64>(m_julianDay) + 1) % 7);
    // The day of the year of the date shown, so that %j and the week numbers hold.
    t.tm_yday = static_cast<int>(dateToJulianDay(month, day, year) - dateToJulianDay(1, 1, year));
    t.tm_isdst = 0;
    OdChar buffer[kFormatBufferChars];
    int n = odOsFormatTime(buffer, kFormatBufferChars, format.c_str(), t);
    if (n > 0)
        out = OdString(buffer, n);
}
