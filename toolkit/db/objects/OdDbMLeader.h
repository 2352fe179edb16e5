#pragma once
// OdDbMLeader: a multileader. Only what the annotative machinery reads and
// writes is kept here: its annotative flag and its per-scale data.

#include "db/iterators/OdContextDataManager.h"
#include "db/objects/OdDbEntity.h"

class OdDbMLeaderImpl : public OdDbEntityImpl {
public:
    OdContextDataManager* contextDataManager() const override { return &m_contextData; }

    OdUInt8 m_bAnnotative = 0;
    mutable OdContextDataManager m_contextData;
};

class OdDbMLeader : public OdDbEntity {
    OD_RX_DECLARE_CHECKED_CLASS(OdDbMLeader)

    // A new multileader; OdError code 255 while the class is not registered.
    static OdSmartPtr<OdDbMLeader> createObject();

    // Read guard.
    bool annotativeFlag() const;
    // Write guard.
    void setAnnotativeFlag(bool bAnnotative);

    static void rxInit();
    static void rxUninit();

protected:
    OdDbMLeader();

private:
    OdDbMLeaderImpl* mleaderImpl() const { return static_cast<OdDbMLeaderImpl*>(impl()); }
};
typedef OdSmartPtr<OdDbMLeader> OdDbMLeaderPtr;
