/*
 * Lets one item refer to either a pattern or a gradient through an untyped pointer, with the kind
 * saying which type stands behind it. The target is an entry of a document's table, which the item
 * leaves alone, or an object read from an archive, which it owns and Clear deletes. Kind, target
 * and owned flag must therefore change together.
 */
#include "shapes/PackedItem.h"

#include "shapes/GradientPack.h"
#include "shapes/PackedDIB.h"
#include "shapes/ShapeDocument.h"

#include <memory>

void CPackedItem::Clear() {
    if (m_owned != 0 && m_target != nullptr) {
        // The pointer has no type, so the kind must still match the target here for the right
        // destructor to run.
        if (m_kind == kPattern) delete static_cast<CPackedDIB*>(m_target);
        if (m_kind == kGradient) delete static_cast<CGradientPack*>(m_target);
    }
    m_owned = 0;
    m_kind = kNone;
    m_target = nullptr;
}

// Finds the entry by address, not by content: an equal pattern outside the table gives -1.
int CPackedItem::GetIndex(const CShapeDocument& doc) const {
    if (m_kind == kPattern) {
        const CPackedDIB* table = doc.GetPatternTable();
        for (int i = 0; i < CShapeDocument::kTableSize; ++i)
            if (&table[i] == m_target) return i;
    } else if (m_kind == kGradient) {
        const CGradientPack* table = doc.GetGradientTable();
        for (int i = 0; i < CShapeDocument::kTableSize; ++i)
            if (&table[i] == m_target) return i;
    }
    return -1;
}

void CPackedItem::SetIndex(CShapeDocument& doc, int i) {
    if ((m_kind != kPattern && m_kind != kGradient) || i < 0 || i >= CShapeDocument::kTableSize) return;
    void* entry = m_kind == kPattern ? static_cast<void*>(&doc.GetPatternTable()[i])
                                     : static_cast<void*>(&doc.GetGradientTable()[i]);
    // Clear resets the kind, so it is kept aside. Clear also turns the owned flag off, so the
    // table entry set below is not deleted later.
    const int32_t kind = m_kind;
    if (m_owned != 0) Clear();
    m_kind = kind;
    m_target = entry;
}

HBITMAP CPackedItem::GetBitmap(int opacity) const {
    if (const CPackedDIB* pattern = GetPattern()) return pattern->CreateDeviceBitmap();
    if (const CGradientPack* gradient = GetGradient()) {
        if (gradient->GetStopCount() == 0) return nullptr;
        return gradient->MakeBitmap(opacity);
    }
    return nullptr;
}

CArchive& AFXAPI operator<<(CArchive& ar, const CPackedItem& item) {
    ar << item.m_kind;
    if (item.m_kind == CPackedItem::kPattern) {
        if (const CPackedDIB* pattern = item.GetPattern()) {
            ar << *pattern;
        } else {
            ar << CPackedDIB();
        }
    } else {
        if (const CGradientPack* gradient = item.GetGradient()) {
            ar << *gradient;
        } else {
            ar << CGradientPack();
        }
    }
    return ar;
}

// The new object stays with a unique_ptr until it is read completely; if the stream fails, it is
// deleted and the item remains cleared.
CArchive& AFXAPI operator>>(CArchive& ar, CPackedItem& item) {
    item.Clear();
    int32_t kind = 0;
    ar >> kind;
    if (kind == CPackedItem::kPattern) {
        auto pattern = std::make_unique<CPackedDIB>(nullptr, TRUE);
        ar >> *pattern;
        item.m_target = pattern.release();
        item.m_kind = CPackedItem::kPattern;
    } else {
        auto gradient = std::make_unique<CGradientPack>();
        ar >> *gradient;
        item.m_target = gradient.release();
        item.m_kind = CPackedItem::kGradient;
    }
    item.m_owned = 1;
    return ar;
}
