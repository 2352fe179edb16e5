#pragma once
// Test support: rebuilds the old items a difference body describes from the
// current items, so that tests can check a body against the snapshot it came from.
// The body is read from the OdDbUndoObjFiler it was written to.

#include "db/core/OdDbUndoObjFiler.h"
#include "runtime/OdError.h"

#include <map>
#include <set>
#include <vector>

// One item of the rebuilt list: an item of the current data or of the body.
struct DiffItemRef {
    const OdDbUndoObjFiler* pFiler;
    OdUInt32 index;
};

// The items a body put back with its position, and the current items it dropped.
// Throws OdError eInvalidInput for a body that does not parse or drops past the end.
inline std::vector<DiffItemRef> rebuildFromDiff(OdDbUndoObjFiler* pBody, const OdDbUndoObjFiler* pCurrent)
{
    const OdUInt32 nCurrent = pCurrent->itemCount();
    std::map<OdInt32, std::vector<DiffItemRef>> putBacks;
    std::set<OdInt32> dropped;
    auto readItem = [&](std::vector<DiffItemRef>& into) {
        const int type = pBody->readInt8();
        if (type == OdDbUndoObjFiler::kFree)
            throw OdError(eInvalidInput);
        if (type == OdDbUndoObjFiler::kBytes)
            pBody->readInt32();  // the byte count precedes the bytes item
        into.push_back({pBody, pBody->position()});
        pBody->setPosition(pBody->position() + 1);
    };
    pBody->rewind();
    for (;;) {
        if (pBody->position() >= pBody->itemCount())
            throw OdError(eInvalidInput);  // no end byte
        const int op = pBody->readInt8();
        if (op == 4)
            break;
        const OdInt32 n = op == 1 || op == 3 ? pBody->readInt32() : 1;
        const OdInt32 position = pBody->readInt32();
        if (n < 1 || position < 0 || OdUInt32(position) > nCurrent)
            throw OdError(eInvalidInput);
        if (op == 0 || op == 1) {
            for (OdInt32 k = 0; k < n; ++k)
                readItem(putBacks[position]);
        } else if (op == 2 || op == 3) {
            if (OdUInt64(position) + OdUInt64(n) > nCurrent)
                throw OdError(eInvalidInput);
            for (OdInt32 k = 0; k < n; ++k)
                dropped.insert(position + k);
        } else {
            throw OdError(eInvalidInput);
        }
    }
    std::vector<DiffItemRef> result;
    for (OdUInt32 k = 0; k <= nCurrent; ++k) {
        if (auto it = putBacks.find(OdInt32(k)); it != putBacks.end())
            result.insert(result.end(), it->second.begin(), it->second.end());
        if (k < nCurrent && !dropped.count(OdInt32(k)))
            result.push_back({pCurrent, k});
    }
    return result;
}

// Whether the rebuilt list holds exactly the items of pOld.
inline bool rebuiltEquals(const std::vector<DiffItemRef>& rebuilt, const OdDbUndoObjFiler* pOld)
{
    if (rebuilt.size() != pOld->itemCount())
        return false;
    for (OdUInt32 i = 0; i < rebuilt.size(); ++i) {
        if (!pOld->itemsEqual(i, rebuilt[i].pFiler, rebuilt[i].index))
            return false;
    }
    return true;
}
