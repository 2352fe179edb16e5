/*
 * Carries a picture's measurements from throw to catch, and words them from a string resource only
 * when the message is asked for.
 */
#include "document/formats/PictureNotSavedException.h"

#include "resources/resource.h"

#include <cstdlib>

CPictureNotSavedException::CPictureNotSavedException(int width, int height, int bitsPerPixel)
    : CFileException(CFileException::genericException), m_width(width), m_height(height),
      m_bitsPerPixel(bitsPerPixel) {}

BOOL CPictureNotSavedException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const {
    // Set before the buffer check, so it is filled in even when FALSE is returned.
    if (pnHelpContext != nullptr) *pnHelpContext = IDS_PICTURE_NOT_SAVED;
    if (lpszError == nullptr || nMaxError == 0) return FALSE;
    CString pattern;
    pattern.LoadString(IDS_PICTURE_NOT_SAVED);
    CString text;
    text.Format(pattern, m_strFileName.GetString(), m_width, m_height, m_bitsPerPixel);
    // A longer text is cut to nMaxError - 1 characters plus the null.
    lstrcpynA(lpszError, text.GetString(), static_cast<int>(nMaxError));
    return TRUE;
}

void ThrowPictureNotSaved(HBITMAP bitmap) {
    BITMAP info{};
    if (bitmap == nullptr || ::GetObjectA(bitmap, sizeof(info), &info) == 0) {
        AfxThrowFileException(CFileException::genericException);
    }
    // On the heap, as MFC exceptions are: the handler that ends it calls Delete.
    throw new CPictureNotSavedException(info.bmWidth, std::abs(info.bmHeight), info.bmBitsPixel);
}
