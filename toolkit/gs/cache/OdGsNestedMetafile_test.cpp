/*
 * Takes the token class through registration, creation, casting and removal, checking the error
 * code of each step done out of order. A second test registers a constructor for another type and
 * expects its object to be refused.
 */
#include "gs/cache/OdGsNestedMetafile.h"

#include "gi/conveyor/OdGiNodeClass.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

namespace {

// Something else a class might make.
class NotAMetafile : public OdRxObject {
};

TEST(OdGsNestedMetafile, IsMadeByItsRegisteredClass)
{
    // Relies on the class being unregistered at this point, which is why both tests end with
    // rxUninit.
    EXPECT_EQ(odErrorCodeOf([] { OdGsNestedMetafile::createObject(); }), eNotInitializedYet);
    OdGsNestedMetafile::rxInit();
    EXPECT_EQ(odErrorCodeOf([] { OdGsNestedMetafile::rxInit(); }), eExtendedError);
    OdGsNestedMetafilePtr p = OdGsNestedMetafile::createObject();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->refCount(), 1);
    EXPECT_EQ(p->rxClass(), OdGsNestedMetafile::desc());
    EXPECT_EQ(OdGsNestedMetafile::cast(p.get()).get(), p.get());
    // A null casts to null, while an object of another class throws.
    EXPECT_TRUE(OdGsNestedMetafile::cast(nullptr).isNull());
    OdStaticRxObject<NotAMetafile> other;
    EXPECT_EQ(odErrorCodeOf([&] { OdGsNestedMetafile::cast(&other); }), eNotThatKindOfClass);
    OdGsNestedMetafile::rxUninit();
    EXPECT_EQ(odErrorCodeOf([] { OdGsNestedMetafile::rxUninit(); }), eNotInitializedYet);
}

TEST(OdGsNestedMetafile, AClassMakingSomethingElseIsRefused)
{
    // The token's own descriptor gets a constructor that makes NotAMetafile, so the class is found
    // and only the type check can fail.
    odgiRegisterNodeClass(OdGsNestedMetafile::g_pDesc, u"OdGsNestedMetafile", OdRxObject::desc(),
                          &odgiNodePseudoConstructor<NotAMetafile, OdRxObject>);
    EXPECT_EQ(odErrorCodeOf([] { OdGsNestedMetafile::createObject(); }), eNotThatKindOfClass);
    OdGsNestedMetafile::rxUninit();
}

}  // namespace
