/*
 * Checks OdCmColor first in memory and then through a filer. The in-memory tests set a colour by
 * method, index, triple or whole 32-bit word and look at its description, components and names.
 * The FiledColor tests write fields to a VersionFiler, rewind it and read them back into another
 * colour, with the version the filer reports choosing the layout. Warnings reach the fixture's
 * host, whose counter shows whether bad input was reported.
 */
#include "db/core/OdCmColor.h"

#include "db/core/OdDbUndoObjFiler.h"
#include "db/core/testing/DbTestFixtures.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

namespace {

TEST(OdCmColor, Descriptions)
{
    struct Case {
        const char* name;
        OdCmColor color;
        const char16_t* text;
    };
    OdCmColor rgb;
    rgb.setRGB(10, 20, 30);
    OdCmColor blue;
    blue.setColorIndex(5);
    OdCmColor eight;
    eight.setColorIndex(8);
    OdCmColor named = blue;
    named.setNames(u"Sea", u"Book");
    const Case cases[] = {
        {"default", OdCmColor(), u"BYLAYER"},
        {"by block", OdCmColor(OdCmEntityColor::kByBlock), u"BYBLOCK"},
        {"triple", rgb, u"10,20,30"},
        {"index 5", blue, u"blue"},
        {"index 8", eight, u"8"},
        {"foreground", OdCmColor(OdCmEntityColor::kIndexSeven), u"white"},
        {"none", OdCmColor(OdCmEntityColor::kNone), u"None"},
        {"named", named, u"Sea"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.color.description(), OdString(c.text)) << c.name;
}

TEST(OdCmColor, AnIndexOfTheIndexMethodCanMeanByLayerByBlockOrForeground)
{
    // Set through the word, the way a file may give it.
    OdCmColor color(OdCmEntityColor::kByIndex);
    // The top byte 0xC3 is the index method and the low bits hold the index, so this word is
    // 0xC3000100. Index 256 means by layer, 0 by block and 7 the foreground.
    color.setColor(0xC3000000 | 256);
    EXPECT_TRUE(color.isByLayer());
    color.setColor(0xC3000000);
    EXPECT_TRUE(color.isByBlock());
    color.setColor(0xC3000007);
    EXPECT_TRUE(color.isForeground());
    EXPECT_FALSE(color.isByLayer());
}

TEST(OdCmColor, ComponentsComeFromTheWordOrThePalette)
{
    OdCmColor color;
    EXPECT_EQ(color.red(), 0);  // by layer
    color.setColorIndex(1);
    EXPECT_EQ(color.red(), 255);
    EXPECT_EQ(color.green(), 0);
    // An index colour takes its components from the palette, so a single one cannot be set. After
    // setRGB they live in the word and can be.
    EXPECT_EQ(odErrorCodeOf([&] { color.setRed(1); }), eNotApplicable);
    color.setRGB(1, 2, 3);
    color.setGreen(200);
    // 0xC2 marks a triple, followed by red 01, green C8 (200) and blue 03.
    EXPECT_EQ(color.color(), 0xC201C803u);
    EXPECT_EQ(odErrorCodeOf([&] { color.setColorIndex(258); }), eInvalidInput);
    EXPECT_EQ(odErrorCodeOf([&] { OdCmColor bad(0x20); }), eInvalidInput);
}

TEST(OdCmColor, SettingNames)
{
    OdCmColor color;
    EXPECT_TRUE(color.setNames(u"Sea", u"Book"));
    EXPECT_EQ(color.bookName(), OdString(u"Book"));
    // A book without a colour name is refused, and the refusal also clears the names set before.
    // An empty name with no book is accepted as a plain reset.
    EXPECT_FALSE(color.setNames(OdString(), u"Book"));
    EXPECT_TRUE(color.colorName().isEmpty());
    EXPECT_TRUE(color.bookName().isEmpty());
    EXPECT_TRUE(color.setNames(OdString()));
}

// A snapshot filer that reports a chosen format version.
class VersionFiler : public OdDbUndoObjFiler {
public:
    VersionFiler(OdDbDatabase* pDb, int version) : OdDbUndoObjFiler(pDb), m_nVersion(version) {}
    int dwgVersion(int* pMaintenance) const override
    {
        if (pMaintenance)
            *pMaintenance = 0;
        return m_nVersion;
    }
    int m_nVersion;
};

class FiledColor : public DbTest {
protected:
    OdSmartPtr<VersionFiler> filer(int version) { return OdRxObjectImpl<VersionFiler>::createObject(pDb, version); }
};

TEST_F(FiledColor, ColoursRoundTripThroughBothFormats)
{
    OdCmColor named;
    named.setRGB(10, 20, 30);
    named.setNames(u"Sea", u"Book");
    OdCmColor index;
    index.setColorIndex(42);
    // The two versions lie on either side of the layout change: 23 files a 16-bit index alone, 24
    // the full word and the names.
    for (int version : {23, 24}) {
        for (const OdCmColor& color : {OdCmColor(), index, named}) {
            OdSmartPtr<VersionFiler> pFiler = filer(version);
            color.dwgOutFields(pFiler);
            pFiler->rewind();
            // Starts from a method that none of the samples use, so a read that did nothing could
            // not pass for the default by-layer colour.
            OdCmColor read(OdCmEntityColor::kNone);
            read.dwgInFields(pFiler);
            const bool bNamesKept = version >= 24;
            if (version >= 24) {
                EXPECT_EQ(read.color(), color.color());
            }
            // Holds for the triple at version 23 too: what comes back is the index that the
            // original reports for itself.
            EXPECT_EQ(read.colorIndex(), color.colorIndex()) << version;
            EXPECT_EQ(read.colorName(), bNamesKept ? color.colorName() : OdString()) << version;
            EXPECT_EQ(read.bookName(), bNamesKept ? color.bookName() : OdString()) << version;
        }
    }
    EXPECT_EQ(host.m_nWarnings, 0);
}

TEST_F(FiledColor, BadFiledColoursBecomeByLayerWithOneReport)
{
    struct Case {
        const char* name;
        int version;
        OdInt32 value;
    };
    const Case cases[] = {
        {"index 300", 23, 300},
        {"negative index", 23, -2},
        {"unknown method", 24, OdInt32(0xC6000000)},
        {"method outside the table", 24, 0x12000005},
        {"index above 257", 24, OdInt32(0xC3000000 | 300)},
    };
    for (const Case& c : cases) {
        OdSmartPtr<VersionFiler> pFiler = filer(c.version);
        if (c.version <= 23) {
            pFiler->writeInt16(OdInt16(c.value));
        } else {
            // The long layout is a 16-bit value, the 32-bit colour word and one byte, so the bad
            // word must sit between two zero fields.
            pFiler->writeInt16(0);
            pFiler->writeInt32(c.value);
            pFiler->writeUInt8(0);
        }
        pFiler->rewind();
        // The host is shared by the cases, so the count starts again for each.
        host.m_nWarnings = 0;
        OdCmColor read;
        // A new colour is already by layer. Starting from index 3 proves that the read itself made
        // the change.
        read.setColorIndex(3);
        read.dwgInFields(pFiler);
        EXPECT_TRUE(read.isByLayer()) << c.name;
        EXPECT_EQ(host.m_nWarnings, 1) << c.name;
    }
}

}  // namespace
