// The container shared by the native and sibling drawing files: a header at offset 0, a data
// area, a block of typed resources and a 28-byte trailer that locates the block from the end of
// the file. Every number is big-endian in the file; records are built in native order and
// converted in place just before writing and just after reading, by routines that serve both
// directions (the swap routines of shapes/SiblingRecords.h and those below).
//
// Resource entry: u32 entry length (16 + name length + data length), u32 data length, four-
// character type, u16 id, u8 0, u8 name length, the name, the data. Trailer: u32 block length
// + 28, u32 block length, "RSRC", 0x00010000, 28, "RBAL", "RPH ".
//
// Reading trusts nothing: a trailer whose constants or lengths do not fit the file is refused,
// the resource walk ends at an entry of length 0 or one that runs past the block, and no stored
// length sizes an allocation beyond what the file holds.
#pragma once

#include "document/formats/CheckedBytes.h"
#include "shapes/SiblingRecords.h"

#include <afx.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// A four-character code as a number whose big-endian bytes read as the code.
constexpr uint32_t FourCC(const char (&code)[5]) {
    return (uint32_t{static_cast<uint8_t>(code[0])} << 24) | (uint32_t{static_cast<uint8_t>(code[1])} << 16) |
           (uint32_t{static_cast<uint8_t>(code[2])} << 8) | uint32_t{static_cast<uint8_t>(code[3])};
}

inline constexpr uint16_t kContainerVersion = 12848;
inline constexpr uint16_t kSiblingVersion = 6;
inline constexpr uint16_t kNativeVersion = 55;
// The bytes of a header that the header byte-order map covers.
inline constexpr int kMappedHeaderSize = 506;

#pragma pack(push, 1)
struct ResourceEntryHead {
    uint32_t entryLength = 0;
    uint32_t dataLength = 0;
    uint32_t type = 0;
    uint16_t id = 0;
    uint8_t zero = 0;
    uint8_t nameLength = 0;
};
static_assert(sizeof(ResourceEntryHead) == 16, "a resource entry head is 16 bytes");

struct ContainerTrailer {
    uint32_t distance = 0;  // block length + 28
    uint32_t blockLength = 0;
    uint32_t rsrc = 0;
    uint32_t version = 0;
    uint32_t trailerSize = 0;
    uint32_t rbal = 0;
    uint32_t rph = 0;
};
static_assert(sizeof(ContainerTrailer) == 28, "the trailer is 28 bytes");
#pragma pack(pop)

// -- Byte order -----------------------------------------------------------------------------
// Big-endian numbers from bytes already checked to be there (shapes/SiblingRecords.h writes
// them); bytes not yet checked are read through a CheckedSpan.
inline uint16_t GetBigEndian16(const uint8_t* p) { return CheckedSpan::Decode16(p, ByteOrder::kBigEndian); }
inline uint32_t GetBigEndian32(const uint8_t* p) { return CheckedSpan::Decode32(p, ByteOrder::kBigEndian); }
// The first 506 bytes of a header, unit by unit by absolute offset (both directions).
void SwapFileHeader(uint8_t* header);
void SwapResourceEntryHead(uint8_t*& cursor);
void SwapTrailer(ContainerTrailer& trailer);

// -- Strings --------------------------------------------------------------------------------
// Turns the length-prefixed string at cursor into a zero-terminated text in place (each byte
// through the read table, moved one place towards the start) and answers it. The cursor then
// moves by fieldSize, or by the string's length + 1 when fieldSize is 0. A field too short for
// its stored length is cut to the field (the length byte's place holds the text's end).
char* ReadPString(uint8_t*& cursor, int fieldSize);

// -- Reading the resource block ---------------------------------------------------------------
class ResourceBlock {
public:
    // Locates the block through the trailer and reads it; false when the trailer's constants do
    // not match or its lengths do not fit the file (the file position is then unspecified).
    bool Load(CFile& file);
    // The data of the first entry of that type and id (the id compared as 16 bits), or null;
    // size receives its length. The bytes belong to the block.
    const uint8_t* Find(uint32_t type, uint32_t id, uint32_t* size) const;
    // The data of an entry copied into a new buffer, or null when absent.
    std::unique_ptr<uint8_t[]> LoadResourceData(uint32_t type, uint32_t id, uint32_t* size) const;
    // The data of an entry written into file (a memory file), which is then sought to its start;
    // false when absent.
    bool LoadResourceToFile(CFile& file, uint32_t type, uint32_t id) const;
    // Takes a block already in memory (the heads still big-endian).
    void Assign(std::vector<uint8_t> bytes);

private:
    std::vector<uint8_t> m_bytes;
    size_t m_walkable = 0;  // the bytes of whole, sound entries from the start
};

// -- Writing ----------------------------------------------------------------------------------
// Appends one entry at the file's position and adds its length to running.
void WriteResource(CFile& file, uint32_t& running, const void* data, uint32_t dataLength, uint32_t type,
                   uint32_t id, const char* name = "");
// The memory file's bytes as one entry; nothing for an empty memory file.
void WriteResourceFromFile(CFile& file, uint32_t& running, CMemFile& memory, uint32_t type, uint32_t id,
                           const char* name = "");
// The trailer for a block of running bytes.
void WriteTrailer(CFile& file, uint32_t running);
// True when the four bytes are "QZDC" or "QPAD" (as a number in native order).
bool IsContainerSignature(uint32_t signature);

// Hide Metric Units in the header byte both forms keep after the display flags. The byte says
// whether metric units are shown, so that its 0, in every file written before it was kept,
// reads as a new drawing's setting (hidden).
constexpr uint8_t MetricUnitsShownByte(uint8_t hideMetricUnits) { return hideMetricUnits != 0 ? 0 : 1; }
constexpr uint8_t HideMetricUnitsOf(uint8_t metricUnitsShown) { return metricUnitsShown != 0 ? 0 : 1; }
