#pragma once
// OdDbIdMap: a database's map from handles to stubs, a B-tree whose keys are the
// stubs themselves ordered by their handles as unsigned 64-bit numbers. Nodes hold
// up to 22 keys; a full node splits around its 12th key. The map owns its stubs
// and frees them through its stub factory when it is destroyed. It also keeps the
// handle seed above every handle it holds.

#include "db/core/OdDbStub.h"
#include "db/core/OdDbStubFactory.h"

class OdDbIdMap {
public:
    static constexpr int kMaxKeys = 22;

    explicit OdDbIdMap(OdDbStubFactory* pFactory = odDbStubFactory()) : m_pFactory(pFactory) {}
    ~OdDbIdMap();
    OdDbIdMap(const OdDbIdMap&) = delete;
    OdDbIdMap& operator=(const OdDbIdMap&) = delete;

    // The stub of the handle, or null.
    OdDbStub* find(OdUInt64 handle) const;
    // A new stub for the handle made by the factory and inserted. A handle already
    // present throws OdError code 15 and changes nothing (the new stub is freed).
    // The seed rises to handle + 1 when it is not above the handle.
    OdDbStub* add(OdDbDatabase* pDb, OdUInt64 handle);
    // False (and nothing changes) when a stub with the same handle is present.
    bool insert(OdDbStub* pStub);

    OdUInt64 handleSeed() const { return m_nHandleSeed; }
    void setHandleSeed(OdUInt64 seed) { m_nHandleSeed = seed; }
    OdUInt32 size() const { return m_nStubs; }

private:
    // The tests' fixture reads the tree.
    friend class OdDbIdMapTest;

    struct Node {
        OdInt32 nKeys = 0;
        OdDbStub* keys[kMaxKeys] = {};
        Node* children[kMaxKeys + 1] = {};
    };
    struct Split {
        OdDbStub* pMedian = nullptr;
        Node* pRight = nullptr;
    };

    static int position(const Node* pNode, OdUInt64 handle);
    // Inserts into the subtree; false for a duplicate. A split of pNode comes back
    // in split.
    static bool insertInto(Node* pNode, OdDbStub* pStub, Split& split);
    static void placeOrSplit(Node* pNode, int pos, OdDbStub* pKey, Node* pRightChild, Split& split);
    void freeNode(Node* pNode);

    Node* m_pRoot = nullptr;
    OdUInt64 m_nHandleSeed = 1;
    OdUInt32 m_nStubs = 0;
    OdDbStubFactory* m_pFactory;
};
