/*
 * Turns a date or time into text by walking a picture string in runs of equal characters. The
 * shared walker copies quoted text and hands each other run to a callback, which appends the value
 * for a letter it knows or returns false to have the run copied as it stands. The date and time
 * functions differ just in that callback and in the parts of the date they read beforehand.
 */
#include "db/fields/OdDatePicture.h"

#include <string>

namespace {

const char* const kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};
const char* const kDayNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Appends at most n characters, or the whole text when n is negative. "January" with n = 3 gives
// "Jan".
void appendPictureAscii(std::u16string& out, const char* text, int n = -1)
{
    for (int i = 0; text[i] && (n < 0 || i < n); ++i)
        out += OdChar(text[i]);
}

void appendPictureNumber(std::u16string& out, long value, int minDigits)
{
    std::u16string digits;
    if (value < 0) {
        out += u'-';
        value = -value;
    }
    // The loop runs at least once, so 0 gives "0" and not an empty text. Padding comes afterwards:
    // 7 with two digits becomes "07". A minus sign is not counted among the digits.
    do {
        digits.insert(digits.begin(), OdChar(u'0' + value % 10));
        value /= 10;
    } while (value > 0);
    while (int(digits.size()) < minDigits)
        digits.insert(digits.begin(), u'0');
    out += digits;
}

// Copies a quoted run starting at picture[i] (a quote); gives the index after it.
int appendPictureQuoted(std::u16string& out, const OdChar* p, int length, int i)
{
    ++i;
    while (i < length) {
        if (p[i] == u'\'') {
            if (i + 1 < length && p[i + 1] == u'\'') {
                out += u'\'';
                i += 2;
                continue;
            }
            return i + 1;
        }
        out += p[i++];
    }
    // A quote that is never closed takes the rest of the picture as plain text.
    return i;
}

// The callback must append nothing when it returns false, since the run is then copied after
// whatever it wrote.
template <class Letter>
OdString formatPictureText(const OdString& picture, Letter&& letter)
{
    const OdChar* p = picture.c_str();
    const int length = picture.getLength();
    std::u16string out;
    for (int i = 0; i < length;) {
        if (p[i] == u'\'') {
            i = appendPictureQuoted(out, p, length, i);
            continue;
        }
        int run = 1;
        while (i + run < length && p[i + run] == p[i])
            ++run;
        if (!letter(out, p[i], run))
            out.append(std::size_t(run), p[i]);
        i += run;
    }
    return OdString(out.c_str(), int(out.size()));
}

}  // namespace

OdString odFormatDatePicture(const OdDbDate& date, const OdString& picture)
{
    const int day = date.day();
    const int month = date.month();
    const int year = date.year();
    // Gives 0 for Sunday to 6 for Saturday: day number 2451545 gives 2451546 % 7 = 6. A negative
    // day number leaves a negative remainder, which the 7 added at the name lookup brings back
    // into the table's range.
    const int weekday = int((OdInt64(date.julianDay()) + 1) % 7);
    return formatPictureText(picture, [&](std::u16string& out, OdChar ch, int run) {
        switch (ch) {
        case u'd':
            if (run <= 2)
                appendPictureNumber(out, day, run);
            else
                appendPictureAscii(out, kDayNames[(weekday + 7) % 7], run == 3 ? 3 : -1);
            return true;
        case u'M':
            // A month outside 1 to 12 would index past the name table, so its letters are copied
            // instead.
            if (month < 1 || month > 12)
                return false;
            if (run <= 2)
                appendPictureNumber(out, month, run);
            else
                appendPictureAscii(out, kMonthNames[month - 1], run == 3 ? 3 : -1);
            return true;
        case u'y':
            // 2005 gives "5" for y, "05" for yy and "2005" for longer runs.
            if (run <= 2)
                appendPictureNumber(out, year % 100, run);
            else
                appendPictureNumber(out, year, 1);
            return true;
        case u'g':
            appendPictureAscii(out, "A.D.");
            return true;
        default:
            return false;
        }
    });
}

OdString odFormatTimePicture(const OdDbDate& date, const OdString& picture)
{
    const int hour = date.hour();
    const int minute = date.minute();
    const int second = date.second();
    return formatPictureText(picture, [&](std::u16string& out, OdChar ch, int run) {
        // Runs longer than two letters count as two.
        const int digits = run >= 2 ? 2 : 1;
        switch (ch) {
        case u'h':
            // Hours 0 and 12 both show as 12, and 13 shows as 1.
            appendPictureNumber(out, hour % 12 == 0 ? 12 : hour % 12, digits);
            return true;
        case u'H':
            appendPictureNumber(out, hour, digits);
            return true;
        case u'm':
            appendPictureNumber(out, minute, digits);
            return true;
        case u's':
            appendPictureNumber(out, second, digits);
            return true;
        case u't':
            appendPictureAscii(out, hour < 12 ? "AM" : "PM", run >= 2 ? 2 : 1);
            return true;
        default:
            return false;
        }
    });
}
