// The picture of a whole drawing that leaves the program as an image (Save As a Windows bitmap,
// Export File): every layer on white, as the layers draw themselves (hidden layers left out,
// greyed layers in their own colours, texts left out while the drawing hides them), covering
// the drawing's extent with pens, grown by 3 points on each side. The mapper decides the pixels:
// the document's own at its zoom for bitmaps, one pixel a point for exports. A drawing without
// shapes is the 3-point margin around the origin.
#pragma once

#include <afxwin.h>

class CKestraneDoc;
class CMapper;

// The largest width or height of a picture, in pixels: image sizes are 16-bit signed values.
constexpr int kMaxDrawingImageSide = 32767;

// A new bottom-up DIB section of bitCount bits (16: 5-5-5, or 24) holding the picture drawn
// through mapper; the caller owns it. Null when the picture would be larger than
// kMaxDrawingImageSide a side or the system could not make it.
HBITMAP RenderDrawingImage(const CKestraneDoc& doc, CMapper& mapper, WORD bitCount);

// The picture of the drawing at its zoom as a 24-bit Windows bitmap (Save As); false after
// reporting the failed save (a picture over 32767 pixels a side is one), no file left.
bool WriteBitmapFile(CKestraneDoc& doc, LPCSTR path);
// Export File: the picture of the drawing, one pixel a point, in an image file whose name and
// type the user chooses; "Error exporting image" on any failure (no file left), nothing on Cancel.
void ExportImage(CKestraneDoc& doc);
