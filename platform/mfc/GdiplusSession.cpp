/*
 * Pairs each successful GdiplusStartup with one GdiplusShutdown: m_started turns repeated calls
 * into no-ops, and a failed start leaves token and flag unchanged.
 */
#include "GdiplusSession.h"

#include <gdiplus.h>

bool GdiplusSession::Startup() {
    if (m_started) return true;
    Gdiplus::GdiplusStartupInput input;  // version 1, no callback, nothing suppressed
    ULONG_PTR token = 0;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) return false;
    m_token = token;
    m_started = true;
    return true;
}

void GdiplusSession::Shutdown() {
    if (!m_started) return;
    Gdiplus::GdiplusShutdown(m_token);
    m_token = 0;
    m_started = false;
}
