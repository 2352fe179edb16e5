/*
 * Steps the shell and triangle walks forwards and backwards while keeping the face counters in
 * line with the position in the index array. The shell position must skip the count before each
 * face, whereas the triangle walk only counts corners in threes. The counters select the face
 * normal, so position and counters have to change together.
 */
#include "gi/material/OdGiMappingIterator.h"

namespace {

OdInt32 odGiFaceVertexCount(OdInt32 count)
{
    return count < 0 ? -count : count;
}

}  // namespace

bool OdGiMappingIteratorShell::next()
{
    const OdInt32 v = m_vertexInFace;
    m_vertexInFace = v + 1;
    ++m_position;
    if (v + 1 < m_faceVertexCount)
        return m_position < OdInt32(m_size);
    ++m_faceIndex;
    // After the last face the position equals the size, and no count may be read there.
    if (m_position < OdInt32(m_size)) {
        m_faceVertexCount = odGiFaceVertexCount(m_faceList[m_position]);
        m_vertexInFace = 0;
        ++m_position;
    }
    return m_position < OdInt32(m_size);
}

void OdGiMappingIteratorShell::prev()
{
    if (m_vertexInFace > 0) {
        --m_position;
        --m_vertexInFace;
        return;
    }
    // The current face's count stands just before its first vertex; find the face
    // that ends there.
    const OdInt32 currentCount = m_position - 1;
    OdInt32 previousCount = 0;
    // Counts can only be found from the front, so this scan grows with the number of faces before.
    // In {3, 0, 1, 2, -4, ...}, position 5 goes back to 3.
    for (OdInt32 at = 0; at < currentCount; at += odGiFaceVertexCount(m_faceList[at]) + 1)
        previousCount = at;
    --m_faceIndex;
    m_faceVertexCount = odGiFaceVertexCount(m_faceList[previousCount]);
    m_vertexInFace = m_faceVertexCount - 1;
    m_position = previousCount + m_faceVertexCount;
}

void OdGiMappingIteratorShell::reset()
{
    // Entry 0 is the first face's count.
    m_position = 1;
    m_faceIndex = 0;
    m_vertexInFace = 0;
    m_faceVertexCount = odGiFaceVertexCount(m_faceList[0]);
}

const OdGeVector3d* OdGiMappingIteratorShell::normal() const
{
    if (m_vertexNormals)
        return m_vertexNormals + m_faceList[m_position];
    // Holes advance the face index too, so they need their own face normals.
    if (m_faceNormals)
        return m_faceNormals + m_faceIndex;
    return m_normal;
}

OdUInt32 OdGiMappingIteratorShell::vertexCount() const
{
    OdUInt32 sum = 0;
    for (OdUInt32 at = 0; at < m_size;) {
        const OdInt32 n = odGiFaceVertexCount(m_faceList[at]);
        sum += OdUInt32(n);
        // Skips the count as well as the indices.
        at += OdUInt32(n) + 1;
    }
    return sum;
}

bool OdGiMappingIteratorTri::next()
{
    ++m_position;
    if (++m_vertexInTriangle == 3) {
        ++m_triangleIndex;
        m_vertexInTriangle = 0;
    }
    return m_position < OdInt32(m_count);
}

void OdGiMappingIteratorTri::prev()
{
    --m_position;
    if (m_vertexInTriangle == 0) {
        --m_triangleIndex;
        m_vertexInTriangle = 2;
    } else {
        --m_vertexInTriangle;
    }
}

const OdGeVector3d* OdGiMappingIteratorTri::normal() const
{
    if (m_vertexNormals)
        return m_vertexNormals + m_indices[m_position];
    if (m_faceNormals)
        return m_faceNormals + m_triangleIndex;
    return m_normal;
}
