/*
 * Tests the database layer's variant types through a variant whose type can be set directly, and
 * through the factories alone. They cover the type checks of the getters, the default values, the
 * release of what buffers, colours and format data own, and the range of registered codes. Leaks
 * show up either in a reference count or under ASan.
 */
#include "db/core/OdDbVariantTypes.h"

#include "db/core/OdCmColor.h"
#include "db/core/OdDbObjectId.h"
#include "db/core/OdResBuf.h"
#include "db/core/testing/DbTestFixtures.h"
#include "ge/OdGePoint2d.h"
#include "ge/OdGePoint3d.h"
#include "runtime/OdArrayBuffer.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <new>

namespace {

// A variant whose type tests can set directly.
class TypedVariant : public OdVariant {
public:
    // Setting the type also builds a default value of it, so as() can be used at once with the
    // matching T.
    explicit TypedVariant(int type) { setVarType(type); }
    template <class T>
    T& as()
    {
        return value<T>();
    }
};

using VariantTypes = DbTest;

TEST_F(VariantTypes, GettersCheckTheTypeWithoutConverting)
{
    TypedVariant point3d(OdDbVariantType::kPoint3d);
    point3d.as<OdGePoint3d>() = OdGePoint3d(1, 2, 3);
    EXPECT_EQ(odErrorCodeOf([&] { point3d.getPoint2d(); }), eInvalidVariantType);
    EXPECT_EQ(odErrorCodeOf([&] { point3d.getObjectId(); }), eInvalidVariantType);
    // The failed getters left both type and value alone, so the 3D point can still be read.
    EXPECT_EQ(point3d.varType(), OdDbVariantType::kPoint3d);
    EXPECT_EQ(point3d.getPoint3d(), OdGePoint3d(1, 2, 3));

    TypedVariant point2d(OdDbVariantType::kPoint2d);
    EXPECT_EQ(point2d.getPoint2d(), OdGePoint2d(0, 0));
    TypedVariant id(OdDbVariantType::kObjectId);
    EXPECT_TRUE(id.getObjectId().isNull());
    EXPECT_EQ(odErrorCodeOf([&] { id.getPoint3d(); }), eInvalidVariantType);
}

TEST_F(VariantTypes, BuffersShareTheEmptyArrayAndGiveItBack)
{
    // Other holders may share the empty array, so the test compares against this count and not a
    // fixed number: two buffers add 2, and the end of the block takes them off again.
    const OdInt32 before = OdArrayBuffer::g_empty_array_buffer.refCount();
    {
        TypedVariant a(OdDbVariantType::kBuffer);
        TypedVariant b(OdDbVariantType::kBuffer);
        EXPECT_EQ(OdArrayBuffer::g_empty_array_buffer.refCount(), before + 2);
        EXPECT_TRUE(a.as<OdBinaryData>().isEmpty());
    }
    EXPECT_EQ(OdArrayBuffer::g_empty_array_buffer.refCount(), before);
}

// A colour with names owns them: the factory runs its constructor and destructor in place.
TEST_F(VariantTypes, ColorsAndFormatDataAreMadeAndUnmadeInPlace)
{
    const OdVariant::TypeFactory* pColor = odDbVariantTypeFactory(OdDbVariantType::kCmColor);
    // Raw storage with the size and alignment the factories are checked against, so the factory
    // can run without a variant.
    alignas(8) unsigned char area[OdVariant::kValueSize];
    pColor->construct(area);
    OdCmColor* pInPlace = std::launder(reinterpret_cast<OdCmColor*>(area));
    EXPECT_TRUE(pInPlace->isByLayer());
    pInPlace->setRGB(1, 2, 3);
    // Short names might be kept inside the string object, and a missed destructor would then leave
    // nothing for ASan to find.
    pInPlace->setNames(u"a colour name long enough for the heap", u"a book name long enough for the heap");
    pColor->destroy(area);  // ASan reports the names if they stay
    pColor->construct(nullptr);  // nothing to do

    {
        TypedVariant data(OdDbVariantType::kCmFormatData);
        EXPECT_EQ(data.as<OdDbFormatData>().m_nFirst, 0);
        EXPECT_TRUE(data.as<OdDbFormatData>().m_text.isEmpty());
        data.as<OdDbFormatData>().m_text = u"a text long enough to live on the heap";
    }  // ASan reports the string if the factory leaves it
    TypedVariant swapped(OdDbVariantType::kCmFormatData);
    swapped.as<OdDbFormatData>().m_text = u"another text long enough for the heap";
    swapped.setInt32(4);  // changing the type destroys the format data
    EXPECT_EQ(swapped.getInt32(), 4);
}

TEST_F(VariantTypes, TheSevenTypesAreRegisteredWhileTheDatabaseClassIs)
{
    // Plain numbers pin the codes themselves, so a renumbered enum would fail here.
    for (int type = 10; type <= 16; ++type) {
        SCOPED_TRACE(type);
        EXPECT_EQ(OdVariant::typeFactory(type), odDbVariantTypeFactory(type));
    }
    // Both codes hold the same C++ type but have separate factory instances, so a factory pointer
    // identifies one code.
    EXPECT_NE(odDbVariantTypeFactory(OdDbVariantType::kObjectId), odDbVariantTypeFactory(OdDbVariantType::kCmObjectId));
    // 9 and 17 lie just outside the range on either side.
    EXPECT_EQ(odDbVariantTypeFactory(9), nullptr);
    EXPECT_EQ(odDbVariantTypeFactory(17), nullptr);
}

}  // namespace
