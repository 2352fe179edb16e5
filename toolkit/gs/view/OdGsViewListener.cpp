#include "gs/view/OdGsViewListener.h"

void OdGsViewListener::onViewDataReleased(OdGsViewImpl*) {}

void OdGsViewListener::onViewRemoved(OdGsViewImpl*) {}

void OdGsViewOwner::addListener(OdGsViewListener* pListener)
{
    OdGsViewListenerPtr p(pListener);
    if (p && !m_listeners.contains(p))
        m_listeners.append(p);
}

void OdGsViewOwner::removeListener(OdGsViewListener* pListener)
{
    OdGsViewListenerArray::size_type i = 0;
    if (m_listeners.find(OdGsViewListenerPtr(pListener), i))
        m_listeners.removeAt(i);
}

void OdGsViewOwner::notifyViewRemoved(OdGsViewImpl* pView)
{
    // The snapshot shares the block, so a listener that changes the live array gives
    // it a block of its own and the walk goes on over the old one.
    const OdGsViewListenerArray snapshot(m_listeners);
    for (const OdGsViewListenerPtr& pListener : snapshot) {
        if (m_listeners.contains(pListener))
            pListener->onViewRemoved(pView);
    }
}

OdGsViewLocalIdCache::~OdGsViewLocalIdCache()
{
    for (const OdGsViewListenerPtr& pListener : m_listeners) {
        try {
            pListener->onViewDataReleased(m_pOwnerView);
        } catch (...) {
            // A view being destroyed has no one to report to; the others are still told.
        }
    }
}

void OdGsViewLocalIdCache::addListener(OdGsViewListener* pListener)
{
    OdGsViewListenerPtr p(pListener);
    if (p && !m_listeners.contains(p))
        m_listeners.append(p);
}
