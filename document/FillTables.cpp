/*
 * Keeps a drawing's gradients and patterns in tables of kTableSize slots, and the list of items
 * through which they are reached. Edits of a single entry pass over an index out of range, while
 * adding a gradient to a full table raises the archive exception. Merge works in two passes: the
 * first finds or assigns an item for each entry, the second appends the new ones in the same
 * order. A refusal in the first pass leaves the tables as they were, though the index map has been
 * rewritten by then.
 */
#include "document/FillTables.h"

#include "shapes/BitmapUtilities.h"

#include <utility>
#include <vector>

namespace {

[[noreturn]] void RefuseFills(int cause) { AfxThrowArchiveException(cause); }

// The bitmaps made from the entries of a merge, deleted with it.
struct MergeBitmaps {
    // Owns the handles, so they are deleted also when a refusal leaves the merge by exception.
    std::vector<HBITMAP> list;
    ~MergeBitmaps() {
        for (HBITMAP b : list) {
            if (b != nullptr) ::DeleteObject(b);
        }
    }
};

// A pattern a merge appends: its bitmap, the bitmap's hash and the item it becomes.
struct AddedPattern {
    HBITMAP bitmap;
    int32_t hash;
    int item;
};

}  // namespace

CFillTables::~CFillTables() {
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i) m_items[i].Clear();
}

// The pointer leads into the array's own storage, so it must not be kept across a call that adds
// or removes items.
const CPackedItem* CFillTables::GetItem(int i) const {
    if (i < 0 || i >= m_items.GetSize()) return nullptr;
    return &m_items.GetData()[i];
}

CPackedItem* CFillTables::GetItem(int i) {
    if (i < 0 || i >= m_items.GetSize()) return nullptr;
    return &m_items.GetData()[i];
}

int CFillTables::AddItem(const CPackedItem& item) { return static_cast<int>(m_items.Add(item)); }

// The hash is stored as given, so the caller must pass the one that belongs to the block; the
// bitmap overload computes it itself.
void CFillTables::ReplacePattern(int i, HGLOBAL block, int32_t hash) {
    if (i < 0 || i >= kTableSize) return;
    m_patterns[i].CopyFrom(block);
    m_patternHashes[i] = hash;
}

void CFillTables::ReplacePattern(int i, HBITMAP bitmap) {
    if (i < 0 || i >= kTableSize) return;
    m_patterns[i].SetBitmap(bitmap);
    m_patternHashes[i] = HashBitmapBits(bitmap);
}

void CFillTables::ClearItem(int i) {
    if (i >= 0 && i < m_items.GetSize()) m_items[i].Clear();
}

void CFillTables::TruncateItems(int count) {
    if (count < 0 || count >= m_items.GetSize()) return;
    // Items are cleared before SetSize drops them, as the destructor does too.
    for (INT_PTR i = count; i < m_items.GetSize(); ++i) m_items[i].Clear();
    m_items.SetSize(count);
}

void CFillTables::ReplaceItems(const std::vector<std::pair<int32_t, int32_t>>& kindsAndIndexes) {
    TruncateItems(0);
    m_items.SetSize(static_cast<INT_PTR>(kindsAndIndexes.size()));
    for (size_t i = 0; i < kindsAndIndexes.size(); ++i) {
        CPackedItem& item = m_items[static_cast<INT_PTR>(i)];
        item = CPackedItem{};
        item.m_kind = kindsAndIndexes[i].first;
        item.SetIndex(m_owner, kindsAndIndexes[i].second);
    }
}

int CFillTables::FindGradientItem(const CGradientPack& gradient) const {
    for (int i = 0; i < GetItemCount(); ++i) {
        const CGradientPack* held = m_items[i].GetGradient();
        if (held != nullptr && *held == gradient) return i;
    }
    return -1;
}

int CFillTables::AddGradientItem(const CGradientPack& gradient) {
    if (m_gradientCount < 0 || m_gradientCount >= kTableSize) RefuseFills(CArchiveException::badIndex);
    const int slot = m_gradientCount;
    m_gradients[slot] = gradient;
    ++m_gradientCount;
    CPackedItem item;
    item.m_kind = CPackedItem::kGradient;
    // The item points at the table's slot, not at the caller's gradient, so the slot must stay in
    // place while the item is used.
    item.m_target = &m_gradients[slot];
    return AddItem(item);
}

void CFillTables::Merge(const FillEntries& entries, CDWordArray& indexMap,
                        const std::function<void(const CDWordArray&)>& check) {
    // Each entry's item is found, or given the place its append below will give it, before
    // anything changes.
    const int items = GetItemCount();
    int newGradients = 0;
    int newPatterns = 0;
    std::vector<std::pair<const CGradientPack*, int>> addedGradients;
    std::vector<AddedPattern> addedPatterns;
    std::vector<size_t> appends;  // the entries appended, in order
    MergeBitmaps bitmaps;
    bitmaps.list.assign(entries.size(), nullptr);
    indexMap.SetSize(kTableSize);
    // Indexes that no entry names stay mapped to item 0.
    for (INT_PTR i = 0; i < kTableSize; ++i) indexMap[i] = 0;
    for (size_t k = 0; k < entries.size(); ++k) {
        const int32_t index = entries[k].first;
        if (index < 0 || index >= kTableSize) RefuseFills(CArchiveException::badIndex);
        const CPackedItem& item = entries[k].second;
        int target = -1;
        if (const CGradientPack* gradient = item.GetGradient()) {
            target = FindGradientItem(*gradient);
            // An equal gradient earlier in this merge is not in the tables yet, so the pending
            // ones are searched too; both entries then share one item.
            for (size_t j = 0; j < addedGradients.size() && target < 0; ++j) {
                if (*addedGradients[j].first == *gradient) target = addedGradients[j].second;
            }
            if (target < 0) {
                // The place is the present item count plus the appends already planned: with 10
                // items, a new gradient gets 10, a pattern found at item 4 keeps 4, and the next
                // new entry gets 11.
                target = items + static_cast<int>(appends.size());
                addedGradients.emplace_back(gradient, target);
                appends.push_back(k);
                ++newGradients;
            }
        } else if (CPackedDIB* pattern = item.GetPattern()) {
            HBITMAP bitmap = pattern->CreateBitmap();
            if (bitmap == nullptr) RefuseFills(CArchiveException::badIndex);
            bitmaps.list[k] = bitmap;
            const int32_t hash = HashBitmapBits(bitmap);
            target = m_owner.FindPatternItem(bitmap, hash);
            for (size_t j = 0; j < addedPatterns.size() && target < 0; ++j) {
                const AddedPattern& added = addedPatterns[j];
                // The hash is compared first, so the bits are compared only for likely matches.
                if (added.hash == hash && CompareBitmapBits(added.bitmap, bitmap) == 0) target = added.item;
            }
            if (target < 0) {
                target = items + static_cast<int>(appends.size());
                addedPatterns.push_back({bitmap, hash, target});
                appends.push_back(k);
                ++newPatterns;
            }
        } else {
            RefuseFills(CArchiveException::badClass);
        }
        indexMap[index] = static_cast<DWORD>(target);
    }
    // Gradients, patterns and items each have their own limit; all three are tested here so that
    // the second pass doesn't run out of room halfway.
    if (m_gradientCount + newGradients > kTableSize || m_patternCount + newPatterns > kTableSize ||
        items + static_cast<int>(appends.size()) > kTableSize) {
        RefuseFills(CArchiveException::badIndex);
    }
    // The caller may still refuse by throwing, as it sees the finished map before the first
    // append.
    if (check) check(indexMap);

    // The order must be that of the first pass, since the map already holds the places these
    // appends are to take.
    for (size_t k : appends) {
        if (const CGradientPack* gradient = entries[k].second.GetGradient()) {
            AddGradientItem(*gradient);
        } else {
            // The bitmap is still deleted when the merge ends, so the owner can't rely on this
            // handle afterwards.
            m_owner.FindOrAddPatternItem(bitmaps.list[k]);
        }
    }
}
