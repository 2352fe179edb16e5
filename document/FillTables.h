// CFillTables: the fill tables of a document: the pattern table (each entry with its
// HashBitmapBits value), the gradient table, the count of entries in use of each, and the list of
// fill items that the palettes offer and that kind-2 pens and fills name by their place in it.
//
// Ownership: the tables own their pattern blocks and gradients, and the list its items; an item
// borrows its table entry unless it was read from an archive (it then owns its target, which the
// list clears when the item goes). The tables never move: pointers into them stay valid as long
// as the tables live, so the document that owns them must not be copied or moved either.
#pragma once

#include "shapes/GradientPack.h"
#include "shapes/PackedDIB.h"
#include "shapes/PackedItem.h"
#include "shapes/ShapeDocument.h"

#include <afxtempl.h>
#include <afxwin.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// Read access to a fill-item list: items [0, GetCount()) from GetData(), as the palettes and
// menus are built from them.
class CFillItemsView {
public:
    CFillItemsView(const CPackedItem* items, int count) : m_items(items), m_count(count) {}

    const CPackedItem* GetData() const { return m_items; }
    int GetCount() const { return m_count; }
    const CPackedItem& operator[](int i) const { return m_items[i]; }
    const CPackedItem* begin() const { return m_items; }
    const CPackedItem* end() const { return m_items + m_count; }

private:
    const CPackedItem* m_items;
    int m_count;
};

// Items read from a block, each under the index the block gave it, to be merged into a document's
// tables. The caller keeps the items (and what they own).
using FillEntries = std::vector<std::pair<int32_t, CPackedItem>>;

class CFillTables {
public:
    static constexpr int kTableSize = CShapeDocument::kTableSize;

    // The tables of owner, which pattern items are matched and appended through.
    explicit CFillTables(CShapeDocument& owner) : m_owner(owner) {}
    ~CFillTables();
    CFillTables(const CFillTables&) = delete;
    CFillTables& operator=(const CFillTables&) = delete;

    // The first of kTableSize entries each; the entries in use are counted apart.
    const CPackedDIB* GetPatternTable() const { return m_patterns; }
    CPackedDIB* GetPatternTable() { return m_patterns; }
    const int32_t* GetPatternHashes() const { return m_patternHashes; }
    int32_t* GetPatternHashes() { return m_patternHashes; }
    int GetPatternCount() const { return m_patternCount; }
    void SetPatternCount(int count) { m_patternCount = count; }
    const CGradientPack* GetGradientTable() const { return m_gradients; }
    CGradientPack* GetGradientTable() { return m_gradients; }
    int GetGradientCount() const { return m_gradientCount; }
    void SetGradientCount(int count) { m_gradientCount = count; }

    CFillItemsView GetItems() const { return {m_items.GetData(), GetItemCount()}; }
    int GetItemCount() const { return static_cast<int>(m_items.GetSize()); }
    // Item i; null outside [0, GetItemCount()).
    const CPackedItem* GetItem(int i) const;
    CPackedItem* GetItem(int i);
    // Appends the item; its place in the list.
    int AddItem(const CPackedItem& item);
    // Appends a copy of the gradient to the table and an item borrowing it; the item's place. A
    // full table raises the archive exception (badIndex) before anything changes.
    int AddGradientItem(const CGradientPack& gradient);

    // What readers put in place of what the tables held. Pattern entry i takes a copy of the
    // block with its hash, or the contents of a DIB section hashed here; an index outside the
    // table changes nothing.
    void ReplacePattern(int i, HGLOBAL block, int32_t hash);
    void ReplacePattern(int i, HBITMAP bitmap);
    // Item i becomes nothing in its place (fills name items by their place).
    void ClearItem(int i);
    // The list keeps its first count items; those after them are cleared.
    void TruncateItems(int count);
    // The list becomes one item per pair (kind, table index), each on its table entry (an index
    // outside the tables, or another kind, refers to nothing).
    void ReplaceItems(const std::vector<std::pair<int32_t, int32_t>>& kindsAndIndexes);

    // Merges items read from a block into the tables, in order: a gradient takes the first item
    // of an equal gradient, a pattern the first pattern item of an equal pattern (items merged
    // before included), and the others are appended with a new table entry each. The map tells
    // each entry's index (0 up to kTableSize) the item it becomes; other indexes map to 0. It is
    // made, and check (when given) called with it, before anything changes: when the tables lack
    // room, an index lies outside them or a pattern makes no bitmap, the archive exception
    // (badIndex) is raised, for an item of another kind badClass, and what check raises goes
    // through likewise.
    void Merge(const FillEntries& entries, CDWordArray& indexMap,
               const std::function<void(const CDWordArray&)>& check = nullptr);

private:
    // The first gradient item whose gradient equals gradient, or -1.
    int FindGradientItem(const CGradientPack& gradient) const;

    CShapeDocument& m_owner;
    CPackedDIB m_patterns[kTableSize];
    int32_t m_patternHashes[kTableSize] = {};
    int32_t m_patternCount = 0;
    CGradientPack m_gradients[kTableSize];
    int32_t m_gradientCount = 0;
    CArray<CPackedItem, const CPackedItem&> m_items;
};
