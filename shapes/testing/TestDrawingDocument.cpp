/*
 * Keeps a palette and a list of packed items in memory so that drawing code can look up colours,
 * patterns and gradients by index. Each Add method puts the new object in an owning vector and a
 * CPackedItem pointing at it in m_items, whose position is the index handed back. Patterns and
 * gradients share that one numbering.
 */
#include "shapes/testing/TestDrawingDocument.h"

#include <cstring>

CTestDrawingDocument::CTestDrawingDocument() {
    std::memcpy(m_dashes, DefaultDashTable(), kDashTableSize);
    // Laid out like LOGPALETTE, whose own declaration has room for just one entry.
    struct {
        WORD version;
        WORD count;
        PALETTEENTRY entries[16];
    } palette{0x300, 16, {}};
    m_palette = ::CreatePalette(reinterpret_cast<LOGPALETTE*>(&palette));
}

CTestDrawingDocument::~CTestDrawingDocument() {
    if (m_palette != nullptr) ::DeleteObject(m_palette);
}

void CTestDrawingDocument::SetPaletteColor(int index, COLORREF color) {
    const PALETTEENTRY entry{GetRValue(color), GetGValue(color), GetBValue(color), 0};
    ::SetPaletteEntries(m_palette, index, 1, &entry);
}

int CTestDrawingDocument::AddPattern(int w, int h, const std::vector<COLORREF>& pixels) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    // A negative height makes the rows run from the top, so pixels[i] goes to out[i] without
    // flipping.
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP section = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* out = static_cast<uint32_t*>(bits);
    for (int i = 0; i < w * h; ++i) {
        const COLORREF c = pixels[static_cast<size_t>(i)];
        // COLORREF keeps red in the low byte while a 32-bit DIB keeps blue there: RGB(1, 2, 3) is
        // 0x030201 and is stored as 0x010203.
        out[i] = (static_cast<uint32_t>(GetRValue(c)) << 16) | (static_cast<uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
    }
    auto dib = std::make_unique<CPackedDIB>();
    dib->SetBitmap(section);
    ::DeleteObject(section);
    CPackedItem item;
    item.m_kind = CPackedItem::kPattern;
    // The raw pointer outlives the move below, because the vector takes over the unique_ptr and
    // the object itself stays put.
    item.m_target = dib.get();
    m_patterns.push_back(std::move(dib));
    m_items.push_back(item);
    return static_cast<int>(m_items.size()) - 1;
}

int CTestDrawingDocument::AddGradient(COLORREF first, COLORREF last, double angle) {
    auto gradient = std::make_unique<CGradientPack>();
    gradient->m_positions.Add(0.0);
    gradient->m_positions.Add(1.0);
    gradient->m_colors.Add(first);
    gradient->m_colors.Add(last);
    gradient->m_angle = angle;
    CPackedItem item;
    item.m_kind = CPackedItem::kGradient;
    item.m_target = gradient.get();
    m_gradients.push_back(std::move(gradient));
    m_items.push_back(item);
    return static_cast<int>(m_items.size()) - 1;
}

const CPackedItem* CTestDrawingDocument::GetPackedItem(int i) const {
    if (i < 0 || i >= GetPackedItemCount()) return nullptr;
    return &m_items[static_cast<size_t>(i)];
}

CPackedDIB* CTestDrawingDocument::GetPatternEntry(int i) const {
    if (i < 0 || i >= static_cast<int>(m_items.size())) return nullptr;
    // The index counts items of both kinds: after a gradient at 0, the first pattern is entry 1,
    // though it is m_patterns[0].
    return m_items[static_cast<size_t>(i)].GetPattern();
}
