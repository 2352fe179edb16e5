#pragma once

#include "runtime/OdString.h"
#include "runtime/OdaCommon.h"

// A date and time of day: a Julian day number and the milliseconds since
// midnight (0 to 86 399 999). Julian day 0 means "no date" and reads as
// 1 January 1990. Setters reject out-of-range parts with OdError code 145
// (eInvalidDate).
class OdDbDate {
public:
    OdDbDate() = default;

    // Day 0 gives 1/1/1990; a year of 1800 or less, or above 32767, gives 1/1/1601.
    void getDate(OdInt16& month, OdInt16& day, OdInt16& year) const;
    OdInt16 month() const;
    OdInt16 day() const;
    OdInt16 year() const;
    // Month 1-12, day 1-31 (not checked against the month: 31 February is
    // 3 March), year above 0.
    void setDate(int month, int day, int year);

    void getTime(OdInt16& hour, OdInt16& minute, OdInt16& second, OdInt16& millisecond) const;
    OdInt16 hour() const;
    OdInt16 minute() const;
    OdInt16 second() const;
    OdInt16 millisecond() const;
    void setMinute(int minute);
    void setSecond(int second);
    // Stores hour, minute, second and millisecond in that order: a bad minute
    // or second leaves the new hour in place.
    void setTime(int hour, int minute, int second, int millisecond);

    // Seconds since 1 January 1970, universal time. Throws code 145 for a
    // moment whose Julian day does not fit.
    void setFromUnixSeconds(OdInt64 seconds);
    // Converts the stored universal date and time to local time. Throws code
    // 145, leaving the value unchanged, for a date the system cannot convert.
    void universalToLocal();

    // strftime-style formatting (the C locale's wide formatter, see odOsFormatTime)
    // into a 256-character buffer; out is left unchanged when the format is
    // empty or nothing is produced.
    void format(const OdString& format, OdString& out) const;

    OdInt32 julianDay() const { return m_julianDay; }
    OdInt32 msecsPastMidnight() const { return m_msecs; }

private:
    OdInt32 m_julianDay = 0;
    OdInt32 m_msecs = 0;
};
