#pragma once
// The raster image of a stored block of 32-bit BGRA pixels, in the pixel format
// such images travel in (OdGiRasterImageBGRA32.h). The record and its pixels
// stay the caller's and must outlive the image.

#include "gi/context/OdGiRasterImageBGRA32.h"

// The image over pImage, its transparency kind the option value.
OdGiRasterImagePtr makeBgra32Image(const OdGiImageBGRA32* pImage, OdInt32 option);
