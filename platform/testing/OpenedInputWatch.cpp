/*
 * Compares the GDI object count with a moving baseline after each input.
 */
#include "platform/testing/OpenedInputWatch.h"

#include "platform/testing/GdiObjectCount.h"

#include <algorithm>

void OpenedInputWatch::Start() {
    m_found.clear();
    m_gdi = ProcessGdiObjectCount();
}

LeftBehind OpenedInputWatch::Report() {
    return [this] {
        std::string found;
        // The swap empties the note, so the next input cannot repeat it.
        found.swap(m_found);
        if (!found.empty()) found = "opened, then " + found;
        const DWORD gdi = ProcessGdiObjectCount();
        if (gdi > m_gdi) found += " " + std::to_string(gdi - m_gdi) + " GDI objects left";
        // The baseline only rises.
        m_gdi = std::max(m_gdi, gdi);
        return found;
    };
}
