#pragma once
// OdGsThreadUpdateContext: one worker's part of the update of a cached container. It
// knows its vectorizer and its current update state and moves from any state to any
// other: it undoes the recorded steps of each level up to the common ancestor and
// replays them down to the target. Extents the worker gathers while a state is
// current are collected here without a lock and merged into the state when the
// context leaves it.
//
// Made on the worker's thread: with a per-thread map the context stores itself in the
// calling thread's entry (a thread without one raises OdError eInvalidInput before
// anything changes); without a map it is the update's single context. It gives the
// vectorizer the live section of the update: the model's own, else the section the
// model designates for the container's drawable id. It ends by clearing the live
// section, merging its extents into the current state and releasing it.

#include "gs/cache/OdGsUpdateState.h"

#include <algorithm>
#include <vector>

class OdGsBaseVectorizer;
class OdGsLayerNode;

class OdGsThreadUpdateContext {
public:
    enum Flags : OdUInt32 {
        // The flag 0x10 of the state moved to last.
        kStateFlagMirror = 0x1,
        kDeviceShared = 0x2,
        kSeveralViews = 0x4,
    };

    OdGsThreadUpdateContext(OdGsBaseVectorizer& vectorizer, OdGsContainerUpdateRecord& record);
    ~OdGsThreadUpdateContext();
    OdGsThreadUpdateContext(const OdGsThreadUpdateContext&) = delete;
    OdGsThreadUpdateContext& operator=(const OdGsThreadUpdateContext&) = delete;

    OdGsBaseVectorizer& vectorizer() const { return m_vectorizer; }
    OdGsContainerUpdateRecord& record() const { return m_record; }
    OdUInt32 flags() const { return m_flags; }
    OdGsUpdateExtents& extents() { return m_extents; }
    OdGsUpdateState* currentState() const { return m_pCurrent.get(); }

    // Moves to the state: undoes levels up to the common ancestor, replays levels
    // down to the target. Nothing happens when it is the current state.
    void switchTo(OdGsUpdateState* pTarget);
    // Makes the state current. With bDescend, a move into a child gives it the
    // vectorizer's recorded steps, and a move out of a child gives them back.
    void setCurrentState(OdGsUpdateState* pState, bool bDescend);

    // Each layer node is listed once, in the order of first use.
    void addUsedLayerNode(OdGsLayerNode* pNode)
    {
        if (pNode && std::find(m_usedLayers.begin(), m_usedLayers.end(), pNode) == m_usedLayers.end())
            m_usedLayers.push_back(pNode);
    }
    const std::vector<OdGsLayerNode*>& usedLayerNodes() const { return m_usedLayers; }

private:
    void mirrorStateFlag(const OdGsUpdateState& state);

    OdGsUpdateExtents m_extents;
    OdGsBaseVectorizer& m_vectorizer;
    OdGsContainerUpdateRecord& m_record;
    OdUInt32 m_flags = 0;
    OdGsUpdateStatePtr m_pCurrent;
    std::vector<OdGsLayerNode*> m_usedLayers;
};
