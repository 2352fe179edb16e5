// The database's text iterator over a style whose fonts are stroke fonts: the big font's
// shapes and lead-byte ranges decide the double-byte codes.
#include "db/text/OdDbTextIterator.h"

#include "db/core/testing/DbTestFixtures.h"
#include "gi/testing/TestShapeFonts.h"
#include "runtime/testing/TestFontServices.h"

#include <gtest/gtest.h>

namespace {

class DbTextIteratorShapeFont : public DbTest {
protected:
    RegisteredTestFontServices m_fonts;
};

TEST_F(DbTextIteratorShapeFont, LeadBytePairsComeFromTheStrokeBigFont)
{
    ShapeFontPtr main = ShapeFontBuilder().add('a', {0x10}).finish();
    main->setTextFlags(0x02);
    ShapeFontPtr big = ShapeFontBuilder(ShapeFont::kExtendedSubshapes).add(0x8141, {0x10}).finish();
    big->setFileName(u"own.shx");
    big->addLeadByteRange(0x81, 0x9F);

    OdGiTextStyleData style;
    style.setFontObjects(TextFontPtr(main.get()), TextFontPtr(big.get()));
    const OdChar text[] = {0x81, 0x41, u'a', 0xA0, 0x41, 0};
    OdDbTextIteratorPtr it = OdDbTextIteratorImpl::createObject(text, -1, false, 0, style);
    EXPECT_EQ(it->nextChar(), 0x8141);
    EXPECT_TRUE(it->currentCharProperties()->fromBigFont);
    EXPECT_EQ(it->nextChar(), u'a');
    EXPECT_FALSE(it->currentCharProperties()->fromBigFont);
    // 0xA0 lies outside the big font's lead bytes: two single characters.
    EXPECT_EQ(it->nextChar(), 0xA0);
    EXPECT_EQ(it->nextChar(), 0x41);
    EXPECT_EQ(it->nextChar(), 0);
}

}  // namespace
