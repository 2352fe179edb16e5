/*
 * Builds, copies and orders the keys of the extents cache. The constructor gathers from the style
 * and the text what the measurement depends on, settles which text the key refers to, and hashes
 * the result last. The text pointer leads either to the caller's memory or to the key's own copy,
 * and whatever changes that copy must set the pointer again. Comparison starts with the hash and
 * goes on to the full contents when the hashes agree.
 */
#include "gi/context/OdGiTextExtentsKey.h"

#include "runtime/OdGiTextStyleData.h"

#include <cstring>

namespace {

constexpr OdUInt32 kHashMultiplier = 1000003;
// Style flags 0x01 to 0x80 and bit 0x01 of the second flag byte; the two extra-spacing
// flags too, since they change every advance.
constexpr OdUInt16 kKeyStyleFlags = 0xDFF;

// Hashes the first eight units and the length, so long texts cost no more than short ones.
OdUInt32 textKeyHash(const OdChar* p, int n)
{
    // An empty text hashes to 0, the same value computeHash uses for a null one, so the two make
    // equal keys.
    if (n <= 0)
        return OdUInt32(n);
    OdUInt32 x = 0;
    for (int i = 0; i < n && i < 8; ++i)
        x = OdUInt32(p[i]) ^ (x * kHashMultiplier);
    // The length separates "abcdefgh" from "abcdefghi". Texts of equal length with the same first
    // eight units collide, and compare() tells them apart.
    return OdUInt32(n) ^ x;
}

int compareUnits(const OdChar* a, const OdChar* b)
{
    // Both texts must end in a zero. A shorter text differs at its zero, so "ab" sorts before
    // "abc" and neither is read past its end.
    for (;; ++a, ++b) {
        if (*a != *b)
            return *a < *b ? -1 : 1;
        if (*a == 0)
            return 0;
    }
}

}  // namespace

OdGiTextExtentsKey::OdGiTextExtentsKey(const OdGiTextStyleData& style, const OdChar* pText, OdInt32 length,
                                       OdUInt32 flags)
    : m_pText(pText)
    , m_typefaceDescriptor(style.typefaceDescriptor())
    , m_fontFileName(style.fontFileName())
    , m_bigFontFileName(style.bigFontFileName())
    , m_typeface(style.typeface())
    , m_furtherName(style.cachedFontString())
{
    // A count beyond the text's end means the whole text: nothing past the zero is read.
    if (pText && length >= 0) {
        const int whole = odStrLen(pText);
        // For "abcdef", a length of 3 copies "abc" and a length of 6 keeps the caller's pointer. A
        // negative length skips this block and means the whole text.
        if (length < whole) {
            m_copy.assign(pText, size_t(length));
            m_ownsText = true;
            pointAtOwnCopy();
        }
    }
    // The four doubles fill words 0 to 7 bit for bit, so 0.0 and -0.0 make different keys.
    const double values[4] = {style.textSize(), style.xScale(), style.obliquingAngle(), style.trackingPercent()};
    std::memcpy(m_words, values, sizeof values);
    m_words[8] = flags;
    // The mask leaves out 0x200, so styles that differ in that flag alone share a key.
    m_words[9] = OdUInt32(style.flags() & kKeyStyleFlags);
    // Two styles that differ only in their extra spacing measure differently.
    if (style.isFlagSet(OdGiTextStyleData::kExtraSpacing))
        m_extraSpacing = style.extraSpacing();
    // Must come last, as it reads the text, the font file names and the words set above.
    m_hash = computeHash();
}

OdGiTextExtentsKey::OdGiTextExtentsKey(const OdGiTextExtentsKey& other)
    : m_hash(other.m_hash)
    , m_pText(other.m_pText)
    , m_typefaceDescriptor(other.m_typefaceDescriptor)
    , m_fontFileName(other.m_fontFileName)
    , m_bigFontFileName(other.m_bigFontFileName)
    , m_typeface(other.m_typeface)
    , m_furtherName(other.m_furtherName)
    , m_copy(other.m_copy)
    , m_ownsText(other.m_ownsText)
    , m_extraSpacing(other.m_extraSpacing)
{
    std::memcpy(m_words, other.m_words, sizeof m_words);
    // The pointer copied above still leads into the other key's buffer, which dies with that key.
    // A key without its own copy goes on sharing the caller's text.
    if (m_ownsText)
        pointAtOwnCopy();
}

OdGiTextExtentsKey& OdGiTextExtentsKey::operator=(const OdGiTextExtentsKey& other)
{
    if (this != &other) {
        m_hash = other.m_hash;
        m_pText = other.m_pText;
        m_typefaceDescriptor = other.m_typefaceDescriptor;
        m_fontFileName = other.m_fontFileName;
        m_bigFontFileName = other.m_bigFontFileName;
        m_typeface = other.m_typeface;
        m_furtherName = other.m_furtherName;
        m_copy = other.m_copy;
        m_ownsText = other.m_ownsText;
        m_extraSpacing = other.m_extraSpacing;
        std::memcpy(m_words, other.m_words, sizeof m_words);
        if (m_ownsText)
            pointAtOwnCopy();
    }
    return *this;
}

void OdGiTextExtentsKey::takeOwnCopy()
{
    if (m_ownsText)
        return;
    // text() turns a null pointer into an empty text. The contents stay the same, so the hash
    // needs no update.
    m_copy = text();
    m_ownsText = true;
    pointAtOwnCopy();
}

OdUInt32 OdGiTextExtentsKey::computeHash() const
{
    OdUInt32 b = m_words[0] * kHashMultiplier;
    for (int i = 1; i <= 8; ++i)
        b = (b ^ m_words[i]) * kHashMultiplier;
    b ^= m_words[9];
    // The typeface, the further name and the extra spacing are not hashed; keys that differ only
    // there share a hash and are separated by compare().
    return b ^ textKeyHash(m_fontFileName.c_str(), m_fontFileName.getLength()) ^
           textKeyHash(m_bigFontFileName.c_str(), m_bigFontFileName.getLength()) ^
           (m_pText ? textKeyHash(m_pText, odStrLen(text())) : 0) ^ m_typefaceDescriptor ^ 0x28;
}

int OdGiTextExtentsKey::compare(const OdGiTextExtentsKey& other) const
{
    // Settles most unequal pairs without touching the strings. The resulting order is therefore
    // not alphabetical, merely consistent.
    if (m_hash != other.m_hash)
        return m_hash < other.m_hash ? -1 : 1;
    if (m_typefaceDescriptor != other.m_typefaceDescriptor)
        return m_typefaceDescriptor < other.m_typefaceDescriptor ? -1 : 1;
    if (const int c = compareUnits(text(), other.text()))
        return c;
    const OdString* mine[4] = {&m_typeface, &m_furtherName, &m_fontFileName, &m_bigFontFileName};
    const OdString* theirs[4] = {&other.m_typeface, &other.m_furtherName, &other.m_fontFileName,
                                 &other.m_bigFontFileName};
    for (int i = 0; i < 4; ++i) {
        if (const int c = compareUnits(mine[i]->c_str(), theirs[i]->c_str()))
            return c;
    }
    if (const int c = std::memcmp(m_words, other.m_words, sizeof m_words))
        return c;
    if (m_extraSpacing != other.m_extraSpacing)
        return m_extraSpacing < other.m_extraSpacing ? -1 : 1;
    return 0;
}
