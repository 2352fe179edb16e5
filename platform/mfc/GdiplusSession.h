// GDI+ for the whole program: started once at start-up, shut down once at exit with the token
// that start-up gave. Startup and Shutdown may be called again harmlessly; the destructor shuts
// down a session still running. Drawing code calls GDI+'s flat API directly while it runs.
#pragma once

#include <afx.h>

class GdiplusSession {
public:
    GdiplusSession() = default;
    ~GdiplusSession() { Shutdown(); }
    GdiplusSession(const GdiplusSession&) = delete;
    GdiplusSession& operator=(const GdiplusSession&) = delete;

    // Version 1, no debug callback, background thread and external codecs not suppressed.
    // True when GDI+ runs (also when this session had already started it).
    bool Startup();
    void Shutdown();
    bool IsStarted() const { return m_started; }
    ULONG_PTR GetToken() const { return m_token; }

private:
    ULONG_PTR m_token = 0;
    bool m_started = false;
};
