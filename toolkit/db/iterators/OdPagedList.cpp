/*
 * Grows a doubly linked chain of pages at its tail and moves positions along it. append takes a
 * new page from appendPage once the last one is full, and lastEntry steps back from the end with
 * previous. find does its own walk instead of using next.
 */
#include "db/iterators/OdPagedList.h"

#include "runtime/OdAlloc.h"
#include "runtime/OdError.h"

void OdPagedList::Position::next()
{
    if (!pPage)
        return;
    ++nIndex;
    settle();
}

void OdPagedList::Position::settle()
{
    // The index carries over: with page counts 2, 0 and 1, index 2 on the first page becomes index
    // 0 on the third. The last page is not left, so a step past the last entry lands on end().
    while (pPage && pPage->pNext && nIndex >= pPage->nCount) {
        nIndex -= pPage->nCount;
        pPage = pPage->pNext;
    }
}

void OdPagedList::Position::previous()
{
    if (!pPage)
        return;
    while (pPage->pPrev && nIndex == 0) {
        pPage = pPage->pPrev;
        nIndex = pPage->nCount;
    }
    --nIndex;  // wraps before the first entry
}

OdPagedList::OdPagedList(OdUInt32 pageCapacity) : m_nCapacity(pageCapacity ? pageCapacity : 1) {}

OdPagedList::~OdPagedList()
{
    for (Page* pPage = m_pFirst; pPage;) {
        Page* pNext = pPage->pNext;
        odrxFree(pPage);
        pPage = pNext;
    }
}

OdPagedList::Page* OdPagedList::appendPage()
{
    void* pBlock = odrxAlloc(sizeof(Page) + std::size_t(m_nCapacity) * sizeof(void*));
    // Throwing before any link or count changes leaves the list as it was.
    if (!pBlock)
        throw OdError(eOutOfMemory);
    Page* pPage = static_cast<Page*>(pBlock);
    pPage->pNext = nullptr;
    pPage->pPrev = m_pLast;
    pPage->nCount = 0;
    if (m_pLast)
        m_pLast->pNext = pPage;
    else
        m_pFirst = pPage;
    m_pLast = pPage;
    ++m_nPages;
    return pPage;
}

void OdPagedList::append(void* pEntry)
{
    Page* pPage = m_pLast && m_pLast->nCount < m_nCapacity ? m_pLast : appendPage();
    pPage->entries()[pPage->nCount++] = pEntry;
    ++m_nCount;
}

OdPagedList::Position OdPagedList::lastEntry() const
{
    Position at = end();
    at.previous();
    return at;
}

OdPagedList::Position OdPagedList::find(Position start, const void* pEntry) const
{
    Position at = start;
    for (;;) {
        if (!at.pPage)
            throw OdError(eInvalidIndex);
        if (at.nIndex >= at.pPage->nCount) {
            // The surplus index is dropped here, not carried over as in settle.
            at.pPage = at.pPage->pNext;
            at.nIndex = 0;
            continue;
        }
        if (at.entry() == pEntry)
            return at;
        ++at.nIndex;
    }
}
