#pragma once
// The vertex walks of texture mapping: one interface over a plain point list, an
// index list, a shell face list (each face a vertex count, negative for a hole
// and taken by magnitude, then that many indices) and an index list read as
// triangles. An iterator yields, for the current vertex, its point, its normal
// (per vertex, else per face, else one for all; null when none is bound) and the
// output entry where its texture coordinate goes.
//
// Iterators are stack objects of one mapping call; they borrow every array and
// check nothing: the caller keeps indices within the arrays, gives the shell a
// non-empty face list, calls prev only after a next, and reads the vertex only
// while done is false.

#include "ge/OdGePoint2d.h"
#include "ge/OdGePoint3d.h"
#include "ge/OdGeVector3d.h"
#include "runtime/OdaCommon.h"

class OdGiMappingIterator {
public:
    // Advances one vertex; true while the new position is before the end.
    virtual bool next() = 0;
    virtual void prev() = 0;
    virtual bool done() const = 0;
    virtual void reset() = 0;
    virtual const OdGePoint3d* point() const = 0;
    virtual const OdGeVector3d* normal() const = 0;
    virtual OdGePoint2d* coord() const = 0;
    // True for the shell and triangle walks, which know their faces.
    virtual bool hasFaces() const = 0;
    // Any may be null; walks without faces ignore faceNormals.
    virtual void setNormals(const OdGeVector3d* pNormal, const OdGeVector3d* pFaceNormals,
                            const OdGeVector3d* pVertexNormals) = 0;
    virtual OdUInt32 vertexCount() const = 0;
    virtual OdInt32 vertexIndex() const = 0;
    // Rebinds the arrays (each walk takes the ones it uses), then reset.
    virtual void reinit(OdUInt32 nPoints, const OdGePoint3d* pPoints, OdGePoint2d* pCoords, OdUInt32 nIndices,
                        const OdInt32* pIndices) = 0;

protected:
    OdGiMappingIterator() = default;
    OdGiMappingIterator(const OdGiMappingIterator&) = default;
    OdGiMappingIterator& operator=(const OdGiMappingIterator&) = default;
    ~OdGiMappingIterator() = default;
};

// Consecutive points.
class OdGiMappingIteratorSimple final : public OdGiMappingIterator {
public:
    OdGiMappingIteratorSimple(OdUInt32 count, const OdGePoint3d* pPoints, OdGePoint2d* pCoords)
        : m_count(count), m_points(pPoints), m_coords(pCoords)
    {
    }

    bool next() override { return ++m_position < OdInt32(m_count); }
    void prev() override { --m_position; }
    bool done() const override { return m_position >= OdInt32(m_count); }
    void reset() override { m_position = 0; }
    const OdGePoint3d* point() const override { return m_points + m_position; }
    const OdGeVector3d* normal() const override { return m_vertexNormals ? m_vertexNormals + m_position : m_normal; }
    OdGePoint2d* coord() const override { return m_coords + m_position; }
    bool hasFaces() const override { return false; }
    void setNormals(const OdGeVector3d* pNormal, const OdGeVector3d*, const OdGeVector3d* pVertexNormals) override
    {
        m_normal = pNormal;
        m_vertexNormals = pVertexNormals;
    }
    OdUInt32 vertexCount() const override { return m_count; }
    OdInt32 vertexIndex() const override { return m_position; }
    void reinit(OdUInt32 nPoints, const OdGePoint3d* pPoints, OdGePoint2d* pCoords, OdUInt32,
                const OdInt32*) override
    {
        m_count = nPoints;
        m_points = pPoints;
        m_coords = pCoords;
        reset();
    }

private:
    OdUInt32 m_count;
    OdInt32 m_position = 0;
    const OdGePoint3d* m_points;
    OdGePoint2d* m_coords;
    const OdGeVector3d* m_normal = nullptr;
    const OdGeVector3d* m_vertexNormals = nullptr;
};

// The points an index list names, in its order.
class OdGiMappingIteratorPoly final : public OdGiMappingIterator {
public:
    OdGiMappingIteratorPoly(const OdGePoint3d* pPoints, OdGePoint2d* pCoords, OdInt32 count,
                            const OdInt32* pIndices)
        : m_points(pPoints), m_coords(pCoords), m_count(count), m_indices(pIndices)
    {
    }

    bool next() override { return ++m_position < m_count; }
    void prev() override { --m_position; }
    bool done() const override { return m_position >= m_count; }
    void reset() override { m_position = 0; }
    const OdGePoint3d* point() const override { return m_points + m_indices[m_position]; }
    const OdGeVector3d* normal() const override
    {
        return m_vertexNormals ? m_vertexNormals + m_indices[m_position] : m_normal;
    }
    OdGePoint2d* coord() const override { return m_coords + m_indices[m_position]; }
    bool hasFaces() const override { return false; }
    void setNormals(const OdGeVector3d* pNormal, const OdGeVector3d*, const OdGeVector3d* pVertexNormals) override
    {
        m_normal = pNormal;
        m_vertexNormals = pVertexNormals;
    }
    OdUInt32 vertexCount() const override { return OdUInt32(m_count); }
    OdInt32 vertexIndex() const override { return m_indices[m_position]; }
    void reinit(OdUInt32, const OdGePoint3d* pPoints, OdGePoint2d* pCoords, OdUInt32 nIndices,
                const OdInt32* pIndices) override
    {
        m_points = pPoints;
        m_coords = pCoords;
        m_count = OdInt32(nIndices);
        m_indices = pIndices;
        reset();
    }

private:
    const OdGePoint3d* m_points;
    OdGePoint2d* m_coords;
    OdInt32 m_count;
    const OdInt32* m_indices;
    OdInt32 m_position = 0;
    const OdGeVector3d* m_normal = nullptr;
    const OdGeVector3d* m_vertexNormals = nullptr;
};

// The vertices of a shell face list, face by face.
class OdGiMappingIteratorShell final : public OdGiMappingIterator {
public:
    OdGiMappingIteratorShell(const OdGePoint3d* pPoints, OdGePoint2d* pCoords, OdUInt32 size,
                             const OdInt32* pFaceList)
        : m_points(pPoints), m_coords(pCoords), m_size(size), m_faceList(pFaceList)
    {
        reset();
    }

    bool next() override;
    // At the first vertex of a face, moves to the last vertex of the face before.
    void prev() override;
    bool done() const override { return m_position >= OdInt32(m_size); }
    void reset() override;
    const OdGePoint3d* point() const override { return m_points + m_faceList[m_position]; }
    const OdGeVector3d* normal() const override;
    OdGePoint2d* coord() const override { return m_coords + m_faceList[m_position]; }
    bool hasFaces() const override { return true; }
    void setNormals(const OdGeVector3d* pNormal, const OdGeVector3d* pFaceNormals,
                    const OdGeVector3d* pVertexNormals) override
    {
        m_normal = pNormal;
        m_faceNormals = pFaceNormals;
        m_vertexNormals = pVertexNormals;
    }
    OdUInt32 vertexCount() const override;
    OdInt32 vertexIndex() const override { return m_faceList[m_position]; }
    void reinit(OdUInt32, const OdGePoint3d* pPoints, OdGePoint2d* pCoords, OdUInt32 nIndices,
                const OdInt32* pIndices) override
    {
        m_points = pPoints;
        m_coords = pCoords;
        m_size = nIndices;
        m_faceList = pIndices;
        reset();
    }

    OdInt32 faceIndex() const { return m_faceIndex; }
    OdInt32 vertexInFace() const { return m_vertexInFace; }

private:
    const OdGePoint3d* m_points;
    OdGePoint2d* m_coords;
    OdUInt32 m_size;
    const OdInt32* m_faceList;
    OdInt32 m_position = 1;
    OdInt32 m_faceIndex = 0;
    OdInt32 m_faceVertexCount = 0;
    OdInt32 m_vertexInFace = 0;
    const OdGeVector3d* m_normal = nullptr;
    const OdGeVector3d* m_faceNormals = nullptr;
    const OdGeVector3d* m_vertexNormals = nullptr;
};

// An index list read three by three, with a triangle counter for face normals.
class OdGiMappingIteratorTri final : public OdGiMappingIterator {
public:
    OdGiMappingIteratorTri(const OdGePoint3d* pPoints, OdGePoint2d* pCoords, OdUInt32 count,
                           const OdInt32* pIndices)
        : m_points(pPoints), m_coords(pCoords), m_count(count), m_indices(pIndices)
    {
    }

    bool next() override;
    void prev() override;
    bool done() const override { return m_position >= OdInt32(m_count); }
    void reset() override
    {
        m_position = 0;
        m_vertexInTriangle = 0;
        m_triangleIndex = 0;
    }
    const OdGePoint3d* point() const override { return m_points + m_indices[m_position]; }
    const OdGeVector3d* normal() const override;
    OdGePoint2d* coord() const override { return m_coords + m_indices[m_position]; }
    bool hasFaces() const override { return true; }
    void setNormals(const OdGeVector3d* pNormal, const OdGeVector3d* pFaceNormals,
                    const OdGeVector3d* pVertexNormals) override
    {
        m_normal = pNormal;
        m_faceNormals = pFaceNormals;
        m_vertexNormals = pVertexNormals;
    }
    OdUInt32 vertexCount() const override { return m_count; }
    OdInt32 vertexIndex() const override { return m_indices[m_position]; }
    void reinit(OdUInt32, const OdGePoint3d* pPoints, OdGePoint2d* pCoords, OdUInt32 nIndices,
                const OdInt32* pIndices) override
    {
        m_points = pPoints;
        m_coords = pCoords;
        m_count = nIndices;
        m_indices = pIndices;
        reset();
    }

    OdInt32 triangleIndex() const { return m_triangleIndex; }

private:
    const OdGePoint3d* m_points;
    OdGePoint2d* m_coords;
    OdUInt32 m_count;
    const OdInt32* m_indices;
    OdInt32 m_position = 0;
    OdInt32 m_vertexInTriangle = 0;
    OdInt32 m_triangleIndex = 0;
    const OdGeVector3d* m_normal = nullptr;
    const OdGeVector3d* m_faceNormals = nullptr;
    const OdGeVector3d* m_vertexNormals = nullptr;
};
