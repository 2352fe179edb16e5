// Vertex links: a layer ties vertices of its shapes together so that they follow each other.
//
// CLinkVertexList holds runs of adjacent entries with the same link number; one run is one link
// group, its members in the order in which they were linked. A number of 0 or more ties the
// members' vertices together (all coincide and move together); a negative number ties a
// dimension (the group's first entry) to the two vertices it measures (the next two entries).
// A vertex group needs two entries and a dimension group three; Cleanup drops groups that fall
// short.
//
// The list owns its entries; an entry does not own its shape. An entry read from an archive, or
// copied for a file writer, is flagged: its shape still has to be replaced (by the loaded object,
// or by the writer's serial number, which goes into its own field, never into the pointer).
#pragma once

#include <afx.h>
#include <afxcoll.h>
#include <afxtempl.h>

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

class CVxShape;

using CShapeArray = CTypedPtrArray<CObArray, CVxShape*>;

class CLinkVertex : public CObject {
    DECLARE_SERIAL(CLinkVertex)

public:
    CLinkVertex() = default;
    CLinkVertex(int32_t link, CVxShape* shape, int32_t vertex) : m_link(link), m_shape(shape), m_vertex(vertex) {}
    CLinkVertex(const CLinkVertex& other);
    CLinkVertex& operator=(const CLinkVertex&) = delete;

    // Link number (int32), the shape as an object reference, vertex (int32). Loading flags the
    // entry.
    void Serialize(CArchive& ar) override;

    int32_t m_link = 0;
    CVxShape* m_shape = nullptr;
    int32_t m_vertex = 0;
    uint8_t m_flag = 0;
    // The shape's serial number in the file being written (flagged copies of a file writer).
    int32_t m_serial = 0;
};

class CLinkVertexList : public CTypedPtrList<CObList, CLinkVertex*> {
public:
    CLinkVertexList() = default;
    ~CLinkVertexList() override;
    CLinkVertexList(const CLinkVertexList&) = delete;
    CLinkVertexList& operator=(const CLinkVertexList&) = delete;

    // Removes and deletes every entry.
    void RemoveAll();
    // Removes every entry of the shape, then cleans up. True when in some group the shape was
    // linked with a locked shape.
    bool RemoveShape(const CVxShape* shape);
    // Removes the entries of the shape's vertex (those of dimension groups, number 0 or less,
    // only with force), then cleans up.
    void RemoveVertexLinks(const CVxShape* shape, int vertex, bool force);
    // The vertex's links go; the shape's higher vertices move down by count.
    void DeleteVertex(const CVxShape* shape, int vertex, int count);
    // Every entry of the shape with a vertex from `from` on moves by delta.
    void ShiftVertexIndexes(const CVxShape* shape, int from, int delta);
    void SwapVertexIndexes(const CVxShape* shape, int i, int j);
    void Retarget(const CVxShape* oldShape, CVxShape* newShape);
    // A shape cut in two at vertex split: lower vertices go to low, the others to high.
    void RetargetSplit(const CVxShape* oldShape, int split, CVxShape* low, CVxShape* high);
    // Flagged entries of the old shape refer to the new one and lose their flag.
    void RetargetFlagged(const CVxShape* oldShape, CVxShape* newShape);
    // For a file writer: flagged entries of the shape take its serial number in the file and
    // lose their flag (the shape pointer is left as it is).
    void RetargetFlaggedToSerial(const CVxShape* shape, int32_t serial);
    // Appends a copy of every flagged entry of the source.
    void Copy(const CLinkVertexList& source);
    // The first entry of the shape (and vertex, unless -1). The partner is the shape of the
    // group's first entry, or, when that is the shape itself, of the entry after the found one.
    bool FindLink(const CVxShape* shape, int vertex, CVxShape** partner) const;
    // FindLink(shape, -1, partner) for every linked shape, in one pass over the list: for a
    // command that asks about many shapes, where asking one by one searches the list each time.
    std::unordered_map<const CVxShape*, CVxShape*> FirstPartners() const;
    // Appends the vertex of every entry of the shape in the vertex group of (shape, vertex).
    void CollectGroupVertices(CDWordArray& vertices, const CVxShape* shape, int vertex) const;
    // Drops groups of one entry and dimension groups of two.
    void Cleanup();

    // The first entry of link number `link`, or null.
    POSITION FindGroup(int32_t link) const;
};

// True when the array holds the shape (searched from the end).
bool ShapeArrayContains(const CShapeArray& shapes, const CVxShape* shape);

// Shapes replaced by others during one operation (a rotated rectangle resized unevenly becomes
// a polygon): the pairs whose links are to be retargeted, and the replaced shapes waiting to be
// deleted. Process-wide, used on the user-interface thread only.
class ReplacedShapeMap {
public:
    static void Record(CVxShape* oldShape, CVxShape* newShape);
    // The shape is deleted (after dropping its links) by the next commit.
    static void ScheduleDeletion(CVxShape* shape);
    static const std::vector<std::pair<CVxShape*, CVxShape*>>& Pairs();
    static const std::vector<CVxShape*>& PendingDeletions();

private:
    friend class CVxShape;
    static std::vector<std::pair<CVxShape*, CVxShape*>>& MutablePairs();
    static std::vector<CVxShape*>& MutablePending();
};
