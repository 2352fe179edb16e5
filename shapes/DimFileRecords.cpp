/*
 * Converts dimension standards and formats to and from their fixed-size file records. Lengths and
 * tolerances pass through one pair of fixed-point helpers, while kinds, settings and percentages
 * are copied as whole numbers. The soundness checks are separate calls: the readers convert
 * whatever they are given, so a record from a file has to be checked before it is converted. A
 * format does not come back whole, because its label text and round-off have no place in the
 * record.
 */
#include "shapes/DimFileRecords.h"

#include "shapes/DimFormat.h"
#include "shapes/DimStandard.h"

namespace {

// The cast cuts towards zero, so the half is added with the sign of the value: 0.1 gives 6553.6,
// then 6554.1, then 6554, and -0.1 gives -6554. The value has to stay below 32768 in size for the
// result to fit 32 bits.
int32_t ToFixed(double value) {
    const double scaled = value * 65536.0;
    return static_cast<int32_t>(scaled >= 0 ? scaled + 0.5 : scaled - 0.5);
}

double FromFixed(int32_t value) {
    return value / 65536.0;
}

}  // namespace

void DimStandardToFileRecord(const DimStandard& standard, DimStandardFileRecord& record) {
    record.unitKind = static_cast<uint16_t>(standard.unitKind);
    record.witnessExtension = ToFixed(standard.witnessExtension);
    record.witnessGap = ToFixed(standard.witnessGap);
    record.textGap = ToFixed(standard.textGap);
    record.leaderLength = ToFixed(standard.leaderLength);
    record.outsideLineLength = ToFixed(standard.outsideLineLength);
    // The two scales are whole percentages and skip the fixed-point step, here and when read back.
    record.toleranceTextScale = standard.toleranceTextScale;
    record.toleranceSpaceScale = standard.toleranceSpaceScale;
    record.centerMarkLength = ToFixed(standard.centerMarkLength);
    record.centerMarkGap = ToFixed(standard.centerMarkGap);
    record.centerMarkExtension = ToFixed(standard.centerMarkExtension);
}

void FileRecordToDimStandard(const DimStandardFileRecord& record, DimStandard& standard) {
    standard.unitKind = static_cast<int16_t>(record.unitKind);
    standard.witnessExtension = FromFixed(record.witnessExtension);
    standard.witnessGap = FromFixed(record.witnessGap);
    standard.textGap = FromFixed(record.textGap);
    standard.leaderLength = FromFixed(record.leaderLength);
    standard.outsideLineLength = FromFixed(record.outsideLineLength);
    standard.toleranceTextScale = record.toleranceTextScale;
    standard.toleranceSpaceScale = record.toleranceSpaceScale;
    standard.centerMarkLength = FromFixed(record.centerMarkLength);
    standard.centerMarkGap = FromFixed(record.centerMarkGap);
    standard.centerMarkExtension = FromFixed(record.centerMarkExtension);
}

// The field is unsigned, so a kind of -1 would appear as 65535 and one upper bound covers both
// ends.
bool DimStandardRecordIsSound(const DimStandardFileRecord& record) { return record.unitKind <= 1; }

// Only the type and the four settings are judged. Flags need no check, since the reader takes any
// non-zero byte as 1.
bool DimFormatRecordIsSound(const DimFormatFileRecord& record) {
    return record.dimType <= 2 && record.settings[0] <= 3 && record.settings[1] <= 2 && record.settings[2] <= 2 &&
           record.settings[3] <= 3;
}

void DimFormatToFileRecord(const DimFormat& format, DimFormatFileRecord& record) {
    // Starting from a fresh record clears what the caller's held before, including the zero byte,
    // which is not set below.
    record = DimFormatFileRecord{};
    record.dimType = static_cast<uint16_t>(format.dimType);
    record.flags[0] = format.textCentered;
    record.flags[1] = format.textFramed;
    record.flags[2] = format.arrowsInside;
    record.flags[3] = format.useLabel;
    record.flags[4] = format.witnessLines;
    record.settings[0] = static_cast<uint16_t>(format.textDisplay);
    record.settings[1] = static_cast<uint16_t>(format.leader);
    record.settings[2] = static_cast<uint16_t>(format.radiusSymbol);
    record.settings[3] = static_cast<uint16_t>(format.toleranceMode);
    record.tolerance1 = ToFixed(format.tolerance1);
    record.tolerance2 = ToFixed(format.tolerance2);
    // A label that is switched on but empty gives 0 here, while its flag above still records the
    // switch.
    record.hasLabel = format.useLabel != 0 && !format.labelText.IsEmpty() ? 1 : 0;
}

void FileRecordToDimFormat(const DimFormatFileRecord& record, DimFormat& format) {
    format.dimType = static_cast<int16_t>(record.dimType);
    // Flags are brought to exactly 0 or 1, so a stored 255 becomes 1.
    format.textCentered = record.flags[0] != 0 ? 1 : 0;
    format.textFramed = record.flags[1] != 0 ? 1 : 0;
    format.arrowsInside = record.flags[2] != 0 ? 1 : 0;
    format.useLabel = record.flags[3] != 0 ? 1 : 0;
    format.witnessLines = record.flags[4] != 0 ? 1 : 0;
    format.textDisplay = static_cast<int16_t>(record.settings[0]);
    format.leader = static_cast<int16_t>(record.settings[1]);
    format.radiusSymbol = static_cast<int16_t>(record.settings[2]);
    format.toleranceMode = static_cast<int16_t>(record.settings[3]);
    format.tolerance1 = FromFixed(record.tolerance1);
    format.tolerance2 = FromFixed(record.tolerance2);
    // The caller's format may already hold a label, which would otherwise remain next to the
    // values just read. The record's hasLabel is not consulted here.
    format.labelText.Empty();
    format.roundOff = 0;
}
