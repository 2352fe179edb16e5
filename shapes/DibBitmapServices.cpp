/*
 * Forwards each bitmap service to the global function of the same name; the leading :: keeps a
 * method from calling itself.
 */
#include "shapes/DibBitmapServices.h"

#include "shapes/BitmapUtilities.h"

HBITMAP CDibBitmapServices::CopyBitmapToDIBSection(HBITMAP bitmap) {
    return ::CopyBitmapToDIBSection(bitmap);
}

void CDibBitmapServices::WriteDIBToArchive(CArchive& ar, HBITMAP bitmap) {
    ::WriteDIBToArchive(ar, bitmap);
}

HBITMAP CDibBitmapServices::ReadDIBFromArchive(CArchive& ar) {
    return ::ReadDIBFromArchive(ar);
}
