// Test support for sibling drawing files (.bvx) in memory: writing one, finding its resources, and
// walking a layer's records with the blocks that follow each.
#pragma once

#include "document/KestraneDoc.h"
#include "document/formats/SiblingDrawingWriter.h"
#include "shapes/testing/RecordTesting.h"

#include <cstring>
#include <vector>

namespace sibling_testing {

inline Bytes SaveSibling(CKestraneDoc& doc) {
    CMemFile file;
    WriteSiblingFile(doc, file);
    return Contents(file);
}

inline uint16_t Big16(const Bytes& b, size_t at) { return static_cast<uint16_t>((b[at] << 8) | b[at + 1]); }
inline uint32_t Big32(const Bytes& b, size_t at) { return BigEndian32(b, at); }

// The file offset of the head of the first entry of that type and id, or 0.
inline size_t FindEntry(const Bytes& b, const char* type, uint16_t id) {
    size_t at = b.size() - Big32(b, b.size() - 28);
    const size_t end = b.size() - 28;
    while (at + 16 <= end) {
        if (std::memcmp(&b[at + 8], type, 4) == 0 && Big16(b, at + 12) == id) return at;
        at += Big32(b, at);
    }
    return 0;
}

inline size_t EntryData(const Bytes& b, const char* type, uint16_t id) {
    const size_t at = FindEntry(b, type, id);
    return at == 0 ? 0 : at + 16 + b[at + 15];
}

inline size_t LayerElementAt(const Bytes& b, int layer) {
    return EntryData(b, "LAYI", 0) + 30 + 34 * static_cast<size_t>(layer);
}

// Where each of a layer's records starts (at its length field), stepping over the dimensions'
// format strings, the information blocks, the extras lists and the text parts; end receives where
// the last record's blocks end.
inline std::vector<size_t> RecordStarts(const Bytes& b, int layer, size_t* end = nullptr) {
    const size_t element = LayerElementAt(b, layer);
    const uint32_t count = Big32(b, element + 22);
    size_t at = Big32(b, element + 26) + 4;
    std::vector<size_t> starts;
    for (uint32_t i = 0; i < count && at + 2 <= b.size(); ++i) {
        starts.push_back(at);
        const size_t head = at + 2;
        at = head + Big16(b, at);
        const uint16_t type = Big16(b, head + 4);
        const bool formatted = (type >= 0x8051 && type <= 0x8056) || type == 0x8058;
        if (formatted && Big32(b, head + 62 + 24) == 1) at += 2 + Big16(b, at);
        if (Big32(b, head + 36) == 1) at += 2 + Big16(b, at);
        if (Big32(b, head + 14) == 1) at += 2 + Big16(b, at);
        if (type == 40) at += 22 + Big16(b, at + 16) + Big32(b, at + 18);
    }
    if (end != nullptr) *end = at;
    return starts;
}

}  // namespace sibling_testing
