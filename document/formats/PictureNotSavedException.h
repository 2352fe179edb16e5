// The failure of a save that met a picture no drawing file holds (rows past a pixel block's
// 16,383 bytes, more rows than it counts): a file exception whose words name the file and the
// picture (its size and depth) and say why, where a file exception of its own would only say that
// an unknown error occurred. The save that catches it fills in the file's name.
#pragma once

#include <afxwin.h>

class CPictureNotSavedException : public CFileException {
public:
    CPictureNotSavedException(int width, int height, int bitsPerPixel);

    BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;

    int m_width;
    int m_height;
    int m_bitsPerPixel;
};

// Throws, for bitmap that a pixel block does not hold, the exception that names it; a generic file
// exception when bitmap cannot be read at all.
[[noreturn]] void ThrowPictureNotSaved(HBITMAP bitmap);
