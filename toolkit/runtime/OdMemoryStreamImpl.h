#pragma once
// OdMemoryStreamImpl: a growable in-memory byte stream kept in a doubly linked
// list of fixed-size pages and addressed by a 64-bit position. Pages are never
// moved or reallocated, so a write costs at most one allocation per page and
// bytes already written stay where they are.
//
// One template, two forms:
//  - over OdStreamBuf: the heap stream (pages of 1024 bytes), a counted toolkit
//    object made by createObject; its operations are the stream interface's.
//  - over OdMemoryStreamDummyBase: the same data and operations as plain members,
//    embedded in an owner that chooses the page size.
//
// Invariants: the pages form one chain from firstPage to lastPage and page k
// covers offsets k * pageSize to (k + 1) * pageSize - 1; length never exceeds the
// bytes the pages cover; a seek never moves the position past the length (writes
// move both); currentPage is the page holding the position, or null exactly when
// the position lies on a page boundary behind the last page (or there is no page).
//
// Errors: reading or seeking past the length throws OdError code 46 and changes
// nothing; a seek origin other than 0, 1 or 2 throws code 5; a page that cannot be
// allocated throws code 9 (pages already linked stay valid).

#include "runtime/OdAlloc.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStreamBuf.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

// The empty base of the embedded form: no virtual operations, no counting.
class OdMemoryStreamDummyBase {
};

// A page block: the links and the stream offset of the page's first byte,
// followed by pageSize data bytes in the same block.
struct OdMemoryStreamPage {
    OdMemoryStreamPage* pNext;
    OdMemoryStreamPage* pPrev;
    OdUInt64 nStart;
    OdUInt8* data() { return reinterpret_cast<OdUInt8*>(this + 1); }
};

template <class TBase = OdMemoryStreamDummyBase>
class OdMemoryStreamImpl : public TBase {
public:
    static constexpr OdUInt32 kHeapPageSize = 1024;

    explicit OdMemoryStreamImpl(OdUInt32 nPageSize = kHeapPageSize) : m_nPageSize(nPageSize ? nPageSize : 1) {}
    ~OdMemoryStreamImpl() { freePagesAfter(nullptr); }
    OdMemoryStreamImpl(const OdMemoryStreamImpl&) = delete;
    OdMemoryStreamImpl& operator=(const OdMemoryStreamImpl&) = delete;

    // The heap form with its one reference; std::bad_alloc when it cannot be made.
    static OdStreamBufPtr createObject()
        requires std::is_same_v<TBase, OdStreamBuf>
    {
        return OdRxObjectImpl<OdMemoryStreamImpl<OdStreamBuf>, OdStreamBuf>::createObject();
    }

    OdString fileName() { return OdString(); }
    bool isEof() { return m_nPosition >= m_nLength; }
    OdUInt64 tell() { return m_nPosition; }
    OdUInt64 length() { return m_nLength; }
    OdUInt32 pageSize() const { return m_nPageSize; }
    OdUInt64 pageCount() const { return m_nPageCount; }
    // True while the position lies on a page boundary behind the last page.
    bool atPageBoundaryBehindLastPage() const { return m_pCurrentPage == nullptr; }

    void rewind()
    {
        m_nPosition = 0;
        m_pCurrentPage = m_pFirstPage;
    }

    // Frees the pages behind the current one and cuts the length at the position;
    // nothing happens while there is no current page. The page count stays.
    void truncate()
    {
        if (!m_pCurrentPage)
            return;
        freePagesAfter(m_pCurrentPage);
        m_pLastPage = m_pCurrentPage;
        m_nLength = m_nPosition;
    }

    OdUInt64 seek(OdInt64 offset, OdDb::FilerSeekType origin)
    {
        // Unsigned arithmetic: a target before the start wraps to a huge value and
        // is refused as past the end.
        OdUInt64 target;
        switch (origin) {
        case OdDb::kSeekFromStart:
            target = OdUInt64(offset);
            break;
        case OdDb::kSeekFromCurrent:
            target = m_nPosition + OdUInt64(offset);
            break;
        case OdDb::kSeekFromEnd:
            target = m_nLength + OdUInt64(offset);
            break;
        default:
            throw OdError(eInvalidInput);
        }
        if (origin == OdDb::kSeekFromStart && offset == 0) {
            this->rewind();
            return 0;
        }
        if (target == m_nPosition)
            return m_nPosition;
        if (target > m_nLength)
            throw OdError(eEndOfFile);

        // Walk from the nearest of the first, current and last page.
        bool bForward;
        if (target == m_nLength) {
            m_pCurrentPage = m_pLastPage;
            bForward = true;
        } else if (m_pCurrentPage && target >= m_pCurrentPage->nStart) {
            bForward = !(m_nLength - target < target - m_pCurrentPage->nStart);
            if (!bForward)
                m_pCurrentPage = m_pLastPage;
        } else if (m_pCurrentPage) {
            bForward = target < m_pCurrentPage->nStart - target;
            if (bForward)
                m_pCurrentPage = m_pFirstPage;
        } else {
            bForward = target <= m_nLength - target;
            m_pCurrentPage = bForward ? m_pFirstPage : m_pLastPage;
        }
        m_nPosition = target;
        if (bForward) {
            const OdUInt64 nPageStart = target / m_nPageSize * m_nPageSize;
            while (m_pCurrentPage && m_pCurrentPage->nStart < nPageStart)
                m_pCurrentPage = m_pCurrentPage->pNext;
        } else {
            while (m_pCurrentPage && m_pCurrentPage->nStart > target)
                m_pCurrentPage = m_pCurrentPage->pPrev;
        }
        return m_nPosition;
    }

    OdUInt8 getByte()
    {
        if (m_nPosition >= m_nLength || !m_pCurrentPage)
            throw OdError(eEndOfFile);
        const OdUInt64 i = m_nPosition % m_nPageSize;
        const OdUInt8 value = m_pCurrentPage->data()[i];
        ++m_nPosition;
        if (i + 1 == m_nPageSize)
            m_pCurrentPage = m_pCurrentPage->pNext;
        return value;
    }

    // Copies nothing unless all numBytes lie before the length (code 46 otherwise).
    void getBytes(void* buffer, OdUInt32 numBytes)
    {
        if (numBytes == 0)
            return;
        if (m_nPosition + numBytes > m_nLength || !m_pCurrentPage)
            throw OdError(eEndOfFile);
        OdUInt8* pOut = static_cast<OdUInt8*>(buffer);
        OdUInt32 nLeft = numBytes;
        OdMemoryStreamPage* pPage = m_pCurrentPage;
        const OdUInt64 nOffset = m_nPosition % m_nPageSize;
        OdUInt32 nPiece = OdUInt32(std::min<OdUInt64>(nLeft, m_nPageSize - nOffset));
        std::memcpy(pOut, pPage->data() + nOffset, nPiece);
        pOut += nPiece;
        nLeft -= nPiece;
        while (nLeft) {
            // The length check above keeps the pages ahead; a broken chain is still
            // refused rather than followed.
            if (!pPage->pNext)
                throw OdError(eEndOfFile);
            pPage = pPage->pNext;
            nPiece = std::min(nLeft, m_nPageSize);
            std::memcpy(pOut, pPage->data(), nPiece);
            pOut += nPiece;
            nLeft -= nPiece;
        }
        m_nPosition += numBytes;
        m_pCurrentPage = pPage;
        if (m_nPosition % m_nPageSize == 0)
            m_pCurrentPage = m_pCurrentPage->pNext;
    }

    void putByte(OdUInt8 value)
    {
        if (!m_pCurrentPage)
            addPage();
        const OdUInt64 i = m_nPosition % m_nPageSize;
        m_pCurrentPage->data()[i] = value;
        ++m_nPosition;
        m_nLength = std::max(m_nLength, m_nPosition);
        if (i + 1 == m_nPageSize)
            m_pCurrentPage = m_pCurrentPage->pNext;
    }

    // Overwrites bytes in place where the stream already has them and appends
    // pages behind the last one as needed.
    void putBytes(const void* buffer, OdUInt32 numBytes)
    {
        if (numBytes == 0)
            return;
        const OdUInt8* pIn = static_cast<const OdUInt8*>(buffer);
        OdUInt32 nLeft = numBytes;
        if (m_pCurrentPage) {
            const OdUInt64 nOffset = m_nPosition % m_nPageSize;
            const OdUInt32 nPiece = OdUInt32(std::min<OdUInt64>(nLeft, m_nPageSize - nOffset));
            std::memcpy(m_pCurrentPage->data() + nOffset, pIn, nPiece);
            pIn += nPiece;
            nLeft -= nPiece;
            m_nPosition += nPiece;
        }
        while (nLeft) {
            if (m_pCurrentPage) {
                if (!m_pCurrentPage->pNext)
                    addPage();
                m_pCurrentPage = m_pCurrentPage->pNext;
            } else {
                addPage();
            }
            const OdUInt32 nPiece = std::min(nLeft, m_nPageSize);
            std::memcpy(m_pCurrentPage->data(), pIn, nPiece);
            pIn += nPiece;
            nLeft -= nPiece;
            m_nPosition += nPiece;
        }
        if (m_nPosition % m_nPageSize == 0)
            m_pCurrentPage = m_pCurrentPage->pNext;
        m_nLength = std::max(m_nLength, m_nPosition);
    }

    // Appends one page behind the last; it becomes current when there is none.
    void addPage()
    {
        auto* pPage = static_cast<OdMemoryStreamPage*>(odrxAlloc(sizeof(OdMemoryStreamPage) + m_nPageSize));
        if (!pPage)
            throw OdError(eOutOfMemory);
        pPage->pPrev = m_pLastPage;
        pPage->pNext = nullptr;
        if (m_pLastPage) {
            m_pLastPage->pNext = pPage;
            pPage->nStart = m_pLastPage->nStart + m_nPageSize;
            if (!m_pCurrentPage)
                m_pCurrentPage = pPage;
        } else {
            m_pFirstPage = m_pCurrentPage = pPage;
            pPage->nStart = 0;
        }
        m_pLastPage = pPage;
        ++m_nPageCount;
    }

private:
    // Frees every page behind pKeep (all pages for null).
    void freePagesAfter(OdMemoryStreamPage* pKeep)
    {
        OdMemoryStreamPage* pPage = pKeep ? pKeep->pNext : m_pFirstPage;
        while (pPage) {
            OdMemoryStreamPage* pNext = pPage->pNext;
            odrxFree(pPage);
            pPage = pNext;
        }
        if (pKeep)
            pKeep->pNext = nullptr;
        else
            m_pFirstPage = m_pLastPage = m_pCurrentPage = nullptr;
    }

    OdUInt64 m_nPageCount = 0;
    OdMemoryStreamPage* m_pFirstPage = nullptr;
    OdMemoryStreamPage* m_pCurrentPage = nullptr;
    OdMemoryStreamPage* m_pLastPage = nullptr;
    OdUInt64 m_nPosition = 0;
    OdUInt64 m_nLength = 0;
    OdUInt32 m_nPageSize;
};

// The heap stream: 1024-byte pages, counted, answering as an OdStreamBuf.
typedef OdMemoryStreamImpl<OdStreamBuf> OdMemoryStream;
