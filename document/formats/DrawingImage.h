// The picture of a whole drawing that leaves the program as an image (Save As a Windows bitmap,
// Export File): every layer on white, as the layers draw themselves (hidden layers left out,
// greyed layers in their own colours, texts left out while the drawing hides them), covering
// the drawing's extent with pens, grown by 3 points on each side. The mapper decides the pixels:
// the document's own at its zoom for bitmaps, one pixel a point for exports. A drawing without
// shapes is the 3-point margin around the origin.
//
// A picture is made only up to kMaxDrawingImagePixels, at most kMaxDrawingImageSide a side: a
// larger one is refused before anything is allocated for it, saying how large it would be. It is
// drawn a band of rows at a time, each band clipped to itself, so that the layers draw in each only
// the shapes that show there, as a window draws only what shows in it; between bands the progress
// box (PictureProgress.h) moves and can cancel the picture.
#pragma once

#include <afxwin.h>

#include <cstdint>

class CKestraneDoc;
class CMapper;
class CPictureProgress;

// The largest width or height of a picture, in pixels: image sizes are 16-bit signed values.
constexpr int kMaxDrawingImageSide = 32767;
// The most pixels a picture holds: 72 MB at 24 bits, and Export File holds the image library's copy
// and the encoded file beside it; a picture of that size filled with a pattern draws in a few
// seconds, with the progress box up.
constexpr int64_t kMaxDrawingImagePixels = 24'000'000;
// The pixels of one band, the part drawn between two steps of the progress box.
constexpr int64_t kDrawingImageBandPixels = 1 << 20;

// The size in pixels of the picture of the drawing through mapper; {0, 0} when its extent leaves
// the drawing's coordinates.
SIZE DrawingImageSize(const CKestraneDoc& doc, const CMapper& mapper);
// Whether a picture of size is one this program makes (kMaxDrawingImagePixels, kMaxDrawingImageSide).
bool IsDrawingImageSize(SIZE size);

enum class DrawingImageOutcome : uint8_t { kMade, kTooLarge, kCancelled, kFailed };
struct DrawingImage {
    HBITMAP bitmap = nullptr;  // the caller's; null unless made
    SIZE size{0, 0};           // in pixels, also of a picture refused as too large
    DrawingImageOutcome outcome = DrawingImageOutcome::kFailed;
};

// A new bottom-up DIB section of bitCount bits (16: 5-5-5, or 24) holding the picture drawn
// through mapper. Refused as too large past the limits above; cancelled when the user cancels in
// progress (may be null: no box) or breaks the drawing off with Ctrl+Break; failed when the system
// could not make it.
DrawingImage RenderDrawingImage(const CKestraneDoc& doc, CMapper& mapper, WORD bitCount, CPictureProgress* progress);

// The picture of the drawing at its zoom as a 24-bit Windows bitmap (Save As); false after
// reporting the failed save, no file left: a picture past the limits is refused before the file
// is made, saying how large it would be; a cancelled one leaves the file as it was, saying nothing.
bool WriteBitmapFile(CKestraneDoc& doc, LPCSTR path);
// Export File: the picture of the drawing, one pixel a point, in an image file whose name and
// type the user chooses; a picture past the limits is refused saying how large it would be,
// "Error exporting image" on any other failure (no file left), nothing on Cancel in the dialog or
// in the progress box.
void ExportImage(CKestraneDoc& doc);
