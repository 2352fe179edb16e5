/*
 * Forwards calls to functions found in the DLL on first use. Four of the five calls and
 * IsInstalled go through Load, which tries the library once per object and afterwards answers from
 * the stored pointers; FindNextComponent only reads its own pointer. The module stays loaded until
 * the object is destroyed, so the pointers hold for its lifetime.
 */
#include "app/QuickTime.h"

namespace {
// QuickTime's "not installed" answer (qtmlDllLoadErr).
constexpr int16_t kNotInstalled = -2095;
}  // namespace

CQuickTime::~CQuickTime() {
    if (m_hModule != nullptr) ::FreeLibrary(m_hModule);
}

bool CQuickTime::Load() {
    // Set before the attempt, so a failed load is not repeated: later calls find the pointers
    // still null.
    if (!m_bTried) {
        m_bTried = true;
        m_hModule = ::LoadLibraryA("QuickTime.qts");
        if (m_hModule != nullptr) {
            m_pfnInitializeQTML = reinterpret_cast<decltype(m_pfnInitializeQTML)>(
                reinterpret_cast<void*>(::GetProcAddress(m_hModule, "InitializeQTML")));
            m_pfnEnterMovies = reinterpret_cast<decltype(m_pfnEnterMovies)>(
                reinterpret_cast<void*>(::GetProcAddress(m_hModule, "EnterMovies")));
            m_pfnFindNextComponent = reinterpret_cast<decltype(m_pfnFindNextComponent)>(
                reinterpret_cast<void*>(::GetProcAddress(m_hModule, "FindNextComponent")));
            m_pfnExitMovies = reinterpret_cast<decltype(m_pfnExitMovies)>(
                reinterpret_cast<void*>(::GetProcAddress(m_hModule, "ExitMovies")));
            m_pfnTerminateQTML = reinterpret_cast<decltype(m_pfnTerminateQTML)>(
                reinterpret_cast<void*>(::GetProcAddress(m_hModule, "TerminateQTML")));
        }
    }
    // One missing export counts as not installed, though the module stays loaded.
    return m_pfnInitializeQTML != nullptr && m_pfnEnterMovies != nullptr && m_pfnFindNextComponent != nullptr &&
           m_pfnExitMovies != nullptr && m_pfnTerminateQTML != nullptr;
}

bool CQuickTime::IsInstalled() { return Load(); }

int16_t CQuickTime::InitializeQTML(int32_t flags) { return Load() ? m_pfnInitializeQTML(flags) : kNotInstalled; }

int16_t CQuickTime::EnterMovies() { return Load() ? m_pfnEnterMovies() : kNotInstalled; }

CQuickTime::Component CQuickTime::FindNextComponent(Component previous, QTComponentDescription* looking) const {
    // Const, so it cannot load the library: it gives null until another member has done so.
    return m_pfnFindNextComponent != nullptr ? m_pfnFindNextComponent(previous, looking) : nullptr;
}

void CQuickTime::ExitMovies() {
    if (Load()) m_pfnExitMovies();
}

void CQuickTime::TerminateQTML() {
    if (Load()) m_pfnTerminateQTML();
}
