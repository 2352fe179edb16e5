#pragma once
// OdDbEntity: a database object that is drawn and lives in a block. This holds
// what is common to all entities: the colour, the layer and the linetype, and
// the link record of an entity chain loaded from an older file (the ids of the
// previous and next entity of its block). Getters begin with the read guard,
// setters with the write guard.

#include "db/core/OdCmColor.h"
#include "db/core/OdDbObject.h"

class OdDbEntityImpl : public OdDbObjectImpl {
public:
    OdCmColor m_color;  // by layer
    OdDbObjectId m_layerId;
    OdDbObjectId m_linetypeId;
    // The chain link: present only for entities of a chain.
    bool m_bHasChainLink = false;
    OdDbObjectId m_previousChainId;
    OdDbObjectId m_nextChainId;
};

class OdDbEntity : public OdDbObject {
    OD_RX_DECLARE_CLASS(OdDbEntity)

    OdCmColor color() const;
    void setColor(const OdCmColor& color);
    // The colour index: 256 by layer, 0 by block, 1 to 255 a palette index.
    OdUInt16 colorIndex() const;
    // An index above 257 throws OdError code 5.
    void setColorIndex(OdUInt16 index);
    OdDbObjectId layerId() const;
    void setLayer(const OdDbObjectId& layerId);
    OdDbObjectId linetypeId() const;
    void setLinetype(const OdDbObjectId& linetypeId);
    // Colour by layer, layer "0" and the ByLayer linetype of the entity's database,
    // else of pDb. Code 122 when neither gives a database, 40 when they differ.
    void setDatabaseDefaults(OdDbDatabase* pDb = nullptr);

    // The chain link record (write guard); removeChainLink drops it.
    void setChainLink(const OdDbObjectId& previousId, const OdDbObjectId& nextId);
    void removeChainLink();

    static void rxInit();
    static void rxUninit();

protected:
    // Takes ownership of the implementation (a default one for null).
    explicit OdDbEntity(OdDbEntityImpl* pImpl = nullptr);

    OdDbEntityImpl* entityImpl() const { return static_cast<OdDbEntityImpl*>(impl()); }
};
typedef OdSmartPtr<OdDbEntity> OdDbEntityPtr;

// The neighbours recorded in an entity's chain link; the null id for a null
// entity or one without a link record. No guard: chains are walked while loading.
OdDbObjectId nextChainEntityId(const OdDbEntity* pEntity);
OdDbObjectId previousChainEntityId(const OdDbEntity* pEntity);
bool hasChainLink(const OdDbEntity* pEntity);
