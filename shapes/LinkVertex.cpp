/*
 * Keeps a list of vertex links in step with edits to the shapes they name. Entries with the same
 * link number must stay adjacent, because groups are recognised as runs and have no record of
 * their own. Edits that renumber or retarget change entries in place, and edits that remove
 * entries finish with Cleanup, since a removal can leave a group too small to link anything. The
 * rest answers questions about partners and holds the process-wide lists of replaced shapes that a
 * later commit works through.
 */
#include "shapes/LinkVertex.h"

#include "shapes/VxShape.h"

IMPLEMENT_SERIAL(CLinkVertex, CObject, 1)

CLinkVertex::CLinkVertex(const CLinkVertex& other)
    : CObject(),
      m_link(other.m_link),
      m_shape(other.m_shape),
      m_vertex(other.m_vertex),
      m_flag(other.m_flag),
      m_serial(other.m_serial) {}

void CLinkVertex::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_link;
        ar.WriteObject(m_shape);
        ar << m_vertex;
        return;
    }
    ar >> m_link;
    // ReadObject raises an archive exception when the stored object is not of the given class, so
    // the cast is valid for whatever it returns, null included.
    m_shape = static_cast<CVxShape*>(ar.ReadObject(RUNTIME_CLASS(CVxShape)));
    ar >> m_vertex;
    m_flag = 1;
}

CLinkVertexList::~CLinkVertexList() {
    // The base list frees its nodes but not the objects they point to, so the entries must be
    // deleted here.
    RemoveAll();
}

// This hides the base method, which is not virtual: a call through a reference to the base list
// would drop the entries without deleting them.
void CLinkVertexList::RemoveAll() {
    while (!IsEmpty()) delete RemoveHead();
}

namespace {

// Calls f(entry, position) for every entry; f may remove the entry at the position it is given.
template <class F>
void ForEachEntry(CLinkVertexList& list, F f) {
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        const POSITION at = pos;
        // GetNext moves pos on before f runs, so f may free the node at its own position. It must
        // not remove the entry after it, where pos already points.
        CLinkVertex* entry = list.GetNext(pos);
        f(entry, at);
    }
}

}  // namespace

bool CLinkVertexList::RemoveShape(const CVxShape* shape) {
    bool lockedPartner = false;
    POSITION pos = GetHeadPosition();
    while (pos != nullptr) {
        // One group: the run of entries with the link number of its first entry.
        const int32_t link = GetAt(pos)->m_link;
        // The link number was copied above because the loop below may delete the entry it came
        // from.
        bool lockedSeen = false;
        bool removed = false;
        while (pos != nullptr && GetAt(pos)->m_link == link) {
            const POSITION at = pos;
            CLinkVertex* entry = GetNext(pos);
            if (entry->m_shape == shape) {
                RemoveAt(at);
                delete entry;
                removed = true;
            } else if (entry->m_shape != nullptr && entry->m_shape->IsLocked()) {
                lockedSeen = true;
            }
        }
        // Both must happen in the same group. A locked shape in a group that this shape was not
        // part of does not count.
        if (lockedSeen && removed) lockedPartner = true;
    }
    // Taking one shape out of a pair leaves a single entry, which goes here.
    Cleanup();
    return lockedPartner;
}

void CLinkVertexList::RemoveVertexLinks(const CVxShape* shape, int vertex, bool force) {
    ForEachEntry(*this, [&](CLinkVertex* entry, POSITION at) {
        if (entry->m_shape != shape || entry->m_vertex != vertex) return;
        if (entry->m_link <= 0 && !force) return;
        RemoveAt(at);
        delete entry;
    });
    Cleanup();
}

void CLinkVertexList::DeleteVertex(const CVxShape* shape, int vertex, int count) {
    // The removal has to come first: the pass below also matches the vertex itself and would turn
    // its links into links of a lower vertex. After deleting vertex 2 with a count of 1, a link to
    // vertex 4 names vertex 3.
    RemoveVertexLinks(shape, vertex, true);
    ForEachEntry(*this, [&](CLinkVertex* entry, POSITION) {
        if (entry->m_shape == shape && entry->m_vertex >= vertex) entry->m_vertex -= count;
    });
}

void CLinkVertexList::ShiftVertexIndexes(const CVxShape* shape, int from, int delta) {
    ForEachEntry(*this, [&](CLinkVertex* entry, POSITION) {
        if (entry->m_shape == shape && entry->m_vertex >= from) entry->m_vertex += delta;
    });
}

// Both directions are handled in one pass with an else, because two separate passes would turn i
// into j and then straight back into i.
void CLinkVertexList::SwapVertexIndexes(const CVxShape* shape, int i, int j) {
    ForEachEntry(*this, [&](CLinkVertex* entry, POSITION) {
        if (entry->m_shape != shape) return;
        if (entry->m_vertex == i) {
            entry->m_vertex = j;
        } else if (entry->m_vertex == j) {
            entry->m_vertex = i;
        }
    });
}

void CLinkVertexList::Retarget(const CVxShape* oldShape, CVxShape* newShape) {
    ForEachEntry(*this, [&](CLinkVertex* entry, POSITION) {
        if (entry->m_shape == oldShape) entry->m_shape = newShape;
    });
}

void CLinkVertexList::RetargetSplit(const CVxShape* oldShape, int split, CVxShape* low, CVxShape* high) {
    ForEachEntry(*this, [&](CLinkVertex* entry, POSITION) {
        // Only the shape changes, not the vertex number: with a split at 3, vertex 5 goes to high
        // and is still called 5.
        if (entry->m_shape == oldShape) entry->m_shape = entry->m_vertex < split ? low : high;
    });
}

void CLinkVertexList::RetargetFlagged(const CVxShape* oldShape, CVxShape* newShape) {
    ForEachEntry(*this, [&](CLinkVertex* entry, POSITION) {
        if (entry->m_flag != 0 && entry->m_shape == oldShape) {
            entry->m_shape = newShape;
            // Clearing the flag keeps a later call from moving the entry again when its new shape
            // is the old shape of another pair.
            entry->m_flag = 0;
        }
    });
}

void CLinkVertexList::RetargetFlaggedToSerial(const CVxShape* shape, int32_t serial) {
    ForEachEntry(*this, [&](CLinkVertex* entry, POSITION) {
        if (entry->m_flag != 0 && entry->m_shape == shape) {
            entry->m_serial = serial;
            entry->m_flag = 0;
        }
    });
}

void CLinkVertexList::Copy(const CLinkVertexList& source) {
    for (POSITION pos = source.GetHeadPosition(); pos != nullptr;) {
        const CLinkVertex* entry = source.GetNext(pos);
        // The copy constructor takes the flag along, so the copies can still be retargeted. They
        // are new objects owned by this list.
        if (entry->m_flag != 0) AddTail(new CLinkVertex(*entry));
    }
}

POSITION CLinkVertexList::FindGroup(int32_t link) const {
    for (POSITION pos = GetHeadPosition(); pos != nullptr; GetNext(pos)) {
        if (GetAt(pos)->m_link == link) return pos;
    }
    return nullptr;
}

bool CLinkVertexList::FindLink(const CVxShape* shape, int vertex, CVxShape** partner) const {
    for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
        const CLinkVertex* entry = GetNext(pos);
        if (entry->m_shape != shape || (vertex != -1 && entry->m_vertex != vertex)) continue;
        if (partner != nullptr) {
            // FindGroup cannot return null here, since the entry just found carries the number.
            // pos has already moved past that entry, so the next line reads its successor, or
            // gives null at the end of the list.
            CVxShape* first = GetAt(FindGroup(entry->m_link))->m_shape;
            if (first == shape) first = pos != nullptr ? GetAt(pos)->m_shape : nullptr;
            *partner = first;
        }
        return true;
    }
    return false;
}

std::unordered_map<const CVxShape*, CVxShape*> CLinkVertexList::FirstPartners() const {
    std::unordered_map<int32_t, CVxShape*> groupFirst;
    for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
        const CLinkVertex* entry = GetNext(pos);
        // emplace leaves an existing key alone, so the first shape seen for a number stays.
        groupFirst.emplace(entry->m_link, entry->m_shape);
    }
    std::unordered_map<const CVxShape*, CVxShape*> partners;
    for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
        const CLinkVertex* entry = GetNext(pos);
        // Only a shape's first entry decides, as in a search from the head.
        if (partners.count(entry->m_shape) != 0) continue;
        CVxShape* first = groupFirst[entry->m_link];
        if (first == entry->m_shape) first = pos != nullptr ? GetAt(pos)->m_shape : nullptr;
        partners.emplace(entry->m_shape, first);
    }
    return partners;
}

void CLinkVertexList::CollectGroupVertices(CDWordArray& vertices, const CVxShape* shape, int vertex) const {
    for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
        const CLinkVertex* entry = GetNext(pos);
        // Dimension entries are passed over and the search goes on, so a vertex tied to both a
        // dimension and other vertices still finds its vertex group.
        if (entry->m_shape != shape || entry->m_vertex != vertex || entry->m_link < 0) continue;
        const int32_t link = entry->m_link;
        for (POSITION g = FindGroup(link); g != nullptr && GetAt(g)->m_link == link;) {
            const CLinkVertex* member = GetNext(g);
            // The vertex asked about is in its own group and is added too. A negative vertex
            // number is stored as its unsigned bit pattern.
            if (member->m_shape == shape) vertices.Add(static_cast<DWORD>(member->m_vertex));
        }
        return;
    }
}

// The run is counted before anything is deleted, and pos then stands behind it, so the deletions
// cannot disturb the outer loop. Two entries numbered 1 stay, two numbered -1 go, and a single
// entry goes whatever its number. A group whose entries were not adjacent would be counted in
// pieces and could be lost.
void CLinkVertexList::Cleanup() {
    POSITION pos = GetHeadPosition();
    while (pos != nullptr) {
        const POSITION first = pos;
        const int32_t link = GetAt(pos)->m_link;
        int count = 0;
        while (pos != nullptr && GetAt(pos)->m_link == link) {
            GetNext(pos);
            ++count;
        }
        if (count == 1 || (count == 2 && link < 0)) {
            for (POSITION r = first; count > 0; --count) {
                const POSITION at = r;
                CLinkVertex* entry = GetNext(r);
                RemoveAt(at);
                delete entry;
            }
        }
    }
}

bool ShapeArrayContains(const CShapeArray& shapes, const CVxShape* shape) {
    // The index is compared before it is lowered, so an empty array ends the loop at once and
    // index 0 is still visited.
    for (INT_PTR i = shapes.GetSize(); i-- > 0;) {
        if (shapes.GetAt(i) == shape) return true;
    }
    return false;
}

std::vector<std::pair<CVxShape*, CVxShape*>>& ReplacedShapeMap::MutablePairs() {
    // Built on first use and shared by all callers, so pairs stay here until someone clears them.
    static std::vector<std::pair<CVxShape*, CVxShape*>> pairs;
    return pairs;
}

std::vector<CVxShape*>& ReplacedShapeMap::MutablePending() {
    static std::vector<CVxShape*> pending;
    return pending;
}

void ReplacedShapeMap::Record(CVxShape* oldShape, CVxShape* newShape) {
    MutablePairs().emplace_back(oldShape, newShape);
}

void ReplacedShapeMap::ScheduleDeletion(CVxShape* shape) {
    MutablePending().push_back(shape);
}

// The caller gets the live vector, not a copy; a Record call during iteration could reallocate it
// and invalidate the iterators.
const std::vector<std::pair<CVxShape*, CVxShape*>>& ReplacedShapeMap::Pairs() {
    return MutablePairs();
}

const std::vector<CVxShape*>& ReplacedShapeMap::PendingDeletions() {
    return MutablePending();
}
