// CPictureProgress: the box shown while a long picture of a drawing is made (Save As a Windows
// bitmap, Export File): a bar of the part made and a Cancel button, which Escape presses too. The
// picture is made a band at a time and told to Step between bands. The box comes up only once the
// work has gone on for kShowAfterMs, so a short picture shows nothing; from then on each step lets
// the box take its keys and clicks, and drops the input meant for every other window, as a modal
// box would, so the drawing cannot change under the work. Owns its box, which goes with it.
#pragma once

#include <afxwin.h>

#include <cstdint>
#include <memory>

class CPictureProgress {
public:
    static constexpr uint64_t kShowAfterMs = 400;

    CPictureProgress();
    ~CPictureProgress();
    CPictureProgress(const CPictureProgress&) = delete;
    CPictureProgress& operator=(const CPictureProgress&) = delete;

    // done of total made; false once the user cancelled.
    bool Step(uint64_t done, uint64_t total);
    bool IsCancelled() const { return m_cancelled; }
    // The box's window, null until it shows.
    HWND GetBox() const;

private:
    class CBox;
    void Show();
    void Pump();

    uint64_t m_started;
    std::unique_ptr<CBox> m_box;
    bool m_cancelled = false;
};
