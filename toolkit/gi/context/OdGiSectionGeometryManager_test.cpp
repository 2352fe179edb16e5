/*
 * Checks the registration life cycle of the two section interfaces: both names appear in the class
 * dictionary, creating an instance of the map is refused, and unregistering clears the manager's
 * descriptor.
 */
#include "gi/context/OdGiSectionGeometryManager.h"

#include "gi/conveyor/OdGiNodeClass.h"
#include "runtime/OdRxSystemServices.h"
#include "runtime/testing/FakeSystemServices.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

namespace {

TEST(SectionGeometryInterfaces, RegisterAsAbstractClasses)
{
    FakeSystemServices toolkit;
    OdGiSectionGeometryManager::rxInit();
    OdGiSectionGeometryMap::rxInit();
    EXPECT_FALSE(odrxClassDictionary()->getAt(u"OdGiSectionGeometryManager").isNull());
    EXPECT_FALSE(odrxClassDictionary()->getAt(u"OdGiSectionGeometryMap").isNull());
    EXPECT_EQ(odErrorCodeOf([] { odgiCreateNode<OdGiSectionGeometryMap>(); }), eNotApplicable);
    OdGiSectionGeometryMap::rxUninit();
    OdGiSectionGeometryManager::rxUninit();
    EXPECT_TRUE(OdGiSectionGeometryManager::desc() == nullptr);
    // The map is already unregistered here, so a second rxUninit must report an error.
    EXPECT_EQ(odErrorCodeOf([] { OdGiSectionGeometryMap::rxUninit(); }), eNotInitializedYet);
}

}  // namespace
