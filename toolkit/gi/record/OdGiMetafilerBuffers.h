#pragma once
// The merge buffers of the metafiler: a run of polylines sharing normal,
// extrusion and marker, and a run of plain shells. Their arrays come from the
// record allocator (element 0), grow by half their capacity (at least to what is
// needed) and keep their capacity when cleared. A buffer that cannot grow is
// emptied and the failure passed on (OdError 9 for memory).

#include "ge/OdGePoint3d.h"
#include "ge/OdGeVector3d.h"
#include "gi/record/OdGiGeometryMetafileRecords.h"

#include <cstring>
#include <limits>
#include <stdexcept>

class OdGiEdgeData;
class OdGiFaceData;
class OdGiVertexData;

// A growable array of plain values in record-allocator memory.
template <class T>
class MetafileBuffer {
public:
    MetafileBuffer() = default;
    ~MetafileBuffer() { odgiFreeMetafileMemory(m_pData, 0); }
    MetafileBuffer(const MetafileBuffer&) = delete;
    MetafileBuffer& operator=(const MetafileBuffer&) = delete;

    // Throws std::length_error beyond 2^31 - 1 elements, OdError 9 without memory;
    // the array is then as it was.
    void append(const T* pSource, OdInt32 count)
    {
        if (count <= 0)
            return;
        const OdInt64 needed = OdInt64(m_size) + count;
        if (needed > OdInt64(kMaxSize))
            throw std::length_error("metafile buffer too long");
        if (needed > m_capacity) {
            OdInt64 capacity = OdInt64(m_capacity) + m_capacity / 2;
            if (capacity < needed)
                capacity = needed;
            if (capacity > OdInt64(kMaxSize))
                capacity = kMaxSize;
            void* pBlock = odgiAllocMetafileMemory(std::size_t(capacity) * sizeof(T), 0);
            if (m_size)
                std::memcpy(pBlock, static_cast<const void*>(m_pData), std::size_t(m_size) * sizeof(T));
            odgiFreeMetafileMemory(m_pData, 0);
            m_pData = static_cast<T*>(pBlock);
            m_capacity = OdInt32(capacity);
        }
        std::memcpy(static_cast<void*>(m_pData + m_size), static_cast<const void*>(pSource),
                    std::size_t(count) * sizeof(T));
        m_size = OdInt32(needed);
    }
    void clear() { m_size = 0; }

    const T* data() const { return m_size ? m_pData : nullptr; }
    OdInt32 size() const { return m_size; }
    OdInt32 capacity() const { return m_capacity; }

private:
    static constexpr OdInt32 kMaxSize = std::numeric_limits<OdInt32>::max() / OdInt32(sizeof(T));

    T* m_pData = nullptr;
    OdInt32 m_size = 0;
    OdInt32 m_capacity = 0;
};

class OdGiMetafilerPlineBuffer {
public:
    // False, changing nothing, when the buffer holds polylines of another normal,
    // extrusion or marker (vectors equal within kOdGeDefaultTol in each component).
    bool tryAppend(OdInt32 numPoints, const OdGePoint3d* points, const OdGeVector3d* pNormal,
                   const OdGeVector3d* pExtrusion, OdInt32 marker);
    void clear();
    bool isEmpty() const { return m_counts.size() == 0; }
    // The run as one record: a single polyline keeps no counts.
    RecPolylineArray* makeRecord() const;

    OdInt32 numPolylines() const { return m_counts.size(); }

private:
    MetafileBuffer<OdGePoint3d> m_points;
    MetafileBuffer<OdInt32> m_counts;
    OdGeVector3d m_normalStorage;
    OdGeVector3d m_extrusionStorage;
    const OdGeVector3d* m_pNormal = nullptr;
    const OdGeVector3d* m_pExtrusion = nullptr;
    OdInt32 m_marker = -1;
};

class OdGiMetafilerShellBuffer {
public:
    // False, changing nothing, for edge or vertex data or face data other than
    // normals. Point types (one per vertex) come with Bezier polygon sets.
    bool tryAppend(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize, const OdInt32* faceList,
                   const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData, const OdGiVertexData* pVertexData,
                   const OdUInt8* pointTypes);
    void clear();
    bool isEmpty() const { return m_descriptors.size() == 0; }
    RecShellArray* makeRecord(const OdGiConveyorContext* pContext, OdInt32 extentsMode) const;

private:
    MetafileBuffer<OdGePoint3d> m_vertices;
    MetafileBuffer<OdInt32> m_faceLists;
    MetafileBuffer<shellDescriptor> m_descriptors;
    MetafileBuffer<OdGeVector3d> m_faceNormals;
    MetafileBuffer<OdUInt8> m_pointTypes;
};
