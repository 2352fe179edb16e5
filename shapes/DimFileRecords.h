// The drawing files' records of a dimension standard (42 bytes) and of a dimension format (28
// bytes), held in native order, and their conversions both ways. Lengths and tolerances are
// stored as value x 65536 rounded half away from zero and read back as value x 2^-16.
#pragma once

#include <cstdint>

class DimFormat;
struct DimStandard;

#pragma pack(push, 1)
struct DimStandardFileRecord {
    uint16_t unitKind = 0;  // 0 inches, 1 millimetres
    int32_t witnessExtension = 0;
    int32_t witnessGap = 0;
    int32_t textGap = 0;
    int32_t leaderLength = 0;
    int32_t outsideLineLength = 0;
    int32_t toleranceTextScale = 0;   // percent
    int32_t toleranceSpaceScale = 0;  // percent
    int32_t centerMarkLength = 0;
    int32_t centerMarkGap = 0;
    int32_t centerMarkExtension = 0;
};
static_assert(sizeof(DimStandardFileRecord) == 42, "the dimension standard record is 42 bytes");

struct DimFormatFileRecord {
    uint16_t dimType = 0;
    uint8_t flags[5] = {};  // text centred, framed, arrows inside, use label, witness lines
    uint8_t zero = 0;
    uint16_t settings[4] = {};  // text display, leader, radius symbol, tolerance mode
    int32_t tolerance1 = 0;
    int32_t tolerance2 = 0;
    uint32_t hasLabel = 0;  // 1 when a label is used and not empty
};
static_assert(sizeof(DimFormatFileRecord) == 28, "the dimension format record is 28 bytes");
#pragma pack(pop)

void DimStandardToFileRecord(const DimStandard& standard, DimStandardFileRecord& record);
void FileRecordToDimStandard(const DimStandardFileRecord& record, DimStandard& standard);
// Choices the dimensions know: a unit kind, a type or settings outside them mean a damaged record.
bool DimStandardRecordIsSound(const DimStandardFileRecord& record);
bool DimFormatRecordIsSound(const DimFormatFileRecord& record);
void DimFormatToFileRecord(const DimFormat& format, DimFormatFileRecord& record);
// The label text is left empty (a dimension's record carries it elsewhere) and the round-off 0.
void FileRecordToDimFormat(const DimFormatFileRecord& record, DimFormat& format);
