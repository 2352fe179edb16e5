/*
 * Checks the default styles and materials against a real database supplied by the base fixture.
 * The tests put hand-made dictionaries among the named objects, run a creator and compare entry
 * names, counts and ids with what was there before. Entry counts carry much of the proof: 24
 * default styles or three default materials, plus whatever the test put in that is not recognised
 * as a default. The remaining tests cover name matching on its own and the error codes for wrong
 * entries, unregistered classes and objects open only for reading.
 */
#include "db/objects/OdDbDefaultStyles.h"

#include "db/core/OdDbDatabase.h"
#include "db/objects/OdDbDictionary.h"
#include "db/objects/OdDbMaterial.h"
#include "db/objects/OdDbVisualStyle.h"
#include "db/objects/testing/EntityTestFixtures.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Must follow the row order of the table of default styles, since the first test compares the
// whole sequence.
const char* const kStyleNamesInOrder[] = {
    "Flat", "FlatWithEdges", "Gouraud", "GouraudWithEdges", "2dWireframe", "Wireframe", "Hidden", "Basic",
    "Realistic", "Conceptual", "Dim", "Brighten", "Thicken", "Linepattern", "Facepattern", "ColorChange",
    "JitterOff", "OverhangOff", "EdgeColorOff", "Shades of Gray", "Sketchy", "X-Ray", "Shaded with edges",
    "Shaded"};

// Keeps only the low byte of a character, which is enough for the ASCII names compared here.
std::string narrow(const OdString& text)
{
    std::string out;
    for (int i = 0; i < text.getLength(); ++i)
        out += char(text.getAt(i));
    return out;
}

class DefaultStyles : public EntityTest {
protected:
    OdDbDictionaryPtr namedObjects()
    {
        return OdDbDictionaryPtr(pDb->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite));
    }
    // A visual-style dictionary under "ACAD_VISUALSTYLE" holding plain styles of the names.
    OdDbDictionaryPtr styleDictionary(std::initializer_list<const OdChar*> names)
    {
        OdDbDictionaryPtr pStyles = OdDbDictionary::createObject();
        // The dictionary enters the database before it gets any styles, because setAt on an owner
        // without a database cannot give a new object an id and throws eNoObjectStub.
        namedObjects()->setAt(u"ACAD_VISUALSTYLE", pStyles);
        for (const OdChar* name : names) {
            OdDbVisualStylePtr pStyle = OdDbVisualStyle::createObject();
            pStyle->setName(name);
            pStyles->setAt(name, pStyle);
        }
        return pStyles;
    }
    // The names of the dictionary's entries, in the order they were added.
    static std::vector<std::string> namesOf(const OdDbDictionary* pDictionary)
    {
        std::vector<std::string> names;
        for (OdDbDictionaryIteratorPtr it = pDictionary->newIterator(); !it->done(); it->next())
            names.push_back(narrow(it->name()));
        return names;
    }
    std::vector<std::string> namesOfDefaultStyles()
    {
        return namesOf(OdDbDictionaryPtr(pDb->visualStyleDictionaryId().safeOpenObject()));
    }
};

TEST_F(DefaultStyles, AnEmptyDictionaryReceivesAllStylesInTableOrder)
{
    createDefaultVisualStyles(pDb);
    const OdDbObjectId styles = namedObjects()->getAt(u"ACAD_VISUALSTYLE");
    // The id kept by the database and the entry in the named objects must be the same dictionary.
    EXPECT_EQ(pDb->visualStyleDictionaryId(), styles);
    EXPECT_EQ(namesOfDefaultStyles(), std::vector<std::string>(std::begin(kStyleNamesInOrder),
                                                                 std::end(kStyleNamesInOrder)));
    // "X-Ray" and "Dim" are samples from beyond the gap at type 10, where a type taken from the
    // row's position would be wrong: "X-Ray" is at index 21 with type 25. They also cover both
    // values of the internal flag.
    const OdDbVisualStylePtr pXRay(OdDbDictionaryPtr(styles.safeOpenObject())->getAt(u"X-Ray", OdDb::kForRead));
    EXPECT_EQ(pXRay->type(), 25);
    EXPECT_FALSE(pXRay->isInternalUseOnly());
    const OdDbVisualStylePtr pDim(OdDbDictionaryPtr(styles.safeOpenObject())->getAt(u"Dim", OdDb::kForRead));
    EXPECT_EQ(pDim->type(), 11);
    EXPECT_TRUE(pDim->isInternalUseOnly());
    EXPECT_EQ(pDim->visualStyle().type(), 11);
}

// "flat" stands for type 0 despite its case and "Wireframe" for type 5, so 22 styles are added to
// the two. The first of them is "FlatWithEdges", the first table row whose bit is not set.
TEST_F(DefaultStyles, OnlyTheMissingStylesAreAdded)
{
    const OdDbDictionaryPtr pStyles = styleDictionary({u"flat", u"Wireframe"});
    createDefaultVisualStyles(pDb);
    const std::vector<std::string> names = namesOf(pStyles);
    ASSERT_EQ(names.size(), 24u);
    EXPECT_EQ(names[0], "flat");
    EXPECT_EQ(names[1], "Wireframe");
    EXPECT_EQ(names[2], "FlatWithEdges");
}

// The trailing space makes the first name one character too long, and the second holds a character
// of value 224, above the ASCII range. Neither sets a bit, so all 24 defaults join the two
// entries.
TEST_F(DefaultStyles, NearMissesAreNotRecognised)
{
    const OdDbDictionaryPtr pStyles = styleDictionary({u"Flat ", u"Fl\u00e0t"});
    createDefaultVisualStyles(pDb);
    EXPECT_EQ(namesOf(pStyles).size(), 26u);
    EXPECT_TRUE(pStyles->has(u"Flat"));
}

TEST_F(DefaultStyles, ADictionaryCoveringEveryTypeIsLeftAlone)
{
    std::vector<OdString> names;
    for (const char* name : kStyleNamesInOrder)
        names.push_back(OdString(name));
    OdDbDictionaryPtr pStyles = styleDictionary({u"My style"});
    for (const OdString& name : names) {
        // The styles get no name and no type of their own: the dictionary key alone must count as
        // coverage.
        OdDbVisualStylePtr pStyle = OdDbVisualStyle::createObject();
        pStyles->setAt(name, pStyle);
    }
    createDefaultVisualStyles(pDb);
    // The 24 covered names and "My style", with nothing added.
    EXPECT_EQ(namesOf(pStyles).size(), 25u);
}

TEST_F(DefaultStyles, NamesAreRecognisedWithoutRegardToAsciiCase)
{
    // The type is given only for known names; for the others it is a filler that is not compared.
    struct Case { const OdChar* name; bool bKnown; OdInt32 type; };
    const Case cases[] = {
        {u"SHADES OF GRAY", true, 23}, {u"x-ray", true, 25}, {u"2DWIREFRAME", true, 4},
        {u"Shaded with edges", true, 26}, {u"Shades of Grey", false, 0}, {u"XRay", false, 0},
        {u"", false, 0}, {u"ShadedShadedShadedShaded", false, 0},  // 24 characters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(narrow(c.name));
        // Starts at a value no default style has, so a match that failed to set the type would
        // show.
        OdInt32 type = -1;
        EXPECT_EQ(visualStyleTypeFromName(c.name, type), c.bKnown);
        if (c.bKnown) {
            EXPECT_EQ(type, c.type);
        }
    }
}

TEST_F(DefaultStyles, AVisualStyleEntryThatIsNoDictionaryIsRefused)
{
    // The entry is live, so it is not replaced by a new dictionary; the failure comes from opening
    // it as one.
    namedObjects()->setAt(u"ACAD_VISUALSTYLE", newTestObject());
    EXPECT_EQ(odErrorCodeOf([&] { createDefaultVisualStyles(pDb); }), eNotThatKindOfClass);
}

TEST_F(DefaultStyles, UnregisteredClassesCannotMakeDefaults)
{
    OdDbVisualStyle::rxUninit();
    OdDbMaterial::rxUninit();
    // This dictionary belongs to no database. That does not matter here, because the expected
    // error arises before setAt, which would report eNoObjectStub instead.
    const OdDbDictionaryPtr pStyles = OdDbDictionary::createObject();
    EXPECT_EQ(odErrorCodeOf([&] { addDefaultVisualStyle(pStyles, 0, u"Flat", true); }), eNotInitializedYet);
    EXPECT_EQ(odErrorCodeOf([&] { createDefaultMaterials(pDb); }), eNotInitializedYet);
    // Registration is shared by the whole test program, so it is restored for the tests that
    // follow. The checks above use EXPECT, which lets the test go on to these lines after a
    // mismatch.
    OdDbMaterial::rxInit();
    OdDbVisualStyle::rxInit();
}

// "Steel" is added first and must keep both its id and its leading place, with the three defaults
// after it in their own order.
TEST_F(DefaultStyles, TheUsersMaterialsStayAndTheDefaultsAreAdded)
{
    OdDbDictionaryPtr pMaterials = OdDbDictionary::createObject();
    namedObjects()->setAt(u"ACAD_MATERIAL", pMaterials);
    OdDbMaterialPtr pSteel = OdDbMaterial::createObject();
    pSteel->setName(u"Steel");
    const OdDbObjectId steel = pMaterials->setAt(u"Steel", pSteel);

    createDefaultMaterials(pDb);
    EXPECT_EQ(pDb->getMaterialDictionaryId(), pMaterials->objectId());
    EXPECT_EQ(namesOf(pMaterials), (std::vector<std::string>{"Steel", "ByLayer", "ByBlock", "Global"}));
    EXPECT_EQ(pMaterials->getAt(u"Steel"), steel);
    EXPECT_EQ(pDb->byLayerMaterialId(), pMaterials->getAt(u"ByLayer"));
    EXPECT_EQ(pDb->currentMaterialId(), pMaterials->getAt(u"ByLayer"));
    EXPECT_EQ(pDb->byBlockMaterialId(), pMaterials->getAt(u"ByBlock"));
    EXPECT_EQ(pDb->globalMaterialId(), pMaterials->getAt(u"Global"));

    for (const OdChar* name : {u"ByLayer", u"ByBlock", u"Global"}) {
        SCOPED_TRACE(narrow(name));
        const OdDbMaterialPtr pMaterial(pMaterials->getAt(name, OdDb::kForRead));
        EXPECT_EQ(pMaterial->name(), OdString(name));
        OdGiMaterialColorRecord color;
        OdGiMaterialMapRecord map;
        pMaterial->selfIllumination(color, map);
        EXPECT_EQ(color.method, 0);
        EXPECT_EQ(color.factor, 1.0);
        // The low three bytes are the red, green and blue parts: zero for black here, and 0x80
        // (128) each for the grey colours below.
        EXPECT_EQ(color.color.color(), 0xC2000000u);
        EXPECT_EQ(map.source, 1);
        EXPECT_TRUE(map.fileName.isEmpty());
        EXPECT_TRUE(map.texture.isNull());
        pMaterial->diffuse(color, map);
        EXPECT_EQ(color.method, 0);
        EXPECT_EQ(color.factor, 1.0);
        EXPECT_EQ(color.color.color(), 0xC2808080u);
        pMaterial->ambient(color);
        EXPECT_EQ(color.color.color(), 0xC2808080u);
        double gloss = 0.0;
        pMaterial->specular(color, map, gloss);
        EXPECT_EQ(color.color.color(), 0xC2808080u);
        // A new material's own gloss, which setDefaultMaterialProperties reads and writes back
        // instead of choosing one.
        EXPECT_EQ(gloss, 0.5);
    }

    // Made again, nothing is added and the ids stay.
    const OdDbObjectId byLayer = pDb->byLayerMaterialId();
    createDefaultMaterials(pDb);
    EXPECT_EQ(namesOf(pMaterials).size(), 4u);
    EXPECT_EQ(pDb->byLayerMaterialId(), byLayer);
}

TEST_F(DefaultStyles, TheDatabaseMakesMissingDictionariesWithTheirDefaults)
{
    const OdDbObjectId materials = pDb->getMaterialDictionaryId(true);
    EXPECT_EQ(namesOf(OdDbDictionaryPtr(materials.safeOpenObject())),
              (std::vector<std::string>{"ByLayer", "ByBlock", "Global"}));
    // Asking again must find the dictionary just made, not make a second one.
    EXPECT_EQ(pDb->getMaterialDictionaryId(true), materials);
    EXPECT_EQ(namesOf(OdDbDictionaryPtr(pDb->visualStyleDictionaryId(true).safeOpenObject())).size(), 24u);
}

TEST_F(DefaultStyles, StylesAndMaterialsCheckTheirOpenMode)
{
    const OdDbVisualStylePtr pStyle = OdDbVisualStyle::createObject();
    const OdDbMaterialPtr pMaterial = OdDbMaterial::createObject();
    pDb->addNewObject(pStyle);
    pDb->addNewObject(pMaterial);
    // Both objects are reduced to read access, so each setter below has to refuse with the same
    // code.
    pStyle->downgradeOpen();
    pMaterial->downgradeOpen();
    EXPECT_EQ(odErrorCodeOf([&] { pStyle->setName(u"X"); }), 62);
    EXPECT_EQ(odErrorCodeOf([&] { pStyle->setType(1); }), 62);
    EXPECT_EQ(odErrorCodeOf([&] { pStyle->setInternalUseOnly(true); }), 62);
    EXPECT_EQ(odErrorCodeOf([&] { setDefaultMaterialProperties(pMaterial); }), 62);
    // The refused setType(1) changed nothing. Type 10 belongs to no default style.
    EXPECT_EQ(pStyle->type(), 10);  // a new visual style's type
}

}  // namespace
