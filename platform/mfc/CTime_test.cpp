// Times and spans.
#include <afx.h>

#include "platform/testing/gtest_wine.h"

namespace {

TEST(CTime, PartsAndFormatInLocalTime) {
    const CTime t(2024, 2, 29, 13, 5, 9);
    EXPECT_EQ(t.GetYear(), 2024);
    EXPECT_EQ(t.GetMonth(), 2);
    EXPECT_EQ(t.GetDay(), 29);
    EXPECT_EQ(t.GetHour(), 13);
    EXPECT_EQ(t.GetMinute(), 5);
    EXPECT_EQ(t.GetSecond(), 9);
    EXPECT_EQ(t.GetDayOfWeek(), 5);  // Thursday
    EXPECT_EQ(t.Format("%A, %B %d, %Y"), "Thursday, February 29, 2024");
    EXPECT_EQ(t.Format("%X"), "13:05:09");
}

// Names come from the user's locale (English here), every other conversion as in the C locale;
// the format's own characters, a lone '%' at its end included, stay as they are.
TEST(CTime, FormatTakesEachConversionInTurn) {
    const CTime t(2023, 3, 7, 14, 5, 9);
    struct Case {
        const char* format;
        const char* want;
    };
    const Case cases[] = {
        {"%a %b %h", "Tue Mar Mar"},
        {"%I:%M %p", "02:05 PM"},
        {"%-d.%-m.%y", "7.3.23"},
        {"%j %%", "066 %"},
        {"at %X on %x", "at 14:05:09 on 03/07/23"},
        {"100%", "100%"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(t.Format(c.format), c.want);
    }
    EXPECT_EQ(CTime(2024, 1, 1, 9, 0, 0).Format("%p"), "AM");
}

TEST(CTime, FileTimeIsTheSameInstant) {
    // 2000-01-01 00:00:00 UTC in 100 ns steps since 1601.
    const ULONGLONG ticks = 125911584000000000ULL;
    FILETIME ft;
    ft.dwLowDateTime = static_cast<DWORD>(ticks);
    ft.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    const CTime t(ft);
    EXPECT_EQ(t.GetTime(), 946684800);
    EXPECT_EQ(t.FormatGmt("%Y-%m-%d %H:%M:%S"), "2000-01-01 00:00:00");
}

TEST(CTimeSpan, PartsAndFormat) {
    const CTimeSpan span(3, 4, 5, 6);
    EXPECT_EQ(span.GetDays(), 3);
    EXPECT_EQ(span.GetHours(), 4);
    EXPECT_EQ(span.GetMinutes(), 5);
    EXPECT_EQ(span.GetSeconds(), 6);
    EXPECT_EQ(span.GetTotalSeconds(), 3 * 86400 + 4 * 3600 + 5 * 60 + 6);
    EXPECT_EQ(span.Format("%D days %H:%M:%S %%"), "3 days 04:05:06 %");
    const CTime a(2024, 1, 1, 0, 0, 0);
    const CTime b = a + CTimeSpan(1, 0, 0, 0);
    EXPECT_EQ((b - a).GetTotalHours(), 24);
    EXPECT_TRUE(a < b);
}

}  // namespace
