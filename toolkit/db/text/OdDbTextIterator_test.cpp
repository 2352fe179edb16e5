/*
 * Checks that the iterator ends cleanly, decodes percent codes unless raw, and picks its code page
 * from the style before the database.
 */
#include "db/text/OdDbTextIterator.h"

#include "db/core/OdDbDatabasePE.h"
#include "db/core/testing/DbTestFixtures.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/testing/TestFontServices.h"

#include <gtest/gtest.h>

namespace {

class DbTextIterator : public DbTest {
protected:
    RegisteredTestFontServices m_fonts;
};

// With length -1 the zero unit ends the text. endReached is already set once "b" is read, and
// reading the end leaves the position on the terminator, text + 2.
TEST_F(DbTextIterator, StopsAtTheTerminator)
{
    const OdChar text[] = u"ab";
    OdGiTextStyleData style;
    style.setFontObjects(TextFontPtr(makeTestFont(0x20).get()), TextFontPtr());
    OdDbTextIteratorPtr it = OdDbTextIteratorImpl::createObject(text, -1, false, 0, style);
    EXPECT_EQ(it->refCount(), 1);
    EXPECT_EQ(it->nextChar(), u'a');
    EXPECT_EQ(it->nextChar(), u'b');
    EXPECT_TRUE(it->currentCharProperties()->endReached);
    EXPECT_EQ(it->nextChar(), 0);
    EXPECT_EQ(it->currentPosition(), text + 2);
}

TEST_F(DbTextIterator, DecodesWithTheStyleFonts)
{
    const OdChar text[] = u"%%d";
    OdGiTextStyleData style;
    style.setFontObjects(TextFontPtr(makeTestFont(0x10).get()), TextFontPtr());
    // Decoded, the three units "%%d" give the one character 248; raw, the first read gives just
    // "%".
    EXPECT_EQ(OdDbTextIteratorImpl::createObject(text, -1, false, 0, style)->nextChar(), 248);
    EXPECT_EQ(OdDbTextIteratorImpl::createObject(text, -1, true, 0, style)->nextChar(), u'%');
}

TEST_F(DbTextIterator, DatabaseExtensionTakesTheDatabaseCodePage)
{
    // A big font whose file names no code page reads through the text's code page: the
    // style's, or the database's when the style names none. U+3042 is 0x82A0 in code page 932.
    OdDbDatabasePE::rxInit();
    OdStaticRxObject<OdDbDatabasePE> pe;
    const OdChar text[] = u"\u3042";
    OdGiTextStyleData style;
    style.setFontObjects(TextFontPtr(makeTestFont(0).get()), TextFontPtr(makeTestBigFont({0x82A0}, u"own.shx").get()));

    // The style and the database are both still without a code page that maps U+3042, so the big
    // font is not used.
    OdBaseTextIteratorPtr plain = pe.createTextIterator(pDb, text, -1, false, style);
    plain->nextChar();
    EXPECT_FALSE(plain->currentCharProperties()->fromBigFont);

    // The style still names no code page, so the database's 38 decides and the character becomes
    // 0x82A0.
    pDb->setCodePage(38);
    OdBaseTextIteratorPtr byDatabase = pe.createTextIterator(pDb, text, -1, false, style);
    EXPECT_EQ(byDatabase->nextChar(), 0x82A0);
    EXPECT_TRUE(byDatabase->currentCharProperties()->fromBigFont);
    EXPECT_EQ(pe.codePage(pDb), 38);

    // The style's own code page now wins over the database's 38, and the big font is not used
    // again.
    style.setCodePage(30);
    OdBaseTextIteratorPtr byStyle = pe.createTextIterator(pDb, text, -1, false, style);
    byStyle->nextChar();
    EXPECT_FALSE(byStyle->currentCharProperties()->fromBigFont);
    OdDbDatabasePE::rxUninit();
}

}  // namespace
