/*
 * Compares a drawn surface with a stored picture, pixel by pixel, through the flat GDI+ functions.
 * In update mode the surface is saved to the same path first and then read back, so the comparison
 * also checks the file just written.
 */
#include "platform/testing/ReferencePicture.h"

#include <gdiplus.h>

#include <cstdlib>
#include <vector>

namespace {

// Widens char by char with no code page conversion, so the path must be plain ASCII.
std::vector<WCHAR> Wide(const std::string& s) {
    std::vector<WCHAR> out(s.begin(), s.end());
    out.push_back(0);
    return out;
}

}  // namespace

std::string ReferencePicturePath(const char* folder, const char* name) {
    // The Unix path reaches Wine through its Z: drive.
    return std::string("Z:") + KESTRANE_SOURCE_DIR + "/" + folder + "/testdata/" + name;
}

int CompareWithReferencePicture(const DibSurface& surface, const char* folder, const char* name) {
    using namespace Gdiplus;
    const std::vector<WCHAR> path = Wide(ReferencePicturePath(folder, name));
    if (std::getenv("KESTRANE_UPDATE_REFERENCES") != nullptr) {
        GpBitmap* written = nullptr;
        if (DllExports::GdipCreateBitmapFromHBITMAP(surface.Bitmap(), nullptr, &written) != Ok) return -1;
        // GDI+ picks the file format by this encoder identifier, not by the file's extension.
        const CLSID png = {0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
        const Status saved = DllExports::GdipSaveImageToFile(written, path.data(), &png, nullptr);
        DllExports::GdipDisposeImage(written);
        if (saved != Ok) return -1;
    }
    GpBitmap* reference = nullptr;
    if (DllExports::GdipCreateBitmapFromFile(path.data(), &reference) != Ok) return -1;
    UINT width = 0;
    UINT height = 0;
    DllExports::GdipGetImageWidth(reference, &width);
    DllExports::GdipGetImageHeight(reference, &height);
    // Stays -1 when the sizes differ, which keeps that case apart from 0, a full match.
    int differences = -1;
    if (static_cast<int>(width) == surface.Width() && static_cast<int>(height) == surface.Height()) {
        differences = 0;
        for (int y = 0; y < surface.Height(); ++y)
            for (int x = 0; x < surface.Width(); ++x) {
                ARGB want = 0;
                DllExports::GdipBitmapGetPixel(reference, x, y, &want);
                // ARGB holds red in bits 16 to 23, while COLORREF holds it in the lowest byte, so
                // RGB reorders the channels.
                if (surface.Pixel(x, y) != RGB((want >> 16) & 0xFF, (want >> 8) & 0xFF, want & 0xFF)) ++differences;
            }
    }
    DllExports::GdipDisposeImage(reference);
    return differences;
}
