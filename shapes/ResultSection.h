// CResultSection: a top-down 32-bit DIB section selected into a memory DC of its own, lent to a
// paint that makes pixels and hands them to GDI. A section made fresh for every paint has each of
// its pages faulted in as the paint first writes it, which costs more than making the pixels: the
// thread keeps one section (up to kMaxKeptBytes) and lends it to one paint after another, growing
// it when a paint asks for more; a larger one, or one asked for while the kept one is lent, is made
// for the one paint and deleted with the lease. The sections are CPageBlend's, made for the
// screen. Owns what it makes; the kept section lives until the thread ends.
#pragma once

#include <afxwin.h>

#include <cstddef>
#include <cstdint>
#include <memory>

class CPageBlend;

class CResultSection {
public:
    // The most the kept section holds: a screen of 4,096 x 2,304 pixels.
    static constexpr size_t kMaxKeptBytes = size_t{4096} * 2304 * 4;

    // A section of at least width x height pixels.
    CResultSection(int width, int height);
    ~CResultSection();
    CResultSection(const CResultSection&) = delete;
    CResultSection& operator=(const CResultSection&) = delete;

    // Null when no section could be made. Rows top-down, Stride() pixels apart; what a previous
    // paint left in them stays.
    uint32_t* Bits() const;
    size_t Stride() const;
    // The DC the section is selected into, for a blit or blend from its top left.
    CDC& Dc() const;

private:
    CPageBlend* m_section = nullptr;
    std::unique_ptr<CPageBlend> m_own;
    bool m_lent = false;
};
