#pragma once
// OdAnsiString: a reference-counted narrow (8-bit) string that records the code
// page of its bytes. The characters are preceded by a 16-byte header {count,
// length, allocated length, code page}; all empty strings share one static block
// (count -1) that is never written or freed. Copies share the block; a change
// first gives the string a block of its own.

#include "runtime/OdaCommon.h"

#include <atomic>

class OdString;

struct OdAnsiStringData {
    std::atomic<OdInt32> nRefs;  // -1 for the shared empty block
    OdInt32 nDataLength;         // bytes, without the terminator
    OdInt32 nAllocLength;        // bytes the block holds, without the terminator
    OdInt32 codepage;            // character-mapper code-page id, 0 when unspecified

    char* data() { return reinterpret_cast<char*>(this + 1); }
};
static_assert(sizeof(OdAnsiStringData) == 16, "the narrow string header is 16 bytes");

class OdAnsiString {
public:
    OdAnsiString();
    OdAnsiString(const OdAnsiString& source);
    // A copy of the text (null or "" gives the empty string, without a code page).
    OdAnsiString(const char* text, OdCodePageId codepage = 0);
    OdAnsiString(const char* text, int nBytes, OdCodePageId codepage);
    // The string's cached narrow form when it is in this code page (or either code
    // page is 0); otherwise the wide text converted by the character mapper.
    OdAnsiString(const OdString& source, OdCodePageId codepage);
    ~OdAnsiString();

    OdAnsiString& operator=(const OdAnsiString& source);
    OdAnsiString& operator=(const char* text);

    int getLength() const { return getData()->nDataLength; }
    bool isEmpty() const { return getLength() == 0; }
    const char* c_str() const { return m_pchData; }
    char getAt(int index) const { return m_pchData[index]; }
    OdCodePageId codepage() const { return getData()->codepage; }
    // Stores the code page; an empty string first gets a block of its own so that
    // it can carry one.
    void setCodePage(OdCodePageId codepage);

    // Writable room for at least n bytes holding the current text.
    char* getBuffer(int n);
    // getBuffer(n), then length n (terminated) and code page 0.
    char* getBufferSetLength(int n);
    // Ends a buffer write: length n, or the measured length when n is -1.
    void releaseBuffer(int n = -1);
    void empty();
    // Releases the block and becomes the shared empty string.
    void release();

    int compare(const char* text) const;
    bool operator==(const OdAnsiString& other) const;
    bool operator!=(const OdAnsiString& other) const { return !(*this == other); }

private:
    friend class OdString;
    friend class OdLiteralString;
    OdAnsiStringData* getData() const { return getDataOf(m_pchData); }
    static OdAnsiStringData* getDataOf(char* pchData) { return reinterpret_cast<OdAnsiStringData*>(pchData) - 1; }

    // Hands out this string's data with one more reference (for OdString's cache).
    char* acquireData() const { return acquire(m_pchData); }
    static char* acquire(char* pchData);
    static void releaseData(char* pchData);
    static char* allocData(int nBytes);
    void assignCopy(int nBytes, const char* text);

    char* m_pchData;
};
