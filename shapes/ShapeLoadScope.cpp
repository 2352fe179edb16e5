#include "shapes/ShapeLoadScope.h"

#include <afx.h>

#include <algorithm>
#include <memory_resource>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// Room reserved for claims is bounded: counts come from the stream.
constexpr size_t kReserveLimit = size_t{1} << 20;

struct LoadBook {
    int depth = 0;
    // A claim is made for every shape read: its nodes come from one arena, released with the
    // outermost scope, so that the check costs little beside reading the shapes.
    std::pmr::monotonic_buffer_resource arena;
    std::optional<std::pmr::unordered_set<const CObject*>> claimed;

    std::pmr::unordered_set<const CObject*>& Claimed() {
        if (!claimed) claimed.emplace(&arena);
        return *claimed;
    }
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
    book.claimed.reset();
    book.arena.release();
    book.makerOf.clear();
    book.made.clear();
}

void CShapeLoadScope::Reserve(size_t count) {
    LoadBook& book = Book();
    if (book.depth == 0) return;
    book.Claimed().reserve(book.Claimed().size() + std::min(count, kReserveLimit));
}

bool CShapeLoadScope::Claim(const CObject* shape) {
    LoadBook& book = Book();
    if (book.depth > 0 && !book.Claimed().insert(shape).second) return false;
    book.Unmake(shape);
    return true;
}

void CShapeLoadScope::Adopted(const CObject* shape) { Book().Unmake(shape); }

void CShapeLoadScope::NoteMade(const CObject* maker, CObject* made) {
    LoadBook& book = Book();
    if (made == nullptr || (book.depth > 0 && book.Claimed().count(made) != 0)) return;
    if (!book.makerOf.emplace(made, maker).second) return;
    book.made.emplace(maker, made);
}

bool CShapeLoadScope::Holds(const CObject* maker) {
    const LoadBook& book = Book();
    return book.made.count(maker) != 0;
}

void CShapeLoadScope::Released(const CObject* shape) {
    LoadBook& book = Book();
    if (book.makerOf.empty() && book.made.empty() && book.depth == 0) return;
    // Its address may come back for another object of this load.
    if (book.claimed) book.claimed->erase(shape);
    book.Unmake(shape);
    std::vector<CObject*> held;
    auto [first, last] = book.made.equal_range(shape);
    for (auto it = first; it != last; ++it) held.push_back(it->second);
    book.made.erase(shape);
    for (CObject* object : held) book.makerOf.erase(object);
    // Each may hold more of its own.
    for (CObject* object : held) delete object;
}
