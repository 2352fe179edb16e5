/*
 * Serves blocks from pages grouped by block size, each class keeping one list of pages with free
 * blocks and one of full pages. alloc takes the first free block of the first available page, and
 * release puts it back at the front of that page's chain. The header in front of a block leads to
 * its page, from there to the size class and on to the owning heap. Pages move between the two
 * lists as their free count reaches or leaves zero.
 */
#include "runtime/EnhAllocator.h"

#include "runtime/OdAlloc.h"
#include "runtime/OdError.h"

#include <algorithm>
#include <new>

namespace {

typedef EnhAllocator::Page Page;

Page*& headerAt(unsigned char* pBlock)
{
    return *reinterpret_cast<Page**>(pBlock);
}

// The link shares its bytes with caller data, so it is valid only while the block is free.
unsigned char*& linkAt(unsigned char* pBlock)
{
    return *reinterpret_cast<unsigned char**>(pBlock + OdAllocatorHeap::kHeaderSize);
}

void freeList(Page* pPage)
{
    while (pPage) {
        Page* pNext = pPage->pNext;
        odrxFree(pPage);
        pPage = pNext;
    }
}

}  // namespace

EnhAllocator::~EnhAllocator()
{
    for (auto& entry : m_classes) {
        freeList(entry.second.pAvailable);
        freeList(entry.second.pFull);
    }
}

void* EnhAllocator::alloc(std::size_t nBytes)
{
    const std::size_t blockSize = blockSizeFor(nBytes);
    auto found = m_classes.find(blockSize);
    const bool newClass = found == m_classes.end();
    if (newClass) {
        try {
            found = m_classes.emplace(blockSize, SizeClass()).first;
        } catch (const std::bad_alloc&) {
            throw OdError(eOutOfMemory);
        }
        // Set after insertion, because ownerOf reaches the heap through the class.
        found->second.pOwner = this;
    }
    SizeClass& sizeClass = found->second;
    if (!sizeClass.pAvailable) {
        try {
            newPage(sizeClass, blockSize);
        } catch (...) {
            // A class created for this request is removed again, so a failed alloc leaves no empty
            // entry behind.
            if (newClass)
                m_classes.erase(found);
            throw;
        }
    }

    Page* pPage = sizeClass.pAvailable;
    unsigned char* pBlock = pPage->pFirstFree;
    if (--pPage->freeCount == 0) {
        pPage->pFirstFree = nullptr;
        unlink(sizeClass.pAvailable, pPage);
        pushFront(sizeClass.pFull, pPage);
    } else if (linkAt(pBlock)) {
        pPage->pFirstFree = linkAt(pBlock);
    } else {
        // A null link with blocks still free means pBlock was the first untouched one, so the next
        // untouched block follows it in memory. It gets its header and null link only now, which
        // spares newPage from walking the whole page.
        unsigned char* pNext = pBlock + blockSize;
        headerAt(pNext) = pPage;
        linkAt(pNext) = nullptr;
        pPage->pFirstFree = pNext;
    }
    return pBlock + kHeaderSize;
}

EnhAllocator::Page* EnhAllocator::newPage(SizeClass& sizeClass, std::size_t blockSize)
{
    // A block larger than kPageSize gets a page of its own, so blocksPerPage is at least 1.
    const std::size_t area = std::max(blockSize, kPageSize);
    void* pMemory = odrxAlloc(sizeof(Page) + area);
    if (!pMemory)
        throw OdError(eOutOfMemory);
    Page* pPage = static_cast<Page*>(pMemory);
    pPage->blockSize = blockSize;
    pPage->blocksPerPage = area / blockSize;
    pPage->pClass = &sizeClass;
    pPage->freeCount = pPage->blocksPerPage;
    pPage->pFirstFree = reinterpret_cast<unsigned char*>(pPage + 1);
    headerAt(pPage->pFirstFree) = pPage;
    linkAt(pPage->pFirstFree) = nullptr;
    pushFront(sizeClass.pAvailable, pPage);
    return pPage;
}

void EnhAllocator::release(void* pCallerBytes)
{
    unsigned char* pBlock = static_cast<unsigned char*>(pCallerBytes) - kHeaderSize;
    Page* pPage = headerAt(pBlock);
    SizeClass& sizeClass = *pPage->pClass;
    // Read before the count goes up, since it tells which list holds the page. A page with a
    // single block is both full before and all free after.
    const bool wasFull = pPage->freeCount == 0;
    linkAt(pBlock) = pPage->pFirstFree;
    pPage->pFirstFree = pBlock;
    const bool allFree = ++pPage->freeCount == pPage->blocksPerPage;
    if (wasFull) {
        unlink(sizeClass.pFull, pPage);
        if (allFree && sizeClass.pAvailable)
            odrxFree(pPage);
        else
            pushFront(sizeClass.pAvailable, pPage);
    } else if (allFree && sizeClass.pAvailable != pPage) {
        unlink(sizeClass.pAvailable, pPage);
        odrxFree(pPage);
    }
}

EnhAllocator* EnhAllocator::ownerOf(void* pCallerBytes)
{
    unsigned char* pBlock = static_cast<unsigned char*>(pCallerBytes) - kHeaderSize;
    return headerAt(pBlock)->pClass->pOwner;
}

bool EnhAllocator::isEmpty() const
{
    // A class keeps at least one page once it has had one, so this stays false after the first
    // successful alloc, even with no block in use.
    return std::all_of(m_classes.begin(), m_classes.end(),
        [](const auto& entry) { return !entry.second.pAvailable && !entry.second.pFull; });
}

const EnhAllocator::SizeClass* EnhAllocator::sizeClass(std::size_t nBytes) const
{
    const auto found = m_classes.find(blockSizeFor(nBytes));
    return found == m_classes.end() ? nullptr : &found->second;
}
