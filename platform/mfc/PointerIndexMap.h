// PointerIndexMap: the storing archive's map from an object or class address to its map index.
// One flat array with open addressing (linear probing, power-of-two size, at most half full), so an
// insert is a hash and a store into memory the map already has; it only grows, never erases.
// Keys are never null (index 0 stands for the null pointer and is never entered).
#pragma once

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
        // Heap addresses differ mostly in their middle bits: a multiplicative mix spreads them.
        const uint64_t mixed = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key)) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(mixed >> 32) & Mask();
    }
    void Grow(size_t size) {
        std::vector<Slot> old(size);
        old.swap(m_slots);
        m_count = 0;
        for (const Slot& slot : old)
            if (slot.key != nullptr) Insert(slot.key, slot.index);
    }

    std::vector<Slot> m_slots;
    size_t m_count = 0;
};
