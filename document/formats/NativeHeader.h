// The 520-byte header of a native drawing file. It is built as an image whose multi-byte fields
// are held least significant byte first; the header byte-order map (SwapFileHeader) converts
// bytes 0 to 505 between the image and the file, bytes 506 to 519 are stored as they are.
//
// Image offsets: 0 signature, 4 and 6 the version pair, 8 the print record (page width at 20 and
// height at 22, orientation code at 32), 136 zoom code, 138/140 the first view's scroll position,
// 142/144 pages across and down, 146 units code, 148 linear places, 150 angle unit code, 152
// angular places, 154/156 resolution, 158 scale index, 162/166 custom ratio, 170/212 the inch
// and millimetre dimension standards, 254/338 the three formats of each system, 422 zero point,
// 432 fill, 438 pen, 448 text settings, 464 parallel settings, 477-479 display flags, 480 the
// scroll position of the last zoom change, 492-495 further flags, 496 print flags, 499/503 the
// angle-snap step count, 502 the previous zoom's code, 504-519 the first view's fillet and
// chamfer settings.
#pragma once

#include "document/DrawingViewState.h"

#include <afxwin.h>

#include <cstdint>
#include <optional>

class CKestraneDoc;
class DrawingFileContext;
class DrawingFileReader;

inline constexpr int kNativeHeaderSize = 520;

// Fills a cleared image from the document (its current attributes through the context), the
// first view's scroll position and its fillet and chamfer setup (null without a view: the setup's
// bytes stay zero).
void BuildNativeHeader(CKestraneDoc& doc, DrawingFileContext& context, POINT scroll, const TrimSetups* setups,
                       uint8_t* image);

// True when the image is a native header this program reads (signature and version pair).
bool IsNativeHeader(const uint8_t* image);

// Applies the page, printer, units and scale, dimension settings, zero point, display and print
// flags, zoom and angle snap. False, with a message-free refusal, for a page, unit, scale or
// angle value the document does not take.
bool ApplyNativeHeaderSettings(CKestraneDoc& doc, const uint8_t* image);
// Applies the current fill, pen, text and parallel-line settings, once the reader knows the
// file's palette and tables. False for a number outside them.
bool ApplyNativeHeaderAttributes(CKestraneDoc& doc, const DrawingFileReader& reader, const uint8_t* image);
// The units code as stored.
int32_t NativeHeaderUnitsCode(const uint8_t* image);
// The first view's scroll position as stored.
POINT NativeHeaderScroll(const uint8_t* image);
// The first view's fillet and chamfer setup as stored (empty when stored all zero, without a
// view); false for a setup no view takes.
bool NativeHeaderTrimSetups(const uint8_t* image, std::optional<TrimSetups>& out);
