// CSavedView: a named position of the drawing view that the user can return to: the view's scroll
// position, the document's zoom as its 16-bit file code (EncodeZoom) and an optional shortcut,
// 1 to 5 for Ctrl+5 to Ctrl+9 (the shortcut number + 4 is the digit), 0 for none. The document
// owns its saved views (CSavedViewList).
//
// Archive form (schema 1): the name as a CString, the horizontal and vertical scroll positions as
// one 8-byte block of two int32, the zoom code and the shortcut number as int32. A short block, or
// a shortcut number outside 0 to 5, raises the archive exception and leaves the view unchanged.
#pragma once

#include <afx.h>

#include <cstdint>

class CSavedView : public CObject {
    DECLARE_SERIAL(CSavedView)

public:
    static constexpr int32_t kNoShortcut = 0;
    static constexpr int32_t kLastShortcut = 5;
    // The shortcut number + this is the digit of its Ctrl key.
    static constexpr int32_t kShortcutDigitOffset = 4;

    CSavedView() = default;

    void Serialize(CArchive& ar) override;

    CString m_name;
    int32_t m_scrollX = 0;
    int32_t m_scrollY = 0;
    int32_t m_zoomCode = 0;
    int32_t m_shortcut = kNoShortcut;
};
