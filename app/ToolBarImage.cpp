/*
 * Copies the resource's bytes into a global block, opens a stream on it, and has GDI+ decode that
 * into its own bitmap and then an HBITMAP, which alone outlives the call.
 */
#include "app/ToolBarImage.h"

#include "platform/mfc/GlobalBlock.h"

#include <objbase.h>
#include <gdiplus.h>


HBITMAP LoadPngResource(HINSTANCE hInstance, UINT nID) {
    HRSRC hRes = ::FindResourceA(hInstance, MAKEINTRESOURCEA(nID), "PNG");
    if (hRes == nullptr) return nullptr;
    const DWORD size = ::SizeofResource(hInstance, hRes);
    HGLOBAL hResData = ::LoadResource(hInstance, hRes);
    const void* pRes = hResData != nullptr ? ::LockResource(hResData) : nullptr;
    if (pRes == nullptr || size == 0) return nullptr;

    // GDI+ reads the image from a stream on a movable block, which must live until the bitmap
    // made from it is gone.
    const CGlobalBlock block = CGlobalBlock::CopyOf(pRes, size, GMEM_MOVEABLE);
    if (!block) return nullptr;
    IStream* pStream = nullptr;
    // FALSE keeps the final Release from freeing the block, so its handle stays with block.
    if (FAILED(::CreateStreamOnHGlobal(block.Get(), FALSE, &pStream))) return nullptr;
    HBITMAP hBitmap = nullptr;
    Gdiplus::GpBitmap* pBitmap = nullptr;
    if (Gdiplus::DllExports::GdipCreateBitmapFromStream(pStream, &pBitmap) == Gdiplus::Ok) {
        // The HBITMAP has its own pixels, so the GDI+ bitmap, stream and block can go afterwards,
        // in that order.
        if (Gdiplus::DllExports::GdipCreateHBITMAPFromBitmap(pBitmap, &hBitmap, 0) != Gdiplus::Ok) hBitmap = nullptr;
        Gdiplus::DllExports::GdipDisposeImage(pBitmap);
    }
    pStream->Release();
    return hBitmap;
}
