// CString: an 8-bit string in the system code page, a value type. Positions and lengths count
// bytes. The string converts implicitly to LPCSTR; Format accepts CString arguments for %s
// directly. Constructing from MAKEINTRESOURCE(id) loads string id from the resource module.
//
// Archive form (operator<< / operator>> with a CArchive): the length prefix (a byte below 0xFF;
// else 0xFF and a 16-bit length below 0xFFFE; else 0xFF, 0xFFFF and a 32-bit length), then the
// bytes. A prefix starting 0xFF 0xFFFE marks a UTF-16 string; it is read and converted to the
// system code page.
#pragma once

#include "AfxTypes.h"

#include <string>
#include <type_traits>

class CString {
public:
    CString() = default;
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    CString(LPCSTR lpsz);  // NOLINT: implicit as in the framework
    CString(LPCSTR lpch, int nLength);
    CString(LPCWSTR lpsz);  // NOLINT
    CString(LPCWSTR lpch, int nLength);
    CString(char ch, int nRepeat = 1);
    CString(const unsigned char* lpsz) : CString(reinterpret_cast<LPCSTR>(lpsz)) {}
    ~CString() = default;

    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(LPCSTR lpsz);
    CString& operator=(LPCWSTR lpsz);
    CString& operator=(char ch);

    int GetLength() const { return static_cast<int>(m_str.size()); }
    BOOL IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    char GetAt(int nIndex) const;
    void SetAt(int nIndex, char ch);
    // Any integer index: one overload per type would leave size_t ambiguous with the built-in
    // subscript of the LPCSTR conversion.
    template <typename Index, typename = std::enable_if_t<std::is_integral_v<Index>>>
    char operator[](Index nIndex) const {
        return nIndex < 0 || static_cast<ULONGLONG>(nIndex) >= m_str.size() ? '\0' : m_str[static_cast<size_t>(nIndex)];
    }
    operator LPCSTR() const { return m_str.c_str(); }  // NOLINT: implicit as in the framework
    LPCSTR GetString() const { return m_str.c_str(); }

    CString& operator+=(const CString& s);
    CString& operator+=(LPCSTR lpsz);
    CString& operator+=(char ch);
    CString& Append(LPCSTR lpsz, int nLength);
    void AppendChar(char ch) { m_str.push_back(ch); }

    // Ordinal (byte) comparison; CompareNoCase folds case as the system does; Collate uses the
    // user's locale. Negative, zero or positive.
    int Compare(LPCSTR lpsz) const;
    int CompareNoCase(LPCSTR lpsz) const;
    int Collate(LPCSTR lpsz) const;
    int CollateNoCase(LPCSTR lpsz) const;

    // Substrings; counts and starts are clamped to the string.
    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Left(int nCount) const;
    CString Right(int nCount) const;
    CString SpanIncluding(LPCSTR lpszCharSet) const;
    CString SpanExcluding(LPCSTR lpszCharSet) const;
    CString Tokenize(LPCSTR pszTokens, int& iStart) const;

    // Searches: the index found or -1.
    int Find(char ch, int nStart = 0) const;
    int Find(LPCSTR lpszSub, int nStart = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(LPCSTR lpszCharSet) const;

    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();
    // Replacements return the number of replacements made.
    int Replace(char chOld, char chNew);
    int Replace(LPCSTR lpszOld, LPCSTR lpszNew);
    int Remove(char ch);
    int Insert(int nIndex, char ch);
    int Insert(int nIndex, LPCSTR psz);
    int Delete(int nIndex, int nCount = 1);
    CString& Trim();
    CString& Trim(char chTarget);
    CString& Trim(LPCSTR pszTargets);
    CString& TrimLeft();
    CString& TrimLeft(char chTarget);
    CString& TrimLeft(LPCSTR pszTargets);
    CString& TrimRight();
    CString& TrimRight(char chTarget);
    CString& TrimRight(LPCSTR pszTargets);
    void Truncate(int nNewLength);

    // printf-style formatting. CString arguments are passed as their text.
    template <typename... Args>
    void Format(LPCSTR lpszFormat, const Args&... args) {
        FormatRaw(lpszFormat, PassArg(args)...);
    }
    // The format is string nFormatID of the resource module.
    template <typename... Args>
    void Format(UINT nFormatID, const Args&... args) {
        CString format;
        format.LoadString(nFormatID);
        FormatRaw(format.GetString(), PassArg(args)...);
    }
    template <typename... Args>
    void AppendFormat(LPCSTR lpszFormat, const Args&... args) {
        CString s;
        s.Format(lpszFormat, args...);
        *this += s;
    }
    void FormatV(LPCSTR lpszFormat, va_list argList);

    // Loads string nID from the resource module; FALSE (and an empty string) when it has none.
    BOOL LoadString(UINT nID);

    // Direct access to the characters: room for at least nMinBufLength characters and a null.
    // ReleaseBuffer ends the access; nNewLength -1 takes the length up to the first null.
    LPSTR GetBuffer(int nMinBufLength = 0);
    LPSTR GetBufferSetLength(int nNewLength);
    void ReleaseBuffer(int nNewLength = -1);
    void ReleaseBufferSetLength(int nNewLength) { ReleaseBuffer(nNewLength); }
    void FreeExtra() { m_str.shrink_to_fit(); }
    int GetAllocLength() const { return static_cast<int>(m_str.capacity()); }
    void Preallocate(int nLength);

    void AnsiToOem();
    void OemToAnsi();

    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, LPCSTR b);
    friend CString operator+(LPCSTR a, const CString& b);
    friend CString operator+(const CString& a, char b);
    friend CString operator+(char a, const CString& b);

private:
    static LPCSTR PassArg(const CString& s) { return s.GetString(); }
    template <typename T>
    static const T& PassArg(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>, "only plain values and CString can be formatted");
        return v;
    }
    void FormatRaw(LPCSTR lpszFormat, ...);
    void Clamp(int& nFirst, int& nCount) const;

    std::string m_str;
};

inline bool operator==(const CString& a, const CString& b) { return a.Compare(b) == 0; }
inline bool operator==(const CString& a, LPCSTR b) { return a.Compare(b) == 0; }
inline bool operator==(LPCSTR a, const CString& b) { return b.Compare(a) == 0; }
inline bool operator!=(const CString& a, const CString& b) { return a.Compare(b) != 0; }
inline bool operator!=(const CString& a, LPCSTR b) { return a.Compare(b) != 0; }
inline bool operator!=(LPCSTR a, const CString& b) { return b.Compare(a) != 0; }
inline bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
inline bool operator<(const CString& a, LPCSTR b) { return a.Compare(b) < 0; }
inline bool operator<(LPCSTR a, const CString& b) { return b.Compare(a) > 0; }
inline bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
inline bool operator>(const CString& a, LPCSTR b) { return a.Compare(b) > 0; }
inline bool operator>(LPCSTR a, const CString& b) { return b.Compare(a) < 0; }
inline bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
inline bool operator<=(const CString& a, LPCSTR b) { return a.Compare(b) <= 0; }
inline bool operator<=(LPCSTR a, const CString& b) { return b.Compare(a) >= 0; }
inline bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }
inline bool operator>=(const CString& a, LPCSTR b) { return a.Compare(b) >= 0; }
inline bool operator>=(LPCSTR a, const CString& b) { return b.Compare(a) <= 0; }

CArchive& AFXAPI operator<<(CArchive& ar, const CString& string);
// Defined with CArchive (an empty string is read inline); the general reader below takes the rest.
inline CArchive& AFXAPI operator>>(CArchive& ar, CString& string);
void ReadArchivedString(CArchive& ar, CString& string);

// Into rString, the part numbered iSubString (from 0) of a text whose parts chSep separates;
// FALSE (and an empty string) when the text has fewer parts.
BOOL AfxExtractSubString(CString& rString, LPCSTR lpszFullString, int iSubString, char chSep = '\n');
