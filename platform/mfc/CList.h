// CList: a doubly linked list of values, iterated with POSITION (GetHeadPosition, GetNext, ...).
// A POSITION stays valid until its element is removed. Asking for the head or tail of an empty
// list, or passing a null POSITION, raises CInvalidArgException. The list owns its values; a
// list of pointers does not own what they point to.
// Nodes come from blocks the list keeps: a removed element's node is kept for the next element
// added, so that a list emptied and filled again (a layer read back for an undo step) allocates
// nothing per element. Blocks stay under 1 KB. RemoveAll and the destructor give the blocks back.
// Archive form: WriteCount of the elements, then each through SerializeElements.
#pragma once

#include "AfxCollectionHelpers.h"
#include "CObject.h"

#include <algorithm>
#include <new>

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject {
protected:
    struct CNode {
        CNode* pNext;
        CNode* pPrev;
        TYPE data;
    };

public:
    explicit CList(INT_PTR nBlockSize = 10) : m_nBlockSize(std::max<INT_PTR>(nBlockSize, 1)) {}
    ~CList() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    TYPE& GetHead() { return NonEmpty(m_pNodeHead)->data; }
    const TYPE& GetHead() const { return NonEmpty(m_pNodeHead)->data; }
    TYPE& GetTail() { return NonEmpty(m_pNodeTail)->data; }
    const TYPE& GetTail() const { return NonEmpty(m_pNodeTail)->data; }

    TYPE RemoveHead() {
        CNode* node = NonEmpty(m_pNodeHead);
        TYPE value = node->data;
        Unlink(node);
        return value;
    }
    TYPE RemoveTail() {
        CNode* node = NonEmpty(m_pNodeTail);
        TYPE value = node->data;
        Unlink(node);
        return value;
    }

    POSITION AddHead(ARG_TYPE newElement) { return Link(NewNode(newElement), nullptr, m_pNodeHead); }
    POSITION AddTail(ARG_TYPE newElement) { return Link(NewNode(newElement), m_pNodeTail, nullptr); }
    // Copies of another list's elements, keeping their order.
    void AddHead(CList* pNewList) {
        for (POSITION pos = pNewList->GetTailPosition(); pos != nullptr;) AddHead(pNewList->GetPrev(pos));
    }
    void AddTail(CList* pNewList) {
        for (POSITION pos = pNewList->GetHeadPosition(); pos != nullptr;) AddTail(pNewList->GetNext(pos));
    }

    void RemoveAll() {
        CNode* node = m_pNodeHead;
        while (node != nullptr) {
            CNode* next = node->pNext;
            node->~CNode();
            node = next;
        }
        m_pNodeHead = m_pNodeTail = nullptr;
        m_nCount = 0;
        m_pNodeFree = nullptr;
        while (m_pBlocks != nullptr) {
            Block* next = m_pBlocks->next;
            ::operator delete(m_pBlocks);
            m_pBlocks = next;
        }
        m_nBlockNodes = 0;
    }

    POSITION GetHeadPosition() const { return ToPosition(m_pNodeHead); }
    POSITION GetTailPosition() const { return ToPosition(m_pNodeTail); }
    // The element at rPosition; rPosition moves to the next (null after the tail).
    TYPE& GetNext(POSITION& rPosition) {
        CNode* node = FromPosition(rPosition);
        rPosition = ToPosition(node->pNext);
        return node->data;
    }
    const TYPE& GetNext(POSITION& rPosition) const {
        CNode* node = FromPosition(rPosition);
        rPosition = ToPosition(node->pNext);
        return node->data;
    }
    TYPE& GetPrev(POSITION& rPosition) {
        CNode* node = FromPosition(rPosition);
        rPosition = ToPosition(node->pPrev);
        return node->data;
    }
    const TYPE& GetPrev(POSITION& rPosition) const {
        CNode* node = FromPosition(rPosition);
        rPosition = ToPosition(node->pPrev);
        return node->data;
    }
    TYPE& GetAt(POSITION position) { return FromPosition(position)->data; }
    const TYPE& GetAt(POSITION position) const { return FromPosition(position)->data; }
    void SetAt(POSITION pos, ARG_TYPE newElement) { FromPosition(pos)->data = newElement; }
    void RemoveAt(POSITION position) { Unlink(FromPosition(position)); }

    POSITION InsertBefore(POSITION position, ARG_TYPE newElement) {
        if (position == nullptr) return AddHead(newElement);
        CNode* at = FromPosition(position);
        return Link(NewNode(newElement), at->pPrev, at);
    }
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement) {
        if (position == nullptr) return AddTail(newElement);
        CNode* at = FromPosition(position);
        return Link(NewNode(newElement), at, at->pNext);
    }

    // The first element equal to searchValue after startAfter (from the head when null).
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const {
        CNode* node = startAfter == nullptr ? m_pNodeHead : FromPosition(startAfter)->pNext;
        for (; node != nullptr; node = node->pNext) {
            if (CompareElements<TYPE, std::remove_reference_t<ARG_TYPE>>(&node->data, &searchValue)) {
                return ToPosition(node);
            }
        }
        return nullptr;
    }
    // The position of the element at a zero-based index, or null when out of range.
    POSITION FindIndex(INT_PTR nIndex) const {
        if (nIndex < 0 || nIndex >= m_nCount) return nullptr;
        CNode* node = m_pNodeHead;
        while (nIndex-- > 0) node = node->pNext;
        return ToPosition(node);
    }

    void Serialize(CArchive& ar) override {
        CObject::Serialize(ar);
        if (ar.IsStoring()) {
            ar.WriteCount(static_cast<DWORD_PTR>(m_nCount));
            for (CNode* node = m_pNodeHead; node != nullptr; node = node->pNext) {
                SerializeElements<TYPE>(ar, &node->data, 1);
            }
        } else {
            // Appends; the count is not trusted for any allocation.
            for (DWORD_PTR n = ar.ReadCount(); n > 0; --n) {
                TYPE newData[1] = {};
                SerializeElements<TYPE>(ar, newData, 1);
                AddTail(newData[0]);
            }
        }
    }

protected:
    static POSITION ToPosition(CNode* node) { return reinterpret_cast<POSITION>(node); }
    static CNode* FromPosition(POSITION position) {
        if (position == nullptr || position == BEFORE_START_POSITION) AfxThrowInvalidArgException();
        return reinterpret_cast<CNode*>(position);
    }
    static CNode* NonEmpty(CNode* node) {
        if (node == nullptr) AfxThrowInvalidArgException();
        return node;
    }
    POSITION Link(CNode* node, CNode* prev, CNode* next) {
        node->pPrev = prev;
        node->pNext = next;
        (prev != nullptr ? prev->pNext : m_pNodeHead) = node;
        (next != nullptr ? next->pPrev : m_pNodeTail) = node;
        ++m_nCount;
        return ToPosition(node);
    }
    void Unlink(CNode* node) {
        (node->pPrev != nullptr ? node->pPrev->pNext : m_pNodeHead) = node->pNext;
        (node->pNext != nullptr ? node->pNext->pPrev : m_pNodeTail) = node->pPrev;
        FreeNode(node);
        --m_nCount;
    }

    CNode* m_pNodeHead = nullptr;
    CNode* m_pNodeTail = nullptr;
    INT_PTR m_nCount = 0;

private:
    // A node's memory while it holds no element.
    struct FreeSlot {
        FreeSlot* next;
    };
    union NodeSlot {
        FreeSlot free;
        alignas(CNode) unsigned char bytes[sizeof(CNode)];
    };
    // A block's header; its nodes follow it.
    struct alignas(NodeSlot) Block {
        Block* next;
    };
    static_assert(alignof(NodeSlot) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    // The largest block, in bytes. The C heap serves a request of 1 KB or more only after merging
    // the small blocks freed before it: a list filled right after many small objects were
    // deleted (a layer read back for an undo step) would make it merge them, and the objects
    // read next would have to be cut out of the merged blocks again.
    static constexpr size_t kLargestBlockBytes = 1000;
    static constexpr INT_PTR kLargestBlock =
        std::max<INT_PTR>(1, static_cast<INT_PTR>((kLargestBlockBytes - sizeof(Block)) / sizeof(NodeSlot)));

    CNode* NewNode(ARG_TYPE newElement) {
        if (m_pNodeFree == nullptr) AddBlock();
        FreeSlot* slot = m_pNodeFree;
        FreeSlot* const next = slot->next;
        // The slot stays free if the element's copy throws.
        CNode* node = ::new (static_cast<void*>(slot)) CNode{nullptr, nullptr, TYPE(newElement)};
        m_pNodeFree = next;
        return node;
    }
    void FreeNode(CNode* node) {
        node->~CNode();
        m_pNodeFree = ::new (static_cast<void*>(node)) FreeSlot{m_pNodeFree};
    }
    // Blocks start at the size the list was made with and double, up to kLargestBlock.
    void AddBlock() {
        const INT_PTR count = std::min(m_nBlockNodes == 0 ? m_nBlockSize : m_nBlockNodes * 2, kLargestBlock);
        auto* block = static_cast<Block*>(::operator new(sizeof(Block) + static_cast<size_t>(count) * sizeof(NodeSlot)));
        block->next = m_pBlocks;
        m_pBlocks = block;
        m_nBlockNodes = count;
        auto* slots = reinterpret_cast<NodeSlot*>(block + 1);
        for (INT_PTR i = count; i-- > 0;) m_pNodeFree = ::new (static_cast<void*>(&slots[i])) FreeSlot{m_pNodeFree};
    }

    INT_PTR m_nBlockSize;
    INT_PTR m_nBlockNodes = 0;  // nodes in the newest block
    Block* m_pBlocks = nullptr;
    FreeSlot* m_pNodeFree = nullptr;
};
