#include "shapes/testing/TestShapeDocument.h"

#include <cstring>

CTestShapeDocument::CTestShapeDocument(int32_t version)
    : m_version(version),
      m_patterns(std::make_unique<CPackedDIB[]>(kTableSize)),
      m_gradients(std::make_unique<CGradientPack[]>(kTableSize)) {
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
    if (m_palette != nullptr) ::DeleteObject(m_palette);
}

void CTestShapeDocument::SetPaletteColor(int index, COLORREF color) {
    const PALETTEENTRY entry{GetRValue(color), GetGValue(color), GetBValue(color), 0};
    ::SetPaletteEntries(m_palette, index, 1, &entry);
}

CPackedDIB* CTestShapeDocument::GetPatternTable() const {
    ++patternTableReads;
    return m_patterns.get();
}

int CTestShapeDocument::AddPattern(int w, int h, const std::vector<COLORREF>& pixels) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP section = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* out = static_cast<uint32_t*>(bits);
    for (int i = 0; i < w * h; ++i) {
        const COLORREF c = pixels[static_cast<size_t>(i)];
        out[i] = (static_cast<uint32_t>(GetRValue(c)) << 16) | (static_cast<uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
    }
    const int index = GetPackedItemCount();
    CPackedDIB& entry = m_patterns[static_cast<size_t>(index)];
    entry.SetBitmap(section);
    ::DeleteObject(section);
    CPackedItem item;
    item.m_kind = CPackedItem::kPattern;
    item.m_target = &entry;
    m_items.push_back(item);
    return index;
}

int CTestShapeDocument::AddGradient(COLORREF first, COLORREF last, double angle) {
    const int index = GetPackedItemCount();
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
