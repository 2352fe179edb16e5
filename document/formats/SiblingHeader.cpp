/*
 * Converts between a drawing document's settings and the fixed-layout header image of a sibling
 * drawing file. On writing, one pass copies page, view, units, dimension, attribute and trim
 * values into a cleared image, so a field it does not assign stays zero. On reading, the work is
 * split in three: the plain settings are checked as a whole and handed over in one call, the
 * current fill, pen, text and parallel attributes follow through a reader that can resolve the
 * file's table numbers, and the trim setup is returned to the caller instead of being put into the
 * document. Encoding and decoding of the angle snap value, the zoom codes and the split snap
 * divisions must stay mirror images across the two directions.
 */
#include "document/formats/SiblingHeader.h"

#include "document/KestraneDoc.h"
#include "document/ScaleTables.h"
#include "document/Zoom.h"
#include "document/AngleSnapTable.h"
#include "document/formats/DrawingFileContainer.h"
#include "document/formats/DrawingFileReader.h"
#include "document/formats/StoredHeaderSettings.h"
#include "document/formats/StoredTrimSetups.h"
#include "shapes/DrawingFileContext.h"
#include "shapes/FillModel.h"
#include "shapes/ParallelModel.h"
#include "shapes/PenModel.h"

namespace {

// The two orientation codes are written here only; reading passes the stored number on unchanged.
constexpr uint16_t kLandscapeCode = 869;
constexpr uint16_t kPortraitCode = 871;
constexpr int kAngleSnapNegativeBase = 1024;

// Puts two ranges into one unsigned 16-bit number: 2 becomes 512 and -2 becomes 1026. The ranges
// stay apart only while a non-negative value is at most 4, since 4 gives 1024, which still decodes
// as a shifted value, and 5 would give 1280, which decodes as negative.
uint16_t EncodeAngleSnapValue(int32_t v) {
    return static_cast<uint16_t>(v < 0 ? kAngleSnapNegativeBase - v : v << 8);
}

// Both arrays must hold three formats, one for each dimension type that InitForType is given
// below.
void PutDimensionSystem(DimStandardFileRecord& standardRecord, DimFormatFileRecord* formatRecords,
                        const DimStandard& standard, const DimFormat* formats) {
    DimStandardToFileRecord(standard, standardRecord);
    for (int i = 0; i < 3; ++i) DimFormatToFileRecord(formats[i], formatRecords[i]);
}

}  // namespace

// The loop takes the first entry that fits, not the nearest on both sides, so the result depends
// on the table's order. With a custom ratio of 1 : 3 it stops at the first entry, from index 2 on,
// of at most 0.333.
int32_t SiblingDocumentScaleIndex(const CKestraneDoc& doc) {
    if (doc.GetUnitsSettings().m_scaleIndex != -1) return doc.GetUnitsSettings().m_scaleIndex;
    const bool english = ::IsEnglishUnits(doc.GetUnitsSettings().m_unitsCode);
    // A ratio without a second term counts as 1.0, which avoids a division by zero.
    const double custom = doc.GetUnitsSettings().m_customRatio.second == 0
                              ? 1.0
                              : static_cast<double>(doc.GetUnitsSettings().m_customRatio.first) /
                                    doc.GetUnitsSettings().m_customRatio.second;
    // Table indexes start at 1 and include ScaleCount itself, hence the <= here.
    for (int i = 2; i <= ScaleCount(english); ++i) {
        ScaleRatio ratio;
        if (ScaleTableRatio(english, i, ratio) && ratio.second != 0 &&
            static_cast<double>(ratio.first) / ratio.second <= custom) {
            return i;
        }
    }
    return english ? kDefaultEnglishScale : kDefaultMetricScale;
}

void BuildSiblingHeader(CKestraneDoc& doc, DrawingFileContext& context, POINT scroll, const TrimSetups* setups,
                        SiblingHeaderImage& image) {
    const UnitsSettings& units = doc.GetUnitsSettings();
    const PageSetup& page = doc.GetPageSetup();
    const DisplaySettings& display = doc.GetDisplaySettings();
    const DimensionSettings& dims = doc.GetDimensionSettings();
    const CurrentAttributes& attributes = doc.GetAttributes();
    image.signature = FourCC("QZDC");
    image.version1 = kContainerVersion;
    image.version2 = kSiblingVersion;
    image.vRes = 72;
    image.hRes = 72;
    // pageLeft and pageTop are left at zero, so right and bottom are the page's width and height,
    // which is how the reader's subtraction gets them back.
    image.pageRight = static_cast<uint16_t>(page.m_pageSize.cx);
    image.pageBottom = static_cast<uint16_t>(page.m_pageSize.cy);
    // Asking the orientation marks it set in the device mode; the drawing is not changed for it.
    bool landscape = false;
    doc.EditPrinterSettings(
        [&](CPrinterSettings& printer) { landscape = printer.GetOrientation() == CPrinterSettings::kLandscape; },
        CKestraneDoc::kUnmarked);
    image.orientation = landscape ? kLandscapeCode : kPortraitCode;
    image.pageV = 1320;
    image.pageH = 1020;
    image.feed = 2;

    // The current zoom keeps its full 16-bit code, while the previous zoom further down keeps the
    // low byte of the same encoding.
    image.zoom = EncodeZoom(doc.GetZoomState().m_zoomShift, doc.GetZoomState().m_zoomFactor);
    image.scrollX = static_cast<int16_t>(scroll.x);
    image.scrollY = static_cast<int16_t>(scroll.y);
    image.pagesAcross = static_cast<int16_t>(page.m_pageCount.cx);
    image.pagesDown = static_cast<int16_t>(page.m_pageCount.cy);
    image.unitsCode = static_cast<uint16_t>(units.m_unitsCode);
    image.linearPlaces = static_cast<int16_t>(units.m_linearPlaces);
    image.angleSnapValue = EncodeAngleSnapValue(units.GetAngleSnapValue());
    image.angularPlaces = static_cast<int16_t>(units.m_angularPlaces);
    image.resolution[0] = static_cast<int16_t>(units.m_resolution);
    image.resolution[1] = static_cast<int16_t>(units.m_resolution);
    const bool english = ::IsEnglishUnits(units.m_unitsCode);
    image.scaleIndex = StoredScaleIndex(english, SiblingDocumentScaleIndex(doc));
    image.four = 4;

    // The kind passed to Init and InitForType is 1 for metric and 0 for English, so an English
    // document prepares metric defaults here, and the other way round.
    const int16_t otherKind = english ? 1 : 0;
    DimStandard otherStandard;
    otherStandard.Init(otherKind);
    DimFormat otherFormats[3];
    for (int16_t t = 0; t < 3; ++t) otherFormats[t].InitForType(t, otherKind);
    // Both slots are written whatever the document's units are. Swapping the document's own
    // settings with the defaults in either call would make the reader, which picks the slot by
    // units code, load defaults.
    PutDimensionSystem(image.englishStandard, image.englishFormats, english ? dims.m_dimStandard : otherStandard,
                       english ? dims.m_dimFormats : otherFormats);
    PutDimensionSystem(image.metricStandard, image.metricFormats, english ? otherStandard : dims.m_dimStandard,
                       english ? otherFormats : dims.m_dimFormats);

    image.zeroX = display.m_zeroPoint.x;
    image.zeroY = display.m_zeroPoint.y;
    FillModelToFileRecord(context, attributes.m_fill, image.fill);
    PenModelToFileRecord(context, attributes.m_pen, image.pen);
    TextSettingsToFileRecord(context, attributes.m_text, image.text);
    // The conversion fills a whole record, whose three parts are then copied to separate header
    // fields; ApplySiblingHeaderAttributes joins them again in the same order.
    ParallelFileRecord parallel;
    ParallelModelToFileRecord(context, attributes.m_parallel, parallel);
    image.parallelFill = parallel.fill;
    image.parallelWidth = parallel.width;
    image.parallelPacked = parallel.packed;

    // The document keeps a hide flag for the grid but the header a shown flag, so this one is
    // inverted while hideText is copied as it is.
    image.gridShown = display.m_hideGridLines == 0 ? 1 : 0;
    image.hideText = display.m_hideText;
    image.showRulers = display.m_showRulers;
    image.prevScrollX = static_cast<int16_t>(doc.GetZoomState().m_prevScrollPos.x);
    image.prevScrollY = static_cast<int16_t>(doc.GetZoomState().m_prevScrollPos.y);
    image.snapToObject = display.m_snapToObject;
    image.standardRulers = display.m_standardRulers;
    image.hidePageBreaks = display.m_hidePageBreaks;
    image.metricUnitsShown = MetricUnitsShownByte(units.m_hideMetricUnits);
    // Down-first page order with registration marks and normal page sequence gives 1 | 2 = 3.
    image.printFlags =
        static_cast<uint16_t>((page.m_pageOrderAcross == 0 ? 1 : 0) | (page.m_printRegistrationMarks != 0 ? 2 : 0) |
                              (page.m_printLastPageFirst != 0 ? 4 : 0));
    // The count is split over two bytes that are not neighbours in the header: 300 is stored as
    // high 1 and low 44.
    const uint16_t divisions = static_cast<uint16_t>(units.m_angleSnap.m_divisions);
    image.snapDivisionsHigh = static_cast<uint8_t>(divisions >> 8);
    image.snapDivisionsLow = static_cast<uint8_t>(divisions);
    image.prevZoom =
        static_cast<uint8_t>(EncodeZoom(doc.GetZoomState().m_prevZoomShift, doc.GetZoomState().m_prevZoomFactor));
    // Without a view the trim fields keep the zeros of the cleared image, which the reading side
    // takes as no setup.
    if (setups != nullptr) {
        const StoredTrimSetups stored = StoreTrimSetups(*setups);
        image.filletRadius = stored.filletRadius;
        image.filletMode = stored.filletMode;
        image.filletShortArc = stored.filletShortArc;
        image.chamferDistance1 = stored.chamferDistance1;
        image.chamferDistance2 = stored.chamferDistance2;
        image.chamferMode = stored.chamferMode;
    }
}

namespace {

// A stored angle-snap value back: up to 1024 a value shifted left by 8, above it 1024 - v.
int32_t DecodeAngleSnapValue(uint16_t stored) {
    // 1026 gives 1024 - 1026 = -2, and 512 gives 2. Exactly 1024 belongs to the shifted range and
    // gives 4.
    return stored > kAngleSnapNegativeBase ? kAngleSnapNegativeBase - int32_t{stored} : stored >> 8;
}

// The bounds also refuse -1, the document's mark for a custom scale, because the header has no
// field for a custom ratio.
bool IsSiblingTableScale(bool english, int32_t index) {
    return index >= 1 && index <= ScaleCount(english);
}

}  // namespace

bool ApplySiblingHeaderSettings(CKestraneDoc& doc, const SiblingHeaderImage& image) {
    // Everything is checked before the document changes.
    const int32_t width = static_cast<int16_t>(image.pageRight - image.pageLeft);
    // The difference is cut to 16 bits and taken as signed, so a bottom above its top, or a height
    // over 32767, comes out negative and is refused below. A height of 40000 becomes -25536.
    const int32_t height = static_cast<int16_t>(image.pageBottom - image.pageTop);
    const int32_t across = image.pagesAcross;
    const int32_t down = image.pagesDown;
    if (width <= 0 || height <= 0 || across <= 0 || down <= 0) return false;
    // Both factors are positive 16-bit values by now, so the product is at most 32767 * 32767 and
    // fits in 32 bits.
    if (width * across > PageSetup::kMaxDrawingPoints || height * down > PageSetup::kMaxDrawingPoints) {
        return false;
    }
    ScaleUnitsSettings settings;
    settings.unitsCode = image.unitsCode;
    settings.hideMetricUnits = HideMetricUnitsOf(image.metricUnitsShown);
    settings.angleUnits = DecodeAngleSnapValue(image.angleSnapValue);
    settings.linearPlaces = image.linearPlaces;
    settings.angularPlaces = image.angularPlaces;
    // The unit system comes from the file's code, not from the document's present units; it
    // decides the scale table and the dimension slot used below.
    const bool english = ::IsEnglishUnits(settings.unitsCode);
    settings.scaleIndex = ReadStoredScaleIndex(english, image.scaleIndex);
    // The units codes every drawing file holds, the provisional one a new drawing has included.
    if (!IsStorableUnitsCode(settings.unitsCode) || !IsAngleUnitsCode(settings.angleUnits)) return false;
    if (settings.linearPlaces < 0 || settings.angularPlaces < 0) return false;
    if (!IsSiblingTableScale(english, settings.scaleIndex)) return false;
    // The two bytes are joined as a signed value, so a stored count from 32768 on turns negative
    // and is refused.
    const int16_t steps = static_cast<int16_t>((image.snapDivisionsHigh << 8) | image.snapDivisionsLow);
    if (steps < 0) return false;
    // Only the slot of the file's own unit system is checked and applied. Whatever the other slot
    // holds has no effect on the result.
    const DimStandardFileRecord& standard = english ? image.englishStandard : image.metricStandard;
    const DimFormatFileRecord* formats = english ? image.englishFormats : image.metricFormats;
    if (!DimStandardRecordIsSound(standard)) return false;
    for (int i = 0; i < 3; ++i) {
        if (!DimFormatRecordIsSound(formats[i])) return false;
    }

    // From here on values are only gathered; the document is first touched by
    // ApplyStoredHeaderSettings, whose result becomes this function's result.
    StoredHeaderSettings stored;
    stored.pageSize = {width, height};
    stored.pageCount = {across, down};
    // The paper rectangle is stored as rPage is: left and top in the first unit.
    stored.paper = {int32_t{image.paper[2]} - image.paper[0], int32_t{image.paper[3]} - image.paper[1]};
    stored.orientation = image.orientation;
    stored.units = settings;
    stored.standard = standard;
    for (int i = 0; i < 3; ++i) stored.formats[i] = formats[i];
    stored.zeroPoint = LongPoint(image.zeroX, image.zeroY);
    stored.gridShown = image.gridShown;
    stored.hideText = image.hideText;
    stored.showRulers = image.showRulers;
    stored.snapToObject = image.snapToObject;
    stored.standardRulers = image.standardRulers;
    stored.hidePageBreaks = image.hidePageBreaks;
    stored.printFlags = image.printFlags;
    stored.prevScroll = {image.prevScrollX, image.prevScrollY};
    stored.zoom = image.zoom;
    // The stored byte is sign-extended so that a negative zoom code survives being cut to 8 bits:
    // 0xFE is -2, not 254.
    stored.prevZoom = static_cast<int8_t>(image.prevZoom);
    stored.snapSteps = steps;
    return ApplyStoredHeaderSettings(doc, stored);
}

bool ApplySiblingHeaderAttributes(CKestraneDoc& doc, const DrawingFileReader& reader, const SiblingHeaderImage& image) {
    // The conversions work on a copy. A number the reader refuses halfway through returns before
    // SetAttributes, so the document keeps its former attributes as a whole.
    CurrentAttributes attributes = doc.GetAttributes();
    FillModel& fill = attributes.m_fill;
    PenModel& pen = attributes.m_pen;
    ParallelModel& parallel = attributes.m_parallel;
    // The initializers go in by position and must follow the record's order of fill, width and
    // packed value.
    const ParallelFileRecord parallelRecord{image.parallelFill, image.parallelWidth, image.parallelPacked};
    if (!reader.SiblingRecordToFillModel(image.fill, fill)) return false;
    if (!reader.SiblingRecordToPenModel(image.pen, pen)) return false;
    if (!reader.SiblingRecordToParallelModel(parallelRecord, parallel)) return false;
    reader.FileRecordToTextSettings(image.text, attributes.m_text);
    doc.SetAttributes(attributes, CKestraneDoc::kUnmarked);
    return true;
}

// Nothing is judged here: the raw fields are collected and TakeStoredTrimSetups decides both the
// result and what out receives.
bool SiblingHeaderTrimSetups(const SiblingHeaderImage& image, std::optional<TrimSetups>& out) {
    StoredTrimSetups stored;
    stored.filletRadius = image.filletRadius;
    stored.filletMode = image.filletMode;
    stored.filletShortArc = image.filletShortArc;
    stored.chamferDistance1 = image.chamferDistance1;
    stored.chamferDistance2 = image.chamferDistance2;
    stored.chamferMode = image.chamferMode;
    return TakeStoredTrimSetups(stored, out);
}
