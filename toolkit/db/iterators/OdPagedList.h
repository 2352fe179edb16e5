#pragma once
// OdPagedList: the entries of an entity owner in a chain of fixed-capacity pages.
// An entry is pointer-wide: an object id's stub in an id list, an entity pointer
// in a pointer list; the list never goes into a file. Entries are only appended;
// pages are freed with the list.
//
// A position is (page, index); it is valid when the page is not null and the
// index is below the page's count. Stepping skips empty pages both ways; the end
// position is (last page, its count), and stepping back before the first entry
// makes the index wrap to 0xFFFFFFFF, which is not valid.

#include "runtime/OdaCommon.h"

class OdPagedList {
public:
    struct Page {
        Page* pNext;
        Page* pPrev;
        OdUInt32 nCount;
        // The page's entries follow its header.
        void** entries() { return reinterpret_cast<void**>(this + 1); }
        void* const* entries() const { return reinterpret_cast<void* const*>(this + 1); }
    };

    struct Position {
        Page* pPage = nullptr;
        OdUInt32 nIndex = 0;

        bool isValid() const { return pPage && nIndex < pPage->nCount; }
        void* entry() const { return pPage->entries()[nIndex]; }
        // One step forward: nothing for a null page.
        void next();
        // One step back: nothing for a null page.
        void previous();
        // Moves forward over empty pages without stepping (used where a walk
        // starts at the first page).
        void settle();
        bool operator==(const Position& other) const = default;
    };

    static constexpr OdUInt32 kDefaultPageCapacity = 64;

    // A capacity of 0 counts as 1.
    explicit OdPagedList(OdUInt32 pageCapacity = kDefaultPageCapacity);
    ~OdPagedList();
    OdPagedList(const OdPagedList&) = delete;
    OdPagedList& operator=(const OdPagedList&) = delete;

    // Adds an empty page at the end and gives it; OdError code 9 when no memory is left.
    Page* appendPage();
    // Stores the entry in the last page, or in a new one when it is full.
    void append(void* pEntry);
    // The last valid entry from the end position back; invalid for an empty list.
    Position lastEntry() const;

    // The first position from start on (moving to the next page when an index
    // passes its page's count) whose entry is pEntry. Walking past the last
    // page, as for an entry that is not there, throws OdError code 28.
    Position find(Position start, const void* pEntry) const;

    Position begin() const { return Position{m_pFirst, 0}; }
    Position end() const { return Position{m_pLast, m_pLast ? m_pLast->nCount : 0}; }

    Page* firstPage() const { return m_pFirst; }
    Page* lastPage() const { return m_pLast; }
    OdUInt32 pageCount() const { return m_nPages; }
    OdUInt32 pageCapacity() const { return m_nCapacity; }
    OdUInt32 count() const { return m_nCount; }
    bool isEmpty() const { return m_nCount == 0; }
    // Counts an entry stored into a page directly.
    void addToCount(OdUInt32 n) { m_nCount += n; }

private:
    Page* m_pFirst = nullptr;
    Page* m_pLast = nullptr;
    OdUInt32 m_nPages = 0;
    OdUInt32 m_nCapacity;
    OdUInt32 m_nCount = 0;
};
