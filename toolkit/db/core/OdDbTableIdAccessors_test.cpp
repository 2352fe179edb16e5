/*
 * Checks the accessors against a newly created database, and the two lists against the accessors.
 * The first test relies on the layout of the ids inside the implementation object, so moving those
 * members breaks it.
 */
#include "db/core/OdDbTableIdAccessors.h"

#include "db/core/testing/DbTestFixtures.h"
#include "db/objects/OdDbObjectClasses.h"
#include "db/objects/OdDbSymbolTable.h"

#include <gtest/gtest.h>

namespace {

class TableIds : public DbTest {
protected:
    // Runs before the test body, so the object classes are set up when the body creates its
    // database; the destructor undoes it after the body's database pointer is gone.
    TableIds() { odDbInitObjectClasses(); }
    ~TableIds() override { odDbUninitObjectClasses(); }
};

TEST_F(TableIds, EachAccessorGivesItsOwnMemberInTableOrder)
{
    OdDbDatabasePtr pNew = OdDbDatabase::createObject(&host);
    OdDbDatabaseImpl* pImpl = pNew->impl();
    // This is the order of the members in memory, which differs from the order of both lists.
    const OdDbTableIdMember kInOrder[] = {&blockTableIdMember,    &dimStyleTableIdMember, &layerTableIdMember,
                                          &linetypeTableIdMember, &textStyleTableIdMember, &ucsTableIdMember,
                                          &viewTableIdMember,     &viewportTableIdMember, &regAppTableIdMember,
                                          &vxTableIdMember};
    const char* const first = reinterpret_cast<const char*>(blockTableIdMember(pImpl));
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const char* const at = reinterpret_cast<const char*>(kInOrder[i](pImpl));
        // The ids must lie side by side: the layer table's, at i = 2, starts exactly two ids after
        // the block table's. Two accessors returning the same member would fail here.
        EXPECT_EQ(at - first, std::ptrdiff_t(i * sizeof(OdDbObjectId)));
        EXPECT_FALSE(kInOrder[i](pImpl)->isNull());  // every table is made
    }
    EXPECT_EQ(pNew->getLayerTableId(), *layerTableIdMember(pImpl));
    EXPECT_EQ(pNew->getBlockTableId(), pImpl->m_blockTableId);
    EXPECT_EQ(pNew->getDimStyleTableId(), pImpl->m_dimStyleTableId);
    // Opens the object to show that the id leads to a table of the right class, not merely to
    // something non-null.
    EXPECT_TRUE(OdDbVXTable::query(vxTableIdMember(pImpl)->openObject()));
}

TEST_F(TableIds, TheListsNameEveryKind)
{
    EXPECT_EQ(OdString(kOdDbTableDescriptions[0].recordClassName), OdString(u"AcDbBlockTableRecord"));
    EXPECT_EQ(kOdDbTableDescriptions[2].idMember, &layerTableIdMember);
    // Index 9 is VX here but dimension styles in the other list, whose empty first entry shifts
    // its numbering by one.
    EXPECT_EQ(kOdDbTableDescriptions[9].idMember, &vxTableIdMember);
    EXPECT_EQ(kOdDbTableIdEntries[0].idMember, nullptr);
    EXPECT_EQ(kOdDbTableIdEntries[2].idMember, &layerTableIdMember);
    EXPECT_EQ(kOdDbTableIdEntries[9].idMember, &dimStyleTableIdMember);
}

}  // namespace
