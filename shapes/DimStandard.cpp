/*
 * Holds the default sizes of a dimensioning standard, converts them between inches and
 * millimetres, and compares and archives them. Init treats a kind other than 0 as millimetres but
 * stores the kind as given, while ReadDimStandard reduces such a kind to 1. The list of fields is
 * repeated in Init, Differs, ConvertUnits for the lengths, and the two archive functions, so a new
 * field has to be added to each of them.
 */
#include "shapes/DimStandard.h"

namespace {

constexpr double kMillimetresPerInch = 25.4;
constexpr double kInchesPerMillimetre = 0.03937007874015748;

}  // namespace

// The two columns are separate round defaults, not conversions of each other: witnessExtension is
// 3.0 or 0.125, though 0.125 inches are 3.175 millimetres.
void DimStandard::Init(int16_t kind) {
    unitKind = kind;
    const bool metric = kind != 0;
    witnessExtension = metric ? 3.0 : 0.125;
    witnessGap = metric ? 2.0 : 0.0625;
    textGap = metric ? 1.0 : 0.0625;
    leaderLength = metric ? 3.0 : 0.125;
    outsideLineLength = metric ? 6.0 : 0.25;
    toleranceTextScale = 100;
    toleranceSpaceScale = 100;
    centerMarkLength = metric ? 6.0 : 0.25;
    centerMarkGap = metric ? 2.0 : 0.0625;
    centerMarkExtension = metric ? 3.0 : 0.125;
}

void DimStandard::Copy(const DimStandard& from) {
    *this = from;
}

bool DimStandard::Differs(const DimStandard& other) const {
    // The kind is part of the comparison, so two standards with the same numbers in different
    // units differ.
    return unitKind != other.unitKind || witnessExtension != other.witnessExtension ||
           witnessGap != other.witnessGap || textGap != other.textGap || leaderLength != other.leaderLength ||
           outsideLineLength != other.outsideLineLength || toleranceTextScale != other.toleranceTextScale ||
           toleranceSpaceScale != other.toleranceSpaceScale || centerMarkLength != other.centerMarkLength ||
           centerMarkGap != other.centerMarkGap || centerMarkExtension != other.centerMarkExtension;
}

void DimStandard::ConvertUnits(int16_t kind) {
    // Without this return a second call with the same kind would scale the lengths again.
    if (kind == unitKind) return;
    // Millimetres become inches by multiplying with the reciprocal, not by dividing: stored
    // standards depend on the exact products.
    const double f = unitKind == 1 ? kInchesPerMillimetre : kMillimetresPerInch;
    // Only lengths are listed; the two tolerance scales are percentages and mean the same in
    // either unit. From kind 1 to kind 0, a 3.0 becomes about 0.118.
    for (double* v : {&witnessExtension, &witnessGap, &textGap, &leaderLength, &outsideLineLength, &centerMarkLength,
                      &centerMarkGap, &centerMarkExtension})
        *v *= f;
    unitKind = kind;
}

void WriteDimStandard(CArchive& ar, const DimStandard& s) {
    ar << s.unitKind << s.witnessExtension << s.witnessGap << s.textGap << s.leaderLength << s.outsideLineLength
       << s.toleranceTextScale << s.toleranceSpaceScale << s.centerMarkLength << s.centerMarkGap
       << s.centerMarkExtension;
}

void ReadDimStandard(CArchive& ar, DimStandard& s) {
    // The order must match WriteDimStandard field by field, and the kind is adjusted only after
    // the reads, without touching the lengths.
    ar >> s.unitKind >> s.witnessExtension >> s.witnessGap >> s.textGap >> s.leaderLength >> s.outsideLineLength >>
        s.toleranceTextScale >> s.toleranceSpaceScale >> s.centerMarkLength >> s.centerMarkGap >>
        s.centerMarkExtension;
    // Any kind but inches is millimetres.
    if (s.unitKind != 0) s.unitKind = 1;
}
