/*
 * Exercises the hyperlink extension and collection against an entity in a test database. The
 * fixture finds the extension through the entity class, as a caller would, and store writes raw
 * items so that the reader can be tried on chains the writer does not produce. The texts helper
 * flattens a collection for comparison in one step. Other tests go through writeHyperlinks and
 * back, or use the hyperlink and collection classes directly.
 */
#include "db/core/OdDbXDataBuffer.h"
#include "db/iterators/OdDbEntityHyperlinkPE.h"
#include "db/objects/testing/EntityTestFixtures.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct LinkTexts {
    const char16_t* name;
    const char16_t* description;
    const char16_t* location;
};

class Hyperlinks : public EntityTest {
protected:
    Hyperlinks()
    {
        OdResBuf::rxInit();
        pEntity = newTestEntity();
        pDb->addNewObject(pEntity);
        // Null when nothing is registered on the entity class; the first test asserts that it is
        // not.
        pPE = OdDbEntityHyperlinkPE::cast(OdDbEntity::desc()->getExtension(OdDbEntityHyperlinkPE::desc()).get());
    }
    ~Hyperlinks() override
    {
        OdResBuf::rxUninit();
    }

    // Stores the items under "PE_URL" as they stand: (code, text) pairs, and 1071 for numbers.
    void store(std::initializer_list<std::pair<int, const char16_t*>> items)
    {
        pDb->newRegApp(u"PE_URL");
        OdResBufPtr pHead = OdResBuf::newRb(1001, OdString(u"PE_URL"));
        OdResBufPtr pTail = pHead;
        for (const auto& [code, text] : items) {
            OdResBufPtr p = OdResBuf::newRb(code);
            // The number is fixed at 7 and the pair's text is not used, so tests pass nullptr
            // beside 1071.
            if (code == 1071)
                p->setInt32(7);
            else
                p->setString(OdString(text));
            pTail = pTail->setNext(p.get());
        }
        pEntity->putXData(pHead.get());
    }
    // Covers the three texts in collection order; the extra value is not included and needs its
    // own check.
    std::vector<std::vector<OdString>> texts(const OdDbHyperlinkCollection* pLinks)
    {
        std::vector<std::vector<OdString>> result;
        for (int i = 0; i < pLinks->count(); ++i) {
            const OdDbHyperlink* p = pLinks->item(i);
            result.push_back({p->name(), p->description(), p->location()});
        }
        return result;
    }

    OdDbEntityPtr pEntity;
    OdDbEntityHyperlinkPEPtr pPE;
};

TEST_F(Hyperlinks, TheExtensionIsRegisteredOnTheEntityClass)
{
    ASSERT_FALSE(pPE.isNull());
    EXPECT_EQ(pEntity->queryExtension(OdDbEntityHyperlinkPE::desc()).get(), pPE.get());
}

TEST_F(Hyperlinks, StoredItemsReadAsHyperlinks)
{
    // "a" takes the items up to "}", and "b" ends the chain without braces, so its description and
    // location stay empty.
    store({{1000, u"a"}, {1002, u"{"}, {1000, u"d"}, {1000, u"s"}, {1002, u"}"}, {1000, u"b"}});
    const OdDbHyperlinkCollectionPtr pLinks = pPE->readHyperlinks(pEntity, false);
    EXPECT_EQ(texts(pLinks), (std::vector<std::vector<OdString>>{{u"a", u"d", u"s"}, {u"b", u"", u""}}));
    EXPECT_EQ(pLinks->item(0)->extraValue(), 0);
    EXPECT_EQ(pPE->hyperlinkCount(pEntity), 2);
    EXPECT_EQ(pPE->readHyperlinks(pEntity, true)->count(), 1);
    EXPECT_TRUE(pPE->hasHyperlink(pEntity));
}

TEST_F(Hyperlinks, AnExtraValueGroupInsideTheBraces)
{
    // After "d" comes a brace instead of a text, so there is no location. The inner "{" leads to
    // the 7, and the single "}" closes the whole hyperlink, leaving the cursor on "b".
    store({{1000, u"a"}, {1002, u"{"}, {1000, u"d"}, {1002, u"{"}, {1071, nullptr}, {1002, u"}"}, {1000, u"b"}});
    const OdDbHyperlinkCollectionPtr pLinks = pPE->readHyperlinks(pEntity, false);
    ASSERT_EQ(pLinks->count(), 2);
    EXPECT_EQ(pLinks->item(0)->description(), OdString(u"d"));
    EXPECT_EQ(pLinks->item(0)->extraValue(), 7);
    EXPECT_EQ(pLinks->item(1)->name(), OdString(u"b"));
}

TEST_F(Hyperlinks, AChainThatDoesNotBeginWithANameHasNone)
{
    // The first item is not a name, so reading stops there and "a" is not reached.
    store({{1002, u"{"}, {1000, u"a"}});
    EXPECT_EQ(pPE->readHyperlinks(pEntity, false)->count(), 0);
    EXPECT_FALSE(pPE->hasHyperlink(pEntity));
    EXPECT_EQ(pPE->hyperlinkCount(pEntity), 0);
}

TEST_F(Hyperlinks, AnExtraValueOfAnotherKindEndsTheReadingWithTheEarlierOnesKept)
{
    // "a" is complete before "b" opens its braces; the text "x" stands where a number is needed,
    // so "b" throws before it is appended.
    store({{1000, u"a"}, {1000, u"b"}, {1002, u"{"}, {1000, u"d"}, {1002, u"{"}, {1000, u"x"}, {1002, u"}"}});
    EXPECT_EQ(odErrorCodeOf([&] { pPE->readHyperlinks(pEntity, false); }), eInvalidVariantType);
    // readHyperlinks loses its collection when it throws, so appendHyperlinks is called directly
    // to see what was kept.
    const OdDbHyperlinkCollectionPtr pLinks = OdDbHyperlinkCollectionImpl::createObject();
    EXPECT_EQ(odErrorCodeOf([&] { OdDbEntityHyperlinkPEImpl::appendHyperlinks(pEntity, pLinks, false); }),
              eInvalidVariantType);
    EXPECT_EQ(texts(pLinks), (std::vector<std::vector<OdString>>{{u"a", u"", u""}}));
}

TEST_F(Hyperlinks, DamagedStoredBytesEndTheReadingWithTheEarlierOnesKept)
{
    store({{1000, u"a"}, {1000, u"b"}});
    // The second name's length now runs past the block.
    OdDbXDataBuffer* pBuffer = pEntity->xDataBuffer();
    // The offset counts back from the end of the block, so "b" must remain the last item stored.
    pBuffer->m_data[pBuffer->m_data.size() - 3] = 0xFF;
    const OdDbHyperlinkCollectionPtr pLinks = pPE->readHyperlinks(pEntity, false);
    EXPECT_EQ(texts(pLinks), (std::vector<std::vector<OdString>>{{u"a", u"", u""}}));
    EXPECT_EQ(pPE->hyperlinkCount(pEntity), 1);
}

TEST_F(Hyperlinks, WrittenAndReadBack)
{
    const OdDbHyperlinkCollectionPtr pLinks = OdDbHyperlinkCollectionImpl::createObject();
    pLinks->addLast(u"one", u"first", u"here");
    // With no description the location "lost" is not written, and it reads back empty below.
    pLinks->addLast(u"two", u"", u"lost");
    pLinks->addLast(u"three", u"third", u"");
    pPE->writeHyperlinks(pEntity, pLinks);
    std::vector<int> codes;
    for (OdResBufPtr p = pEntity->xDataOf(u"PE_URL"); p; p = p->next())
        codes.push_back(p->restype());
    // The application's 1001, then five items for "one", a lone name for "two", and four for
    // "three", which has no location.
    EXPECT_EQ(codes, (std::vector<int>{1001, 1000, 1002, 1000, 1000, 1002, 1000, 1000, 1002, 1000, 1002}));
    EXPECT_EQ(texts(pPE->readHyperlinks(pEntity, false)),
              (std::vector<std::vector<OdString>>{{u"one", u"first", u"here"}, {u"two", u"", u""},
                                                  {u"three", u"third", u""}}));

    // An empty collection leaves only the application's name, which holds nothing.
    pPE->writeHyperlinks(pEntity, OdDbHyperlinkCollectionImpl::createObject());
    EXPECT_TRUE(pEntity->xDataOf(u"PE_URL").isNull());
    EXPECT_FALSE(pPE->hasHyperlink(pEntity));
}

TEST_F(Hyperlinks, ObjectsByIdAndObjectsOfOtherKinds)
{
    // This entity has no hyperlinks and its id goes first, so a firstOnly read has to pass it to
    // reach the second.
    const OdDbObjectId first = pDb->addNewObject(newTestEntity());
    const OdDbObjectId second = addEntity();
    const OdDbHyperlinkCollectionPtr pLinks = OdDbHyperlinkCollectionImpl::createObject();
    pLinks->addLast(u"x", u"", u"");
    pLinks->addLast(u"y", u"", u"");
    // The temporary pointer releases the object at the end of the statement, before the ids are
    // opened for read.
    pPE->writeHyperlinks(OdDbEntityPtr(second.safeOpenObject(OdDb::kForWrite)), pLinks);
    OdDbObjectIdArray ids;
    ids.append(first);
    ids.append(second);
    EXPECT_EQ(pPE->hyperlinkCount(ids), 2);
    EXPECT_TRUE(pPE->hasHyperlink(ids));
    // Only "x" is read: firstOnly limits the hyperlinks within an object as well as the objects.
    EXPECT_EQ(pPE->readHyperlinks(ids, true)->count(), 1);
    EXPECT_EQ(pPE->readHyperlinks(ids, false)->count(), 2);

    // Not derived from the database object class, so the cast in the reader fails.
    OdStaticRxObject<TestHostServices> notAnObject;
    EXPECT_EQ(odErrorCodeOf([&] { pPE->readHyperlinks(&notAnObject, false); }), eNotThatKindOfClass);
}

TEST_F(Hyperlinks, DisplayText)
{
    struct DisplayCase {
        LinkTexts link;
        const char16_t* want;
    };
    // The cases follow the order of choice: a description wins even when there is a location, and
    // a location is joined to the name only without one.
    const DisplayCase cases[] = {
        {{u"x", u"", u"v"}, u"x - v"},
        {{u"x", u"", u""}, u"x"},
        {{u"x", u"d", u"v"}, u"d"},
        {{u"", u"", u""}, u""},
    };
    for (const DisplayCase& c : cases) {
        OdDbHyperlinkImpl link;
        link.setName(c.link.name);
        link.setDescription(c.link.description);
        link.setLocation(c.link.location);
        EXPECT_EQ(link.displayText(), OdString(c.want));
    }
    OdDbHyperlinkImpl link;
    EXPECT_EQ(link.extraValue(), 0);
    EXPECT_EQ(odErrorCodeOf([&] { link.reserved1(); }), eNotImplementedYet);
    EXPECT_EQ(odErrorCodeOf([&] { link.reserved2(); }), eNotImplementedYet);
}

// Global because the hook is a plain function pointer and carries no context of its own.
std::vector<OdString> g_destroyedNames;

void recordDestroyedName(OdDbHyperlink* pLink)
{
    g_destroyedNames.push_back(pLink->name());
}

TEST_F(Hyperlinks, TheDestructionHookSeesTheLinkBeforeItsTextsGo)
{
    {
        // Destroyed before a hook is set, so the destructor takes the path that calls nothing.
        OdDbHyperlinkImpl unhooked;
        unhooked.setName(u"quiet");
    }
    g_destroyedNames.clear();
    // The null answer also shows that no earlier test left a hook behind.
    EXPECT_EQ(odDbSetHyperlinkDestructionHook(&recordDestroyedName), nullptr);
    {
        // The inner scope ends the link's life while the hook is set.
        OdDbHyperlinkImpl link;
        link.setName(u"n");
        link.setLocation(u"s");
    }
    // The hook is shared by the whole process; left in place, it would go on recording links
    // destroyed by later tests.
    EXPECT_EQ(odDbSetHyperlinkDestructionHook(nullptr), &recordDestroyedName);
    EXPECT_EQ(g_destroyedNames, std::vector<OdString>{OdString(u"n")});
}

TEST_F(Hyperlinks, TheExtensionAnswersItsOwnClassWithItself)
{
    EXPECT_EQ(pPE->queryExtension(OdDbEntityHyperlinkPE::desc()).get(), pPE.get());
    EXPECT_EQ(pPE->rxClass(), OdDbEntityHyperlinkPE::desc());
}

TEST_F(Hyperlinks, CollectionIndexes)
{
    const OdDbHyperlinkCollectionPtr pLinks = OdDbHyperlinkCollectionImpl::createObject();
    // Both ends of an empty collection are refused: removeFirst asks for index 0 of 0, removeLast
    // for -1.
    EXPECT_EQ(odErrorCodeOf([&] { pLinks->removeFirst(); }), eInvalidIndex);
    EXPECT_EQ(odErrorCodeOf([&] { pLinks->removeLast(); }), eInvalidIndex);
    pLinks->addLast(u"b", u"", u"");
    pLinks->addFirst(u"a", u"", u"");
    // Index 2 equals the count and appends "c"; index 1 then puts "ab" before "b". The next call
    // passes 5 with a count of 4 and changes nothing.
    pLinks->insertAt(2, u"c", u"", u"");
    pLinks->insertAt(1, u"ab", u"", u"");
    pLinks->insertAt(pLinks->count() + 1, u"never", u"", u"");
    EXPECT_EQ(texts(pLinks), (std::vector<std::vector<OdString>>{
                                 {u"a", u"", u""}, {u"ab", u"", u""}, {u"b", u"", u""}, {u"c", u"", u""}}));
    EXPECT_EQ(odErrorCodeOf([&] { pLinks->removeAt(pLinks->count()); }), eInvalidIndex);
    EXPECT_EQ(odErrorCodeOf([&] { pLinks->item(4); }), eInvalidIndex);
    // Leaves "a", "b", "c"; removing both ends then leaves "b".
    pLinks->removeAt(1);
    pLinks->removeFirst();
    pLinks->removeLast();
    EXPECT_EQ(texts(pLinks), (std::vector<std::vector<OdString>>{{u"b", u"", u""}}));
    // The implementation declares no runtime class of its own, so the object reports the
    // interface's.
    EXPECT_EQ(pLinks->rxClass(), OdDbHyperlinkCollection::desc());
}

}  // namespace
