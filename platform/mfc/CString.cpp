/*
 * Implements a byte string as a value type around one std::string, m_str, which the methods read
 * and edit directly. Text enters through constructors and assignments that accept null, string
 * resource ids and UTF-16, the last converted by FromWide. Substring methods funnel into Mid,
 * where Clamp makes the range valid, and formatting ends in FormatV. Archive output writes a
 * length prefix and the bytes; ReadArchivedString undoes this and also converts wide-marked
 * strings. Code that writes through GetBuffer must call ReleaseBuffer before relying on the length
 * again.
 */
#include "CString.h"

#include "AfxModule.h"
#include "CArchive.h"
#include "CArchiveException.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// MAKEINTRESOURCE stores a 16-bit id in the pointer value itself, so a value from 1 to 0xFFFF is
// an id and must not be dereferenced. Null is excluded so that callers can treat it as empty text.
bool IsResourceId(const void* p) { return p != nullptr && reinterpret_cast<ULONG_PTR>(p) <= 0xFFFF; }

// Converts in two passes: the first call only measures, since one UTF-16 unit may need more than
// one byte in the code page. The length is explicit, so no terminator is needed or counted. Null,
// non-positive lengths and failed conversions give an empty string.
std::string FromWide(LPCWSTR lpch, int nLength) {
    if (lpch == nullptr || nLength <= 0) return {};
    const int n = ::WideCharToMultiByte(CP_ACP, 0, lpch, nLength, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(std::max(n, 0)), '\0');
    if (n > 0) ::WideCharToMultiByte(CP_ACP, 0, lpch, nLength, out.data(), n, nullptr, nullptr);
    return out;
}

// strchr also matches the terminator of the set, so a null byte is ruled out first; otherwise
// trimming with a set would remove embedded nulls.
bool InSet(char ch, LPCSTR set) { return set != nullptr && ch != '\0' && std::strchr(set, ch) != nullptr; }

// The range from tab to carriage return covers codes 9 to 13, so line feed, vertical tab and form
// feed count too.
bool IsSpace(char ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); }

// A search's result as the framework reports it: the index, or -1 when nothing was found.
int FoundAt(size_t i) { return i == std::string::npos ? -1 : static_cast<int>(i); }

}  // namespace

CString::CString(LPCSTR lpsz) {
    if (IsResourceId(lpsz)) {
        LoadString(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpsz)));
    } else if (lpsz != nullptr) {
        m_str = lpsz;
    }
}

// Takes the length as given, so embedded nulls are kept, unlike the constructor that stops at the
// terminator.
CString::CString(LPCSTR lpch, int nLength) {
    if (lpch != nullptr && nLength > 0) m_str.assign(lpch, static_cast<size_t>(nLength));
}

CString::CString(LPCWSTR lpsz) {
    if (lpsz != nullptr) m_str = FromWide(lpsz, lstrlenW(lpsz));
}

CString::CString(LPCWSTR lpch, int nLength) : m_str(FromWide(lpch, nLength)) {}

CString::CString(char ch, int nRepeat) {
    if (nRepeat > 0) m_str.assign(static_cast<size_t>(nRepeat), ch);
}

// An id whose string is missing leaves the text empty, because LoadString clears it before
// looking.
CString& CString::operator=(LPCSTR lpsz) {
    if (IsResourceId(lpsz)) {
        LoadString(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpsz)));
    } else {
        m_str = lpsz != nullptr ? lpsz : "";
    }
    return *this;
}

CString& CString::operator=(LPCWSTR lpsz) {
    m_str = lpsz != nullptr ? FromWide(lpsz, lstrlenW(lpsz)) : std::string();
    return *this;
}

CString& CString::operator=(char ch) {
    m_str.assign(1, ch);
    return *this;
}

// An index outside the string yields a null character rather than an error; SetAt likewise ignores
// such an index.
char CString::GetAt(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetLength()) return '\0';
    return m_str[static_cast<size_t>(nIndex)];
}

void CString::SetAt(int nIndex, char ch) {
    if (nIndex >= 0 && nIndex < GetLength()) m_str[static_cast<size_t>(nIndex)] = ch;
}

CString& CString::operator+=(const CString& s) {
    m_str += s.m_str;
    return *this;
}

CString& CString::operator+=(LPCSTR lpsz) {
    if (lpsz != nullptr) m_str += lpsz;
    return *this;
}

CString& CString::operator+=(char ch) {
    m_str.push_back(ch);
    return *this;
}

CString& CString::Append(LPCSTR lpsz, int nLength) {
    if (lpsz != nullptr && nLength > 0) m_str.append(lpsz, static_cast<size_t>(nLength));
    return *this;
}

// Compares bytes up to the first null, treats a null argument as empty text, and reduces strcmp's
// result to exactly -1, 0 or 1.
int CString::Compare(LPCSTR lpsz) const {
    const int r = std::strcmp(m_str.c_str(), lpsz != nullptr ? lpsz : "");
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CString::CompareNoCase(LPCSTR lpsz) const {
    const int r = lstrcmpiA(m_str.c_str(), lpsz != nullptr ? lpsz : "");
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// CompareStringA reports less, equal and greater as 1, 2 and 3; subtracting CSTR_EQUAL, which is
// 2, turns them into -1, 0 and 1.
int CString::Collate(LPCSTR lpsz) const {
    return ::CompareStringA(LOCALE_USER_DEFAULT, 0, m_str.c_str(), -1, lpsz != nullptr ? lpsz : "", -1) - CSTR_EQUAL;
}

int CString::CollateNoCase(LPCSTR lpsz) const {
    return ::CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, m_str.c_str(), -1, lpsz != nullptr ? lpsz : "",
                            -1) -
           CSTR_EQUAL;
}

// Makes any start and count a valid range. The start is settled first because the room left
// depends on it, and comparing with len - nFirst avoids the overflow that nFirst + nCount could
// cause. With length 12, start 20 and count 12 become 12 and 0; start -3 and count 2 become 0 and
// 2, so a negative start does not shorten the count.
void CString::Clamp(int& nFirst, int& nCount) const {
    const int len = GetLength();
    if (nFirst < 0) nFirst = 0;
    if (nFirst > len) nFirst = len;
    if (nCount < 0) nCount = 0;
    if (nCount > len - nFirst) nCount = len - nFirst;
}

// The full length is a deliberate overestimate that Clamp cuts to what remains: start 7 of 12
// leaves 5.
CString CString::Mid(int nFirst) const { return Mid(nFirst, GetLength()); }

CString CString::Mid(int nFirst, int nCount) const {
    Clamp(nFirst, nCount);
    return CString(m_str.data() + nFirst, nCount);
}

CString CString::Left(int nCount) const { return Mid(0, nCount); }

// The count is clamped before it is used to compute the start, which keeps the subtraction in
// range for any argument.
CString CString::Right(int nCount) const {
    nCount = std::clamp(nCount, 0, GetLength());
    return Mid(GetLength() - nCount, nCount);
}

CString CString::SpanIncluding(LPCSTR lpszCharSet) const {
    const size_t n = lpszCharSet != nullptr ? std::strspn(m_str.c_str(), lpszCharSet) : 0;
    return Left(static_cast<int>(n));
}

// A null set excludes nothing, so the whole text up to its first null is returned, whereas
// SpanIncluding returns an empty string for null.
CString CString::SpanExcluding(LPCSTR lpszCharSet) const {
    const size_t n = std::strcspn(m_str.c_str(), lpszCharSet != nullptr ? lpszCharSet : "");
    return Left(static_cast<int>(n));
}

// Skips leading separators, returns the run up to the next one and moves iStart past that
// separator, so empty tokens are not reported. For ";a;;bc;" and start 0 it returns "a" and sets
// iStart to 3, then "bc" and 7; the next call finds 7 equal to the length and sets -1. Pass the
// same iStart back unchanged between calls.
CString CString::Tokenize(LPCSTR pszTokens, int& iStart) const {
    if (iStart < 0 || iStart >= GetLength()) {
        iStart = -1;
        return CString();
    }
    const char* base = m_str.c_str();
    const char* p = base + iStart;
    p += std::strspn(p, pszTokens != nullptr ? pszTokens : "");
    if (*p == '\0') {
        iStart = -1;
        return CString();
    }
    const size_t n = std::strcspn(p, pszTokens != nullptr ? pszTokens : "");
    const int first = static_cast<int>(p - base);
    // The extra 1 steps over the separator. When the token ends the string, iStart lands beyond
    // the length, which the check at the top of the next call turns into -1.
    iStart = first + static_cast<int>(n) + 1;
    return Mid(first, static_cast<int>(n));
}

int CString::Find(char ch, int nStart) const {
    if (nStart < 0 || nStart >= GetLength()) return -1;
    const size_t i = m_str.find(ch, static_cast<size_t>(nStart));
    return FoundAt(i);
}

// Unlike the character search, a start equal to the length is allowed, since an empty substring
// matches there: searching "a.b.c" for "" from 5 gives 5.
int CString::Find(LPCSTR lpszSub, int nStart) const {
    if (lpszSub == nullptr || nStart < 0 || nStart > GetLength()) return -1;
    const size_t i = m_str.find(lpszSub, static_cast<size_t>(nStart));
    return FoundAt(i);
}

int CString::ReverseFind(char ch) const {
    const size_t i = m_str.rfind(ch);
    return FoundAt(i);
}

int CString::FindOneOf(LPCSTR lpszCharSet) const {
    if (lpszCharSet == nullptr) return -1;
    const size_t i = m_str.find_first_of(lpszCharSet);
    return FoundAt(i);
}

CString& CString::MakeUpper() {
    if (!m_str.empty()) ::CharUpperBuffA(m_str.data(), static_cast<DWORD>(m_str.size()));
    return *this;
}

CString& CString::MakeLower() {
    if (!m_str.empty()) ::CharLowerBuffA(m_str.data(), static_cast<DWORD>(m_str.size()));
    return *this;
}

CString& CString::MakeReverse() {
    std::reverse(m_str.begin(), m_str.end());
    return *this;
}

int CString::Replace(char chOld, char chNew) {
    int n = 0;
    for (char& c : m_str) {
        if (c == chOld) {
            c = chNew;
            ++n;
        }
    }
    return n;
}

// Builds the result in a separate string and searches only the original text, so a replacement
// that contains the old text is not replaced again. For "one two two" with "two" to "three",
// matches at 4 and 8 move from to 7 and 11, and the count is 2.
int CString::Replace(LPCSTR lpszOld, LPCSTR lpszNew) {
    // An empty search text matches at every position without advancing from, so the loop would not
    // end.
    if (lpszOld == nullptr || *lpszOld == '\0') return 0;
    // Both arguments are copied because they may point into this string, whose buffer is exchanged
    // below.
    const std::string oldText(lpszOld);
    const std::string newText(lpszNew != nullptr ? lpszNew : "");
    std::string out;
    int n = 0;
    size_t from = 0;
    for (size_t i = m_str.find(oldText); i != std::string::npos; i = m_str.find(oldText, from)) {
        out.append(m_str, from, i - from);
        out += newText;
        from = i + oldText.size();
        ++n;
    }
    // Without a match the string stays as it is; otherwise the tail after the last match still has
    // to be added.
    if (n != 0) {
        out.append(m_str, from, std::string::npos);
        m_str.swap(out);
    }
    return n;
}

// std::remove packs the kept characters to the front and erase drops the leftover tail; the
// difference in size is the number removed.
int CString::Remove(char ch) {
    const size_t before = m_str.size();
    m_str.erase(std::remove(m_str.begin(), m_str.end(), ch), m_str.end());
    return static_cast<int>(before - m_str.size());
}

// The index is clamped, so a negative one inserts at the front and one past the end appends. The
// new length is returned.
int CString::Insert(int nIndex, char ch) {
    nIndex = std::clamp(nIndex, 0, GetLength());
    m_str.insert(static_cast<size_t>(nIndex), 1, ch);
    return GetLength();
}

int CString::Insert(int nIndex, LPCSTR psz) {
    nIndex = std::clamp(nIndex, 0, GetLength());
    if (psz != nullptr) m_str.insert(static_cast<size_t>(nIndex), psz);
    return GetLength();
}

// Clamp limits both values, so a range that runs past the end deletes only what is there, and a
// start past the end deletes nothing.
int CString::Delete(int nIndex, int nCount) {
    Clamp(nIndex, nCount);
    m_str.erase(static_cast<size_t>(nIndex), static_cast<size_t>(nCount));
    return GetLength();
}

// Trimming the right end first leaves fewer characters for TrimLeft to move when it erases the
// front.
CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(char chTarget) { return TrimRight(chTarget).TrimLeft(chTarget); }
CString& CString::Trim(LPCSTR pszTargets) { return TrimRight(pszTargets).TrimLeft(pszTargets); }

CString& CString::TrimLeft() {
    size_t i = 0;
    while (i < m_str.size() && IsSpace(m_str[i])) ++i;
    m_str.erase(0, i);
    return *this;
}

CString& CString::TrimLeft(char chTarget) {
    size_t i = 0;
    while (i < m_str.size() && m_str[i] == chTarget) ++i;
    m_str.erase(0, i);
    return *this;
}

CString& CString::TrimLeft(LPCSTR pszTargets) {
    size_t i = 0;
    while (i < m_str.size() && InSet(m_str[i], pszTargets)) ++i;
    m_str.erase(0, i);
    return *this;
}

CString& CString::TrimRight() {
    while (!m_str.empty() && IsSpace(m_str.back())) m_str.pop_back();
    return *this;
}

CString& CString::TrimRight(char chTarget) {
    while (!m_str.empty() && m_str.back() == chTarget) m_str.pop_back();
    return *this;
}

CString& CString::TrimRight(LPCSTR pszTargets) {
    while (!m_str.empty() && InSet(m_str.back(), pszTargets)) m_str.pop_back();
    return *this;
}

// Only shortens; a negative length or one not below the current length is ignored.
void CString::Truncate(int nNewLength) {
    if (nNewLength >= 0 && nNewLength < GetLength()) m_str.resize(static_cast<size_t>(nNewLength));
}

// Formats in two passes, one to measure and one to write. The result is built apart from m_str and
// swapped in last, so an argument may be this string's own text. A null format or a formatting
// error leaves the string empty.
void CString::FormatV(LPCSTR lpszFormat, va_list argList) {
    if (lpszFormat == nullptr) {
        m_str.clear();
        return;
    }
    // vsnprintf uses up the argument list it is given, so measuring works on a copy and argList
    // stays fresh for the second pass.
    va_list measure;
    va_copy(measure, argList);
    const int n = std::vsnprintf(nullptr, 0, lpszFormat, measure);
    va_end(measure);
    if (n < 0) {
        m_str.clear();
        return;
    }
    // The measured count excludes the terminator that vsnprintf writes, so one more byte is
    // reserved and then cut off.
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), lpszFormat, argList);
    out.resize(static_cast<size_t>(n));
    m_str.swap(out);
}

// The Format templates come here after PassArg has turned each CString into a plain pointer, since
// a class object must not travel through the variadic arguments.
void CString::FormatRaw(LPCSTR lpszFormat, ...) {
    va_list args;
    va_start(args, lpszFormat);
    FormatV(lpszFormat, args);
    va_end(args);
}

BOOL CString::LoadString(UINT nID) {
    m_str.clear();
    // A string table entry is at most 4095 characters; grow the buffer until the text fits.
    std::vector<char> buf(256);
    for (;;) {
        const int n = ::LoadStringA(AfxGetResourceHandle(), nID, buf.data(), static_cast<int>(buf.size()));
        if (n <= 0) return FALSE;
        // LoadStringA cuts text that does not fit, so a result that fills the buffer may be
        // incomplete. A return of 255 with 256 bytes is therefore retried with 512, doubling up to
        // 8192, where the result is accepted as it is.
        if (static_cast<size_t>(n) < buf.size() - 1 || buf.size() >= 8192) {
            m_str.assign(buf.data(), static_cast<size_t>(n));
            return TRUE;
        }
        buf.resize(buf.size() * 2);
    }
}

// Growing changes the reported length at once and pads with null characters, so GetLength is not
// the text length until ReleaseBuffer. A smaller request leaves the string as it is. Any later
// change to the string can invalidate the pointer.
LPSTR CString::GetBuffer(int nMinBufLength) {
    if (nMinBufLength > GetLength()) m_str.resize(static_cast<size_t>(nMinBufLength));
    return m_str.data();
}

LPSTR CString::GetBufferSetLength(int nNewLength) {
    m_str.resize(static_cast<size_t>(std::max(nNewLength, 0)));
    return m_str.data();
}

// A negative argument measures up to the first null. An explicit length is capped at the current
// size, so this call can shorten the string but not extend it.
void CString::ReleaseBuffer(int nNewLength) {
    if (nNewLength < 0) nNewLength = static_cast<int>(std::strlen(m_str.c_str()));
    m_str.resize(static_cast<size_t>(std::min(nNewLength, GetLength())));
}

void CString::Preallocate(int nLength) {
    if (nLength > 0) m_str.reserve(static_cast<size_t>(nLength));
}

// Source and destination are the same buffer, which the byte version of this call permits; the
// explicit length takes in embedded nulls.
void CString::AnsiToOem() {
    if (!m_str.empty()) ::CharToOemBuffA(m_str.data(), m_str.data(), static_cast<DWORD>(m_str.size()));
}

void CString::OemToAnsi() {
    if (!m_str.empty()) ::OemToCharBuffA(m_str.data(), m_str.data(), static_cast<DWORD>(m_str.size()));
}

CString operator+(const CString& a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}

CString operator+(const CString& a, LPCSTR b) {
    CString r(a);
    r += b;
    return r;
}

// The left operand goes through the LPCSTR constructor, so null counts as empty text and a
// resource id is loaded.
CString operator+(LPCSTR a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}

CString operator+(const CString& a, char b) {
    CString r(a);
    r += b;
    return r;
}

CString operator+(char a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}

namespace {

// Reads the rest of the length prefix after its first byte; wide is set when the 0xFFFE marker
// precedes it.
ULONGLONG ReadStringLength(CArchive& ar, BYTE bLen, bool& wide) {
    wide = false;
    if (bLen < 0xFF) return bLen;
    WORD wLen = 0;
    ar >> wLen;
    // The marker is followed by a second length prefix that counts UTF-16 units: FF FE FF 03 gives
    // wide and 3, while FF FE FF FF 2C 01 gives wide and 300.
    if (wLen == 0xFFFE) {
        wide = true;
        ar >> bLen;
        if (bLen < 0xFF) return bLen;
        ar >> wLen;
    }
    if (wLen < 0xFFFF) return wLen;
    DWORD dwLen = 0;
    ar >> dwLen;
    if (dwLen < 0xFFFFFFFF) return dwLen;
    ULONGLONG qwLen = 0;
    ar >> qwLen;
    return qwLen;
}

// Reads exactly n bytes, in steps, so that a damaged length meets the end of the stream before
// it can claim memory.
void ReadExactly(CArchive& ar, std::string& out, ULONGLONG n) {
    // At most 64 KB is added before each read is checked, so a prefix claiming 2 GB over an empty
    // stream costs one step and then raises endOfFile.
    constexpr size_t kStep = 0x10000;
    out.clear();
    while (n > 0) {
        const size_t step = static_cast<size_t>(std::min<ULONGLONG>(n, kStep));
        const size_t at = out.size();
        out.resize(at + step);
        if (ar.Read(out.data() + at, static_cast<UINT>(step)) != step) {
            AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
        }
        n -= step;
    }
}

}  // namespace

// Picks the shortest prefix for the length: 254 becomes FE, 255 becomes FF FF 00. A length of
// 0xFFFE must use the 32-bit form, because those 16 bits mark a wide string. No terminator is
// written.
CArchive& AFXAPI operator<<(CArchive& ar, const CString& string) {
    const ULONGLONG len = static_cast<ULONGLONG>(string.GetLength());
    if (len < 0xFF) {
        ar << static_cast<BYTE>(len);
    } else if (len < 0xFFFE) {
        ar << static_cast<BYTE>(0xFF) << static_cast<WORD>(len);
    } else if (len < 0xFFFFFFFF) {
        ar << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(len);
    } else {
        ar << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(0xFFFFFFFF) << len;
    }
    ar.Write(string.GetString(), static_cast<UINT>(len));
    return ar;
}

void ReadArchivedString(CArchive& ar, CString& string) {
    BYTE first = 0;
    ar >> first;
    bool wide = false;
    const ULONGLONG len = ReadStringLength(ar, first, wide);
    // Lengths are held as int, so the byte count must not exceed 0x7FFFFFFF; for wide text that
    // allows 0x3FFFFFFF units, since each takes two bytes.
    if (len > 0x7FFFFFFF / (wide ? 2 : 1)) AfxThrowArchiveException(CArchiveException::genericException, ar.m_strFileName);
    if (len == 0) {
        string.Empty();
        return;
    }
    std::string bytes;
    ReadExactly(ar, bytes, wide ? len * 2 : len);
    if (!wide) {
        string = CString(bytes.data(), static_cast<int>(bytes.size()));
        return;
    }
    // UTF-16 little-endian code units, converted to the system code page.
    std::vector<WCHAR> units(static_cast<size_t>(len));
    for (size_t i = 0; i < units.size(); ++i) {
        // The low byte comes first. The casts to BYTE stop a value such as 0xE9 from being
        // sign-extended and spoiling the high byte.
        units[i] = static_cast<WCHAR>(static_cast<BYTE>(bytes[2 * i]) | (static_cast<BYTE>(bytes[2 * i + 1]) << 8));
    }
    string = CString(units.data(), static_cast<int>(units.size()));
}

// Steps over iSubString separators, then takes the text up to the next one or the end. In "a\n\nc"
// part 1 is empty but present, so the result is TRUE; asking for part 2 of "a\nb" gives FALSE. The
// source is copied first, so it may be rString's own text.
BOOL AfxExtractSubString(CString& rString, LPCSTR lpszFullString, int iSubString, char chSep) {
    const std::string all(lpszFullString != nullptr ? lpszFullString : "");
    size_t start = 0;
    for (int i = 0; i < iSubString; ++i) {
        const size_t sep = all.find(chSep, start);
        if (sep == std::string::npos) {
            rString.Empty();
            return FALSE;
        }
        start = sep + 1;
    }
    const size_t end = all.find(chSep, start);
    rString = all.substr(start, end == std::string::npos ? std::string::npos : end - start).c_str();
    return TRUE;
}
