/*
 * Stores and loads one saved view; loading fills locals first and assigns the members last.
 */
#include "document/SavedView.h"

IMPLEMENT_SERIAL(CSavedView, CObject, 1)

void CSavedView::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        const int32_t scroll[2] = {m_scrollX, m_scrollY};
        ar << m_name;
        ar.Write(scroll, sizeof(scroll));
        ar << m_zoomCode << m_shortcut;
        return;
    }
    CString name;
    int32_t scroll[2] = {};
    int32_t zoomCode = 0, shortcut = 0;
    ar >> name;
    ar.EnsureRead(scroll, sizeof(scroll));
    ar >> zoomCode >> shortcut;
    // This check and the reads that may throw come before the first assignment, so a refused
    // record cannot leave half its values in the view.
    if (shortcut < kNoShortcut || shortcut > kLastShortcut) AfxThrowArchiveException(CArchiveException::badIndex);
    m_name = name;
    m_scrollX = scroll[0];
    m_scrollY = scroll[1];
    m_zoomCode = zoomCode;
    m_shortcut = shortcut;
}
