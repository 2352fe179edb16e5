/*
 * Implements a narrow string whose copies share one counted block, found by stepping back one
 * header from the character pointer. New text goes through allocData, which starts a block with
 * one reference and code page 0, so callers set the code page afterwards. References are taken by
 * acquire and dropped by releaseData, and both leave a negative count untouched. Direct edits go
 * through getBuffer, which replaces a shared or too small block, and end with releaseBuffer, which
 * records the new length.
 */
#include "runtime/OdAnsiString.h"

#include "runtime/OdAlloc.h"
#include "runtime/OdCharMapper.h"
#include "runtime/OdError.h"
#include "runtime/OdString.h"

#include <cstring>
#include <new>

namespace {

// The shared empty narrow string: header {-1, 0, 0, 0} and its zero byte.
struct EmptyAnsiBlock {
    OdAnsiStringData header;
    char text[16];
};
// Constant initialization makes this block ready before any dynamic initializer runs, so static
// strings elsewhere can already point to it.
constinit EmptyAnsiBlock g_emptyAnsi = {{-1, 0, 0, 0}, {0}};

char* emptyAnsiData()
{
    return g_emptyAnsi.header.data();
}

}  // namespace

char* OdAnsiString::allocData(int nBytes)
{
    if (nBytes <= 0)
        return emptyAnsiData();
    // For 3 bytes this asks for 16 + 3 + 1 = 20: the header, the text and its terminator.
    void* p = odrxAlloc(sizeof(OdAnsiStringData) + std::size_t(nBytes) + 1);
    if (!p)
        throw OdError(eOutOfMemory);
    OdAnsiStringData* d = static_cast<OdAnsiStringData*>(p);
    new (&d->nRefs) std::atomic<OdInt32>(1);
    d->nDataLength = nBytes;
    d->nAllocLength = nBytes;
    d->codepage = 0;
    // Only the terminator is written here; the text bytes stay uninitialized until the caller
    // fills them.
    d->data()[nBytes] = 0;
    return d->data();
}

void OdAnsiString::releaseData(char* pchData)
{
    OdAnsiStringData* d = reinterpret_cast<OdAnsiStringData*>(pchData) - 1;
    if (d->nRefs.load(std::memory_order_relaxed) < 0)
        return;
    // fetch_sub gives the count before the decrement, so 1 means this was the last holder and the
    // block can go.
    if (d->nRefs.fetch_sub(1, std::memory_order_acq_rel) <= 1)
        odrxFree(d);
}

char* OdAnsiString::acquire(char* pchData)
{
    OdAnsiStringData* d = getDataOf(pchData);
    if (d->nRefs.load(std::memory_order_relaxed) < 0)
        return pchData;  // the shared empty block is not counted
    d->nRefs.fetch_add(1, std::memory_order_relaxed);
    return pchData;
}

OdAnsiString::OdAnsiString() : m_pchData(emptyAnsiData()) {}

OdAnsiString::OdAnsiString(const OdAnsiString& source) : m_pchData(source.acquireData()) {}

OdAnsiString::OdAnsiString(const char* text, OdCodePageId codepage) : m_pchData(emptyAnsiData())
{
    const int n = text ? int(std::strlen(text)) : 0;
    assignCopy(n, text);
    // Empty text leaves the string on the shared block, whose header must not receive a code page.
    if (n > 0)
        getData()->codepage = codepage;
}

OdAnsiString::OdAnsiString(const char* text, int nBytes, OdCodePageId codepage) : m_pchData(emptyAnsiData())
{
    if (!text || nBytes <= 0)
        return;
    assignCopy(nBytes, text);
    getData()->codepage = codepage;
}

OdAnsiString::OdAnsiString(const OdString& source, OdCodePageId codepage) : m_pchData(emptyAnsiData())
{
    const OdStringData* s = source.getData();
    if (s->ansiString) {
        const OdCodePageId cached = getDataOf(s->ansiString)->codepage;
        // A 0 on either side matches anything, so the cached block is shared as it is and keeps
        // its own code page.
        if (cached == codepage || cached == 0 || codepage == 0) {
            m_pchData = acquire(s->ansiString);
            return;
        }
    }
    const int len = source.getLength();
    if (len == 0)
        return;
    OdAnsiCharArray bytes;
    OdCharMapper::wideToMultiByte(codepage, source.c_str(), len, bytes);
    // The converted size counts the terminator, hence the minus 1. The code page stays at the 0
    // set by allocData.
    assignCopy(int(bytes.size()) - 1, bytes.getPtr());
}

OdAnsiString::~OdAnsiString()
{
    releaseData(m_pchData);
}

OdAnsiString& OdAnsiString::operator=(const OdAnsiString& source)
{
    // Strings already on the same block, self-assignment included, need no change of count.
    if (m_pchData != source.m_pchData) {
        char* p = source.acquireData();
        releaseData(m_pchData);
        m_pchData = p;
    }
    return *this;
}

OdAnsiString& OdAnsiString::operator=(const char* text)
{
    const int n = text ? int(std::strlen(text)) : 0;
    assignCopy(n, text);
    return *this;
}

void OdAnsiString::assignCopy(int nBytes, const char* text)
{
    if (nBytes <= 0 || !text) {
        release();
        return;
    }
    // The new block is filled before the old one is released, so text may point into this string,
    // and a failed allocation leaves the string unchanged.
    char* p = allocData(nBytes);
    std::memcpy(p, text, std::size_t(nBytes));
    releaseData(m_pchData);
    m_pchData = p;
}

void OdAnsiString::release()
{
    releaseData(m_pchData);
    m_pchData = emptyAnsiData();
}

void OdAnsiString::empty()
{
    release();
}

void OdAnsiString::setCodePage(OdCodePageId codepage)
{
    if (getData()->nRefs.load(std::memory_order_relaxed) < 0) {
        // The shared empty block is never written: take a private empty block.
        void* p = odrxAlloc(sizeof(OdAnsiStringData) + 2);
        if (!p)
            throw OdError(eOutOfMemory);
        OdAnsiStringData* d = static_cast<OdAnsiStringData*>(p);
        new (&d->nRefs) std::atomic<OdInt32>(1);
        d->nDataLength = 0;
        d->nAllocLength = 1;
        d->codepage = 0;
        d->data()[0] = 0;
        // The pointer is simply replaced, since the shared empty block holds no reference to give
        // back.
        m_pchData = d->data();
    } else if (getData()->nRefs.load(std::memory_order_acquire) > 1) {
        getBuffer(getLength());
    }
    getData()->codepage = codepage;
}

char* OdAnsiString::getBuffer(int n)
{
    OdAnsiStringData* d = getData();
    const int len = d->nDataLength;
    // A request below the current length is raised to it, so the text is never cut here.
    if (n < len)
        n = len;
    // Writing in place needs a sole holder and enough room. With "abc" held twice and n = 5, a
    // block for 5 bytes is made and the 3 text bytes are copied.
    if (d->nRefs.load(std::memory_order_acquire) != 1 || d->nAllocLength < n) {
        if (n == 0 && d->nRefs.load(std::memory_order_relaxed) < 0)
            return m_pchData;  // the shared empty text: only its terminator may be written
        char* p = allocData(n);
        if (len > 0)
            std::memcpy(p, m_pchData, std::size_t(len));
        p[len] = 0;
        OdAnsiStringData* nd = getDataOf(p);
        nd->nDataLength = len;
        // allocData reset the code page, so it is carried over while the old block is still held.
        nd->codepage = d->codepage;
        releaseData(m_pchData);
        m_pchData = p;
    }
    return m_pchData;
}

char* OdAnsiString::getBufferSetLength(int n)
{
    if (n < 0)
        n = 0;
    char* p = getBuffer(n);
    // The count is negative here only when n is 0 and the string still uses the shared empty
    // block, which already has the right length.
    if (getData()->nRefs.load(std::memory_order_relaxed) > 0) {
        getData()->nDataLength = n;
        p[n] = 0;
        getData()->codepage = 0;
    }
    return p;
}

void OdAnsiString::releaseBuffer(int n)
{
    OdAnsiStringData* d = getData();
    if (d->nRefs.load(std::memory_order_relaxed) < 0)
        return;
    // Measuring relies on the caller having written a zero byte inside the buffer.
    if (n < 0)
        n = int(std::strlen(m_pchData));
    // A length beyond the allocated room is cut to it, which keeps the terminator inside the
    // block.
    if (n > d->nAllocLength)
        n = d->nAllocLength;
    d->nDataLength = n;
    m_pchData[n] = 0;
}

int OdAnsiString::compare(const char* text) const
{
    // The comparison stops at the first zero byte, unlike operator==, which compares the full
    // recorded length.
    return std::strcmp(m_pchData, text ? text : "");
}

bool OdAnsiString::operator==(const OdAnsiString& other) const
{
    // Code pages are not compared, and the length test first keeps memcmp within both blocks.
    return getLength() == other.getLength() &&
           std::memcmp(m_pchData, other.m_pchData, std::size_t(getLength())) == 0;
}
