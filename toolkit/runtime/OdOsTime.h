#pragma once

// The operating-system layer of the toolkit's dates: universal-to-local time
// conversion and the wide-character time formatter.

#include "runtime/OdaCommon.h"

#include <ctime>

// A calendar date and clock time, as the system's time conversions take it.
struct OdOsSystemTime {
    OdUInt16 year;
    OdUInt16 month;  // 1 to 12
    OdUInt16 day;    // 1 to 31
    OdUInt16 hour;
    OdUInt16 minute;
    OdUInt16 second;
    OdUInt16 milliseconds;
};

// Converts a universal time to local time in the process's time zone (the TZ
// environment variable, read again on each call). Accepts what the system's
// file times can hold: years 1601 to 30827 with valid fields; false otherwise,
// leaving local unchanged.
bool odOsUniversalToLocal(const OdOsSystemTime& universal, OdOsSystemTime& local);

// Formats t into buffer (capacity characters, terminator included) like the
// wide-character strftime of the C locale that the toolkit's dates were made
// for: %a %A %b %B %c %C %d %D %e %F %g %G %h %H %I %j %m %M %n %p %r %R %S %t
// %T %u %U %V %w %W %x %X %y %Y %z %Z %%; the flag '#' drops leading zeros of
// numbers and gives %c and %x their long forms ("Thursday, January 01, 1970").
// Returns the number of characters written without the terminator, or 0 when
// the text does not fit or the format holds an unknown conversion.
int odOsFormatTime(OdChar* buffer, int capacity, const OdChar* format, const std::tm& t);
