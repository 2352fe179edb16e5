#include "shapes/ShapeLoadScope.h"

#include <afx.h>

#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

struct LoadBook {
    int depth = 0;
    std::unordered_set<const CObject*> claimed;
    std::unordered_map<const CObject*, const CObject*> makerOf;
    std::unordered_multimap<const CObject*, CObject*> made;

    void Unmake(const CObject* shape) {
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

CShapeLoadScope::CShapeLoadScope() { ++Book().depth; }

CShapeLoadScope::~CShapeLoadScope() {
    LoadBook& book = Book();
    if (--book.depth > 0) return;
    // A whole load: what no list claimed stays with its maker, as the stream had it.
    book.claimed.clear();
    book.makerOf.clear();
    book.made.clear();
}

bool CShapeLoadScope::Claim(const CObject* shape) {
    LoadBook& book = Book();
    if (book.depth == 0) return true;
    if (!book.claimed.insert(shape).second) return false;
    book.Unmake(shape);
    return true;
}

void CShapeLoadScope::NoteMade(const CObject* maker, CObject* made) {
    LoadBook& book = Book();
    if (book.depth == 0 || made == nullptr || book.claimed.count(made) != 0) return;
    if (!book.makerOf.emplace(made, maker).second) return;
    book.made.emplace(maker, made);
}

void CShapeLoadScope::Released(const CObject* shape) {
    LoadBook& book = Book();
    if (book.depth == 0) return;
    // Its address may come back for another object of this load.
    book.claimed.erase(shape);
    book.Unmake(shape);
    std::vector<CObject*> held;
    auto [first, last] = book.made.equal_range(shape);
    for (auto it = first; it != last; ++it) held.push_back(it->second);
    book.made.erase(shape);
    for (CObject* object : held) book.makerOf.erase(object);
    // Each may hold more of its own.
    for (CObject* object : held) delete object;
}
