#include "shapes/ResultSection.h"

#include <algorithm>

struct CResultSection::Section {
    Section(int width, int height) : width(width), height(height) {
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* pixels = nullptr;
        HBITMAP section = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
        if (section == nullptr) return;
        bitmap.Attach(section);
        if (!dc.CreateCompatibleDC(nullptr)) return;
        old = dc.SelectObject(&bitmap);
        if (old != nullptr) bits = static_cast<uint32_t*>(pixels);
    }
    ~Section() {
        if (old != nullptr) dc.SelectObject(old);
    }
    Section(const Section&) = delete;
    Section& operator=(const Section&) = delete;

    int width;
    int height;
    CBitmap bitmap;
    CDC dc;
    CBitmap* old = nullptr;
    uint32_t* bits = nullptr;
};

namespace {

struct Kept {
    std::unique_ptr<CResultSection::Section> section;
    bool lent = false;
};

thread_local Kept t_kept;

}  // namespace

CResultSection::CResultSection(int width, int height) {
    if (width <= 0 || height <= 0) return;
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    if (t_kept.lent || bytes > kMaxKeptBytes) {
        m_own = std::make_unique<Section>(width, height);
        m_section = m_own.get();
        return;
    }
    std::unique_ptr<Section>& kept = t_kept.section;
    if (kept == nullptr || kept->bits == nullptr || kept->width < width || kept->height < height) {
        // Grown both ways at once, so that paints of a window resized by turns do not remake it.
        const int keptWidth = kept != nullptr && kept->bits != nullptr ? std::max(kept->width, width) : width;
        const int keptHeight = kept != nullptr && kept->bits != nullptr ? std::max(kept->height, height) : height;
        kept.reset();
        if (static_cast<size_t>(keptWidth) * static_cast<size_t>(keptHeight) * 4 <= kMaxKeptBytes) {
            kept = std::make_unique<Section>(keptWidth, keptHeight);
        } else {
            kept = std::make_unique<Section>(width, height);
        }
    }
    m_section = kept.get();
    t_kept.lent = true;
    m_lent = true;
}

CResultSection::~CResultSection() {
    if (m_lent) t_kept.lent = false;
}

uint32_t* CResultSection::Bits() const { return m_section != nullptr ? m_section->bits : nullptr; }

size_t CResultSection::Stride() const { return m_section != nullptr ? static_cast<size_t>(m_section->width) : 0; }

CDC& CResultSection::Dc() const { return m_section->dc; }
