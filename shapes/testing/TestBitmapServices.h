// A working set of bitmap services for tests: duplicates DIB sections through GDI and archives
// them as header, colour table and bits. Installs itself for its lifetime.
#pragma once

#include "shapes/BitmapServices.h"

#include <cstdint>

class CTestBitmapServices : public CBitmapServices {
public:
    CTestBitmapServices() { Install(this); }
    ~CTestBitmapServices() override { Install(nullptr); }

    HBITMAP CopyBitmapToDIBSection(HBITMAP bitmap) override;
    void WriteDIBToArchive(CArchive& ar, HBITMAP bitmap) override;
    HBITMAP ReadDIBFromArchive(CArchive& ar) override;

    int copies = 0;
};

// A 32-bit width x height DIB section filled with one colour value.
HBITMAP MakeSolidDib(int width, int height, uint32_t pixel);
// The first pixel of a 32-bit DIB section, or 0 when it has none.
uint32_t FirstPixel(HBITMAP bitmap);
