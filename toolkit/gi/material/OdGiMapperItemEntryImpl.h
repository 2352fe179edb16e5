#pragma once
// The implementation of OdGiMapperItemEntry (see there for the contract). It
// keeps two caches: the input product (input transform times the inverse model
// transform), rebuilt at the next mapping or update after either changes, and
// the coordinate transform of transformCoords, rebuilt after a new mapper. A
// singular matrix inverts to the identity and mapping goes on.

#include "gi/material/OdGiMapperItemEntry.h"

class OdGiMappingIterator;

class OdGiMapperItemEntryImpl : public OdGiMapperItemEntry {
public:
    // Bits of the flag word.
    enum {
        kDefaultsDerived = 1,
        kInputProductValid = 2,
        kCoordsTransformValid = 4,
    };

    // Copies everything, caches included, from another entry (OdError 4 for
    // anything else, this entry unchanged).
    void copyFrom(const OdRxObject* pSource) override;

    OdGiMapper& mapper() override { return m_mapper; }
    void setMapper(const OdGiMapper& mapper, const OdGeMatrix3d& boxTransform) override;
    void setMapper(const OdGiMapper& mapper) override;
    void setMapper(const OdGiMapper& mapper, const OdGiMapper& defaults, const OdGeMatrix3d& boxTransform) override;
    void setMapper(const OdGiMapper& mapper, const OdGiMapper& defaults) override;
    const OdGeMatrix3d& inputTransform() const override { return m_inputTransform; }
    void setInputTransform(const OdGeMatrix3d& transform) override;
    const OdGeMatrix3d& modelTransform() const override { return m_modelTransform; }
    void setModelTransform(const OdGeMatrix3d& transform) override;
    const OdGeMatrix3d& boxTransform() const override { return m_objectBoxTransform; }
    void setBoxTransform(const OdGeMatrix3d& transform) override { m_objectBoxTransform = transform; }
    const OdGeMatrix3d& objectTransform() const override { return m_objectBoxTransform; }
    void setObjectExtents(const OdGeExtents3d& extents) override;
    void setObjectPoints(OdInt32 count, const OdGePoint3d* pPoints) override;
    void setObjectTransform(const OdGeMatrix3d& transform) override { m_objectBoxTransform = transform; }
    const OdGeMatrix3d& outputTransform() const override { return m_outputTransform; }
    void setOutputTransform(const OdGeMatrix3d& transform) override { m_outputTransform = transform; }
    void update() override;
    void mapCoords(OdInt32 nPoints, const OdGePoint3d* pPoints, OdGePoint2d* pCoords, OdInt32 nIndices,
                   const OdInt32* pIndices, OdInt32 kind, const OdGeVector3d* pNormal,
                   const OdGeVector3d* pFaceNormals, const OdGeVector3d* pVertexNormals,
                   OdInt32 reserved = 0) override;
    void mapTriangle(const OdGePoint3d* pPoints, const OdGeVector3d& normal, OdGePoint2d* pCoords) override;
    void mapTriangle(const OdGePoint3d* pPoints, OdGePoint2d* pCoords) override;
    const OdGeMatrix3d& transformCoords(const OdGePoint3d* pIn, OdGePoint2d* pOut, OdUInt32 count) override;
    bool isDefaultsDerived() const override { return (m_flags & kDefaultsDerived) != 0; }
    bool isObjectFit() const override { return m_mapper.autoTransform == 2; }
    bool isBoxFit() const override { return m_mapper.autoTransform == 4; }
    bool acceptsObjectData() const override { return isObjectFit() || acceptsInputTransform(); }
    bool acceptsInputTransform() const override { return !isDefaultsDerived() && !isBoxFit() && !isObjectFit(); }
    void setInputOrigin(const OdGePoint3d& origin) override;
    void setInputOrigin(OdInt32 count, const OdGePoint3d* pPoints) override;

    const OdGeMatrix3d& ownMapperTransform() const { return m_ownMapperTransform; }
    OdUInt32 flags() const { return m_flags; }

    // The face normal of a walk's fan (zero or tiny for a degenerate face).
    static OdGeVector3d faceNormal(OdGiMappingIterator& walk);

private:
    void ensureInputProduct();
    // Prepares the walk's normals as the projection needs them, then projects it.
    void mapWalk(OdGiMappingIterator& walk, const OdGeVector3d* pNormal, const OdGeVector3d* pFaceNormals,
                 const OdGeVector3d* pVertexNormals);
    void runVertexPass(OdGiMappingIterator& walk);

    OdGiMapper m_mapper;
    OdGeMatrix3d m_inputTransform;
    OdGeMatrix3d m_modelTransform;
    OdGeMatrix3d m_objectBoxTransform;
    OdGeMatrix3d m_outputTransform;
    OdGeMatrix3d m_ownMapperTransform;
    OdGeMatrix3d m_cachedInputProduct;
    OdGeMatrix3d m_cachedCoordsTransform;
    OdUInt32 m_flags = 0;
};
