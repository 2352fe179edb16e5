/*
 * Translates between a document's settings and a fixed-layout binary header image, in which each
 * field sits at a set byte offset. BuildNativeHeader gathers units, page, display, zoom, dimension
 * and attribute state from the document and writes it into a buffer the caller supplies. For
 * reading, IsNativeHeader recognises the image, small getters pull out single values, and two
 * Apply functions put the settings and the current attributes back. Both directions share the
 * offset table and the memcpy helpers, so a change to a field's offset, width or encoding has to
 * be made on the writing and the reading side together.
 */
#include "document/formats/NativeHeader.h"

#include "document/KestraneDoc.h"
#include "document/PageSetup.h"
#include "document/ScaleTables.h"
#include "document/Zoom.h"
#include "document/formats/DrawingFileContainer.h"
#include "document/formats/DrawingFileReader.h"
#include "document/formats/StoredHeaderSettings.h"
#include "document/formats/StoredTrimSetups.h"
#include "shapes/DimFileRecords.h"
#include "shapes/NativeRecords.h"
#include "shapes/SiblingRecords.h"

#include <cstring>

namespace {

// Image offsets.
enum : int {
    // The last field is the single byte at 518, so an image must hold at least 519 bytes. Gaps
    // between offsets also limit record sizes: three dimension formats share the 84 bytes from 254
    // to 338, which leaves at most 28 bytes for each.
    kSignature = 0,
    kVersion1 = 4,
    kVersion2 = 6,
    kVRes = 12,
    kHRes = 14,
    kPageWidth = 20,
    kPageHeight = 22,
    kPaperTop = 24,
    kPaperLeft = 26,
    kPaperBottom = 28,
    kPaperRight = 30,
    kOrientation = 32,
    kPageV = 34,
    kPageH = 36,
    kFeed = 39,
    kZoom = 136,
    kScrollX = 138,
    kScrollY = 140,
    kPagesAcross = 142,
    kPagesDown = 144,
    kUnitsCode = 146,
    kLinearPlaces = 148,
    kAngleUnits = 150,
    kAngularPlaces = 152,
    kResolution = 154,
    kResolution2 = 156,
    kScaleIndex = 158,
    kFour = 160,
    kCustomFirst = 162,
    kCustomSecond = 166,
    kInchStandard = 170,
    kMillimetreStandard = 212,
    kEnglishFormats = 254,
    kMetricFormats = 338,
    kZeroX = 422,
    kZeroY = 426,
    kFill = 432,
    kPen = 438,
    kTextSettings = 448,
    kParallel = 464,
    kGridShown = 477,
    kHideText = 478,
    kShowRulers = 479,
    kPrevScrollX = 480,
    kPrevScrollY = 482,
    kSnapToObject = 492,
    kStandardRulers = 493,
    kHidePageBreaks = 494,
    kMetricUnitsShown = 495,
    kPrintFlags = 496,
    // The two halves of the snap step count are not adjacent, and the previous zoom byte lies
    // between them, so the count can't be moved as one 16-bit field.
    kSnapStepsHigh = 499,
    kPrevZoom = 502,
    kSnapStepsLow = 503,
    kFilletRadius = 504,
    kFilletMode = 508,
    kFilletShortArc = 509,
    kChamferDistance1 = 510,
    kChamferDistance2 = 514,
    kChamferMode = 518,
};

constexpr uint16_t kLandscapeCode = 869;
constexpr uint16_t kPortraitCode = 871;

// T decides how many bytes are written, which is why callers spell it out: a plain int would write
// four bytes and run over the field after a 16-bit one.
template <typename T>
void Put(uint8_t* image, int offset, T value) {
    // memcpy is used because offsets such as 422 are not aligned for a 32-bit value. Bytes go out
    // in the machine's own order; no swapping is done here.
    std::memcpy(image + offset, &value, sizeof(value));
}

template <typename T>
T Get(const uint8_t* image, int offset) {
    T value{};
    std::memcpy(&value, image + offset, sizeof(value));
    return value;
}

// The struct's bytes are copied as they lie in memory, so Record must be trivially copyable and
// its layout must match the image exactly.
template <typename Record>
void PutRecord(uint8_t* image, int offset, const Record& record) {
    std::memcpy(image + offset, &record, sizeof(record));
}

template <typename Record>
Record GetRecord(const uint8_t* image, int offset) {
    // Can stay uninitialised, since the copy fills all of its bytes.
    Record record;
    std::memcpy(&record, image + offset, sizeof(record));
    return record;
}

// Negative values are stored above 1024 and the others in the high byte: -3 becomes 1027 and 2
// becomes 512. Of the non-negative values only 0 to 4 survive a round trip, because 5 would give
// 1280, which the decoder takes for a negative value.
uint16_t EncodeAngleUnits(int32_t v) {
    return static_cast<uint16_t>(v < 0 ? 1024 - v : v * 256);
}

// Undoes EncodeAngleUnits: 1027 gives 1024 - 1027 = -3, and 512 >> 8 gives 2. Exactly 1024 belongs
// to the second branch and gives 4.
int32_t DecodeAngleUnits(uint16_t x) {
    return x > 1024 ? 1024 - int32_t{x} : static_cast<int16_t>(x) >> 8;
}


// Table indexes start at 1, and the length of the table depends on the unit system, so the same
// index can be valid in one system and not in the other.
bool IsTableScale(bool english, int32_t index) {
    return index >= 1 && index <= ScaleCount(english);
}

// Formats must point to at least three entries; they are written back to back from formatsOffset,
// in array order.
void PutDimensionSystem(uint8_t* image, int standardOffset, int formatsOffset, const DimStandard& standard,
                        const DimFormat* formats) {
    DimStandardFileRecord standardRecord;
    DimStandardToFileRecord(standard, standardRecord);
    PutRecord(image, standardOffset, standardRecord);
    for (int i = 0; i < 3; ++i) {
        DimFormatFileRecord record;
        DimFormatToFileRecord(formats[i], record);
        PutRecord(image, formatsOffset + i * static_cast<int>(sizeof(record)), record);
    }
}

}  // namespace

// Bytes that have no write here, such as the paper edges at 24 to 31, keep what the caller's image
// already holds, so the buffer's earlier contents matter.
void BuildNativeHeader(CKestraneDoc& doc, DrawingFileContext& context, POINT scroll, const TrimSetups* setups,
                       uint8_t* image) {
    const UnitsSettings& units = doc.GetUnitsSettings();
    const PageSetup& page = doc.GetPageSetup();
    const DisplaySettings& display = doc.GetDisplaySettings();
    const ZoomState& zoom = doc.GetZoomState();
    const DimensionSettings& dims = doc.GetDimensionSettings();
    const CurrentAttributes& attributes = doc.GetAttributes();
    Put<uint32_t>(image, kSignature, FourCC("QZDC"));
    Put<uint16_t>(image, kVersion1, kContainerVersion);
    Put<uint16_t>(image, kVersion2, kNativeVersion);
    Put<uint16_t>(image, kVRes, 72);
    Put<uint16_t>(image, kHRes, 72);
    Put<uint16_t>(image, kPageWidth, static_cast<uint16_t>(page.m_pageSize.cx));
    Put<uint16_t>(image, kPageHeight, static_cast<uint16_t>(page.m_pageSize.cy));
    // Asking the orientation marks it set in the device mode; the drawing is not changed for it.
    bool landscape = false;
    doc.EditPrinterSettings(
        [&](CPrinterSettings& printer) { landscape = printer.GetOrientation() == CPrinterSettings::kLandscape; },
        CKestraneDoc::kUnmarked);
    // The flag starts as false, so the portrait code is written unless the callback found
    // landscape.
    Put<uint16_t>(image, kOrientation, landscape ? kLandscapeCode : kPortraitCode);
    Put<uint16_t>(image, kPageV, 1320);
    Put<uint16_t>(image, kPageH, 1020);
    image[kFeed] = 2;

    Put<int16_t>(image, kZoom, EncodeZoom(zoom.m_zoomShift, zoom.m_zoomFactor));
    Put<int16_t>(image, kScrollX, static_cast<int16_t>(scroll.x));
    Put<int16_t>(image, kScrollY, static_cast<int16_t>(scroll.y));
    Put<int16_t>(image, kPagesAcross, static_cast<int16_t>(page.m_pageCount.cx));
    Put<int16_t>(image, kPagesDown, static_cast<int16_t>(page.m_pageCount.cy));
    Put<uint16_t>(image, kUnitsCode, static_cast<uint16_t>(units.m_unitsCode));
    Put<int16_t>(image, kLinearPlaces, static_cast<int16_t>(units.m_linearPlaces));
    Put<uint16_t>(image, kAngleUnits, EncodeAngleUnits(units.GetAngleSnapValue()));
    Put<int16_t>(image, kAngularPlaces, static_cast<int16_t>(units.m_angularPlaces));
    Put<int16_t>(image, kResolution, static_cast<int16_t>(units.m_resolution));
    Put<int16_t>(image, kResolution2, static_cast<int16_t>(units.m_resolution));
    // The stored index depends on the unit system as well as on the scale, so the reader has to
    // work out the system before it can turn the index back.
    Put<int16_t>(image, kScaleIndex, StoredScaleIndex(units.m_english != 0, units.m_scaleIndex));
    Put<uint16_t>(image, kFour, 4);
    // The custom ratio is written even when a table scale is in use; the reader insists on
    // positive parts only when the index comes back as -1.
    Put<int32_t>(image, kCustomFirst, units.m_customRatio.first);
    Put<int32_t>(image, kCustomSecond, units.m_customRatio.second);

    // The document's own standard and formats go to its system's slots; the other system's
    // slots hold that system's defaults.
    const int16_t otherKind = units.m_english != 0 ? 1 : 0;
    DimStandard otherStandard;
    otherStandard.Init(otherKind);
    DimFormat otherFormats[3];
    for (int16_t t = 0; t < 3; ++t) otherFormats[t].InitForType(t, otherKind);
    const bool english = units.m_english != 0;
    PutDimensionSystem(image, kInchStandard, kEnglishFormats, english ? dims.m_dimStandard : otherStandard,
                       english ? dims.m_dimFormats : otherFormats);
    PutDimensionSystem(image, kMillimetreStandard, kMetricFormats, english ? otherStandard : dims.m_dimStandard,
                       english ? otherFormats : dims.m_dimFormats);

    Put<int32_t>(image, kZeroX, display.m_zeroPoint.x);
    Put<int32_t>(image, kZeroY, display.m_zeroPoint.y);
    NativeFillRecord fill;
    NativeFillToFileRecord(context, attributes.m_fill, fill);
    PutRecord(image, kFill, fill);
    NativePenRecord pen;
    NativePenToFileRecord(context, attributes.m_pen, pen);
    PutRecord(image, kPen, pen);
    TextSettingsFileRecord text;
    TextSettingsToFileRecord(context, attributes.m_text, text);
    PutRecord(image, kTextSettings, text);
    NativeParallelRecord parallel;
    NativeParallelToFileRecord(context, attributes.m_parallel, parallel);
    PutRecord(image, kParallel, parallel);

    // The sense is reversed here: the document keeps a "hide" flag, the image a "shown" byte that
    // is 1 when the flag is 0.
    image[kGridShown] = display.m_hideGridLines == 0 ? 1 : 0;
    image[kHideText] = display.m_hideText;
    image[kShowRulers] = display.m_showRulers;
    Put<int16_t>(image, kPrevScrollX, static_cast<int16_t>(zoom.m_prevScrollPos.x));
    Put<int16_t>(image, kPrevScrollY, static_cast<int16_t>(zoom.m_prevScrollPos.y));
    image[kSnapToObject] = display.m_snapToObject;
    image[kStandardRulers] = display.m_standardRulers;
    image[kHidePageBreaks] = display.m_hidePageBreaks;
    image[kMetricUnitsShown] = MetricUnitsShownByte(units.m_hideMetricUnits);
    // Bit 1 is set when m_pageOrderAcross is zero, the other two when their settings are nonzero.
    // Registration marks on, with the other two settings zero, give 1 | 2 = 3.
    const uint16_t printFlags =
        static_cast<uint16_t>((page.m_pageOrderAcross == 0 ? 1 : 0) | (page.m_printRegistrationMarks != 0 ? 2 : 0) |
                              (page.m_printLastPageFirst != 0 ? 4 : 0));
    Put<uint16_t>(image, kPrintFlags, printFlags);
    const uint16_t steps = static_cast<uint16_t>(units.m_angleSnap.m_divisions);
    // A count of 300 is split into 1 and 44, since 1 * 256 + 44 = 300.
    image[kSnapStepsHigh] = static_cast<uint8_t>(steps >> 8);
    image[kSnapStepsLow] = static_cast<uint8_t>(steps);
    // The previous zoom gets one byte where the current zoom gets two, so only codes from -128 to
    // 127 come back unchanged through the reader's int8_t cast.
    image[kPrevZoom] = static_cast<uint8_t>(EncodeZoom(zoom.m_prevZoomShift, zoom.m_prevZoomFactor));
    // The byte-order map leaves these bytes as the image holds them.
    if (setups != nullptr) {
        const StoredTrimSetups stored = StoreTrimSetups(*setups);
        Put<int32_t>(image, kFilletRadius, stored.filletRadius);
        image[kFilletMode] = stored.filletMode;
        image[kFilletShortArc] = stored.filletShortArc;
        Put<int32_t>(image, kChamferDistance1, stored.chamferDistance1);
        Put<int32_t>(image, kChamferDistance2, stored.chamferDistance2);
        image[kChamferMode] = stored.chamferMode;
    }
}

// The signature and both version fields must all match; the versions are compared for equality, so
// a newer or older number is refused.
bool IsNativeHeader(const uint8_t* image) {
    return IsContainerSignature(Get<uint32_t>(image, kSignature)) &&
           Get<uint16_t>(image, kVersion1) == kContainerVersion && Get<uint16_t>(image, kVersion2) == kNativeVersion;
}

// Returns the raw code without checking it; ApplyNativeHeaderSettings is where an unsuitable code
// is turned down.
int32_t NativeHeaderUnitsCode(const uint8_t* image) {
    return Get<uint16_t>(image, kUnitsCode);
}

// Each coordinate is sign-extended from 16 bits, so negative scroll positions are kept.
POINT NativeHeaderScroll(const uint8_t* image) {
    return {Get<int16_t>(image, kScrollX), Get<int16_t>(image, kScrollY)};
}

// Gathers the bytes that BuildNativeHeader writes only when it is given setups. Otherwise they are
// whatever the image held, and TakeStoredTrimSetups decides what becomes of them.
bool NativeHeaderTrimSetups(const uint8_t* image, std::optional<TrimSetups>& out) {
    StoredTrimSetups stored;
    stored.filletRadius = Get<int32_t>(image, kFilletRadius);
    stored.filletMode = image[kFilletMode];
    stored.filletShortArc = image[kFilletShortArc];
    stored.chamferDistance1 = Get<int32_t>(image, kChamferDistance1);
    stored.chamferDistance2 = Get<int32_t>(image, kChamferDistance2);
    stored.chamferMode = image[kChamferMode];
    return TakeStoredTrimSetups(stored, out);
}

// Returns false on the first value that fails a check. The document is not used before the final
// call, so these early returns leave it as it was.
bool ApplyNativeHeaderSettings(CKestraneDoc& doc, const uint8_t* image) {
    // Everything is checked before the document changes.
    const int32_t width = Get<int16_t>(image, kPageWidth);
    const int32_t height = Get<int16_t>(image, kPageHeight);
    const int32_t across = Get<int16_t>(image, kPagesAcross);
    const int32_t down = Get<int16_t>(image, kPagesDown);
    // Page sizes are written unsigned but read signed, so a stored 60000 comes back as -5536 and
    // is refused here.
    if (width <= 0 || height <= 0 || across <= 0 || down <= 0) return false;
    // The products can't overflow: both factors are at most 32767, and 32767 * 32767 still fits in
    // 32 bits.
    if (width * across > PageSetup::kMaxDrawingPoints || height * down > PageSetup::kMaxDrawingPoints) return false;

    ScaleUnitsSettings settings;
    settings.unitsCode = Get<uint16_t>(image, kUnitsCode);
    settings.hideMetricUnits = HideMetricUnitsOf(image[kMetricUnitsShown]);
    settings.angleUnits = DecodeAngleUnits(Get<uint16_t>(image, kAngleUnits));
    settings.linearPlaces = Get<int16_t>(image, kLinearPlaces);
    settings.angularPlaces = Get<int16_t>(image, kAngularPlaces);
    const bool english = IsEnglishUnits(settings.unitsCode);
    const int32_t scaleIndex = ReadStoredScaleIndex(english, Get<int16_t>(image, kScaleIndex));
    settings.scaleIndex = scaleIndex;
    const ScaleRatio custom{Get<int32_t>(image, kCustomFirst), Get<int32_t>(image, kCustomSecond)};
    // This points at a local variable, and the copy placed in stored.units carries the same
    // pointer, so it is valid only until this function returns.
    settings.customRatio = &custom;
    if (!IsStorableUnitsCode(settings.unitsCode) || !IsAngleUnitsCode(settings.angleUnits)) return false;
    if (settings.linearPlaces < 0 || settings.angularPlaces < 0) return false;
    // An index of -1 selects the custom ratio, which then needs two positive parts; any other
    // index must lie in the table of the chosen system.
    if (scaleIndex != -1 && !IsTableScale(english, scaleIndex)) return false;
    if (scaleIndex == -1 && (custom.first <= 0 || custom.second <= 0)) return false;
    // Joins the two separate bytes: 1 and 44 give 300. A high byte of 128 or more makes the result
    // negative and is refused, while zero passes.
    const int16_t steps = static_cast<int16_t>((image[kSnapStepsHigh] << 8) | image[kSnapStepsLow]);
    if (steps < 0) return false;

    // The dimension standard and formats of the units' system.
    StoredHeaderSettings stored;
    // Only the slots of the system in use are read and checked; the other system's slots have no
    // effect on the result.
    const int standardOffset = english ? kInchStandard : kMillimetreStandard;
    const int formatsOffset = english ? kEnglishFormats : kMetricFormats;
    stored.standard = GetRecord<DimStandardFileRecord>(image, standardOffset);
    if (!DimStandardRecordIsSound(stored.standard)) return false;
    for (int i = 0; i < 3; ++i) {
        stored.formats[i] =
            GetRecord<DimFormatFileRecord>(image, formatsOffset + i * static_cast<int>(sizeof(DimFormatFileRecord)));
        if (!DimFormatRecordIsSound(stored.formats[i])) return false;
    }
    stored.pageSize = {width, height};
    stored.pageCount = {across, down};
    // Width is right minus left and height is bottom minus top, taken from signed edges: a left of
    // -18 and a right of 594 give 612.
    stored.paper = {Get<int16_t>(image, kPaperRight) - Get<int16_t>(image, kPaperLeft),
                    Get<int16_t>(image, kPaperBottom) - Get<int16_t>(image, kPaperTop)};
    stored.orientation = Get<uint16_t>(image, kOrientation);
    stored.units = settings;
    stored.zeroPoint = LongPoint(Get<int32_t>(image, kZeroX), Get<int32_t>(image, kZeroY));
    // The display bytes are passed on as stored, so this one still means "shown", the opposite of
    // the document's m_hideGridLines.
    stored.gridShown = image[kGridShown];
    stored.hideText = image[kHideText];
    stored.showRulers = image[kShowRulers];
    stored.snapToObject = image[kSnapToObject];
    stored.standardRulers = image[kStandardRulers];
    stored.hidePageBreaks = image[kHidePageBreaks];
    stored.printFlags = Get<uint16_t>(image, kPrintFlags);
    stored.prevScroll = {Get<int16_t>(image, kPrevScrollX), Get<int16_t>(image, kPrevScrollY)};
    stored.zoom = Get<int16_t>(image, kZoom);
    // The cast to int8_t restores the sign; without it a stored -1 would read as 255.
    stored.prevZoom = static_cast<int8_t>(image[kPrevZoom]);
    stored.snapSteps = steps;
    return ApplyStoredHeaderSettings(doc, stored);
}

// Works on a copy of the current attributes and hands it back only after the fill, pen and
// parallel records have converted, so a failure part way leaves the document's attributes
// unchanged.
bool ApplyNativeHeaderAttributes(CKestraneDoc& doc, const DrawingFileReader& reader, const uint8_t* image) {
    CurrentAttributes attributes = doc.GetAttributes();
    FillModel& fill = attributes.m_fill;
    PenModel& pen = attributes.m_pen;
    ParallelModel& parallel = attributes.m_parallel;
    if (!reader.FileRecordToFillModel(GetRecord<NativeFillRecord>(image, kFill), fill)) return false;
    if (!reader.FileRecordToPenModel(GetRecord<NativePenRecord>(image, kPen), pen)) return false;
    if (!reader.FileRecordToParallelModel(GetRecord<NativeParallelRecord>(image, kParallel), parallel)) return false;
    // Unlike the three conversions above, this one has no result that is tested, so text settings
    // never cause a refusal here.
    reader.FileRecordToTextSettings(GetRecord<TextSettingsFileRecord>(image, kTextSettings), attributes.m_text);
    doc.SetAttributes(attributes, CKestraneDoc::kUnmarked);
    return true;
}
