// CQuickTime: the few QuickTime for Windows entry points the program uses, looked up at run time
// in "QuickTime.qts". Where QuickTime is not installed every call reports failure (a non-zero
// result or no component), which the program takes as "no image export", not as an error.
#pragma once

#include <windows.h>

#include <cstdint>

// QuickTime's component description: five 32-bit fields.
#pragma pack(push, 1)
struct QTComponentDescription {
    uint32_t componentType;
    uint32_t componentSubType;
    uint32_t componentManufacturer;
    uint32_t componentFlags;
    uint32_t componentFlagsMask;
};
#pragma pack(pop)
static_assert(sizeof(QTComponentDescription) == 20);

// A four-character code as QuickTime writes it ("grex" is 'g' << 24 | 'r' << 16 | ...).
constexpr uint32_t QTFourCC(const char (&code)[5]) {
    return (static_cast<uint32_t>(static_cast<unsigned char>(code[0])) << 24) |
           (static_cast<uint32_t>(static_cast<unsigned char>(code[1])) << 16) |
           (static_cast<uint32_t>(static_cast<unsigned char>(code[2])) << 8) |
           static_cast<uint32_t>(static_cast<unsigned char>(code[3]));
}

class CQuickTime {
public:
    using Component = void*;

    CQuickTime() = default;
    ~CQuickTime();
    CQuickTime(const CQuickTime&) = delete;
    CQuickTime& operator=(const CQuickTime&) = delete;

    // Non-zero when QuickTime is not there.
    int16_t InitializeQTML(int32_t flags);
    int16_t EnterMovies();
    Component FindNextComponent(Component previous, QTComponentDescription* looking) const;
    void ExitMovies();
    void TerminateQTML();

    bool IsInstalled();

private:
    bool Load();

    HMODULE m_hModule = nullptr;
    bool m_bTried = false;
    int16_t(__cdecl* m_pfnInitializeQTML)(int32_t) = nullptr;
    int16_t(__cdecl* m_pfnEnterMovies)() = nullptr;
    Component(__cdecl* m_pfnFindNextComponent)(Component, QTComponentDescription*) = nullptr;
    void(__cdecl* m_pfnExitMovies)() = nullptr;
    void(__cdecl* m_pfnTerminateQTML)() = nullptr;
};
