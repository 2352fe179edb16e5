// The 506-byte header of a sibling drawing file (.bvx), held as an image in native order: the
// header byte-order map (SwapFileHeader) converts it to and from the file. Fields are laid out as
// the map's units run, so where the file puts two 16-bit values vertical first into one 32-bit
// unit (the page rectangle, the scroll position, the page counts), the image holds them the other
// way round; every offset is pinned below.
//
// Colours, patterns and fonts of the current attributes are numbers into the file's tables, given
// by the writer's DrawingFileContext; the document's own dimension standard and formats go to the
// slots of its unit system, the other system's slots hold that system's defaults.
#pragma once

#include "document/DrawingViewState.h"
#include "shapes/DimFileRecords.h"
#include "shapes/SiblingRecords.h"

#include <afxwin.h>

#include <cstddef>
#include <cstdint>
#include <optional>

class CKestraneDoc;
class DrawingFileContext;
class DrawingFileReader;

// The id of a sibling file's table resources (patterns, dashes).
inline constexpr uint32_t kSiblingTablesId = 128;

#pragma pack(push, 1)
struct SiblingHeaderImage {
    uint32_t signature = 0;
    uint16_t version1 = 0;
    uint16_t version2 = 0;
    uint16_t printVersion = 0;
    uint16_t device = 0;
    uint16_t vRes = 0;
    uint16_t hRes = 0;
    uint16_t pageLeft = 0;  // the file's rPage is top, left, bottom, right
    uint16_t pageTop = 0;
    uint16_t pageRight = 0;
    uint16_t pageBottom = 0;
    uint16_t paper[4] = {};
    uint16_t orientation = 0;  // 869 landscape, 871 portrait
    uint16_t pageV = 0;
    uint16_t pageH = 0;
    uint8_t port = 0;
    uint8_t feed = 0;
    uint8_t printRest[88] = {};
    uint32_t zero128[2] = {};
    int16_t zoom = 0;
    int16_t scrollX = 0;  // stored vertical first
    int16_t scrollY = 0;
    int16_t pagesAcross = 0;  // stored down first
    int16_t pagesDown = 0;
    uint16_t unitsCode = 0;
    int16_t linearPlaces = 0;
    uint16_t angleSnapValue = 0;  // v << 8, or 1024 - v for a negative v
    int16_t angularPlaces = 0;
    int16_t resolution[2] = {};
    int16_t scaleIndex = 0;
    uint16_t four = 0;
    DimStandardFileRecord englishStandard;
    DimStandardFileRecord metricStandard;
    DimFormatFileRecord englishFormats[3];
    DimFormatFileRecord metricFormats[3];
    int32_t zeroX = 0;
    int32_t zeroY = 0;
    uint16_t zero422 = 0;
    FillFileRecord fill;
    PenFileRecord pen;
    TextSettingsFileRecord text;
    uint16_t zero446[3] = {};
    FillFileRecord parallelFill;
    uint32_t parallelWidth = 0;
    uint16_t parallelPacked = 0;
    uint8_t zero462 = 0;
    uint8_t gridShown = 0;
    uint8_t hideText = 0;
    uint8_t showRulers = 0;
    int16_t prevScrollX = 0;
    int16_t prevScrollY = 0;
    uint8_t zero470[8] = {};
    uint8_t snapToObject = 0;
    uint8_t standardRulers = 0;
    uint8_t hidePageBreaks = 0;
    uint8_t metricUnitsShown = 0;  // see MetricUnitsShownByte
    uint16_t printFlags = 0;  // 1 pages down first, 2 registration marks, 4 last page first
    uint8_t zero484 = 0;
    uint8_t snapDivisionsHigh = 0;
    uint16_t zero486 = 0;
    uint8_t prevZoom = 0;  // the low byte of the previous zoom's code
    uint8_t snapDivisionsLow = 0;
    int32_t filletRadius = 0;
    uint8_t filletMode = 0;  // 2 - the trim mode
    uint8_t filletShortArc = 0;
    int32_t chamferDistance1 = 0;
    int32_t chamferDistance2 = 0;
    uint8_t chamferMode = 0;  // 2 - the trim mode
    uint8_t zero505 = 0;
};
#pragma pack(pop)

static_assert(sizeof(SiblingHeaderImage) == 506, "the sibling header is 506 bytes");
static_assert(offsetof(SiblingHeaderImage, pageLeft) == 16 && offsetof(SiblingHeaderImage, orientation) == 32);
static_assert(offsetof(SiblingHeaderImage, zoom) == 136 && offsetof(SiblingHeaderImage, scrollX) == 138);
static_assert(offsetof(SiblingHeaderImage, unitsCode) == 146 && offsetof(SiblingHeaderImage, resolution) == 154);
static_assert(offsetof(SiblingHeaderImage, scaleIndex) == 158 && offsetof(SiblingHeaderImage, englishStandard) == 162);
static_assert(offsetof(SiblingHeaderImage, metricStandard) == 204 &&
              offsetof(SiblingHeaderImage, englishFormats) == 246);
static_assert(offsetof(SiblingHeaderImage, metricFormats) == 330 && offsetof(SiblingHeaderImage, zeroX) == 414);
static_assert(offsetof(SiblingHeaderImage, fill) == 424 && offsetof(SiblingHeaderImage, pen) == 428);
static_assert(offsetof(SiblingHeaderImage, text) == 436 && offsetof(SiblingHeaderImage, parallelFill) == 452);
static_assert(offsetof(SiblingHeaderImage, parallelWidth) == 456 && offsetof(SiblingHeaderImage, gridShown) == 463);
static_assert(offsetof(SiblingHeaderImage, prevScrollX) == 466 && offsetof(SiblingHeaderImage, snapToObject) == 478);
static_assert(offsetof(SiblingHeaderImage, printFlags) == 482 && offsetof(SiblingHeaderImage, snapDivisionsHigh) == 485);
static_assert(offsetof(SiblingHeaderImage, prevZoom) == 488 && offsetof(SiblingHeaderImage, filletRadius) == 490);
static_assert(offsetof(SiblingHeaderImage, chamferDistance1) == 496 && offsetof(SiblingHeaderImage, chamferMode) == 504);

// The scale index a file of this format stores for the document: its own, or for a custom scale
// the first entry of its system's table from the second on whose ratio is at most the custom
// ratio (4 English, 6 metric when none is). Metric indexes are those of the program's table.
int32_t SiblingDocumentScaleIndex(const CKestraneDoc& doc);

// Fills a cleared image from the document, its current attributes through the context, the first
// view's scroll position and its fillet and chamfer setup (null when the document has no view).
void BuildSiblingHeader(CKestraneDoc& doc, DrawingFileContext& context, POINT scroll,
                        const TrimSetups* setups, SiblingHeaderImage& image);

// Applies the page, printer, units and scale, the dimension settings of the document's unit
// system, the zero point, display and print flags, zoom and angle snap. False, before the
// document changes, for a page, unit, scale or setting value the document does not take.
bool ApplySiblingHeaderSettings(CKestraneDoc& doc, const SiblingHeaderImage& image);
// Applies the current fill, pen, text and parallel-line settings once the reader knows the
// file's palette, patterns and fonts. False for a number outside them.
bool ApplySiblingHeaderAttributes(CKestraneDoc& doc, const DrawingFileReader& reader, const SiblingHeaderImage& image);
// The first view's fillet and chamfer setup as stored (empty when stored all zero, without a
// view); false for a setup no view takes.
bool SiblingHeaderTrimSetups(const SiblingHeaderImage& image, std::optional<TrimSetups>& out);
