/*
 * Keeps stubs in a B-tree ordered by handle. add makes a stub and hands it to insert; insertInto
 * goes down to a leaf, where placeOrSplit puts the key. A full node splits and its middle key
 * travels back up in a Split, which can split the parents in turn, until insert puts a new root on
 * top. A duplicate is met on the way down, before a node changes, so a refused insert leaves the
 * tree as it was.
 */
#include "db/core/OdDbIdMap.h"

#include "runtime/OdError.h"

OdDbIdMap::~OdDbIdMap()
{
    freeNode(m_pRoot);
}

void OdDbIdMap::freeNode(Node* pNode)
{
    if (!pNode)
        return;
    for (int i = 0; i < pNode->nKeys; ++i)
        m_pFactory->freeStub(pNode->keys[i]);
    // A node with n keys has n + 1 children, hence the <=; in a leaf they are null and end the
    // recursion.
    for (int i = 0; i <= pNode->nKeys; ++i)
        freeNode(pNode->children[i]);
    delete pNode;
}

int OdDbIdMap::position(const Node* pNode, OdUInt64 handle)
{
    // One past the last key below the handle, scanning from the last key down.
    int pos = pNode->nKeys;
    // With keys 10, 20, 30, handle 20 gives 1, the key itself, and 25 gives 2, which is also the
    // child holding handles between 20 and 30.
    while (pos > 0 && OdUInt64(pNode->keys[pos - 1]->handle()) >= handle)
        --pos;
    return pos;
}

OdDbStub* OdDbIdMap::find(OdUInt64 handle) const
{
    for (const Node* pNode = m_pRoot; pNode;) {
        const int pos = position(pNode, handle);
        if (pos < pNode->nKeys && OdUInt64(pNode->keys[pos]->handle()) == handle)
            return pNode->keys[pos];
        pNode = pNode->children[pos];
    }
    return nullptr;
}

void OdDbIdMap::placeOrSplit(Node* pNode, int pos, OdDbStub* pKey, Node* pRightChild, Split& split)
{
    if (pNode->nKeys < kMaxKeys) {
        // Moves from the end down so that no entry is overwritten before it is copied. The new
        // child goes to the right of its key, at pos + 1.
        for (int i = pNode->nKeys; i > pos; --i) {
            pNode->keys[i] = pNode->keys[i - 1];
            pNode->children[i + 1] = pNode->children[i];
        }
        pNode->keys[pos] = pKey;
        pNode->children[pos + 1] = pRightChild;
        ++pNode->nKeys;
        return;
    }
    // The 23 keys in order with their 24 children: the left node keeps keys 0-10,
    // key 11 goes up, a new node takes keys 12-22.
    OdDbStub* keys[kMaxKeys + 1];
    Node* children[kMaxKeys + 2];
    // Adding 230 to a leaf of 10 to 220 gives pos 22: 10 to 110 stay, 120 goes up and 130 to 230
    // move to the new node.
    for (int i = 0, j = 0; i <= kMaxKeys; ++i)
        keys[i] = i == pos ? pKey : pNode->keys[j++];
    for (int i = 0, j = 0; i <= kMaxKeys + 1; ++i)
        children[i] = i == pos + 1 ? pRightChild : pNode->children[j++];
    Node* pRight = new Node;
    constexpr int kLeft = kMaxKeys / 2;  // 11
    *pNode = Node();
    for (int i = 0; i < kLeft; ++i) {
        pNode->keys[i] = keys[i];
        pRight->keys[i] = keys[kLeft + 1 + i];
    }
    for (int i = 0; i <= kLeft; ++i) {
        pNode->children[i] = children[i];
        pRight->children[i] = children[kLeft + 1 + i];
    }
    pNode->nKeys = pRight->nKeys = kLeft;
    split.pMedian = keys[kLeft];
    split.pRight = pRight;
}

bool OdDbIdMap::insertInto(Node* pNode, OdDbStub* pStub, Split& split)
{
    const OdUInt64 handle = pStub->handle();
    int pos = position(pNode, handle);
    if (pos < pNode->nKeys && OdUInt64(pNode->keys[pos]->handle()) == handle)
        return false;
    // Inner nodes have all their children, so a null first child marks a leaf.
    if (!pNode->children[0]) {
        placeOrSplit(pNode, pos, pStub, nullptr, split);
        return true;
    }
    Split childSplit;
    if (!insertInto(pNode->children[pos], pStub, childSplit))
        return false;
    if (childSplit.pMedian) {
        pos = position(pNode, childSplit.pMedian->handle());
        placeOrSplit(pNode, pos, childSplit.pMedian, childSplit.pRight, split);
    }
    return true;
}

bool OdDbIdMap::insert(OdDbStub* pStub)
{
    Split split;
    if (!m_pRoot) {
        m_pRoot = new Node;
        m_pRoot->keys[0] = pStub;
        m_pRoot->nKeys = 1;
        return true;
    }
    if (!insertInto(m_pRoot, pStub, split))
        return false;
    // The tree gains height only here, at the root, which keeps all leaves at the same depth.
    if (split.pMedian) {
        Node* pRoot = new Node;
        pRoot->keys[0] = split.pMedian;
        pRoot->children[0] = m_pRoot;
        pRoot->children[1] = split.pRight;
        pRoot->nKeys = 1;
        m_pRoot = pRoot;
    }
    return true;
}

OdDbStub* OdDbIdMap::add(OdDbDatabase* pDb, OdUInt64 handle)
{
    OdDbStub* pStub = m_pFactory->createStub(pDb, handle);
    bool bInserted;
    try {
        bInserted = insert(pStub);
    } catch (...) {
        m_pFactory->freeStub(pStub);
        throw;
    }
    if (!bInserted) {
        m_pFactory->freeStub(pStub);
        throw OdError(eDuplicateHandle);
    }
    ++m_nStubs;
    // The seed starts at 1; adding 0x42 makes it 0x43, and adding 0x10 afterwards leaves it there.
    if (!(m_nHandleSeed > handle))
        m_nHandleSeed = handle + 1;
    return pStub;
}
