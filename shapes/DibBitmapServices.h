// The bitmap services of pen and fill records, done by the DIB helpers: duplicating a DIB
// section and its archive record. The application installs one at start-up
// (CBitmapServices::Install) and removes it at exit.
#pragma once

#include "shapes/BitmapServices.h"

class CDibBitmapServices : public CBitmapServices {
public:
    HBITMAP CopyBitmapToDIBSection(HBITMAP bitmap) override;
    void WriteDIBToArchive(CArchive& ar, HBITMAP bitmap) override;
    HBITMAP ReadDIBFromArchive(CArchive& ar) override;
};
