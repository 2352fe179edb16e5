// CShapeLoadScope: the bookkeeping of one archive load of shapes (a drawing, a layer, or a group
// read on its own), kept while the outermost scope is open; scopes nest.
//
// Ownership: every shape has one owner, the list that names it (a layer's shape list, a group's
// members, a dimension's value text). A list claims each shape it takes; a second claim in the
// same load is refused, so that no shape is deleted twice.
//
// Objects made on the way: a shape's read may make a shape that no list owns yet (an attached
// text written inside its owner, or the owner inside its text). The maker holds it until a list
// claims it; a maker that goes first (its own read fails, or the load breaks off) deletes it.
// A shape read on its own, outside any scope (a copy made through an archive), holds what its
// read made for as long as it lives, since no list will claim it.
//
// Loading runs on the user-interface thread only.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

class CObject;
class CVxShape;

class CShapeLoadScope {
public:
    CShapeLoadScope();
    ~CShapeLoadScope();
    CShapeLoadScope(const CShapeLoadScope&) = delete;
    CShapeLoadScope& operator=(const CShapeLoadScope&) = delete;

    // The load in which a shape was claimed, kept in the shape itself so that a claim is a compare
    // and a store; a shape made anew (in the memory of a deleted one, too) is claimed by no load.
    class ClaimMark {
        friend class CShapeLoadScope;
        uint32_t m_load = 0;
    };

    // False when the shape was claimed before in this load. Outside any scope every claim succeeds.
    static bool Claim(const CVxShape* shape);
    // A shape that its maker held now has another owner (taken over outside a list's claim).
    static void Adopted(const CObject* shape);
    // The shape made by maker's read, held by the maker until a list claims it.
    static void NoteMade(const CObject* maker, CVxShape* made);
    // Whether the shape holds something its read made that no list has claimed.
    static bool Holds(const CObject* maker);
    // A shape going away: it is held by no maker any more, and what it holds goes with it.
    static void Released(const CObject* shape);
};

// The shapes of a drawing that is about to be read back over them (an undo step), owned by the
// scope and given up one at a time while it lasts: every shape made on the scope's thread first
// deletes the next of them, so that the shape read in its place takes the block just given back
// (the pool hands out the last block freed of a size first) while that memory is still in the
// cache, instead of all of them being deleted at once and their memory walked again cold. Each
// new shape is made whole by its constructor: nothing of the shape before it survives. What is not
// given up by the end goes with the scope.
class CShapeReuse {
public:
    explicit CShapeReuse(std::vector<CVxShape*> shapes);
    ~CShapeReuse();
    CShapeReuse(const CShapeReuse&) = delete;
    CShapeReuse& operator=(const CShapeReuse&) = delete;

    // Called as a shape is made: deletes the next shape given up, when a scope is open on this thread.
    static void BeforeMake() {
        if (CShapeReuse* open = s_open.load(std::memory_order_relaxed)) open->GiveUpNext();
    }

private:
    void GiveUpNext();

    static std::atomic<CShapeReuse*> s_open;
    std::vector<CVxShape*> m_shapes;
    size_t m_next = 0;
    const void* m_thread;
    CShapeReuse* m_outer;
};

// The shapes one pasted block reads, and the area texts taken beside them, held until a list takes
// them, inside the block's load scope. When the reading breaks off they are deleted while that
// scope is still open, so that what their reads made and no list claimed goes with them.
class CShapesInLoad {
public:
    CShapesInLoad() = default;
    ~CShapesInLoad();
    CShapesInLoad(const CShapesInLoad&) = delete;
    CShapesInLoad& operator=(const CShapesInLoad&) = delete;

private:
    // First, so that it closes after the shapes are gone.
    CShapeLoadScope m_scope;

public:
    std::vector<CVxShape*> shapes;
    // A shape does not delete its area text: whoever takes the shapes owns their texts beside them.
    std::vector<CVxShape*> texts;
};
