// Decoding a PNG image kept as a resource of type "PNG" into a bitmap through GDI+ (which must
// be running). The caller owns the bitmap; null when the resource is missing or does not decode.
#pragma once

#include <windows.h>

HBITMAP LoadPngResource(HINSTANCE hInstance, UINT nID);
