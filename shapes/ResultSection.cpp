/*
 * Lends out one kept pixel section per thread for paint results. While that section is lent, or
 * when a request exceeds kMaxKeptBytes, the object makes a section of its own instead. The object
 * that borrowed the kept section clears the lent flag when it is destroyed, so it must be
 * destroyed on the thread that made it.
 */
#include "shapes/ResultSection.h"

#include "shapes/PageBlend.h"

#include <algorithm>

namespace {

struct Kept {
    std::unique_ptr<CPageBlend> section;
    bool lent = false;
};

thread_local Kept t_kept;

}  // namespace

CResultSection::CResultSection(int width, int height) {
    // Such an object has no section: Bits() is null, Stride() is 0, and Dc() must not be called.
    if (width <= 0 || height <= 0) return;
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    if (t_kept.lent || bytes > kMaxKeptBytes) {
        m_own = std::make_unique<CPageBlend>(nullptr, width, height);
        m_section = m_own.get();
        return;
    }
    std::unique_ptr<CPageBlend>& kept = t_kept.section;
    const bool usable = kept != nullptr && kept->Bits() != nullptr;
    if (!usable || kept->Width() < width || kept->Height() < height) {
        // Grown both ways at once, so that paints of a window resized by turns do not remake it.
        const int keptWidth = usable ? std::max(kept->Width(), width) : width;
        const int keptHeight = usable ? std::max(kept->Height(), height) : height;
        kept.reset();
        // Growing both ways can pass the limit even though the request itself fits; the section
        // then takes just the requested size.
        const bool fits = static_cast<size_t>(keptWidth) * static_cast<size_t>(keptHeight) * 4 <= kMaxKeptBytes;
        kept = std::make_unique<CPageBlend>(nullptr, fits ? keptWidth : width, fits ? keptHeight : height);
    }
    m_section = kept.get();
    t_kept.lent = true;
    m_lent = true;
}

CResultSection::~CResultSection() {
    if (m_lent) t_kept.lent = false;
}

uint32_t* CResultSection::Bits() const { return m_section != nullptr ? m_section->Bits() : nullptr; }

// The kept section may be wider than requested, so rows must be stepped by this and not by the
// requested width.
size_t CResultSection::Stride() const { return m_section != nullptr ? static_cast<size_t>(m_section->Width()) : 0; }

CDC& CResultSection::Dc() const { return m_section->Dc(); }
