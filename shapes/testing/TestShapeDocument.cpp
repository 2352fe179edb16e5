/*
 * Serves shapes with an in-memory document: pattern and gradient tables, a palette, and a layer of
 * shapes it owns. The Add methods use the length of m_items as the slot in the pattern or gradient
 * table, so an item's index and its table slot agree. The tables are allocated once at kTableSize,
 * which keeps the item pointers valid and limits how many items can be added.
 */
#include "shapes/testing/TestShapeDocument.h"

#include "platform/testing/DibTesting.h"
#include "shapes/BitmapUtilities.h"
#include "shapes/VxShape.h"

#include <algorithm>
#include <cstring>

CTestShapeDocument::CTestShapeDocument(int32_t version)
    : m_version(version),
      m_patterns(std::make_unique<CPackedDIB[]>(kTableSize)),
      m_gradients(std::make_unique<CGradientPack[]>(kTableSize)),
      m_hashes(std::make_unique<int32_t[]>(kTableSize)) {
    // The framework deletes an auto-delete document when it closes; here the creator owns it.
    m_bAutoDelete = FALSE;
    std::memcpy(m_dashes, DefaultDashTable(), kDashTableSize);
    struct {
        WORD version;
        WORD count;
        PALETTEENTRY entries[16];
    } palette{0x300, 16, {}};
    m_palette = ::CreatePalette(reinterpret_cast<LOGPALETTE*>(&palette));
}

CTestShapeDocument::~CTestShapeDocument() {
    for (CVxShape* shape : layer) delete shape;
    if (m_palette != nullptr) ::DeleteObject(m_palette);
}

void CTestShapeDocument::FormatArea(CString& out, double area) const {
    out.Format("%.2f", area);
}

void CTestShapeDocument::FormatDimLength(CString& out, int32_t length, const ScaleRatio& ratio, uint8_t) const {
    out.Format("%.2f", WidthToUserUnits(ratio, length));
}

void CTestShapeDocument::FormatDimAngle(CString& out, int32_t angle) const {
    // The angle is 16.16 fixed point: 2949120 / 65536 gives "45.00".
    out.Format("%.2f", angle / 65536.0);
}

void CTestShapeDocument::GetGridStep(int step, ScaleRatio& out) const {
    // Only the first term grows, so a gridStep of 1 : 4 at step 3 becomes 3 : 4.
    out = {gridStep.first * step, gridStep.second};
}

void CTestShapeDocument::AddShape(CVxShape* shape, CVxShape* replaced) {
    const auto at = std::find(layer.begin(), layer.end(), replaced);
    // The new shape takes the replaced one's place in the order. With no shape to replace, or one
    // not in the layer, it goes to the head and nothing is deleted.
    if (replaced != nullptr && at != layer.end()) {
        *at = shape;
        delete replaced;
        return;
    }
    layer.insert(layer.begin(), shape);
}

void CTestShapeDocument::RemoveShape(CVxShape* shape) {
    const auto at = std::find(layer.begin(), layer.end(), shape);
    if (at != layer.end()) layer.erase(at);
    // Deleted even when it was not in the layer, so the caller's pointer is dead after this call.
    delete shape;
}

void CTestShapeDocument::SetPaletteColor(int index, COLORREF color) {
    const PALETTEENTRY entry{GetRValue(color), GetGValue(color), GetBValue(color), 0};
    ::SetPaletteEntries(m_palette, index, 1, &entry);
}

const CPackedDIB* CTestShapeDocument::GetPatternTable() const {
    // The counter is mutable so that this const overload can count as well.
    ++patternTableReads;
    return m_patterns.get();
}

CPackedDIB* CTestShapeDocument::GetPatternTable() {
    ++patternTableReads;
    return m_patterns.get();
}

int CTestShapeDocument::AddPattern(int w, int h, const std::vector<COLORREF>& pixels) {
    HBITMAP section = MakeSection32(w, h, pixels);
    const int index = GetPackedItemCount();
    CPackedDIB& entry = m_patterns[static_cast<size_t>(index)];
    entry.SetBitmap(section);
    // Hashed while the section is still alive; it is deleted below.
    m_hashes[static_cast<size_t>(index)] = HashBitmapBits(section);
    // The count covers the slots up to this one, gradients included: adding a pattern, a gradient
    // and a pattern gives 3.
    m_patternCount = index + 1;
    ::DeleteObject(section);
    CPackedItem item;
    item.m_kind = CPackedItem::kPattern;
    item.m_target = &entry;
    m_items.push_back(item);
    return index;
}

int CTestShapeDocument::AddGradient(COLORREF first, COLORREF last, double angle) {
    const int index = GetPackedItemCount();
    // The pattern slot of the same index stays untouched.
    CGradientPack& gradient = m_gradients[static_cast<size_t>(index)];
    gradient.m_positions.Add(0.0);
    gradient.m_positions.Add(1.0);
    gradient.m_colors.Add(first);
    gradient.m_colors.Add(last);
    gradient.m_angle = angle;
    CPackedItem item;
    item.m_kind = CPackedItem::kGradient;
    item.m_target = &gradient;
    m_items.push_back(item);
    return index;
}

const CPackedItem* CTestShapeDocument::GetPackedItem(int i) const {
    if (i < 0 || i >= GetPackedItemCount()) return nullptr;
    return &m_items[static_cast<size_t>(i)];
}
