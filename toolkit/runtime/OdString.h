#pragma once
// OdString: the toolkit's reference-counted string of UTF-16 code units.
//
// A string points at one OdStringData block, never null. Copies share the block;
// every change first gives the string a private block (copy-before-write). A block
// may also hold the text in narrow form (an OdAnsiString in a code page): a string
// made from narrow text holds only that form until the wide text is needed, and
// the narrow text of a wide string is built on demand and cached until the wide
// text changes.
//
// Special blocks: the shared empty block (count -1), used by every empty string
// and never written; and literal-bound blocks (count -2) inside OdLiteralString
// constants, which point at a literal's characters without copying them.

#include "runtime/OdAnsiString.h"
#include "runtime/OdaCommon.h"

#include <atomic>
#include <cstdarg>
#include <cstring>

struct OdStringData {
    std::atomic<OdInt32> nRefs;  // -1 shared empty, -2 literal-bound, else >= 1
    OdInt32 nDataLength;         // characters of the wide text, without the terminator
    OdInt32 nAllocLength;        // characters the wide buffer holds, without the terminator
    OdChar* unicodeBuffer;       // zero-terminated; null while only the narrow form exists
    char* ansiString;            // narrow form (an OdAnsiString's characters, one reference), or null
};

// The shared empty block (count -1), constant-initialised so that empty strings
// work from any static initialiser.
extern OdStringData g_odEmptyStringData;

// Code page in which OdString builds its narrow form (the mapper treats it as the
// thread's ANSI code page).
constexpr OdCodePageId kOdStringNarrowCodePage = 45;

// The length of a zero-terminated wide text (0 for null).
inline int odStrLen(const OdChar* text)
{
    if (!text)
        return 0;
    const OdChar* p = text;
    while (*p)
        ++p;
    return int(p - text);
}

class OdString {
public:
    constexpr OdString() noexcept : m_pData(&g_odEmptyStringData) {}
    OdString(const OdString& source);
    OdString(const OdChar* text);
    OdString(const OdChar* text, int nChars);
    OdString(OdChar ch, int nRepeat);
    // Narrow text in a code page; the wide form is built when first needed.
    OdString(const char* text, OdCodePageId codepage = kOdStringNarrowCodePage);
    OdString(const char* text, int nBytes, OdCodePageId codepage);
    OdString(const OdAnsiString& source);
    ~OdString();

    OdString& operator=(const OdString& source);
    OdString& operator=(const OdChar* text);
    OdString& operator=(OdChar ch);
    OdString& operator=(const char* text);
    OdString& operator=(const OdAnsiString& source);

    OdString& operator+=(const OdString& text)
    {
        const OdStringData* pText = text.m_pData;
        if (pText != m_pData && pText->unicodeBuffer && appendInPlace(pText->unicodeBuffer, pText->nDataLength))
            return *this;
        return appendString(text);
    }
    OdString& operator+=(const OdChar* text)
    {
        const int nChars = odStrLen(text);
        if (appendInPlace(text, nChars))
            return *this;
        return appendText(text, nChars);
    }
    OdString& operator+=(OdChar ch)
    {
        // The character is stored straight from its register: taking its address for the
        // general path would make every append go through memory. A block of this string's
        // alone with room has its wide buffer (room is only ever given with one).
        OdStringData* p = m_pData;
        if (ch != 0 && p->nRefs.load(std::memory_order_acquire) == 1 && !p->ansiString &&
            p->nDataLength < p->nAllocLength) {
            OdChar* pEnd = p->unicodeBuffer + p->nDataLength;
            pEnd[0] = ch;
            pEnd[1] = 0;
            ++p->nDataLength;
            return *this;
        }
        return appendChar(ch);
    }
    friend OdString operator+(const OdString& a, const OdString& b);
    friend OdString operator+(const OdString& a, const OdChar* b);
    friend OdString operator+(const OdChar* a, const OdString& b);

    int getLength() const;
    // True when the wide text is empty and the narrow form absent or empty.
    bool isEmpty() const;
    const OdChar* c_str() const;
    operator const OdChar*() const { return c_str(); }
    // The character at index (the terminator at the length); other indexes throw
    // OdError_InvalidIndex.
    OdChar getAt(int index) const;
    // The text as narrow characters (built in kOdStringNarrowCodePage and cached).
    const char* narrow() const;
    int narrowLength() const;

    OdChar* getBuffer(int nMinChars);
    OdChar* getBufferSetLength(int nChars);
    // Ends a buffer write: length n, or the measured length when n is -1.
    void releaseBuffer(int nNewLength = -1);

    int find(OdChar ch, int start = 0) const;
    int find(const OdChar* text, int start = 0) const;
    int findOneOf(const OdChar* charSet) const;
    int reverseFind(OdChar ch) const;

    OdString left(int nChars) const;
    OdString right(int nChars) const;
    OdString mid(int start) const;
    OdString mid(int start, int nChars) const;

    // Insert before index (clamped to 0..length); give the new length.
    int insert(int index, OdChar ch);
    int insert(int index, const OdChar* text);
    // Removes up to count characters at index; gives the new length.
    int deleteChars(int index, int count = 1);
    // Removes every occurrence; gives the number removed.
    int remove(OdChar ch);
    // Replace every occurrence, left to right without overlap; give the count.
    int replace(OdChar oldChar, OdChar newChar);
    int replace(const OdChar* oldText, const OdChar* newText);
    // An index outside the text throws OdError_InvalidIndex.
    void setAt(int index, OdChar ch);

    OdString& makeUpper();
    OdString& makeLower();
    // Remove leading or trailing spaces (code 32 only).
    OdString& trimLeft();
    OdString& trimRight();
    void empty();
    // Releases the block and becomes the shared empty string.
    void release();

    // printf-style formatting with wide conventions: %s and %ls take a wide text,
    // %S and %hs a narrow one; %c a wide character, %C and %hc a narrow one; I64
    // and ll mark 64-bit integers; %n is not supported and writes nothing.
    OdString& format(const OdChar* formatText, ...);
    OdString& formatV(const OdChar* formatText, va_list args);

    int compare(const OdChar* text) const;
    // The number the text starts with (leading blanks skipped); 0 when there is none.
    double toDouble() const;
    int compare(const OdString& other) const { return compare(other.c_str()); }
    int iCompare(const OdChar* text) const;
    bool operator==(const OdString& other) const;
    bool operator==(const OdChar* text) const { return compare(text) == 0; }
    bool operator!=(const OdString& other) const { return !(*this == other); }
    bool operator!=(const OdChar* text) const { return compare(text) != 0; }
    bool operator<(const OdString& other) const { return compare(other) < 0; }

    static const OdString kEmpty;

protected:
    OdStringData* getData() const { return m_pData; }
    void setData(OdStringData* pData) { m_pData = pData; }
    static OdStringData* emptyData() { return &g_odEmptyStringData; }

private:
    friend class OdAnsiString;
    static OdStringData* allocBuffer(int nChars);
    // A block of nChars characters with room for nCapacity (at least nChars).
    static OdStringData* allocBuffer(int nChars, int nCapacity);
    static void releaseData(OdStringData* pData);
    bool isLiteralBound() const { return m_pData->nRefs.load(std::memory_order_relaxed) == -2; }
    void syncUnicode() const;
    void dropNarrow();
    void detachLiteral();
    void copyBeforeWrite();
    void allocBeforeWrite(int nChars);
    void assignCopy(int nChars, const OdChar* text);
    void concatInPlace(int nChars, const OdChar* text);
    // Appends when the block is this string's alone, holds only the wide form and has room,
    // the common case while a text is built, kept inline; false when it did nothing. Any other
    // case (shared, literal-bound, narrow, full) takes the out-of-line appends below.
    bool appendInPlace(const OdChar* text, int nChars)
    {
        OdStringData* p = m_pData;
        if (p->nRefs.load(std::memory_order_acquire) != 1 || p->ansiString || !p->unicodeBuffer ||
            nChars > p->nAllocLength - p->nDataLength)
            return false;
        OdChar* pEnd = p->unicodeBuffer + p->nDataLength;
        std::memmove(pEnd, text, std::size_t(nChars) * sizeof(OdChar));
        p->nDataLength += nChars;
        pEnd[nChars] = 0;
        return true;
    }
    OdString& appendString(const OdString& text);
    OdString& appendText(const OdChar* text, int nChars);
    OdString& appendChar(OdChar ch);
    void initFromText(const OdChar* text, int nChars);
    void initFromNarrow(const char* text, int nBytes, OdCodePageId codepage);

    OdStringData* m_pData;
};

// A string constant bound to its wide literal without copying: no heap memory is
// used until the constant is changed. Assigning new wide text re-points it at that
// text (which must outlive the constant); any other change gives it a private copy.
class OdLiteralString : public OdString {
public:
    explicit OdLiteralString(const OdChar* literal);
    ~OdLiteralString();
    OdLiteralString(const OdLiteralString&) = delete;
    OdLiteralString& operator=(const OdLiteralString&) = delete;
    OdLiteralString& operator=(const OdChar* text)
    {
        OdString::operator=(text);
        return *this;
    }

private:
    OdStringData m_literalData;
};

// Compares a text with a wide literal for equality: 0 when equal, 1 otherwise (no order).
inline int odCompareToLiteral(const OdString& text, const OdChar* literal)
{
    return text.compare(literal) == 0 ? 0 : 1;
}
