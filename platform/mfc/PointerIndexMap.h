// PointerIndexMap: the storing archive's map from an object or class address to its map index.
// One flat array with open addressing (linear probing, power-of-two size, at most half full), so an
// insert is a hash and a store into memory the map already has; it only grows, never erases. The
// hash keeps neighbouring addresses in neighbouring slots (see SlotOf): at first a slot for every
// 64 bytes of address, so that objects of a drawing's size stored one after the other share the
// table's cache lines; keys closer together than that (small objects packed tight) collide and
// lengthen the searches, and once the searches pass a step beyond their own slot on average, the map
// spreads its keys again at two slots for every 8 bytes, which leaves every other slot free even
// between objects packed tight.
// Keys are never null (index 0 stands for the null pointer and is never entered).
// The array outlives the map: when a map goes, its thread keeps the largest array it had for the
// next map (one store after another, as undo steps are, does not zero and fault in fresh pages
// each time). A map uses only the front of the array that its keys need, growing within it, so
// a small store after a large one keeps its slots close together instead of spread over the
// whole array. A slot is taken only when its stamp is the map's own, so a kept array needs no
// clearing: the next map, and each growth within the array, count on from the last stamp.
#pragma once

#include "Prefetch.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

class PointerIndexMap {
public:
    using Index = uint32_t;

    // Where a key stands, or where it would be entered: Locate and then InsertAt search once.
    struct Place {
        const Index* found;  // the key's index, or nullptr
        size_t slot;         // where InsertAt enters the key
        uint64_t changes;    // the map's changes when it was located
    };

    PointerIndexMap() = default;
    ~PointerIndexMap() { KeepForNextMap(); }
    PointerIndexMap(const PointerIndexMap&) = delete;
    PointerIndexMap& operator=(const PointerIndexMap&) = delete;

    // The index of key, or nullptr when it has none.
    const Index* Find(const void* key) const { return Locate(key).found; }

    Place Locate(const void* key) const {
        if (m_size == 0) return {nullptr, 0, m_changes};
        for (size_t i = SlotOf(key);; i = (i + 1) & Mask()) {
            const Slot& slot = m_slots[i];
            if (slot.stamp != m_stamp) return {nullptr, i, m_changes};
            if (slot.key == key) return {&slot.index, i, m_changes};
        }
    }

    // Enters key with index; a key already there keeps its index.
    void Insert(const void* key, Index index) {
        if ((m_count + 1) * 2 > m_size) Grow(m_size == 0 ? kFirstSize : m_size * 2);
        const size_t home = SlotOf(key);
        for (size_t i = home;; i = (i + 1) & Mask()) {
            Slot& slot = m_slots[i];
            if (slot.stamp != m_stamp) {
                Enter(slot, key, index, (i - home) & Mask());
                return;
            }
            if (slot.key == key) return;
        }
    }

    // Enters a key that place, located for it, found absent. Anything entered or reserved since
    // (the map changed) makes it search again.
    void InsertAt(const Place& place, const void* key, Index index) {
        if (place.changes != m_changes || (m_count + 1) * 2 > m_size) {
            Insert(key, index);
            return;
        }
        Enter(m_slots[place.slot], key, index, (place.slot - SlotOf(key)) & Mask());
    }

    // Starts loading the slot where key's search begins, for a caller that knows which key it asks
    // for next: a table of many keys misses the cache (and, when large, the address translation)
    // once per search otherwise.
    void Prefetch(const void* key) const {
        if (m_size != 0) PrefetchLine(&m_slots[SlotOf(key)]);
    }

    // Room for count keys without growing.
    void Reserve(size_t count) {
        size_t size = kFirstSize;
        while (size < count * 2) size *= 2;
        if (size > m_size) Grow(size);
    }

    size_t Size() const { return m_count; }

private:
    struct Slot {
        const void* key = nullptr;
        Index index = 0;
        uint32_t stamp = 0;  // the slot is filled when this is its map's stamp
    };
    // The array a thread keeps between maps, with the last stamp used in it.
    struct Kept {
        std::vector<Slot> slots;
        uint32_t stamp = 0;
    };
    static constexpr size_t kFirstSize = 64;
    // The searches' steps past their own slots that a map of packed keys may take before it spreads
    // them: a few collisions are harmless, a run of packed keys makes every search longer than the last.
    static constexpr size_t kStepsAllowed = 64;

    static Kept& ThreadKept() {
        thread_local Kept kept;
        return kept;
    }

    size_t Mask() const { return m_size - 1; }
    size_t SlotOf(const void* key) const {
        // Addresses near one another (a drawing's shapes, made one after the other from the same
        // chunks) go to slots near one another, so that a store that visits them in order walks
        // the table instead of missing the cache once per object (spread, every 8-byte address
        // unit has two slots, so even objects packed tight leave every other slot free). Each
        // stretch of addresses that spans the table starts at a scattered offset, so that
        // stretches, and addresses a power of two apart, do not pile up on the same slots.
        const auto address = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key));
        const uint64_t place = m_spread ? (address >> 3) * 2 : address >> 6;
        const uint64_t stretch = place >> m_shift;
        return static_cast<size_t>(place + ((stretch * 0x9E3779B97F4A7C15ull) >> (64 - m_shift))) & Mask();
    }
    void Enter(Slot& slot, const void* key, Index index, size_t steps) {
        slot = {key, index, m_stamp};
        ++m_count;
        ++m_changes;
        m_steps += steps;
        if (!m_spread && m_steps > m_count + kStepsAllowed) {
            m_spread = true;
            Grow(m_size);
        }
    }
    void Grow(size_t size) {
        std::vector<Slot> old;
        const size_t oldSize = m_size;
        const uint32_t oldStamp = m_stamp;
        if (size <= m_slots.size()) {
            // Room in the array held: the entries leave their slots, and the front of the array
            // (larger, or as large when the keys are spread) takes them under a new stamp.
            old.reserve(m_count);
            for (size_t i = 0; i < oldSize; ++i)
                if (m_slots[i].stamp == oldStamp) old.push_back(m_slots[i]);
            NextStamp();
        } else {
            old.swap(m_slots);
            old.resize(oldSize);
            Kept& kept = ThreadKept();
            if (kept.slots.size() >= size) {
                m_slots.swap(kept.slots);
                m_stamp = kept.stamp;
                NextStamp();
            } else {
                m_slots.resize(size);
                m_stamp = 1;
            }
        }
        m_size = size;
        m_shift = std::countr_zero(size);
        m_count = 0;
        m_steps = 0;
        ++m_changes;
        for (const Slot& slot : old)
            if (slot.stamp == oldStamp) Insert(slot.key, slot.index);
    }
    // A stamp that no slot of the array holds.
    void NextStamp() {
        if (++m_stamp == 0) {
            // The stamps went round: the stamps left in the array could match again.
            for (Slot& slot : m_slots) slot = Slot{};
            m_stamp = 1;
        }
    }
    void KeepForNextMap() noexcept {
        Kept& kept = ThreadKept();
        if (m_slots.size() <= kept.slots.size()) return;
        kept.slots.swap(m_slots);
        kept.stamp = m_stamp;
    }

    std::vector<Slot> m_slots;
    size_t m_size = 0;     // the slots in use, at the front of m_slots
    int m_shift = 0;       // log2 of m_size
    uint32_t m_stamp = 0;  // what the filled slots hold; a fresh array holds 0 everywhere
    size_t m_count = 0;
    uint64_t m_changes = 0;
    size_t m_steps = 0;     // the searches' steps past their own slots since the keys were last placed
    bool m_spread = false;  // keys at two slots for every 8 bytes, not one for every 64
};
