#pragma once
// OdGiMapperItemEntry: one texture mapper placed relative to an object, turning
// the vertices of shells, triangle lists, polygons and point lists into 2D
// texture coordinates.
//
// Use: one setMapper form, optional object data (box, extents, points, model and
// input transforms, input origin), update, then any number of mapping calls.
// Mapping allocates nothing and checks no sizes: the caller keeps kind 0 (shell
// face list), 1 (triangle list) or 2 (polygon) with indices, face lists whose
// length is the sum of (count magnitude + 1), per-triangle lengths in threes,
// and every index within the points, normals and output arrays.
//
// Projection codes: 1 planar, 3 cylinder, 4 sphere, 50 and 51 normal-aligned
// planar, 52 cylinder by arc length, 53 the same with a planar top cap, 54 sphere
// by arc length; every other code maps as box. Auto-transform codes: 0 inherit
// (the object box becomes the output transform), 1 none, 2 fit to the object, 4
// fit to a supplied box; any other code as 1.
//
// The class "OdGiMapperItemEntry" (parent OdRxObject) makes the implementation;
// an entry is created only through it (OdError 255 while unregistered).

#include "ge/OdGeExtents3d.h"
#include "ge/OdGeMatrix3d.h"
#include "ge/OdGePoint2d.h"
#include "gi/material/OdGiMapper.h"
#include "runtime/OdRxObject.h"

class OdGiMapperItemEntry : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdGiMapperItemEntry)
    static void rxInit();
    static void rxUninit();
    // A new entry made by the class (OdError 255 while it is unregistered,
    // OdError_NotThatKindOfClass when it makes something else).
    static OdSmartPtr<OdGiMapperItemEntry> createObject();

    virtual OdGiMapper& mapper() = 0;
    // The one-mapper forms take the mapper as its own default (not defaults-derived).
    virtual void setMapper(const OdGiMapper& mapper, const OdGeMatrix3d& boxTransform) = 0;
    virtual void setMapper(const OdGiMapper& mapper) = 0;
    // Codes of 0 in mapper take the default's; the default's transform becomes the
    // mapper's and mapper's own transform the input placement (defaults-derived).
    virtual void setMapper(const OdGiMapper& mapper, const OdGiMapper& defaults,
                           const OdGeMatrix3d& boxTransform) = 0;
    virtual void setMapper(const OdGiMapper& mapper, const OdGiMapper& defaults) = 0;
    virtual const OdGeMatrix3d& inputTransform() const = 0;
    virtual void setInputTransform(const OdGeMatrix3d& transform) = 0;
    virtual const OdGeMatrix3d& modelTransform() const = 0;
    virtual void setModelTransform(const OdGeMatrix3d& transform) = 0;
    virtual const OdGeMatrix3d& boxTransform() const = 0;
    virtual void setBoxTransform(const OdGeMatrix3d& transform) = 0;
    virtual const OdGeMatrix3d& objectTransform() const = 0;
    // The box maps the unit cube onto the extents; a flat axis is scaled by 1.
    virtual void setObjectExtents(const OdGeExtents3d& extents) = 0;
    virtual void setObjectPoints(OdInt32 count, const OdGePoint3d* pPoints) = 0;
    virtual void setObjectTransform(const OdGeMatrix3d& transform) = 0;
    virtual const OdGeMatrix3d& outputTransform() const = 0;
    virtual void setOutputTransform(const OdGeMatrix3d& transform) = 0;
    // Brings the object data and the auto-transform code into the transforms.
    virtual void update() = 0;
    // indices null: the points in order (kind 1: three points per triangle).
    virtual void mapCoords(OdInt32 nPoints, const OdGePoint3d* pPoints, OdGePoint2d* pCoords, OdInt32 nIndices,
                           const OdInt32* pIndices, OdInt32 kind, const OdGeVector3d* pNormal,
                           const OdGeVector3d* pFaceNormals, const OdGeVector3d* pVertexNormals,
                           OdInt32 reserved = 0) = 0;
    // Three points with the given normal, whatever the projection asks.
    virtual void mapTriangle(const OdGePoint3d* pPoints, const OdGeVector3d& normal, OdGePoint2d* pCoords) = 0;
    // The normal is computed from the points (zero for collinear ones).
    virtual void mapTriangle(const OdGePoint3d* pPoints, OdGePoint2d* pCoords) = 0;
    // (u, v, 0) placed by the mapper's transform, v flipped; answers the transform.
    virtual const OdGeMatrix3d& transformCoords(const OdGePoint3d* pIn, OdGePoint2d* pOut, OdUInt32 count) = 0;
    virtual bool isDefaultsDerived() const = 0;
    virtual bool isObjectFit() const = 0;
    virtual bool isBoxFit() const = 0;
    virtual bool acceptsObjectData() const = 0;
    virtual bool acceptsInputTransform() const = 0;
    virtual void setInputOrigin(const OdGePoint3d& origin) = 0;
    // The least corner of the points; none (or a null array) resets the input.
    virtual void setInputOrigin(OdInt32 count, const OdGePoint3d* pPoints) = 0;
};

typedef OdSmartPtr<OdGiMapperItemEntry> OdGiMapperItemEntryPtr;
