/*
 * Exercises the narrow string through its public interface: block sharing, copying before a write,
 * code-page handling and conversion from wide text. Sharing is checked by comparing c_str()
 * pointers, since strings on one block return the same address.
 */
#include "runtime/OdAnsiString.h"
#include "runtime/OdString.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(OdAnsiString, EmptyStringsShareOneBlockWithoutACodePage)
{
    const OdAnsiString a;
    const OdAnsiString b("", 30);
    EXPECT_EQ(a.c_str(), b.c_str());
    EXPECT_EQ(b.codepage(), 0);
    EXPECT_TRUE(a.isEmpty());
}

TEST(OdAnsiString, CopiesShareAndWritesCopy)
{
    OdAnsiString a("abc", 30);
    OdAnsiString b(a);
    EXPECT_EQ(a.c_str(), b.c_str());
    // The block has two holders, so b moves to a new one with room for 5 bytes while a keeps
    // "abc".
    char* p = b.getBuffer(5);
    EXPECT_NE(a.c_str(), b.c_str());
    p[3] = 'd';
    p[4] = 0;
    // Without an argument the length is measured up to the zero at p[4], giving 4.
    b.releaseBuffer();
    EXPECT_STREQ(a.c_str(), "abc");
    EXPECT_STREQ(b.c_str(), "abcd");
    EXPECT_EQ(b.getLength(), 4);
    EXPECT_EQ(b.codepage(), 30);  // getBuffer keeps the code page
}

TEST(OdAnsiString, BufferSetLengthResetsTheCodePage)
{
    OdAnsiString a("abc", 30);
    char* p = a.getBufferSetLength(2);
    EXPECT_EQ(p[2], 0);
    EXPECT_EQ(a.getLength(), 2);
    EXPECT_EQ(a.codepage(), 0);
}

TEST(OdAnsiString, EmptyStringCanCarryACodePage)
{
    OdAnsiString a;
    a.setCodePage(38);
    EXPECT_EQ(a.codepage(), 38);
    EXPECT_TRUE(a.isEmpty());
    // A fresh empty string still reports 0, which shows that the shared block was not written.
    EXPECT_EQ(OdAnsiString().codepage(), 0);
}

TEST(OdAnsiString, FromAWideStringSharesItsNarrowCacheOrConverts)
{
    const OdString narrowOnly("x\xE9", 30);
    const OdAnsiString same(narrowOnly, 30);
    // Code page 0 accepts the cached bytes whatever their code page, so both strings share one
    // block.
    const OdAnsiString any(narrowOnly, 0);
    EXPECT_EQ(same.c_str(), any.c_str());
    EXPECT_EQ(same.codepage(), 30);

    const OdAnsiString converted(OdString(u"\u00e9\u4e00"), 2);
    // The character the code page lacks comes out as an escape with its hexadecimal code.
    EXPECT_STREQ(converted.c_str(), "\xE9\\U+4E00");
    EXPECT_EQ(converted.codepage(), 0);
}

TEST(OdAnsiString, BytesAreKeptExactly)
{
    const OdAnsiString a("a\0b", 3, 30);
    EXPECT_EQ(a.getLength(), 3);
    EXPECT_EQ(std::string(a.c_str(), 3), std::string("a\0b", 3));
    // Equal although the code pages are 30 and 0, and the byte after the embedded zero is compared
    // too.
    EXPECT_TRUE(a == OdAnsiString("a\0b", 3, 0));
    EXPECT_EQ(OdAnsiString("b").compare("a"), 1);
}

}  // namespace
