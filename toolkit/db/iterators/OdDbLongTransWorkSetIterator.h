#pragma once
// The iterator over a long transaction's work set, in id order. It reads the
// live work set (the long transaction outlives it) and stands only on entries
// that are primary or, with includeSecondary, secondary, and that are not marked
// removed or, with includeRemoved, are. The flag queries need an iterator that
// is not done (OdError_InvalidIndex otherwise).

#include "db/objects/OdDbLongTransaction.h"

class OdDbLongTransWorkSetIterator : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdDbLongTransWorkSetIterator)

    virtual void start(bool includeRemoved = false, bool includeSecondary = false) = 0;
    virtual bool done() const = 0;
    virtual void step() = 0;
    // The current entry's id; the null id when done.
    virtual OdDbObjectId objectId() const = 0;
    virtual bool isErased() const = 0;
    virtual bool isRemoved() const = 0;
    virtual bool isPrimary() const = 0;

    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdDbLongTransWorkSetIterator> OdDbLongTransWorkSetIteratorPtr;

class OdDbLongTransWorkSetIteratorImpl : public OdDbLongTransWorkSetIterator {
public:
    explicit OdDbLongTransWorkSetIteratorImpl(const OdDbLongTransactionImpl::WorkSet* pWorkSet)
        : m_pWorkSet(pWorkSet), m_current(pWorkSet->end())
    {
    }

    void start(bool includeRemoved, bool includeSecondary) override;
    bool done() const override { return m_current == m_pWorkSet->end(); }
    void step() override;
    OdDbObjectId objectId() const override { return done() ? OdDbObjectId() : m_current->first; }
    // Each throws OdError_InvalidIndex when done.
    bool isErased() const override;
    bool isRemoved() const override;
    bool isPrimary() const override;

private:
    void skip();
    OdUInt8 currentFlags() const;

    const OdDbLongTransactionImpl::WorkSet* m_pWorkSet;
    OdDbLongTransactionImpl::WorkSet::const_iterator m_current;
    bool m_bIncludeRemoved = false;
    bool m_bIncludeSecondary = false;
};
