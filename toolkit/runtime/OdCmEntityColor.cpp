/*
 * Keeps a colour as one 32-bit word, with the method in the top byte and either an RGB value or an
 * index below it, and translates between true colours and palette indexes. The setters check the
 * method or index and rebuild the word; setColor runs setColorMethod first and then fills in the
 * payload. Reading an index from a true colour searches the dark-background palette for the
 * closest entry. Both palettes are also turned into OdColorRef tables at compile time, and callers
 * get one of them according to the background colour.
 */
#include "runtime/OdCmEntityColor.h"

#include "runtime/OdError.h"

#include <array>

// The two background palettes. Entries 0 to 9 are the named colours, 10 to 249 are 24 hues
// 15 degrees apart, ten entries each (five brightnesses, each fully saturated and then
// half-way to grey), and 250 to 255 are greys. The dark-background palette is also the index
// palette of OdCmEntityColor::lookupRGB and of the nearest-index search.

namespace {

// The member order is what the brace initialisers of both palettes rely on.
struct Rgb {
    OdUInt8 red, green, blue;
};

// The first entry of a hue is 10 + 10 * (degrees / 15), so green at 120 degrees starts at 90 with
// {0, 255, 0}. The five brightnesses here are 255, 204, 153, 127 and 76. The position in the list
// is the colour index, and the array size is fixed: leaving out an entry would still compile,
// shift the later colours and put black at the end.
constexpr Rgb kDarkBackground[256] = {
    {0, 0, 0}, {255, 0, 0}, {255, 255, 0}, {0, 255, 0}, {0, 255, 255},
    {0, 0, 255}, {255, 0, 255}, {255, 255, 255}, {128, 128, 128}, {192, 192, 192},
    {255, 0, 0}, {255, 127, 127}, {204, 0, 0}, {204, 102, 102}, {153, 0, 0},
    {153, 76, 76}, {127, 0, 0}, {127, 63, 63}, {76, 0, 0}, {76, 38, 38},
    {255, 63, 0}, {255, 159, 127}, {204, 51, 0}, {204, 127, 102}, {153, 38, 0},
    {153, 95, 76}, {127, 31, 0}, {127, 79, 63}, {76, 19, 0}, {76, 47, 38},
    {255, 127, 0}, {255, 191, 127}, {204, 102, 0}, {204, 153, 102}, {153, 76, 0},
    {153, 114, 76}, {127, 63, 0}, {127, 95, 63}, {76, 38, 0}, {76, 57, 38},
    {255, 191, 0}, {255, 223, 127}, {204, 153, 0}, {204, 178, 102}, {153, 114, 0},
    {153, 133, 76}, {127, 95, 0}, {127, 111, 63}, {76, 57, 0}, {76, 66, 38},
    {255, 255, 0}, {255, 255, 127}, {204, 204, 0}, {204, 204, 102}, {153, 153, 0},
    {153, 153, 76}, {127, 127, 0}, {127, 127, 63}, {76, 76, 0}, {76, 76, 38},
    {191, 255, 0}, {223, 255, 127}, {153, 204, 0}, {178, 204, 102}, {114, 153, 0},
    {133, 153, 76}, {95, 127, 0}, {111, 127, 63}, {57, 76, 0}, {66, 76, 38},
    {127, 255, 0}, {191, 255, 127}, {102, 204, 0}, {153, 204, 102}, {76, 153, 0},
    {114, 153, 76}, {63, 127, 0}, {95, 127, 63}, {38, 76, 0}, {57, 76, 38},
    {63, 255, 0}, {159, 255, 127}, {51, 204, 0}, {127, 204, 102}, {38, 153, 0},
    {95, 153, 76}, {31, 127, 0}, {79, 127, 63}, {19, 76, 0}, {47, 76, 38},
    {0, 255, 0}, {127, 255, 127}, {0, 204, 0}, {102, 204, 102}, {0, 153, 0},
    {76, 153, 76}, {0, 127, 0}, {63, 127, 63}, {0, 76, 0}, {38, 76, 38},
    {0, 255, 63}, {127, 255, 159}, {0, 204, 51}, {102, 204, 127}, {0, 153, 38},
    {76, 153, 95}, {0, 127, 31}, {63, 127, 79}, {0, 76, 19}, {38, 76, 47},
    {0, 255, 127}, {127, 255, 191}, {0, 204, 102}, {102, 204, 153}, {0, 153, 76},
    {76, 153, 114}, {0, 127, 63}, {63, 127, 95}, {0, 76, 38}, {38, 76, 57},
    {0, 255, 191}, {127, 255, 223}, {0, 204, 153}, {102, 204, 178}, {0, 153, 114},
    {76, 153, 133}, {0, 127, 95}, {63, 127, 111}, {0, 76, 57}, {38, 76, 66},
    {0, 255, 255}, {127, 255, 255}, {0, 204, 204}, {102, 204, 204}, {0, 153, 153},
    {76, 153, 153}, {0, 127, 127}, {63, 127, 127}, {0, 76, 76}, {38, 76, 76},
    {0, 191, 255}, {127, 223, 255}, {0, 153, 204}, {102, 178, 204}, {0, 114, 153},
    {76, 133, 153}, {0, 95, 127}, {63, 111, 127}, {0, 57, 76}, {38, 66, 76},
    {0, 127, 255}, {127, 191, 255}, {0, 102, 204}, {102, 153, 204}, {0, 76, 153},
    {76, 114, 153}, {0, 63, 127}, {63, 95, 127}, {0, 38, 76}, {38, 57, 76},
    {0, 63, 255}, {127, 159, 255}, {0, 51, 204}, {102, 127, 204}, {0, 38, 153},
    {76, 95, 153}, {0, 31, 127}, {63, 79, 127}, {0, 19, 76}, {38, 47, 76},
    {0, 0, 255}, {127, 127, 255}, {0, 0, 204}, {102, 102, 204}, {0, 0, 153},
    {76, 76, 153}, {0, 0, 127}, {63, 63, 127}, {0, 0, 76}, {38, 38, 76},
    {63, 0, 255}, {159, 127, 255}, {51, 0, 204}, {127, 102, 204}, {38, 0, 153},
    {95, 76, 153}, {31, 0, 127}, {79, 63, 127}, {19, 0, 76}, {47, 38, 76},
    {127, 0, 255}, {191, 127, 255}, {102, 0, 204}, {153, 102, 204}, {76, 0, 153},
    {114, 76, 153}, {63, 0, 127}, {95, 63, 127}, {38, 0, 76}, {57, 38, 76},
    {191, 0, 255}, {223, 127, 255}, {153, 0, 204}, {178, 102, 204}, {114, 0, 153},
    {133, 76, 153}, {95, 0, 127}, {111, 63, 127}, {57, 0, 76}, {66, 38, 76},
    {255, 0, 255}, {255, 127, 255}, {204, 0, 204}, {204, 102, 204}, {153, 0, 153},
    {153, 76, 153}, {127, 0, 127}, {127, 63, 127}, {76, 0, 76}, {76, 38, 76},
    {255, 0, 191}, {255, 127, 223}, {204, 0, 153}, {204, 102, 178}, {153, 0, 114},
    {153, 76, 133}, {127, 0, 95}, {127, 63, 111}, {76, 0, 57}, {76, 38, 66},
    {255, 0, 127}, {255, 127, 191}, {204, 0, 102}, {204, 102, 153}, {153, 0, 76},
    {153, 76, 114}, {127, 0, 63}, {127, 63, 95}, {76, 0, 38}, {76, 38, 57},
    {255, 0, 63}, {255, 127, 159}, {204, 0, 51}, {204, 102, 127}, {153, 0, 38},
    {153, 76, 95}, {127, 0, 31}, {127, 63, 79}, {76, 0, 19}, {76, 38, 47},
    {51, 51, 51}, {91, 91, 91}, {132, 132, 132}, {173, 173, 173}, {214, 214, 214},
    {255, 255, 255},
};

// Entries 0 and 7 trade places against the dark palette: 0 is white and 7 is black, so index 7
// stays visible on either background. Each hue keeps its two full-brightness entries, but the
// lower steps are darker, at 165, 127, 76 and 38. Entry 12, for example, is {165, 0, 0} here and
// {204, 0, 0} in the dark palette.
constexpr Rgb kLightBackground[256] = {
    {255, 255, 255}, {255, 0, 0}, {255, 255, 0}, {0, 255, 0}, {0, 255, 255},
    {0, 0, 255}, {255, 0, 255}, {0, 0, 0}, {128, 128, 128}, {192, 192, 192},
    {255, 0, 0}, {255, 127, 127}, {165, 0, 0}, {165, 82, 82}, {127, 0, 0},
    {127, 63, 63}, {76, 0, 0}, {76, 38, 38}, {38, 0, 0}, {38, 19, 19},
    {255, 63, 0}, {255, 159, 127}, {165, 41, 0}, {165, 103, 82}, {127, 31, 0},
    {127, 79, 63}, {76, 19, 0}, {76, 47, 38}, {38, 9, 0}, {38, 23, 19},
    {255, 127, 0}, {255, 191, 127}, {165, 82, 0}, {165, 124, 82}, {127, 63, 0},
    {127, 95, 63}, {76, 38, 0}, {76, 57, 38}, {38, 19, 0}, {38, 28, 19},
    {255, 191, 0}, {255, 223, 127}, {165, 124, 0}, {165, 145, 82}, {127, 95, 0},
    {127, 111, 63}, {76, 57, 0}, {76, 66, 38}, {38, 28, 0}, {38, 33, 19},
    {255, 255, 0}, {255, 255, 127}, {165, 165, 0}, {165, 165, 82}, {127, 127, 0},
    {127, 127, 63}, {76, 76, 0}, {76, 76, 38}, {38, 38, 0}, {38, 38, 19},
    {191, 255, 0}, {223, 255, 127}, {124, 165, 0}, {145, 165, 82}, {95, 127, 0},
    {111, 127, 63}, {57, 76, 0}, {66, 76, 38}, {28, 38, 0}, {33, 38, 19},
    {127, 255, 0}, {191, 255, 127}, {82, 165, 0}, {124, 165, 82}, {63, 127, 0},
    {95, 127, 63}, {38, 76, 0}, {57, 76, 38}, {19, 38, 0}, {28, 38, 19},
    {63, 255, 0}, {159, 255, 127}, {41, 165, 0}, {103, 165, 82}, {31, 127, 0},
    {79, 127, 63}, {19, 76, 0}, {47, 76, 38}, {9, 38, 0}, {23, 38, 19},
    {0, 255, 0}, {127, 255, 127}, {0, 165, 0}, {82, 165, 82}, {0, 127, 0},
    {63, 127, 63}, {0, 76, 0}, {38, 76, 38}, {0, 38, 0}, {19, 38, 19},
    {0, 255, 63}, {127, 255, 159}, {0, 165, 41}, {82, 165, 103}, {0, 127, 31},
    {63, 127, 79}, {0, 76, 19}, {38, 76, 47}, {0, 38, 9}, {19, 38, 23},
    {0, 255, 127}, {127, 255, 191}, {0, 165, 82}, {82, 165, 124}, {0, 127, 63},
    {63, 127, 95}, {0, 76, 38}, {38, 76, 57}, {0, 38, 19}, {19, 38, 28},
    {0, 255, 191}, {127, 255, 223}, {0, 165, 124}, {82, 165, 145}, {0, 127, 95},
    {63, 127, 111}, {0, 76, 57}, {38, 76, 66}, {0, 38, 28}, {19, 38, 33},
    {0, 255, 255}, {127, 255, 255}, {0, 165, 165}, {82, 165, 165}, {0, 127, 127},
    {63, 127, 127}, {0, 76, 76}, {38, 76, 76}, {0, 38, 38}, {19, 38, 38},
    {0, 191, 255}, {127, 223, 255}, {0, 124, 165}, {82, 145, 165}, {0, 95, 127},
    {63, 111, 127}, {0, 57, 76}, {38, 66, 76}, {0, 28, 38}, {19, 33, 38},
    {0, 127, 255}, {127, 191, 255}, {0, 82, 165}, {82, 124, 165}, {0, 63, 127},
    {63, 95, 127}, {0, 38, 76}, {38, 57, 76}, {0, 19, 38}, {19, 28, 38},
    {0, 63, 255}, {127, 159, 255}, {0, 41, 165}, {82, 103, 165}, {0, 31, 127},
    {63, 79, 127}, {0, 19, 76}, {38, 47, 76}, {0, 9, 38}, {19, 23, 38},
    {0, 0, 255}, {127, 127, 255}, {0, 0, 165}, {82, 82, 165}, {0, 0, 127},
    {63, 63, 127}, {0, 0, 76}, {38, 38, 76}, {0, 0, 38}, {19, 19, 38},
    {63, 0, 255}, {159, 127, 255}, {41, 0, 165}, {103, 82, 165}, {31, 0, 127},
    {79, 63, 127}, {19, 0, 76}, {47, 38, 76}, {9, 0, 38}, {23, 19, 38},
    {127, 0, 255}, {191, 127, 255}, {82, 0, 165}, {124, 82, 165}, {63, 0, 127},
    {95, 63, 127}, {38, 0, 76}, {57, 38, 76}, {19, 0, 38}, {28, 19, 38},
    {191, 0, 255}, {223, 127, 255}, {124, 0, 165}, {145, 82, 165}, {95, 0, 127},
    {111, 63, 127}, {57, 0, 76}, {66, 38, 76}, {28, 0, 38}, {33, 19, 38},
    {255, 0, 255}, {255, 127, 255}, {165, 0, 165}, {165, 82, 165}, {127, 0, 127},
    {127, 63, 127}, {76, 0, 76}, {76, 38, 76}, {38, 0, 38}, {38, 19, 38},
    {255, 0, 191}, {255, 127, 223}, {165, 0, 124}, {165, 82, 145}, {127, 0, 95},
    {127, 63, 111}, {76, 0, 57}, {76, 38, 66}, {38, 0, 28}, {38, 19, 33},
    {255, 0, 127}, {255, 127, 191}, {165, 0, 82}, {165, 82, 124}, {127, 0, 63},
    {127, 63, 95}, {76, 0, 38}, {76, 38, 57}, {38, 0, 19}, {38, 19, 28},
    {255, 0, 63}, {255, 127, 159}, {165, 0, 41}, {165, 82, 103}, {127, 0, 31},
    {127, 63, 79}, {76, 0, 19}, {76, 38, 47}, {38, 0, 9}, {38, 19, 23},
    {0, 0, 0}, {45, 45, 45}, {91, 91, 91}, {137, 137, 137}, {183, 183, 183},
    {179, 179, 179},
};

// Taking the table by reference to an array of 256 keeps its size in the type, so an array of
// another length does not compile.
constexpr std::array<OdColorRef, 256> colorRefs(const Rgb (&table)[256])
{
    // The braces matter: before C++20 a constexpr function may not leave a local variable
    // uninitialised.
    std::array<OdColorRef, 256> refs{};
    for (int i = 0; i < 256; ++i)
        refs[i] = odRgb(table[i].red, table[i].green, table[i].blue);
    return refs;
}

// Both tables have static storage, so the pointers that odPaletteForBackground returns stay valid
// for the whole run.
constexpr std::array<OdColorRef, 256> kDarkRefs = colorRefs(kDarkBackground);
constexpr std::array<OdColorRef, 256> kLightRefs = colorRefs(kLightBackground);

}  // namespace

namespace {

// The table behind the nearest-index search: the index palette's entries in four-byte form.
// Entry 0 takes no part in the search, so a true colour never reports ByBlock.
class OdCmIndexPalette {
public:
    OdCmIndexPalette()
    {
        for (int i = 0; i < kCount; ++i)
            m_entries[i] = kDarkRefs[i];
    }

    // Compares the squared RGB distance to entries 1 to 255 and returns the closest index. With
    // entry 0 left out, pure black finds no exact match: {76, 0, 0} at index 18 is the first entry
    // at the smallest distance, 76 * 76 = 5776, ahead of the grey {51, 51, 51} at 7803.
    OdUInt16 nearestIndex(OdUInt8 red, OdUInt8 green, OdUInt8 blue) const
    {
        int best = 1;
        // A negative value means that no entry has been measured yet, which makes the first one
        // win whatever its distance.
        long bestDistance = -1;
        for (int i = 1; i < kCount; ++i) {
            // An OdColorRef holds red in its low byte and blue in bits 16-23, the reverse of the
            // colour word. The differences must be signed, as a channel can lie on either side of
            // the entry's; the largest sum, 3 * 255 * 255 = 195075, fits a long.
            const long dr = long(m_entries[i] & 0xFF) - red;
            const long dg = long(m_entries[i] >> 8 & 0xFF) - green;
            const long db = long(m_entries[i] >> 16 & 0xFF) - blue;
            const long distance = dr * dr + dg * dg + db * db;
            // The strict comparison leaves a tie with the lower index. Pure red is both entry 1
            // and entry 10 and reports 1; white is both 7 and 255 and reports 7.
            if (bestDistance < 0 || distance < bestDistance) {
                best = i;
                bestDistance = distance;
            }
        }
        return OdUInt16(best);
    }

    // Built on the first true-colour query; the initialisation of a local static is safe
    // against concurrent first queries.
    static const OdCmIndexPalette& instance()
    {
        static const OdCmIndexPalette palette;
        return palette;
    }

private:
    static constexpr int kCount = 256;
    OdUInt32 m_entries[kCount];
};

// The range test relies on kByLayer being the lowest accepted method value and kNone the highest;
// kInvalidMethod is excluded separately. A method added outside that range would be rejected by
// both setColorMethod and setColor.
bool isValidMethod(OdUInt8 method)
{
    return method >= OdCmEntityColor::kByLayer && method <= OdCmEntityColor::kNone
        && method != OdCmEntityColor::kInvalidMethod;
}

}  // namespace

// Changes the method and decides what happens to the payload of the old one. An unacceptable
// method is refused before the word is touched.
void OdCmEntityColor::setColorMethod(OdUInt8 method)
{
    if (!isValidMethod(method))
        throwOdError(eInvalidInput);
    switch (method) {
    case kByIndex:
    case kByValue:
    case kByIndexBased:
        // The low 16 bits are carried over, so an index survives a change between these methods,
        // while bits 16-23, the red of a true colour, are cleared.
        m_value = OdUInt32(method) << 24 | (m_value & 0xFFFF);
        break;
    case kIndexSeven:
        // kIndexSeven is not stored as a method of its own: it becomes an ordinary index colour
        // with index 7.
        m_value = OdUInt32(kByIndex) << 24 | 7;
        break;
    default:
        // Nothing of the old payload remains. kTrueColor also comes here, so switching to it gives
        // black until the channels are set.
        m_value = OdUInt32(method) << 24;
        break;
    }
}

void OdCmEntityColor::setColor(OdUInt32 value)
{
    const OdUInt8 method = OdUInt8(value >> 24);
    // This has to come first: it rejects a bad method and completes the words of methods without a
    // payload, which the default case below then leaves alone. Bits 0-23 of the value are ignored
    // for those methods.
    setColorMethod(method);
    switch (method) {
    case kTrueColor:
        // setColorMethod has just cleared the channels, so the whole word is stored again.
        m_value = value;
        break;
    case kByIndex:
    case kByIndexBased:
        // setColorIndex picks the method anew from the index. A kByIndex word with 256 therefore
        // ends as ByLayer, and a kByIndexBased word with 5 ends as kByIndex.
        setColorIndex(OdInt16(value & 0xFFFF));
        break;
    case kByValue:
        // The 16-bit payload is stored without a range check, unlike an index.
        m_value = OdUInt32(kByValue) << 24 | (value & 0xFFFF);
        break;
    default:
        break;
    }
}

// Maps the three special indexes to methods of their own: 0 to ByBlock, 256 to ByLayer and 257 to
// kNone, each with an empty payload. The remaining accepted values, 1 to 255, are stored as
// kByIndex.
void OdCmEntityColor::setColorIndex(OdInt16 index)
{
    // Viewed as unsigned, a negative index becomes a large number, for instance -1 becomes 65535,
    // so the single upper-bound test below rejects it too.
    const OdUInt16 unsignedIndex = OdUInt16(index);
    switch (unsignedIndex) {
    case 0:
        m_value = OdUInt32(kByBlock) << 24;
        break;
    case 256:
        m_value = OdUInt32(kByLayer) << 24;
        break;
    case 257:
        m_value = OdUInt32(kNone) << 24;
        break;
    default:
        if (unsignedIndex > 257)
            throwOdError(eInvalidInput);
        m_value = OdUInt32(kByIndex) << 24 | unsignedIndex;
        break;
    }
}

void OdCmEntityColor::setRGB(OdUInt8 red, OdUInt8 green, OdUInt8 blue)
{
    // The method is widened to unsigned before the shift, since moving it into the top byte of a
    // signed int would overflow. For (255, 127, 0) the lower 24 bits are 0xFF7F00.
    m_value = OdUInt32(kTrueColor) << 24 | OdUInt32(red) << 16 | OdUInt32(green) << 8 | blue;
}

// The inverse of setColorIndex for the words that method writes. For a true colour the answer is
// an approximation between 1 and 255, so passing it back to setColorIndex can change the colour.
OdUInt16 OdCmEntityColor::colorIndex() const
{
    switch (colorMethod()) {
    case kByLayer:
        return 256;
    case kTrueColor:
        return odNearestColorIndex(red(), green(), blue());
    case kByIndex:
    case kByIndexBased:
        return OdUInt16(m_value & 0xFFFF);
    case kByValue:
    case kIndexSeven:
        // The payload of a kByValue word plays no part; it reports 7 whatever its low 16 bits
        // hold.
        return 7;
    case kNone:
        return 257;
    default:
        // ByBlock ends here, as do the other methods without a case of their own.
        return 0;
    }
}

OdUInt32 OdCmEntityColor::lookupRGB(OdUInt16 index)
{
    // The mask keeps the access inside the table, so the special indexes wrap: 256 reads entry 0,
    // black, and 257 reads entry 1, red.
    const Rgb& entry = kDarkBackground[index & 0xFF];
    // The layout is that of the colour word with an empty method byte, not that of OdColorRef.
    // Index 30, {255, 127, 0}, gives 0xFF7F00.
    return OdUInt32(entry.red) << 16 | OdUInt32(entry.green) << 8 | entry.blue;
}

OdUInt16 odNearestColorIndex(OdUInt8 red, OdUInt8 green, OdUInt8 blue)
{
    return OdCmIndexPalette::instance().nearestIndex(red, green, blue);
}

// Returns the 256 entries in index order; they are shared constants that the caller must not free.
const OdColorRef* odPaletteForBackground(OdColorRef background)
{
    // One channel at 128 or more is enough to count as light, so pure blue gets the light palette
    // while the grey (127, 127, 127) gets the dark one. Bits 24-31 are not looked at.
    const bool light = (background & 0xFF) >= 0x80 || (background >> 8 & 0xFF) >= 0x80
        || (background >> 16 & 0xFF) >= 0x80;
    return light ? kLightRefs.data() : kDarkRefs.data();
}
