/*
 * Sets up, copies, compares and archives the choices of one dimension. Init and InitForType write
 * the defaults, Copy takes a whole format and CopyFrom leaves the target's type alone, and Compare
 * reports differing fields as a bit mask. WriteDimFormat and ReadDimFormat must go through the
 * fields in the same order, because the stream carries no field names. The reader also brings odd
 * stored values back into range, so what it returns can differ from the bytes it was given.
 */
#include "shapes/DimFormat.h"

#include <cstring>

namespace {

constexpr int16_t kRadial = 1;
constexpr int16_t kAngular = 2;

// A byte of 2 gives 0, not 1. The value is compared with 1 rather than tested for non-zero, so the
// result can go straight into a flag field.
uint8_t ReadFlag(CArchive& ar) {
    uint8_t b = 0;
    ar >> b;
    return b == 1 ? 1 : 0;
}

}  // namespace

void DimFormat::Init() {
    // InitForType must run first: for a linear type it sets radiusSymbol to 0, which the last line
    // here turns into 1.
    InitForType(0, 0);
    textDisplay = kTextHorizontal;
    leader = kLeaderNone;
    radiusSymbol = 1;
}

void DimFormat::InitForType(int16_t type, int16_t unitKind) {
    dimType = type;
    textCentered = 0;
    textFramed = 0;
    arrowsInside = 1;
    useLabel = 0;
    witnessLines = 1;
    // Angular text stays level whatever the unit. Type 0 or 1 with unit kind 1 gives kTextAbove;
    // with unit kind 0 it gives kTextHorizontal.
    textDisplay = (unitKind != 0 && type != kAngular) ? kTextAbove : kTextHorizontal;
    // A leader is preset for a radial dimension in inches alone: type 1 with unit kind 0 gives
    // kLeaderLeft, type 1 with unit kind 1 gives kLeaderNone.
    leader = (type == kRadial && unitKind == 0) ? kLeaderLeft : kLeaderNone;
    radiusSymbol = type == kRadial ? 1 : 0;
    toleranceMode = 0;
    tolerance1 = 0.5;
    tolerance2 = 0.5;
    labelText.Empty();
    roundOff = 0;
}

void DimFormat::Copy(const DimFormat& from) {
    if (&from == this) return;
    *this = from;
}

void DimFormat::CopyFrom(const DimFormat& from, uint16_t apply) {
    // The mask is tested for zero and nothing else: 0x0001 copies the label and the tolerances as
    // well as the round-off.
    if (apply == 0 || &from == this) return;
    // The assignment below overwrites the type too, so it is kept here and put back afterwards.
    const int16_t type = dimType;
    *this = from;
    dimType = type;
}

uint16_t DimFormat::Compare(const DimFormat& o) const {
    uint16_t mask = 0;
    if (textCentered != o.textCentered) mask |= kTextCenteredChanged;
    if (textFramed != o.textFramed) mask |= kTextFramedChanged;
    if (arrowsInside != o.arrowsInside) mask |= kArrowsInsideChanged;
    if (useLabel != o.useLabel) mask |= kUseLabelChanged;
    if (witnessLines != o.witnessLines) mask |= kWitnessLinesChanged;
    if (textDisplay != o.textDisplay) mask |= kTextDisplayChanged;
    if (leader != o.leader) mask |= kLeaderChanged;
    if (radiusSymbol != o.radiusSymbol) mask |= kRadiusSymbolChanged;
    if (toleranceMode != o.toleranceMode) mask |= kToleranceModeChanged;
    if (tolerance1 != o.tolerance1) mask |= kTolerance1Changed;
    if (tolerance2 != o.tolerance2) mask |= kTolerance2Changed;
    // Equal lengths are established first, so memcmp stays inside both buffers. The comparison is
    // by byte, so letter case counts.
    if (labelText.GetLength() != o.labelText.GetLength() ||
        std::memcmp(static_cast<LPCSTR>(labelText), static_cast<LPCSTR>(o.labelText), labelText.GetLength()) != 0)
        mask |= kLabelTextChanged;
    if (roundOff != o.roundOff) mask |= kRoundOffChanged;
    return mask;
}

void WriteDimFormat(CArchive& ar, const DimFormat& f) {
    ar << f.dimType;
    for (uint8_t flag : {f.textCentered, f.textFramed, f.arrowsInside, f.useLabel, f.witnessLines})
        ar << static_cast<uint8_t>(flag != 0 ? 1 : 0);
    ar << f.textDisplay << f.leader << f.radiusSymbol << f.toleranceMode << f.tolerance1 << f.tolerance2;
    ar << f.labelText;
    ar << f.roundOff;
}

void ReadDimFormat(CArchive& ar, DimFormat& f) {
    // The type is stored before it is tested, so after badIndex the format already holds the
    // refused value while its other fields are as they were.
    ar >> f.dimType;
    // Linear, radial or angular: a format of no type has nothing to measure.
    if (f.dimType < 0 || f.dimType > 2) AfxThrowArchiveException(CArchiveException::badIndex);
    f.textCentered = ReadFlag(ar);
    f.textFramed = ReadFlag(ar);
    f.arrowsInside = ReadFlag(ar);
    f.useLabel = ReadFlag(ar);
    f.witnessLines = ReadFlag(ar);
    ar >> f.textDisplay >> f.leader >> f.radiusSymbol >> f.toleranceMode >> f.tolerance1 >> f.tolerance2;
    ar >> f.labelText;
    // A label is text: the drawing files end it at a zero byte.
    f.labelText = CString(f.labelText.GetString());
    ar >> f.roundOff;
    // A setting outside its choices reads as the first choice, as a flag other than 1 reads as
    // 0, so that what opens also saves in the drawing file, whose reader takes only the listed
    // choices.
    const auto choice = [](int16_t& setting, int16_t last) {
        // With a last choice of 3, a stored 4 or -1 becomes 0, while 0 to 3 pass unchanged.
        if (setting < 0 || setting > last) setting = 0;
    };
    choice(f.textDisplay, kTextBelow);
    choice(f.leader, kLeaderRight);
    choice(f.radiusSymbol, 2);
    choice(f.toleranceMode, 3);
}
