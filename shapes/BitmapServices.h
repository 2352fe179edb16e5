// The shell's bitmap utilities that pen and fill records use for their owned pattern bitmaps
// (kind 3): duplicating a DIB section and its archive form. The application installs the
// implementation at start-up; until one is installed, these operations raise
// CNotSupportedException rather than losing a bitmap silently.
#pragma once

#include "shapes/InstalledService.h"

#include <afx.h>

class CBitmapServices : public CInstalledService<CBitmapServices> {
public:
    virtual ~CBitmapServices() = default;

    // A new DIB section with the same header, bits and colour table; the caller owns it.
    virtual HBITMAP CopyBitmapToDIBSection(HBITMAP bitmap) = 0;
    virtual void WriteDIBToArchive(CArchive& ar, HBITMAP bitmap) = 0;
    // A new DIB section read from the archive (archive exceptions on a damaged record).
    virtual HBITMAP ReadDIBFromArchive(CArchive& ar) = 0;
};
