// CPackedItem: one entry of a document's packed-item list, the patterns and gradients that the
// palettes show and that pens and fills of kind 2 refer to by index. An item is nothing (kind 0),
// a pattern (kind 1, target a CPackedDIB) or a gradient (kind 2, target a CGradientPack). A
// borrowed item points into its document's tables; an owned one (read from an archive) holds its
// own object, which Clear deletes. Items are plain values: copying one copies the pointer, and
// the list that holds them calls Clear on each when it goes.
//
// Archive form: int32 kind, then for kind 1 the packed DIB, for any other kind the gradient.
#pragma once

#include <afx.h>

#include <cstdint>

class CGradientPack;
class CPackedDIB;
class CShapeDocument;

class CPackedItem {
public:
    enum : int32_t { kNone = 0, kPattern = 1, kGradient = 2 };

    // Deletes an owned target; the item becomes nothing.
    void Clear();
    // Position of the target in the document's pattern or gradient table; -1 for none.
    int GetIndex(const CShapeDocument& doc) const;
    // Points a pattern or gradient item at entry i of the document's table (borrowed). An owned
    // target is deleted first, since the item no longer owns what it points to. An index outside
    // the tables and items of other kinds are left alone.
    void SetIndex(CShapeDocument& doc, int i);
    // A new bitmap of the item (the caller owns it): a pattern's screen bitmap, or a gradient's
    // 32 x 32 swatch at that opacity; null for anything else.
    HBITMAP GetBitmap(int opacity) const;

    CPackedDIB* GetPattern() const { return m_kind == kPattern ? static_cast<CPackedDIB*>(m_target) : nullptr; }
    CGradientPack* GetGradient() const {
        return m_kind == kGradient ? static_cast<CGradientPack*>(m_target) : nullptr;
    }

    uint8_t m_owned = 0;
    int32_t m_kind = kNone;
    void* m_target = nullptr;
};

// An item without a target writes an empty pattern or gradient, so that the stream stays whole.
CArchive& AFXAPI operator<<(CArchive& ar, const CPackedItem& item);
// Clears the item, then reads it as an owned pattern (kind 1) or gradient (any other stored kind,
// which the item then holds as kind 2). On an exception the item stays cleared.
CArchive& AFXAPI operator>>(CArchive& ar, CPackedItem& item);
