#pragma once
// OdGiSectionGeometryManagerImpl: the one object through which the graphics
// system reaches sections. It finds the section designated for a space, makes
// sections from points, classifies boxes against a section plane, generates
// the geometry a section cuts of an entity and makes cache maps that generate
// through it.
//
// It exists once: odgiSectionGeometryManager() gives the static object, made on
// the first call and destroyed at exit (counting references does nothing).

#include "gi/context/OdGiSectionGeometryManager.h"
#include "runtime/OdResult.h"

class OdDbEntity;
class OdDbSection;

class OdGiSectionGeometryManagerImpl : public OdGiSectionGeometryManager {
public:
    // Null for the null id, a space the current section does not belong to, or a
    // section with fewer than two vertices or no vertical direction; else the
    // section's id, with settingsId its settings (made on first request).
    // OdError_NotThatKindOfClass when the id is not a drawing database's.
    OdDbStub* designatedSection(OdDbStub* spaceId, OdDbStub*& settingsId) const override;
    // A new live section with its own settings: a volume when a height is given,
    // else a boundary when the outline closes. OdError_InvalidIndex for no vertices.
    OdRxObjectPtr createSection(OdDbDatabase* pDb, const OdArray<OdGePoint3d>& vertices,
                                const OdGeVector3d& verticalDirection, const double* pTopHeight,
                                const double* pBottomHeight) const override;
    // Whether the object is a section that keeps its cutting body between entities.
    bool isSectionFlagSet(const OdRxObject* pObject) const override;
    // Sections the entity (or, when the transform is not the identity, its copy
    // so transformed, whose results are transformed back). An entity that cannot
    // be so transformed is sectioned by a copy of the section moved by the
    // inverse instead. False when either object is of the wrong kind, the
    // transform cannot be inverted, or the entity's section fails.
    bool generateSectionGeometry(const OdRxObject* pSection, const OdRxObject* pEntity,
                                 const OdGeMatrix3d& transform, OdGiSectionGeometry& record,
                                 bool flag) const override;
    OdGiSectionGeometryMapPtr createSectionGeometryMap() const override;
    // For a plane section: -1 when the whole box lies on the positive side of the
    // plane, +1 on the negative side, 0 when it straddles or touches it (within
    // kOdGeDefaultTol); -2 for anything else.
    int classifyExtents(const OdRxObject* pSection, const OdGeExtents3d& extents) const override;

    // The result groups of one entity's section; the modeler yields a fifth
    // that is dropped.
    typedef OdArray<OdRxObjectPtr> Group;
    static constexpr int kGroupCount = 5;

    // Fills the groups with what the section cuts of the entity: 0 when done,
    // 5 for a section without two vertices or an entity without a body, 10
    // without the modeler's geometry creator.
    virtual OdResult generateEntitySection(const OdDbSection* pSection, const OdDbEntity* pEntity,
                                           Group groups[kGroupCount], OdUInt8 flag) const;
};

OdGiSectionGeometryManagerImpl& odgiSectionGeometryManager();

// The id of a section that lives in a database (a database object with an id,
// or a persistent drawable); null for a transient section.
OdDbStub* odgiPersistentSectionId(const OdRxObject* pSection);
