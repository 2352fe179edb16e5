// PointerIndexMap: the storing archive's map from an object or class address to its map index.
// One flat array with open addressing (linear probing, power-of-two size, at most half full), so an
// insert is a hash and a store into memory the map already has; it only grows, never erases. The
// hash keeps neighbouring addresses in neighbouring slots (see SlotOf).
// Keys are never null (index 0 stands for the null pointer and is never entered).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

class PointerIndexMap {
public:
    using Index = uint32_t;

    // The index of key, or nullptr when it has none.
    const Index* Find(const void* key) const {
        if (m_slots.empty()) return nullptr;
        for (size_t i = SlotOf(key);; i = (i + 1) & Mask()) {
            const Slot& slot = m_slots[i];
            if (slot.key == key) return &slot.index;
            if (slot.key == nullptr) return nullptr;
        }
    }

    // Enters key with index; a key already there keeps its index.
    void Insert(const void* key, Index index) {
        if ((m_count + 1) * 2 > m_slots.size()) Grow(m_slots.empty() ? kFirstSize : m_slots.size() * 2);
        for (size_t i = SlotOf(key);; i = (i + 1) & Mask()) {
            Slot& slot = m_slots[i];
            if (slot.key == key) return;
            if (slot.key == nullptr) {
                slot = {key, index};
                ++m_count;
                return;
            }
        }
    }

    // Room for count keys without growing.
    void Reserve(size_t count) {
        size_t size = kFirstSize;
        while (size < count * 2) size *= 2;
        if (size > m_slots.size()) Grow(size);
    }

    size_t Size() const { return m_count; }

private:
    struct Slot {
        const void* key = nullptr;
        Index index = 0;
    };
    static constexpr size_t kFirstSize = 64;

    size_t Mask() const { return m_slots.size() - 1; }
    size_t SlotOf(const void* key) const {
        // Addresses near one another (a drawing's shapes, made one after the other from the same
        // chunks) go to slots near one another, so that a store that visits them in order walks
        // the table instead of missing the cache once per object. Every 8-byte address unit has
        // two slots, so even objects packed tight leave every other slot free; each stretch of
        // units that spans the table starts at a scattered offset, so that stretches, and
        // addresses a power of two apart, do not pile up on the same slots.
        const auto unit = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key)) >> 3;
        const uint64_t stretch = unit >> (m_shift - 1);
        return static_cast<size_t>(2 * unit + ((stretch * 0x9E3779B97F4A7C15ull) >> (64 - m_shift))) & Mask();
    }
    void Grow(size_t size) {
        std::vector<Slot> old(size);
        old.swap(m_slots);
        m_shift = std::countr_zero(size);
        m_count = 0;
        for (const Slot& slot : old)
            if (slot.key != nullptr) Insert(slot.key, slot.index);
    }

    std::vector<Slot> m_slots;
    int m_shift = 0;  // log2 of the number of slots
    size_t m_count = 0;
};
