#pragma once
// OdDbIdMap: a database's map from handles to stubs, a B-tree whose keys are the
// stubs themselves ordered by their handles as unsigned 64-bit numbers. Nodes hold
// up to 22 keys; a full node splits around its 12th key. The map owns its stubs
// and frees them through its stub factory when it is destroyed. It also keeps the
// handle seed above every handle it holds.

#include "db/core/OdDbStub.h"
#include "db/core/OdDbStubFactory.h"

#include <vector>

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
    // Calls visit for every stub in handle order; for tests and walks of the database.
    template <class F>
    void forEach(F&& visit) const
    {
        walk(m_pRoot, visit);
    }

    // The handles of every node, breadth first from the root: the tree's shape.
    std::vector<std::vector<OdUInt64>> nodeHandles() const
    {
        std::vector<std::vector<OdUInt64>> nodes;
        std::vector<const Node*> queue;
        if (m_pRoot)
            queue.push_back(m_pRoot);
        for (std::size_t i = 0; i < queue.size(); ++i) {
            const Node* pNode = queue[i];
            std::vector<OdUInt64>& keys = nodes.emplace_back();
            for (int k = 0; k < pNode->nKeys; ++k)
                keys.push_back(pNode->keys[k]->handle());
            for (int k = 0; k <= pNode->nKeys; ++k) {
                if (pNode->children[k])
                    queue.push_back(pNode->children[k]);
            }
        }
        return nodes;
    }

private:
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
    template <class F>
    static void walk(const Node* pNode, F& visit)
    {
        if (!pNode)
            return;
        for (int i = 0; i < pNode->nKeys; ++i) {
            walk(pNode->children[i], visit);
            visit(pNode->keys[i]);
        }
        walk(pNode->children[pNode->nKeys], visit);
    }

    Node* m_pRoot = nullptr;
    OdUInt64 m_nHandleSeed = 1;
    OdUInt32 m_nStubs = 0;
    OdDbStubFactory* m_pFactory;
};
