#include "shapes/ShapeLoadScope.h"

#include "shapes/VxShape.h"

#include <afx.h>

#include <cstdint>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace {

// What makers hold, made the first time a shape's read makes something to hold (seldom).
struct HeldShapes {
    std::unordered_map<const CObject*, const CObject*> makerOf;
    std::unordered_multimap<const CObject*, CObject*> made;
    // What was made inside the load, as opposed to by a shape read alone before it (a group read
    // alone opens a load of its own for its members after reading its own attached text).
    std::vector<const CObject*> madeInLoad;
};

struct LoadBook {
    int depth = 0;
    // The number of the load under way (while depth > 0); shapes claimed in it carry it.
    uint32_t load = 0;
    // Never freed: shapes held by static objects may be deleted after every other static goes.
    HeldShapes* held = nullptr;

    HeldShapes& Held() {
        if (held == nullptr) held = new HeldShapes;
        return *held;
    }
    // Whether any maker holds anything, asked for every shape claimed or deleted.
    bool HoldsAny() const { return held != nullptr && !held->made.empty(); }

    void Unmake(const CObject* shape) {
        if (!HoldsAny()) return;
        const auto maker = held->makerOf.find(shape);
        if (maker == held->makerOf.end()) return;
        auto [first, last] = held->made.equal_range(maker->second);
        for (auto it = first; it != last; ++it) {
            if (it->second == shape) {
                held->made.erase(it);
                break;
            }
        }
        held->makerOf.erase(maker);
    }
};

// Made before any code runs and trivially destroyed, so that a claim or a delete checks nothing
// about its making.
constinit LoadBook gBook;
static_assert(std::is_trivially_destructible_v<LoadBook>);

LoadBook& Book() { return gBook; }

}  // namespace

CShapeLoadScope::CShapeLoadScope() {
    LoadBook& book = Book();
    // Zero is the mark of a shape never claimed.
    if (book.depth++ == 0 && ++book.load == 0) book.load = 1;
}

CShapeLoadScope::~CShapeLoadScope() {
    LoadBook& book = Book();
    if (--book.depth > 0) return;
    // A whole load: what no list claimed stays with its maker, as the stream had it. What a shape
    // read alone made before the load stays held by it.
    if (book.held == nullptr) return;
    for (const CObject* object : book.held->madeInLoad) book.Unmake(object);
    book.held->madeInLoad.clear();
}

bool CShapeLoadScope::Claim(const CVxShape* shape) {
    LoadBook& book = Book();
    if (book.depth > 0) {
        ClaimMark& mark = shape->m_loadClaim;
        if (mark.m_load == book.load) return false;
        mark.m_load = book.load;
    }
    book.Unmake(shape);
    return true;
}

void CShapeLoadScope::Adopted(const CObject* shape) { Book().Unmake(shape); }

void CShapeLoadScope::NoteMade(const CObject* maker, CVxShape* made) {
    LoadBook& book = Book();
    if (made == nullptr || (book.depth > 0 && made->m_loadClaim.m_load == book.load)) return;
    HeldShapes& held = book.Held();
    if (!held.makerOf.emplace(made, maker).second) return;
    held.made.emplace(maker, made);
    if (book.depth > 0) held.madeInLoad.push_back(made);
}

bool CShapeLoadScope::Holds(const CObject* maker) {
    const LoadBook& book = Book();
    return book.HoldsAny() && book.held->made.count(maker) != 0;
}

void CShapeLoadScope::Released(const CObject* shape) {
    LoadBook& book = Book();
    if (!book.HoldsAny()) return;
    book.Unmake(shape);
    std::vector<CObject*> held;
    auto [first, last] = book.held->made.equal_range(shape);
    for (auto it = first; it != last; ++it) held.push_back(it->second);
    book.held->made.erase(shape);
    for (CObject* object : held) book.held->makerOf.erase(object);
    // Each may hold more of its own.
    for (CObject* object : held) delete object;
}

std::atomic<CShapeReuse*> CShapeReuse::s_open{nullptr};

CShapeReuse::CShapeReuse(std::vector<CVxShape*> shapes)
    : m_shapes(std::move(shapes)), m_thread(__builtin_thread_pointer()), m_outer(s_open.load()) {
    s_open.store(this);
}

CShapeReuse::~CShapeReuse() {
    s_open.store(m_outer);
    while (m_next < m_shapes.size()) delete m_shapes[m_next++];
}

void CShapeReuse::GiveUpNext() {
    if (m_next >= m_shapes.size() || m_thread != __builtin_thread_pointer()) return;
    // Taken off first: a shape deleted here may make or delete others.
    CVxShape* shape = m_shapes[m_next];
    m_shapes[m_next++] = nullptr;
    delete shape;
}

CShapesInLoad::~CShapesInLoad() {
    for (CVxShape* text : texts) delete text;
    for (CVxShape* shape : shapes) delete shape;
}
