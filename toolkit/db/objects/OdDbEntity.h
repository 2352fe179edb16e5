#pragma once
// OdDbEntity: a database object that is drawn and lives in a block. This holds
// what is common to all entities: the colour, the layer, the linetype and the
// lineweight, and the link record of an entity chain loaded from an older file
// (the ids of the previous and next entity of its block). Getters begin with the
// read guard, setters with the write guard.

#include "db/core/OdCmColor.h"
#include "db/core/OdDbObject.h"
#include "ge/OdGePoint3d.h"
#include "ge/OdGeVector3d.h"
#include "runtime/OdRxOverrule.h"

class OdEntityContainer;
class OdGeMatrix3d;

// The result of an entity that cannot take the transform asked of it (one that
// scales it unevenly, say); a transformed copy may still be made another way.
inline constexpr OdResult eCannotTransform = static_cast<OdResult>(137);

class OdDbEntityImpl : public OdDbObjectImpl {
public:
    // The entities this entity owns (a block reference its attributes); null
    // for an entity that owns none.
    virtual OdEntityContainer* collection() { return nullptr; }
    // The one point that places the entity (a block reference's position); null
    // for an entity without one.
    virtual OdGePoint3d* storedPoint() { return nullptr; }

    OdCmColor m_color;  // by layer
    OdDbObjectId m_layerId;
    OdDbObjectId m_linetypeId;
    OdInt16 m_lineWeight = -1;  // by layer
    double m_linetypeScale = 1.0;
    // The properties the entity carries of its own, which database defaults
    // leave alone.
    enum OwnProperty : OdUInt8 { kOwnLineWeight = 0x2, kOwnLinetypeScale = 0x4 };
    OdUInt8 m_ownProperties = 0;

    // Takes the common properties of another entity's implementation.
    void copyCommonProperties(const OdDbEntityImpl& source);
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

    // Lineweights in hundredths of a millimetre, or one of these.
    enum : OdInt16 { kLnWtByLayer = -1, kLnWtByBlock = -2, kLnWtByLwDefault = -3 };
    OdInt16 lineWeight() const;
    // A value outside the standard lineweights throws OdError code 5.
    void setLineWeight(OdInt16 lineWeight);
    // The scale of the linetype's pattern; one that is not above 0 (or not
    // finite) throws OdError code 5.
    double linetypeScale() const;
    void setLinetypeScale(double scale);

    // Appends pEntity to the entities this entity owns (write guard) and gives it
    // back. An entity that owns none throws OdError code 4; the container's own
    // refusal (code 138) goes on.
    OdDbEntity* appendToCollection(OdDbEntity* pEntity);
    // Stores the point that places the entity (write guard); OdError code 4 for
    // an entity without one.
    void setStoredPoint(const OdGePoint3d& point);
    // Turns point from the plane of normal (arbitrary-axis frame) into world
    // coordinates; nothing when the normal is the Z axis.
    static void planePointToWorld(const OdGeVector3d& normal, OdGePoint3d& point);
    // A watched object (one that lists this entity as a persistent reactor) is
    // being modified: the watcher extension of the entity's class acts on it.
    void modified(const OdDbObject* pObject) override;
    // Gives the entity what the database hands new entities (write guard): the
    // database is the entity's own, else pDb; code 122 when neither gives one,
    // 40 when they differ. The colour, the layer and the linetype are always
    // taken; the linetype scale and the lineweight only when the entity does not
    // carry its own (set through their setters or taken from another entity).
    // Then the entity's own defaults (subSetDatabaseDefaults) with doSubents.
    void setDatabaseDefaults(OdDbDatabase* pDb = nullptr, bool doSubents = false);
    // The defaults of a derived entity's own properties, and with doSubents of
    // the entities it owns; the base takes none.
    virtual void subSetDatabaseDefaults(OdDbDatabase* pDb, bool doSubents);

    // Takes the common properties of pSource: colour, layer, linetype, lineweight
    // and linetype scale (write guard here, read guard on the source).
    void setPropertiesFrom(const OdDbEntity* pSource);

    // Transforms the entity, or makes a transformed copy of it: an applicable
    // transform overrule (list 7) gets the call, else the entity's own operation.
    OdResult transformBy(const OdGeMatrix3d& xform);
    OdResult getTransformedCopy(const OdGeMatrix3d& xform, OdSmartPtr<OdDbEntity>& pCopy) const;
    // The entity's own transforms; an entity that cannot be transformed answers
    // eNotApplicable, one that cannot take this transform eCannotTransform.
    virtual OdResult subTransformBy(const OdGeMatrix3d& xform);
    virtual OdResult subGetTransformedCopy(const OdGeMatrix3d& xform, OdSmartPtr<OdDbEntity>& pCopy) const;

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

// Takes over the transforms of the entities it applies to. The defaults pass
// the call on to the next applicable overrule, else to the entity itself.
class OdDbTransformOverrule : public OdRxOverrule {
public:
    virtual OdResult transformBy(OdDbEntity* pSubject, const OdGeMatrix3d& xform);
    virtual OdResult getTransformedCopy(const OdDbEntity* pSubject, const OdGeMatrix3d& xform, OdDbEntityPtr& pCopy);

    // The list of overrules this kind lives in.
    static constexpr unsigned kListIndex = 7;
    // The applicable overrule of list 7 for pEntity, or null.
    static OdDbTransformOverrule* applicable(const OdDbEntity* pEntity);

private:
    OdDbTransformOverrule* nextApplicable(const OdDbEntity* pSubject) const;
};

// The neighbours recorded in an entity's chain link; the null id for a null
// entity or one without a link record. No guard: chains are walked while loading.
OdDbObjectId nextChainEntityId(const OdDbEntity* pEntity);
OdDbObjectId previousChainEntityId(const OdDbEntity* pEntity);
bool hasChainLink(const OdDbEntity* pEntity);

// The normal at unit length; OdError code 5 for a zero-length or non-finite one.
OdGeVector3d odDbUnitNormal(const OdGeVector3d& normal);
