/*
 * Keeps the text of a string in a counted heap block and builds, searches, edits and compares that
 * text. Constructors and assignments either take another reference to a block or fill a new one,
 * and releaseData gives references back. Reads of the wide text go through syncUnicode, which
 * converts a narrow-only block on first use. Edits go through copyBeforeWrite, allocBeforeWrite,
 * getBuffer or concatInPlace, which give a non-empty string a block of its own and drop the cached
 * narrow form. Negative counts mark blocks that are not counted or freed, so they take separate
 * branches.
 */
#include "runtime/OdString.h"

#include "runtime/OdAlloc.h"
#include "runtime/OdCharMapper.h"
#include "runtime/OdDtoa.h"
#include "runtime/OdError.h"
#include "runtime/OdOs.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Writable because blocks hold non-const pointers and getBuffer(0) can hand it out; only a zero
// may be stored here.
OdChar g_emptyText[1] = {0};

// Texts of 2^30 characters or more are refused by insert (their byte size would
// not fit the block's 32-bit fields).
constexpr int kMaxInsertLength = 1 << 30;

// The longest text a block can hold: its buffer's byte size stays within a 32-bit count.
constexpr long long kMaxStringLength = (1LL << 30) - 1;

// The room of a string's first block grown by appends: the characters and terminator that
// fit the heap's smallest block.
constexpr long long kMinAppendRoom = 11;

// The ranges must not overlap. The test on n also keeps a negative count from becoming a huge
// size_t.
void copyChars(OdChar* dst, const OdChar* src, int n)
{
    if (n > 0)
        std::memcpy(dst, src, std::size_t(n) * sizeof(OdChar));
}

void moveChars(OdChar* dst, const OdChar* src, int n)
{
    if (n > 0)
        std::memmove(dst, src, std::size_t(n) * sizeof(OdChar));
}

}  // namespace

// The count of -1 makes releaseData return at once, and the non-null wide buffer makes syncUnicode
// do the same, so neither writes to this block.
constinit OdStringData g_odEmptyStringData = {-1, 0, 0, g_emptyText, nullptr};

constinit const OdString OdString::kEmpty;

OdStringData* OdString::allocBuffer(int nChars)
{
    return allocBuffer(nChars, nChars);
}

// The characters before the terminator are left unset for the caller to fill: allocBuffer(3, 11)
// reserves 12 units, writes the zero at index 3 and returns a block with count 1. A length of zero
// or less gives the shared empty block whatever the capacity, so the result may be written only
// when nChars was positive.
OdStringData* OdString::allocBuffer(int nChars, int nCapacity)
{
    if (nChars <= 0)
        return emptyData();
    void* pBlock = odrxAlloc(sizeof(OdStringData));
    if (!pBlock)
        throw OdError(eOutOfMemory);
    OdChar* pBuffer = static_cast<OdChar*>(odrxAlloc((std::size_t(nCapacity) + 1) * sizeof(OdChar)));
    if (!pBuffer) {
        odrxFree(pBlock);
        throw OdError(eOutOfMemory);
    }
    pBuffer[nChars] = 0;
    OdStringData* p = static_cast<OdStringData*>(pBlock);
    // The block is raw memory, so the atomic count is constructed in place before it is used.
    new (&p->nRefs) std::atomic<OdInt32>(1);
    p->nDataLength = nChars;
    p->nAllocLength = nCapacity;
    p->unicodeBuffer = pBuffer;
    p->ansiString = nullptr;
    return p;
}

// Gives back one reference and frees the block with the last one. The caller must then stop using
// p or store another block in m_pData.
void OdString::releaseData(OdStringData* p)
{
    if (p->nRefs.load(std::memory_order_relaxed) < 0)
        return;  // the shared empty block or a literal-bound one
    // fetch_sub gives the count before the decrement, so 1 means this was the last owner.
    // Acquire-release order makes the other owners' earlier use of the block visible before it is
    // freed.
    if (p->nRefs.fetch_sub(1, std::memory_order_acq_rel) <= 1) {
        odrxFree(p->unicodeBuffer);
        if (p->ansiString)
            OdAnsiString::releaseData(p->ansiString);
        odrxFree(p);
    }
}

// ---- construction ----

OdString::OdString(const OdString& source) : m_pData(emptyData())
{
    OdStringData* p = source.m_pData;
    if (p->nRefs.load(std::memory_order_relaxed) < 0) {
        // The empty block and literal-bound blocks are not shared by count.
        source.syncUnicode();
        // A literal's text is copied because its block lives inside the constant and would vanish
        // with it. An empty source has length 0, so m_pData stays at the empty block.
        initFromText(p->unicodeBuffer, p->nDataLength);
    } else {
        p->nRefs.fetch_add(1, std::memory_order_relaxed);
        m_pData = p;
    }
}

OdString::OdString(const OdChar* text) : m_pData(emptyData())
{
    initFromText(text, odStrLen(text));
}

// The text needs no terminator, and zeros inside it are kept and counted.
OdString::OdString(const OdChar* text, int nChars) : m_pData(emptyData())
{
    initFromText(text, text ? nChars : 0);
}

OdString::OdString(OdChar ch, int nRepeat) : m_pData(emptyData())
{
    if (nRepeat > 0) {
        m_pData = allocBuffer(nRepeat);
        for (int i = 0; i < nRepeat; ++i)
            m_pData->unicodeBuffer[i] = ch;
    }
}

OdString::OdString(const char* text, OdCodePageId codepage) : m_pData(emptyData())
{
    if (text)
        initFromNarrow(text, int(std::strlen(text)), codepage);
}

OdString::OdString(const char* text, int nBytes, OdCodePageId codepage) : m_pData(emptyData())
{
    if (text)
        initFromNarrow(text, nBytes, codepage);
}

// Holds a reference to the source's narrow characters; the null unicodeBuffer tells syncUnicode
// that the wide text is still to be built.
OdString::OdString(const OdAnsiString& source) : m_pData(emptyData())
{
    if (source.isEmpty())
        return;
    void* pBlock = odrxAlloc(sizeof(OdStringData));
    if (!pBlock)
        throw OdError(eOutOfMemory);
    OdStringData* p = static_cast<OdStringData*>(pBlock);
    new (&p->nRefs) std::atomic<OdInt32>(1);
    p->nDataLength = 0;
    p->nAllocLength = 0;
    p->unicodeBuffer = nullptr;
    // Taken after the allocation check, so a throw leaves no reference behind.
    p->ansiString = source.acquireData();
    m_pData = p;
}

OdString::~OdString()
{
    releaseData(m_pData);
}

// Expects m_pData to be the empty block, because it is overwritten without a release. Null or
// empty text leaves it there.
void OdString::initFromText(const OdChar* text, int nChars)
{
    if (nChars <= 0 || !text)
        return;
    m_pData = allocBuffer(nChars);
    copyChars(m_pData->unicodeBuffer, text, nChars);
}

void OdString::initFromNarrow(const char* text, int nBytes, OdCodePageId codepage)
{
    // A narrow-only block: count 1, length 0, no wide buffer.
    OdAnsiString narrowText(text, nBytes, codepage);
    void* pBlock = odrxAlloc(sizeof(OdStringData));
    if (!pBlock)
        throw OdError(eOutOfMemory);
    OdStringData* p = static_cast<OdStringData*>(pBlock);
    new (&p->nRefs) std::atomic<OdInt32>(1);
    p->nDataLength = 0;
    p->nAllocLength = 0;
    p->unicodeBuffer = nullptr;
    // The block needs a reference of its own because narrowText gives up its one at the end of
    // this function.
    p->ansiString = narrowText.isEmpty() ? nullptr : narrowText.acquireData();
    if (!p->ansiString) {
        // An empty narrow text still needs a wide buffer to read from.
        odrxFree(p);
        return;
    }
    m_pData = p;
}

void OdString::release()
{
    releaseData(m_pData);
    m_pData = emptyData();
}

// ---- forms of the text ----

void OdString::syncUnicode() const
{
    // The block is filled in place although the method is const, so strings sharing it get the
    // wide text too.
    OdStringData* p = m_pData;
    if (p->unicodeBuffer || !p->ansiString)
        return;
    // The narrow text's header, with its length and code page, lies directly before its
    // characters.
    const OdAnsiStringData* a = reinterpret_cast<const OdAnsiStringData*>(p->ansiString) - 1;
    OdCharArray wide;
    wide.reserve(unsigned(a->nDataLength) * 2 + 1);
    OdCharMapper::multiByteToWide(a->codepage, p->ansiString, unsigned(a->nDataLength), wide);
    const int nChars = int(wide.size()) - 1;  // the array includes the terminator
    // The buffer enters the block only once it is complete, so a failed allocation leaves the
    // narrow form usable. For three characters wide.size() is 4: four units are allocated and the
    // length is 3.
    OdChar* pBuffer = static_cast<OdChar*>(odrxAlloc(wide.size() * sizeof(OdChar)));
    if (!pBuffer)
        throw OdError(eOutOfMemory);
    copyChars(pBuffer, wide.getPtr(), nChars);
    pBuffer[nChars] = 0;
    p->unicodeBuffer = pBuffer;
    p->nDataLength = nChars;
    p->nAllocLength = nChars;
}

// Must run whenever the wide text changes, or narrow() would return the old text. The wide form
// must exist by then, since otherwise the only form of the text would be lost.
void OdString::dropNarrow()
{
    OdStringData* p = m_pData;
    if (p->ansiString) {
        OdAnsiString::releaseData(p->ansiString);
        p->ansiString = nullptr;
    }
}

// The literal's block is a member of the constant, so it is left without a release and its cached
// narrow form stays there for ~OdLiteralString to free. m_pData goes to the empty block first
// because initFromText leaves it unchanged when the literal is empty.
void OdString::detachLiteral()
{
    if (!isLiteralBound())
        return;
    OdStringData* pLiteral = m_pData;
    m_pData = emptyData();
    initFromText(pLiteral->unicodeBuffer, pLiteral->nDataLength);
}

// Prepares an edit that keeps the text. A shared block is replaced by a copy of exact length; a
// block owned alone stays and only loses its narrow form. An empty string stays on the shared
// block, so callers check for text first or get room through getBuffer.
void OdString::copyBeforeWrite()
{
    if (isLiteralBound()) {
        detachLiteral();
        return;
    }
    if (m_pData == emptyData())
        return;
    syncUnicode();
    OdStringData* p = m_pData;
    if (p->nRefs.load(std::memory_order_acquire) > 1) {
        OdStringData* pCopy = allocBuffer(p->nDataLength);
        copyChars(pCopy->unicodeBuffer, p->unicodeBuffer, p->nDataLength);
        releaseData(p);
        m_pData = pCopy;
    } else {
        dropNarrow();
    }
}

// Prepares a full overwrite, so the old characters may be lost. A block that is kept still has its
// old length and terminator; the caller sets both.
void OdString::allocBeforeWrite(int nChars)
{
    detachLiteral();
    OdStringData* p = m_pData;
    if (p == emptyData() || p->nRefs.load(std::memory_order_acquire) > 1 || p->nAllocLength < nChars ||
        !p->unicodeBuffer) {
        releaseData(p);
        m_pData = allocBuffer(nChars);
    } else {
        dropNarrow();
    }
}

// nChars counts only for ordinary strings. A literal-bound one measures the text itself and keeps
// the pointer, so that text must be zero-terminated and outlive the string.
void OdString::assignCopy(int nChars, const OdChar* text)
{
    if (isLiteralBound()) {
        // Re-point the literal's block at the new text without copying it.
        OdStringData* p = m_pData;
        OdChar* pText = text ? const_cast<OdChar*>(text) : g_emptyText;
        if (p->unicodeBuffer != pText) {
            p->unicodeBuffer = pText;
            p->nDataLength = odStrLen(pText);
            p->nAllocLength = p->nDataLength;
        }
        dropNarrow();
        return;
    }
    if (nChars <= 0 || !text) {
        release();
        return;
    }
    // The text may lie in this string's own buffer.
    OdStringData* pOld = m_pData;
    // For a string holding abcdef, assigning its own c_str() + 2 passes a pointer into the buffer
    // with nChars 4. The new block is filled before the old one is released, since the release may
    // free the text being read.
    const bool ownText = pOld->unicodeBuffer && text >= pOld->unicodeBuffer &&
                         text <= pOld->unicodeBuffer + pOld->nAllocLength;
    if (ownText) {
        OdStringData* pNew = allocBuffer(nChars);
        copyChars(pNew->unicodeBuffer, text, nChars);
        releaseData(pOld);
        m_pData = pNew;
        return;
    }
    allocBeforeWrite(nChars);
    copyChars(m_pData->unicodeBuffer, text, nChars);
    m_pData->nDataLength = nChars;
    m_pData->unicodeBuffer[nChars] = 0;
}

// Tries three ways in turn: write into spare room, enlarge the buffer of a block owned alone, or
// build a new block. The counts of the empty and literal-bound blocks are negative, so those take
// the last way and are not written.
void OdString::concatInPlace(int nChars, const OdChar* text)
{
    if (nChars <= 0 || !text)
        return;
    syncUnicode();
    OdStringData* p = m_pData;
    const int len = p->nDataLength;
    if (p->nRefs.load(std::memory_order_acquire) >= 0 && p->nRefs.load(std::memory_order_acquire) <= 1 &&
        p->nAllocLength >= len + nChars) {
        // A move, because the text may lie in this same buffer.
        moveChars(p->unicodeBuffer + len, text, nChars);
        p->nDataLength = len + nChars;
        p->unicodeBuffer[len + nChars] = 0;
        dropNarrow();
        return;
    }
    // Room doubles, so that building a text by appends costs amortised constant time per
    // character instead of a copy of the whole text each time. A first block gets the room
    // the heap's smallest block has anyway.
    const long long needed = static_cast<long long>(len) + nChars;
    if (needed > kMaxStringLength)
        throw OdError(eOutOfMemory);
    // Appending single characters to an empty string first gives room for 11. The twelfth finds
    // len 11 and needed 12, so the room becomes 22, and the twenty-third makes it 44.
    const long long grown =
        std::min<long long>(std::max({needed, 2LL * len, kMinAppendRoom}), kMaxStringLength);
    // A block of this string's alone keeps its header and grows its buffer where it lies, when
    // the appended text is not inside that buffer.
    if (p->nRefs.load(std::memory_order_acquire) == 1 && p->unicodeBuffer &&
        !(text >= p->unicodeBuffer && text <= p->unicodeBuffer + p->nAllocLength)) {
        // Enlarging may move the buffer and free the old one, which is why text inside it was
        // ruled out above. Both sizes count the terminator.
        void* pBuffer = odrxRealloc(p->unicodeBuffer, (std::size_t(grown) + 1) * sizeof(OdChar),
                                    (std::size_t(p->nAllocLength) + 1) * sizeof(OdChar));
        if (!pBuffer)
            throw OdError(eOutOfMemory);
        p->unicodeBuffer = static_cast<OdChar*>(pBuffer);
        p->nAllocLength = int(grown);
        copyChars(p->unicodeBuffer + len, text, nChars);
        p->nDataLength = int(needed);
        p->unicodeBuffer[needed] = 0;
        dropNarrow();
        return;
    }
    // Both copies come before the release because text may point into the old block. allocBuffer
    // has already put the terminator at index needed.
    OdStringData* pNew = allocBuffer(int(needed), int(grown));
    copyChars(pNew->unicodeBuffer, p->unicodeBuffer, len);
    copyChars(pNew->unicodeBuffer + len, text, nChars);
    releaseData(p);
    m_pData = pNew;
}

// ---- assignment and concatenation ----

OdString& OdString::operator=(const OdString& source)
{
    // Strings on the same block already have equal text, and self-assignment ends here too.
    if (m_pData == source.m_pData)
        return *this;
    if (source.m_pData->nRefs.load(std::memory_order_relaxed) < 0) {
        source.syncUnicode();
        if (isLiteralBound())
            detachLiteral();
        // Copy through a temporary: the source text may be this string's literal.
        OdString copy(source.m_pData->unicodeBuffer, source.m_pData->nDataLength);
        releaseData(m_pData);
        // Takes over the copy's block; pointing copy at the empty block keeps its destructor from
        // releasing it.
        m_pData = copy.m_pData;
        copy.m_pData = emptyData();
        return *this;
    }
    detachLiteral();
    source.m_pData->nRefs.fetch_add(1, std::memory_order_relaxed);
    releaseData(m_pData);
    m_pData = source.m_pData;
    return *this;
}

OdString& OdString::operator=(const OdChar* text)
{
    assignCopy(odStrLen(text), text);
    return *this;
}

OdString& OdString::operator=(OdChar ch)
{
    // A bound string would otherwise keep a pointer to the parameter, which is gone after the
    // return.
    detachLiteral();
    assignCopy(1, &ch);
    return *this;
}

OdString& OdString::operator=(const char* text)
{
    return *this = OdString(text, kOdStringNarrowCodePage);
}

OdString& OdString::operator=(const OdAnsiString& source)
{
    return *this = OdString(source);
}

OdString& OdString::appendString(const OdString& text)
{
    // The local copy keeps the old text alive during the append. With a counted block it also
    // raises the count to at least 2, which stops concatInPlace from writing or reallocating in
    // place: ab appended to itself gives a new block holding abab.
    if (&text == this || text.m_pData == m_pData) {
        const OdString copy(text);
        copy.syncUnicode();
        concatInPlace(copy.getLength(), copy.c_str());
        return *this;
    }
    text.syncUnicode();
    detachLiteral();
    concatInPlace(text.m_pData->nDataLength, text.m_pData->unicodeBuffer);
    return *this;
}

OdString& OdString::appendText(const OdChar* text, int nChars)
{
    detachLiteral();
    concatInPlace(nChars, text);
    return *this;
}

OdString& OdString::appendChar(OdChar ch)
{
    return ch == 0 ? *this : appendText(&ch, 1);
}

namespace {

OdString concat(const OdChar* a, int nA, const OdChar* b, int nB)
{
    OdString result;
    if (nA + nB == 0)
        return result;
    // The size is known up front, so the buffer is allocated once and the length is already set.
    OdChar* p = result.getBufferSetLength(nA + nB);
    copyChars(p, a, nA);
    copyChars(p + nA, b, nB);
    return result;
}

}  // namespace

OdString operator+(const OdString& a, const OdString& b)
{
    return concat(a.c_str(), a.getLength(), b.c_str(), b.getLength());
}

OdString operator+(const OdString& a, const OdChar* b)
{
    return concat(a.c_str(), a.getLength(), b, odStrLen(b));
}

OdString operator+(const OdChar* a, const OdString& b)
{
    return concat(a, odStrLen(a), b.c_str(), b.getLength());
}

// ---- access ----

int OdString::getLength() const
{
    // A narrow-only block has nDataLength 0, so the wide text must be built before the length is
    // read.
    syncUnicode();
    return m_pData->nDataLength;
}

double OdString::toDouble() const
{
    return odStrtod(c_str(), nullptr);
}

bool OdString::isEmpty() const
{
    // Looks at the narrow header instead of calling getLength(), so a test for emptiness does not
    // cause a conversion.
    const OdStringData* p = m_pData;
    if (p->unicodeBuffer && p->nDataLength != 0)
        return false;
    if (!p->ansiString)
        return true;
    return (reinterpret_cast<const OdAnsiStringData*>(p->ansiString) - 1)->nDataLength == 0;
}

OdChar OdString::getAt(int index) const
{
    if (index < 0 || index > getLength())
        throw OdError_InvalidIndex();
    return c_str()[index];
}

const OdChar* OdString::c_str() const
{
    syncUnicode();
    // The pointer belongs to the block, so callers may use it only until the string is changed or
    // destroyed.
    return m_pData->unicodeBuffer;
}

const char* OdString::narrow() const
{
    OdStringData* p = m_pData;
    if (p->ansiString)
        return p->ansiString;
    // An empty string returns a literal and caches nothing, as it may be on the shared empty
    // block, which is not written.
    if (getLength() == 0)
        return "";
    OdAnsiString narrowText(*this, kOdStringNarrowCodePage);
    // The block keeps the reference, so strings sharing it reuse the result.
    p->ansiString = narrowText.acquireData();
    return p->ansiString;
}

int OdString::narrowLength() const
{
    // narrow() runs first because it builds the cached form whose header is read below.
    const char* text = narrow();
    // The empty text has no narrow block: narrow() gives a literal with no header before it.
    if (!m_pData->ansiString)
        return 0;
    return (reinterpret_cast<const OdAnsiStringData*>(text) - 1)->nDataLength;
}

// Gives a private buffer with room for nMinChars and keeps the text: for abc, getBuffer(10)
// returns room for 10 with the length still 3. A smaller request is raised to the length. After
// writing, the caller sets the length with releaseBuffer or directly, as insert does.
OdChar* OdString::getBuffer(int nMinChars)
{
    detachLiteral();
    syncUnicode();
    OdStringData* p = m_pData;
    const int len = p->nDataLength;
    if (nMinChars < len)
        nMinChars = len;
    if (p->nRefs.load(std::memory_order_acquire) != 1 || p->nAllocLength < nMinChars) {
        if (nMinChars == 0)
            return g_emptyText;  // the shared empty text: only its terminator may be written
        OdStringData* pNew = allocBuffer(nMinChars);
        copyChars(pNew->unicodeBuffer, p->unicodeBuffer, len);
        pNew->unicodeBuffer[len] = 0;
        pNew->nDataLength = len;
        releaseData(p);
        m_pData = pNew;
    }
    dropNarrow();
    return m_pData->unicodeBuffer;
}

// Sets the length at once, so concat and replace need no releaseBuffer. Characters past the old
// length are unset until the caller fills them, and a request below the old length cuts the text.
OdChar* OdString::getBufferSetLength(int nChars)
{
    if (nChars < 0)
        nChars = 0;
    OdChar* p = getBuffer(nChars);
    if (m_pData != emptyData()) {
        m_pData->nDataLength = nChars;
        p[nChars] = 0;
    }
    return p;
}

void OdString::releaseBuffer(int nNewLength)
{
    if (m_pData == emptyData())
        return;
    OdStringData* p = m_pData;
    // Measuring stops at the first zero, so text with zeros inside needs an explicit length.
    if (nNewLength < 0)
        nNewLength = odStrLen(p->unicodeBuffer);
    // A length beyond the room is cut so that the terminator stays inside the buffer.
    if (nNewLength > p->nAllocLength)
        nNewLength = p->nAllocLength;
    p->nDataLength = nNewLength;
    p->unicodeBuffer[nNewLength] = 0;
    // narrow() may have cached a form since getBuffer was called.
    dropNarrow();
}

// ---- searching ----

int OdString::find(OdChar ch, int start) const
{
    const int len = getLength();
    if (start < 0)
        start = 0;
    if (start >= len)
        return -1;
    const OdChar* p = c_str();
    // Goes by the stored length, so the terminator is not found but a zero inside the text is.
    for (int i = start; i < len; ++i) {
        if (p[i] == ch)
            return i;
    }
    return -1;
}

int OdString::find(const OdChar* text, int start) const
{
    const int len = getLength();
    const int n = odStrLen(text);
    if (start < 0)
        start = 0;
    if (start > len || n > len)
        return -1;
    const OdChar* p = c_str();
    // An empty text is found at start, even at the end: in abc, starting from 3, the result is 3.
    for (int i = start; i + n <= len; ++i) {
        if (std::memcmp(p + i, text, std::size_t(n) * sizeof(OdChar)) == 0)
            return i;
    }
    return -1;
}

// The result is the earliest position in this text, whatever the order of the set: for xbya and
// the set ab it is 1.
int OdString::findOneOf(const OdChar* charSet) const
{
    const int len = getLength();
    const int nSet = odStrLen(charSet);
    const OdChar* p = c_str();
    for (int i = 0; i < len; ++i) {
        for (int j = 0; j < nSet; ++j) {
            if (p[i] == charSet[j])
                return i;
        }
    }
    return -1;
}

int OdString::reverseFind(OdChar ch) const
{
    const OdChar* p = c_str();
    for (int i = getLength() - 1; i >= 0; --i) {
        if (p[i] == ch)
            return i;
    }
    return -1;
}

// ---- sub-strings ----

OdString OdString::mid(int start, int nChars) const
{
    // Arguments out of range are clamped. A negative start becomes 0 without shortening the count,
    // so mid(-2, 3) of abcdef is abc.
    const int len = getLength();
    if (start < 0)
        start = 0;
    if (start > len)
        return OdString();
    if (nChars < 0)
        nChars = 0;
    if (nChars > len - start)
        nChars = len - start;
    // The whole text comes back as a copy of this string, which shares the block if it is a
    // counted one.
    if (start == 0 && nChars == len)
        return *this;
    return OdString(c_str() + start, nChars);
}

OdString OdString::mid(int start) const
{
    // A start past the end makes the count negative, but the other mid returns an empty string
    // before using it.
    return mid(start, getLength() - (start < 0 ? 0 : start));
}

OdString OdString::left(int nChars) const
{
    const int len = getLength();
    if (nChars < 0)
        nChars = 0;
    if (nChars >= len)
        return *this;
    return OdString(c_str(), nChars);
}

OdString OdString::right(int nChars) const
{
    const int len = getLength();
    if (nChars < 0)
        nChars = 0;
    if (nChars >= len)
        return *this;
    // For abcdef and nChars 2 this starts at 6 - 2 = 4 and gives ef.
    return OdString(c_str() + len - nChars, nChars);
}

// ---- changes ----

int OdString::insert(int index, const OdChar* text)
{
    syncUnicode();
    const int n = odStrLen(text);
    if (n == 0 || n >= kMaxInsertLength)
        return getLength();
    // The text may lie in this string's own buffer.
    const OdString keep(text, n);
    copyBeforeWrite();
    const int len = getLength();
    // A result that would be too long leaves the text unchanged and returns the old length.
    if (len + n > kMaxInsertLength)
        return len;
    if (index < 0)
        index = 0;
    if (index > len)
        index = len;
    OdChar* p = getBuffer(len + n);
    // The extra character is the terminator. Inserting cd at 2 into abef moves e, f and the zero
    // from 2 to 4, then fills 2 and 3.
    moveChars(p + index + n, p + index, len - index + 1);
    copyChars(p + index, keep.c_str(), n);
    m_pData->nDataLength = len + n;
    return len + n;
}

int OdString::insert(int index, OdChar ch)
{
    const OdChar text[2] = {ch, 0};
    if (ch == 0)
        return getLength();
    return insert(index, text);
}

int OdString::deleteChars(int index, int count)
{
    const int len = getLength();
    if (count <= 0)
        return len;
    if (index < 0)
        index = 0;
    if (index >= len)
        return len;
    // Reached only when there is something to delete, so the block is not copied needlessly and is
    // not the shared empty one.
    copyBeforeWrite();
    if (count > len - index)
        count = len - index;
    OdChar* p = m_pData->unicodeBuffer;
    // For abcdef, index 1 and count 2, this moves 6 - 1 - 2 + 1 = 4 characters: d, e, f and the
    // zero.
    moveChars(p + index, p + index + count, len - index - count + 1);
    m_pData->nDataLength = len - count;
    return len - count;
}

int OdString::remove(OdChar ch)
{
    if (find(ch) < 0)
        return 0;
    copyBeforeWrite();
    OdChar* p = m_pData->unicodeBuffer;
    const int len = m_pData->nDataLength;
    int out = 0;
    // Compacts in place: out never passes i, so no unread character is overwritten. Removing a
    // from banana leaves bnn and returns 3.
    for (int i = 0; i < len; ++i) {
        if (p[i] != ch)
            p[out++] = p[i];
    }
    p[out] = 0;
    m_pData->nDataLength = out;
    return len - out;
}

int OdString::replace(OdChar oldChar, OdChar newChar)
{
    if (oldChar == newChar || find(oldChar) < 0)
        return 0;
    copyBeforeWrite();
    OdChar* p = m_pData->unicodeBuffer;
    int count = 0;
    for (int i = 0; i < m_pData->nDataLength; ++i) {
        if (p[i] == oldChar) {
            p[i] = newChar;
            ++count;
        }
    }
    return count;
}

// The first pass counts matches so that the result is allocated once, and the second builds it.
// Both must step alike, past a whole match or by one character, for the length to fit. In aaa,
// replacing aa with b counts one match, so newLen is 3 + (1 - 2) * 1 = 2 and the result is ba.
int OdString::replace(const OdChar* oldText, const OdChar* newText)
{
    const int nOld = odStrLen(oldText);
    if (nOld == 0)
        return 0;
    const int nNew = odStrLen(newText);
    const int len = getLength();
    const OdChar* p = c_str();
    int count = 0;
    for (int i = 0; i + nOld <= len;) {
        if (std::memcmp(p + i, oldText, std::size_t(nOld) * sizeof(OdChar)) == 0) {
            ++count;
            i += nOld;
        } else {
            ++i;
        }
    }
    if (count == 0)
        return 0;
    const long long newLen = len + (long long)(nNew - nOld) * count;
    if (newLen >= kMaxInsertLength)
        throw OdError(eOutOfMemory);
    // Build the result separately: oldText and newText may lie in this string.
    OdString result;
    // When matches cover the whole text and newText is empty, out stays null, the loop is skipped
    // and the string becomes empty.
    OdChar* out = newLen > 0 ? result.getBufferSetLength(int(newLen)) : nullptr;
    int o = 0;
    for (int i = 0; out && i < len;) {
        if (i + nOld <= len && std::memcmp(p + i, oldText, std::size_t(nOld) * sizeof(OdChar)) == 0) {
            copyChars(out + o, newText, nNew);
            o += nNew;
            i += nOld;
        } else {
            out[o++] = p[i++];
        }
    }
    detachLiteral();
    *this = result;
    return count;
}

void OdString::setAt(int index, OdChar ch)
{
    // An index past the text would write into a block shared by every empty string.
    if (index < 0 || index >= getLength())
        throw OdError_InvalidIndex();
    copyBeforeWrite();
    m_pData->unicodeBuffer[index] = ch;
}

OdString& OdString::makeUpper()
{
    if (getLength() == 0)
        return *this;
    copyBeforeWrite();
    OdChar* p = m_pData->unicodeBuffer;
    // Each code unit maps to one code unit, so the length stays and no new room is needed.
    for (int i = 0; i < m_pData->nDataLength; ++i)
        p[i] = odOsToUpper(p[i]);
    return *this;
}

OdString& OdString::makeLower()
{
    if (getLength() == 0)
        return *this;
    copyBeforeWrite();
    OdChar* p = m_pData->unicodeBuffer;
    for (int i = 0; i < m_pData->nDataLength; ++i)
        p[i] = odOsToLower(p[i]);
    return *this;
}

OdString& OdString::trimLeft()
{
    const OdChar* p = c_str();
    const int len = getLength();
    int n = 0;
    // The spaces are counted first so that the rest of the text moves only once.
    while (n < len && p[n] == u' ')
        ++n;
    if (n > 0)
        deleteChars(0, n);
    return *this;
}

OdString& OdString::trimRight()
{
    const OdChar* p = c_str();
    const int len = getLength();
    int n = len;
    while (n > 0 && p[n - 1] == u' ')
        --n;
    if (n < len)
        deleteChars(n, len - n);
    return *this;
}

void OdString::empty()
{
    if (isLiteralBound()) {
        assignCopy(0, nullptr);  // stays bound, at the empty literal
        return;
    }
    release();
}

// ---- comparison ----

int OdString::compare(const OdChar* text) const
{
    // Stops at the first zero or difference and orders by code unit value; null counts as empty.
    // For ab against abc the terminator meets c, which gives -1.
    const OdChar* a = c_str();
    const OdChar* b = text ? text : g_emptyText;
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b ? 0 : (*a < *b ? -1 : 1);
}

int OdString::iCompare(const OdChar* text) const
{
    return odOsCompareNoCase(c_str(), getLength(), text ? text : g_emptyText, odStrLen(text));
}

// Compares stored lengths, then characters, so zeros inside the text count here, unlike in
// compare().
bool OdString::operator==(const OdString& other) const
{
    if (m_pData == other.m_pData)
        return true;
    const int len = getLength();
    return len == other.getLength() &&
           std::memcmp(c_str(), other.c_str(), std::size_t(len) * sizeof(OdChar)) == 0;
}

// ---- literal-bound constants ----

OdLiteralString::OdLiteralString(const OdChar* literal)
{
    // The count of -2 must be in place before the assignment below, because it makes assignCopy
    // keep the literal's pointer instead of copying the text.
    m_literalData.nRefs.store(-2, std::memory_order_relaxed);
    m_literalData.nDataLength = 0;
    m_literalData.nAllocLength = 0;
    m_literalData.unicodeBuffer = g_emptyText;
    m_literalData.ansiString = nullptr;
    setData(&m_literalData);
    OdString::operator=(literal);
}

OdLiteralString::~OdLiteralString()
{
    // Released here because releaseData ignores blocks with a negative count, and the string may
    // have moved to a private block since.
    if (m_literalData.ansiString)
        OdAnsiString::releaseData(m_literalData.ansiString);
}
