#pragma once
// The objects a view tells when it goes.
//
// OdGsViewListener: an object that keeps something for a view. Operation 11 is called
// by the view's local-id cache as the view is destroyed (the listener holds per-view
// data it should drop); operation 12 by the view's owner as the view is destroyed.
// Both default to nothing.
//
// OdGsViewOwner: the object views are attached to (their viewOwner). It keeps counted
// listeners and tells each of them when one of its views goes. A listener may remove
// listeners (itself included) while it is told; one removed before its turn is not told.
//
// OdGsViewLocalIdCache: the view's cache of the last model asked for its local id of the
// view, with the listeners that hold per-view data; it tells them, once, when it goes.

#include "runtime/OdArray.h"
#include "runtime/OdRxObject.h"

class OdGsModel;
class OdGsViewImpl;

class OdGsViewListener : public OdRxObject {
public:
    virtual void onViewDataReleased(OdGsViewImpl* pView);
    virtual void onViewRemoved(OdGsViewImpl* pView);
};
typedef OdSmartPtr<OdGsViewListener> OdGsViewListenerPtr;
typedef OdArray<OdGsViewListenerPtr> OdGsViewListenerArray;

class OdGsViewOwner : public OdRxObject {
public:
    // A listener already present is not added again; null is ignored.
    void addListener(OdGsViewListener* pListener);
    void removeListener(OdGsViewListener* pListener);
    const OdGsViewListenerArray& listeners() const { return m_listeners; }

    // Tells every listener, in order, that pView is being destroyed.
    void notifyViewRemoved(OdGsViewImpl* pView);

private:
    OdGsViewListenerArray m_listeners;
};
typedef OdSmartPtr<OdGsViewOwner> OdGsViewOwnerPtr;

class OdGsViewLocalIdCache {
public:
    explicit OdGsViewLocalIdCache(OdGsViewImpl* pOwnerView) : m_pOwnerView(pOwnerView) {}
    // Tells each listener (operation 11, with the owner view), then releases them.
    ~OdGsViewLocalIdCache();
    OdGsViewLocalIdCache(const OdGsViewLocalIdCache&) = delete;
    OdGsViewLocalIdCache& operator=(const OdGsViewLocalIdCache&) = delete;

    // The cached id when pModel is the model last asked, else false.
    bool lookUp(const OdGsModel* pModel, OdUInt32& localId) const
    {
        if (!m_pModel || m_pModel != pModel)
            return false;
        localId = m_localId;
        return true;
    }
    void store(OdGsModel* pModel, OdUInt32 localId)
    {
        m_pModel = pModel;
        m_localId = localId;
    }

    void addListener(OdGsViewListener* pListener);
    const OdGsViewListenerArray& listeners() const { return m_listeners; }

private:
    OdGsModel* m_pModel = nullptr;
    OdUInt32 m_localId = 0;
    OdGsViewListenerArray m_listeners;
    OdGsViewImpl* m_pOwnerView;
};
