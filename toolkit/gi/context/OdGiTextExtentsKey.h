#pragma once
// OdGiTextExtentsKey: what a measured text's extents depend on: the style's typeface
// descriptor, its four names, the text, the style's size, width factor, obliquing angle and
// tracking, the caller's flags, the style flags 0x01 to 0x100 and the extra-spacing flags
// 0x400 and 0x800 with the spacing while 0x400 is set. The hash is computed once,
// when the key is built.
//
// A key over a whole text (length -1, or the text's own length or more) refers to the
// caller's text, which must outlive it; a key over part of a text copies that part.
// takeOwnCopy() makes a key independent of the caller's memory (the cache does so before it
// stores a key). Copies of a key that owns its text own their own copy.
//
// OdGiTextExtents: the value stored under a key, in the style's own coordinates.

#include "ge/OdGePoint3d.h"
#include "runtime/OdString.h"

#include <string>

class OdGiTextStyleData;

struct OdGiTextExtents {
    OdGePoint3d min;
    OdGePoint3d max;
    OdGePoint3d endPos;
};

class OdGiTextExtentsKey {
public:
    // pText may be null (an empty text).
    OdGiTextExtentsKey(const OdGiTextStyleData& style, const OdChar* pText, OdInt32 length, OdUInt32 flags);
    OdGiTextExtentsKey(const OdGiTextExtentsKey& other);
    OdGiTextExtentsKey& operator=(const OdGiTextExtentsKey& other);

    void takeOwnCopy();
    bool ownsText() const { return m_ownsText; }
    // The text the key compares, zero-terminated (never null).
    const OdChar* text() const { return m_pText ? m_pText : u""; }
    OdUInt32 hash() const { return m_hash; }

    // The key order: negative, 0 or positive. Equal keys stand for one cache entry.
    int compare(const OdGiTextExtentsKey& other) const;
    bool operator==(const OdGiTextExtentsKey& other) const { return compare(other) == 0; }

    static constexpr int kWords = 10;

private:
    void pointAtOwnCopy() { m_pText = m_copy.c_str(); }
    OdUInt32 computeHash() const;

    OdUInt32 m_hash = 0;
    const OdChar* m_pText = nullptr;
    OdUInt32 m_typefaceDescriptor = 0;
    OdString m_fontFileName;     // N1
    OdString m_bigFontFileName;  // N2
    OdString m_typeface;         // N3
    OdString m_furtherName;      // N4
    std::u16string m_copy;
    bool m_ownsText = false;
    // Size, width factor, obliquing angle and tracking (two words each, as stored), the
    // caller's flags, the style flags.
    OdUInt32 m_words[kWords] = {};
    // The style's extra spacing while it is in use, else 0.
    double m_extraSpacing = 0.0;
};
