// Conversions between FreeImage bitmaps and Windows DIB sections, and the folder remembered for
// image import. Every bitmap shape holds a 32-bit DIB section; images loaded through FreeImage
// and bitmaps read from drawing files become one here. Each function returns null (or an empty
// string) on any failure and shows no message; FreeImage bitmaps and device contexts made on
// the way are freed on every path.
#pragma once

#include <afxwin.h>

struct FIBITMAP;

// A new bottom-up 32-bit DIB section with image's pixels; null for a null image or when the
// conversion or the DIB section fails. Takes image over (it is unloaded in every case).
HBITMAP ConvertFreeImageToDib(FIBITMAP* image);
// A new 32-bit DIB section with bitmap's pixels (bitmap stays the caller's); null on failure.
HBITMAP ConvertBitmapToDib32(HBITMAP bitmap);
// A FreeImage bitmap (the caller unloads it) of bitmap's size, depth and pixels; null for a
// null bitmap or one without width or height.
FIBITMAP* BitmapToFreeImage(HBITMAP bitmap);
// The folder part of a file path (C:\a\b.png gives C:\a).
CString GetImageImportFolder(const CString& path);
