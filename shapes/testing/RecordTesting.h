// Test support for shape output: a plain pen to draw with, the bytes a memory file holds, and
// big-endian reads of sibling-format records.
#pragma once

#include "shapes/PenModel.h"

#include "platform/testing/ArchiveTesting.h"

#include <afx.h>

#include <cstdint>

// A solid black pen one point wide.
inline PenModel BlackPen() {
    PenModel pen;
    pen.kind = 1;
    pen.value = static_cast<intptr_t>(RGB(0, 0, 0));
    pen.width = 1;
    pen.opacity = 255;
    return pen;
}

// Everything written to the file.
inline Bytes Contents(CMemFile& file) {
    Bytes out(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    if (!out.empty()) file.Read(out.data(), static_cast<UINT>(out.size()));
    return out;
}

inline uint32_t BigEndian32(const Bytes& b, size_t at) {
    return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
}
