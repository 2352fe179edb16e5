#include "CTime.h"

#include <cstdio>

namespace {

// Seconds from 1601-01-01 (file times) to 1970-01-01.
constexpr LONGLONG kEpochDifference = 11644473600LL;

CString FormatTm(const struct tm* ptm, LPCSTR pFormat) {
    if (ptm == nullptr || pFormat == nullptr) return CString();
    char buf[512];
    const size_t n = std::strftime(buf, sizeof(buf), pFormat, ptm);
    return CString(buf, static_cast<int>(n));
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
