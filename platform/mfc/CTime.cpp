#include "CTime.h"

#include <clocale>
#include <cstdio>
#include <cstring>

namespace {

// Seconds from 1601-01-01 (file times) to 1970-01-01.
constexpr LONGLONG kEpochDifference = 11644473600LL;

// The C library's own "C" locale, whatever locale the process has set: its numbers and separators
// are plain ASCII, while a locale's own text would come in its character set (UTF-8), not in the
// program's code page.
locale_t CLibraryCLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

// A name of the user's locale in the program's code page (GetLocaleInfoA), or empty.
CString UserLocaleText(LCTYPE type) {
    char buf[128];
    const int n = ::GetLocaleInfoA(LOCALE_USER_DEFAULT, type, buf, sizeof(buf));
    return n > 1 ? CString(buf, n - 1) : CString();
}

// The user's name for the conversion (weekday, month, morning or afternoon), or empty for a
// conversion that is no name.
CString NameOf(char conversion, const struct tm& t) {
    if (t.tm_wday < 0 || t.tm_wday > 6 || t.tm_mon < 0 || t.tm_mon > 11) return CString();
    // The locale's weekdays run from Monday (SDAYNAME1) to Sunday (SDAYNAME7).
    const int weekday = (t.tm_wday + 6) % 7;
    const int month = t.tm_mon;
    switch (conversion) {
    case 'a': return UserLocaleText(LOCALE_SABBREVDAYNAME1 + weekday);
    case 'A': return UserLocaleText(LOCALE_SDAYNAME1 + weekday);
    case 'b':
    case 'h': return UserLocaleText(LOCALE_SABBREVMONTHNAME1 + month);
    case 'B': return UserLocaleText(LOCALE_SMONTHNAME1 + month);
    case 'p': return UserLocaleText(t.tm_hour < 12 ? LOCALE_S1159 : LOCALE_S2359);
    default: return CString();
    }
}

// One conversion ("%d", "%-d", "%X", ...) as the C locale writes it.
CString CLocaleConversion(const std::string& spec, const struct tm& t) {
    char buf[256];
    const locale_t c = CLibraryCLocale();
    const size_t n = c != static_cast<locale_t>(nullptr) ? strftime_l(buf, sizeof(buf), spec.c_str(), &t, c)
                                                         : std::strftime(buf, sizeof(buf), spec.c_str(), &t);
    return CString(buf, static_cast<int>(n));
}

// The format's text in the program's code page: its own characters as they are (a double-byte
// character whole, so that its second byte is never taken for a '%'), the names of weekdays,
// months and the time of day in the user's language, every other conversion as in the C locale.
CString FormatTm(const struct tm* ptm, LPCSTR pFormat) {
    if (ptm == nullptr || pFormat == nullptr) return CString();
    CString out;
    for (const char* p = pFormat; *p != '\0';) {
        if (*p != '%') {
            const bool pair = ::IsDBCSLeadByte(static_cast<BYTE>(*p)) && p[1] != '\0';
            out += CString(p, pair ? 2 : 1);
            p += pair ? 2 : 1;
            continue;
        }
        // '%', the flags and field width the C library takes, an E or O modifier, the conversion.
        const char* end = p + 1;
        while (*end != '\0' && std::strchr("#_-0^", *end) != nullptr) ++end;
        while (*end >= '0' && *end <= '9') ++end;
        if (*end == 'E' || *end == 'O') ++end;
        if (*end == '\0') {
            out += p;
            break;
        }
        const std::string spec(p, static_cast<size_t>(end - p + 1));
        const CString name = spec.size() == 2 ? NameOf(*end, *ptm) : CString();
        out += name.IsEmpty() ? CLocaleConversion(spec, *ptm) : name;
        p = end + 1;
    }
    return out;
}

}  // namespace

CTimeSpan::CTimeSpan(LONG lDays, int nHours, int nMins, int nSecs)
    : m_timeSpan(nSecs + 60 * (nMins + 60 * (nHours + static_cast<time_t>(24) * lDays))) {}

CString CTimeSpan::Format(LPCSTR pFormat) const {
    CString out;
    if (pFormat == nullptr) return out;
    for (const char* p = pFormat; *p != '\0'; ++p) {
        if (*p != '%' || p[1] == '\0') {
            out += *p;
            continue;
        }
        CString part;
        switch (*++p) {
        case 'D': part.Format("%lld", static_cast<long long>(GetDays())); break;
        case 'H': part.Format("%02d", GetHours()); break;
        case 'M': part.Format("%02d", GetMinutes()); break;
        case 'S': part.Format("%02d", GetSeconds()); break;
        case '%': part = "%"; break;
        default: part.Format("%%%c", *p); break;
        }
        out += part;
    }
    return out;
}

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST) {
    struct tm t {};
    t.tm_year = nYear - 1900;
    t.tm_mon = nMonth - 1;
    t.tm_mday = nDay;
    t.tm_hour = nHour;
    t.tm_min = nMin;
    t.tm_sec = nSec;
    t.tm_isdst = nDST;
    m_time = std::mktime(&t);
}

CTime::CTime(const SYSTEMTIME& st, int nDST)
    : CTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, nDST) {}

CTime::CTime(const FILETIME& ft, int) {
    const ULONGLONG ticks = (static_cast<ULONGLONG>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
    m_time = static_cast<time_t>(ticks / 10000000ULL) - kEpochDifference;
}

CTime CTime::GetCurrentTime() { return CTime(static_cast<time_t>(std::time(nullptr))); }

struct tm* CTime::GetLocalTm(struct tm* ptm) const {
    const time_t t = static_cast<time_t>(m_time);
    return ptm != nullptr ? localtime_r(&t, ptm) : nullptr;
}

struct tm* CTime::GetGmtTm(struct tm* ptm) const {
    const time_t t = static_cast<time_t>(m_time);
    return ptm != nullptr ? gmtime_r(&t, ptm) : nullptr;
}

bool CTime::GetAsSystemTime(SYSTEMTIME& st) const {
    struct tm t {};
    if (GetLocalTm(&t) == nullptr) return false;
    st.wYear = static_cast<WORD>(t.tm_year + 1900);
    st.wMonth = static_cast<WORD>(t.tm_mon + 1);
    st.wDayOfWeek = static_cast<WORD>(t.tm_wday);
    st.wDay = static_cast<WORD>(t.tm_mday);
    st.wHour = static_cast<WORD>(t.tm_hour);
    st.wMinute = static_cast<WORD>(t.tm_min);
    st.wSecond = static_cast<WORD>(t.tm_sec);
    st.wMilliseconds = 0;
    return true;
}

namespace {

struct tm LocalParts(time_t time) {
    struct tm t {};
    const time_t tt = static_cast<time_t>(time);
    localtime_r(&tt, &t);
    return t;
}

}  // namespace

int CTime::GetYear() const { return LocalParts(m_time).tm_year + 1900; }
int CTime::GetMonth() const { return LocalParts(m_time).tm_mon + 1; }
int CTime::GetDay() const { return LocalParts(m_time).tm_mday; }
int CTime::GetHour() const { return LocalParts(m_time).tm_hour; }
int CTime::GetMinute() const { return LocalParts(m_time).tm_min; }
int CTime::GetSecond() const { return LocalParts(m_time).tm_sec; }
int CTime::GetDayOfWeek() const { return LocalParts(m_time).tm_wday + 1; }

CString CTime::Format(LPCSTR pFormat) const {
    struct tm t {};
    return FormatTm(GetLocalTm(&t), pFormat);
}

CString CTime::FormatGmt(LPCSTR pFormat) const {
    struct tm t {};
    return FormatTm(GetGmtTm(&t), pFormat);
}

CString CTime::Format(UINT nFormatID) const {
    CString format;
    format.LoadString(nFormatID);
    return Format(format.GetString());
}
