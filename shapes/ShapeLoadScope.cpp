#include "shapes/ShapeLoadScope.h"

#include "shapes/VxShape.h"

#include <afx.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace {

struct LoadBook {
    int depth = 0;
    // The number of the load under way (while depth > 0); shapes claimed in it carry it.
    uint32_t load = 0;
    std::unordered_map<const CObject*, const CObject*> makerOf;
    std::unordered_multimap<const CObject*, CObject*> made;
    // What was made inside the load, as opposed to by a shape read alone before it (a group read
    // alone opens a load of its own for its members after reading its own attached text).
    std::vector<const CObject*> madeInLoad;

    void Unmake(const CObject* shape) {
        // Asked for every shape a list claims; a load seldom holds anything.
        if (makerOf.empty()) return;
        const auto maker = makerOf.find(shape);
        if (maker == makerOf.end()) return;
        auto [first, last] = made.equal_range(maker->second);
        for (auto it = first; it != last; ++it) {
            if (it->second == shape) {
                made.erase(it);
                break;
            }
        }
        makerOf.erase(maker);
    }
};

LoadBook& Book() {
    static LoadBook book;
    return book;
}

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
    for (const CObject* object : book.madeInLoad) book.Unmake(object);
    book.madeInLoad.clear();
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
    if (!book.makerOf.emplace(made, maker).second) return;
    book.made.emplace(maker, made);
    if (book.depth > 0) book.madeInLoad.push_back(made);
}

bool CShapeLoadScope::Holds(const CObject* maker) {
    const LoadBook& book = Book();
    return book.made.count(maker) != 0;
}

void CShapeLoadScope::Released(const CObject* shape) {
    LoadBook& book = Book();
    if (book.makerOf.empty() && book.made.empty() && book.depth == 0) return;
    book.Unmake(shape);
    std::vector<CObject*> held;
    auto [first, last] = book.made.equal_range(shape);
    for (auto it = first; it != last; ++it) held.push_back(it->second);
    book.made.erase(shape);
    for (CObject* object : held) book.makerOf.erase(object);
    // Each may hold more of its own.
    for (CObject* object : held) delete object;
}
