// A drop of files at a client point, as the shell hands one to a window with WM_DROPFILES (the
// receiver frees it with DragFinish).
#pragma once

#include "platform/mfc/GlobalBlock.h"

#include <shlobj.h>

#include <cstring>
#include <string>
#include <vector>

inline HDROP FileDropOf(const std::vector<std::string>& paths, POINT at) {
    size_t size = sizeof(DROPFILES) + 1;
    for (const auto& p : paths) size += p.size() + 1;
    CGlobalBlock block(size);
    const CGlobalLock<DROPFILES> locked(block);
    DROPFILES* drop = locked.Get();
    drop->pFiles = sizeof(DROPFILES);
    drop->pt = at;
    drop->fNC = FALSE;
    drop->fWide = FALSE;
    char* names = reinterpret_cast<char*>(drop) + sizeof(DROPFILES);
    for (const auto& p : paths) {
        std::memcpy(names, p.c_str(), p.size() + 1);
        names += p.size() + 1;
    }
    return static_cast<HDROP>(block.Release());
}
