/*
 * Checks the variant's type changes, its getters and the ownership of what it holds. TestVariant
 * opens the protected setVarType() and value(), so the tests can reach codes without a public
 * setter, such as arrays and raw bytes. Ownership is observed from outside, through the reference
 * counts of strings, objects and the shared empty array buffer, and through the counters
 * g_destroyed and g_databaseValues. Where the variant's destructor matters, the variant lives in
 * an inner block and the last checks follow it.
 */
#include "runtime/OdVariant.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Counts the Counted objects destroyed; a test that reads it sets it to zero first.
int g_destroyed = 0;

class Counted : public OdRxObject {
public:
    ~Counted() override { ++g_destroyed; }
};

OdRxObjectPtr makeCounted()
{
    return OdRxObjectImpl<Counted>::createObject();
}

// A derived variant type, as the traits and field values build them: it reaches the value
// area and changes the type code directly.
class TestVariant : public OdVariant {
public:
    using OdVariant::setVarType;
    using OdVariant::value;
    const unsigned char* bytes() const { return static_cast<const unsigned char*>(data()); }
};

// The buffer is shared by the whole process and other empty arrays may hold it too, so only
// differences from an earlier reading mean anything.
OdInt32 emptyArrayRefs()
{
    return OdArrayBuffer::g_empty_array_buffer.refCount();
}

TEST(OdVariant, NewVariantIsEmptyAndGettersOfOtherTypesThrow)
{
    TestVariant v;
    EXPECT_EQ(v.varType(), OdVariant::kVoid);
    EXPECT_EQ(odErrorCodeOf([&] { v.getBool(); }), eInvalidVariantType);
    EXPECT_EQ(odErrorCodeOf([&] { v.getInt32(); }), eInvalidVariantType);
    EXPECT_EQ(odErrorCodeOf([&] { v.getString(); }), eInvalidVariantType);
    EXPECT_EQ(v.varType(), OdVariant::kVoid);
}

// One flag for each getter, telling whether it accepts the type that set leaves behind.
struct GetterCase {
    const char* name;
    void (*set)(OdVariant&);
    bool string, boolean, int32, int64, real, object;
};
// The integer getters also accept narrower types, so a bool passes getBool, getInt32 and getInt64,
// while an int32 is refused by getBool. A null object pointer still makes the variant an object.
const GetterCase kGetters[] = {
    {"string", [](OdVariant& v) { v.setString(u"x"); }, true, false, false, false, false, false},
    {"bool", [](OdVariant& v) { v.setBool(true); }, false, true, true, true, false, false},
    {"int32", [](OdVariant& v) { v.setInt32(3); }, false, false, true, true, false, false},
    {"double", [](OdVariant& v) { v.setDouble(0.5); }, false, false, false, false, true, false},
    {"object", [](OdVariant& v) { v.setRxObjectPtr(OdRxObjectPtr()); }, false, false, false, false, false, true},
};

TEST(OdVariant, GettersAcceptTheirTypesOnly)
{
    // odErrorCodeOf gives eOk when the call throws nothing.
    const auto accepts = [](auto&& call) { return odErrorCodeOf(call) == eOk; };
    for (const auto& c : kGetters) {
        SCOPED_TRACE(c.name);
        OdVariant v;
        c.set(v);
        const int type = v.varType();
        EXPECT_EQ(accepts([&] { v.getString(); }), c.string);
        EXPECT_EQ(accepts([&] { v.getBool(); }), c.boolean);
        EXPECT_EQ(accepts([&] { v.getInt32(); }), c.int32);
        EXPECT_EQ(accepts([&] { v.getInt64(); }), c.int64);
        EXPECT_EQ(accepts([&] { v.getDouble(); }), c.real);
        EXPECT_EQ(accepts([&] { v.getRxObjectPtr(); }), c.object);
        EXPECT_EQ(v.varType(), type);
    }
}

TEST(OdVariant, Int32ReadsBackWithAZeroUpperHalf)
{
    OdVariant v;
    v.setInt32(-1);
    EXPECT_EQ(v.varType(), OdVariant::kInt32);
    EXPECT_EQ(v.getInt32(), -1);
    // The four bytes of -1 fill the low half and the upper half stays zero: 2 to the power 32,
    // minus 1.
    EXPECT_EQ(v.getInt64(), 4294967295LL);
}

TEST(OdVariant, BoolReadsAsZeroOrOne)
{
    OdVariant v;
    v.setDouble(-1.0);  // leaves no stray bytes: a new type starts from zeros
    v.setBool(true);
    EXPECT_TRUE(v.getBool());
    EXPECT_EQ(v.getInt32(), 1);
    // This reads eight bytes, so it would show what was left of -1.0, whose upper bytes are not
    // zero.
    EXPECT_EQ(v.getInt64(), 1);
    v.setBool(false);
    EXPECT_FALSE(v.getBool());
    EXPECT_EQ(v.getInt32(), 0);
}

TEST(OdVariant, SettersReturnTheVariant)
{
    OdVariant v;
    EXPECT_EQ(&v.setDouble(2.5), &v);
    EXPECT_EQ(v.getDouble(), 2.5);
    // The type changes twice within the chain, and both setters still return the same variant.
    EXPECT_EQ(&v.setBool(true).setInt32(7), &v);
    EXPECT_EQ(v.getInt32(), 7);
}

TEST(OdVariant, CodesSharingAFactoryKeepTheValue)
{
    TestVariant v;
    v.setVarType(OdVariant::kInt64);
    v.value<OdInt64>() = 0x0123456789ABCDEFLL;
    // 65 is kUnowned added to kString. No string is constructed: the code uses the factory of
    // kInt64, so the eight bytes stay.
    v.setVarType(65);
    EXPECT_EQ(v.varType(), 65);
    EXPECT_EQ(v.value<OdInt64>(), 0x0123456789ABCDEFLL);
    v.setVarType(OdVariant::kDouble | OdVariant::kUnowned | OdVariant::kArray);
    EXPECT_EQ(v.varType(), 199);
    EXPECT_EQ(v.value<OdInt64>(), 0x0123456789ABCDEFLL);
    v.setVarType(OdVariant::kInt64);
    EXPECT_EQ(v.getInt64(), 0x0123456789ABCDEFLL);
}

TEST(OdVariant, EachNumberTypeStartsFromZeros)
{
    TestVariant v;
    v.setVarType(OdVariant::kInt64);
    v.value<OdInt64>() = -1;
    v.setVarType(OdVariant::kInt32);  // another factory: a fresh area
    EXPECT_EQ(v.getInt64(), 0);
    v.setInt32(5);
    v.setVarType(OdVariant::kInt16);
    // The 5 is gone because kInt16 has a factory of its own, although both types are plain
    // numbers.
    EXPECT_EQ(v.getInt32(), 0);
}

TEST(OdVariant, FactoriesOfTheTypeCodes)
{
    EXPECT_NE(OdVariant::typeFactory(0), nullptr);
    for (int element = 1; element <= 9; ++element) {
        SCOPED_TRACE(element);
        const OdVariant::TypeFactory* pElement = OdVariant::typeFactory(element);
        const OdVariant::TypeFactory* pArray = OdVariant::typeFactory(element | OdVariant::kArray);
        ASSERT_NE(pElement, nullptr);
        ASSERT_NE(pArray, nullptr);
        EXPECT_NE(pElement, pArray);
        // Whatever the element, raw bytes use the factory of kInt64 (code 6).
        EXPECT_EQ(OdVariant::typeFactory(element | OdVariant::kUnowned), OdVariant::typeFactory(6));
        EXPECT_EQ(OdVariant::typeFactory(element | OdVariant::kUnowned | OdVariant::kArray),
            OdVariant::typeFactory(6));
        // Element factories must differ pairwise, the empty type included; two types sharing one
        // would carry the old value over in a change.
        for (int other = 0; other < element; ++other)
            EXPECT_NE(OdVariant::typeFactory(other), pElement) << other;
    }
    // 10 and 16 are database codes with nothing registered in this program, and 17 lies just past
    // them. 64, 128 and 192 are flags without an element; 74, 138 and 202 are flags on element 10;
    // 256 and 0x101 have a bit that is no flag.
    for (const int code : {-1, 10, 16, 17, 64, 74, 128, 138, 192, 202, 256, 0x101}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(OdVariant::typeFactory(code), nullptr);
    }
}

TEST(OdVariant, CodeWithoutAFactoryIsRefusedAndChangesNothing)
{
    TestVariant v;
    v.setString(u"kept");
    // The lookup fails before the held string is destroyed, so it can still be read below.
    EXPECT_EQ(odErrorCodeOf([&] { v.setVarType(17); }), eInvalidVariantType);
    EXPECT_EQ(v.varType(), OdVariant::kString);
    EXPECT_EQ(v.getString(), OdString(u"kept"));
}

// A string that tells how many strings share its text.
class SharedText : public OdString {
public:
    explicit SharedText(const OdChar* text) : OdString(text) {}
    OdInt32 sharers() const { return getData()->nRefs.load(); }
};

TEST(OdVariant, ChangingFromAStringReleasesIt)
{
    SharedText text(u"held text");
    OdVariant v;
    v.setString(text);
    EXPECT_EQ(text.sharers(), 2);  // shared, not copied
    EXPECT_EQ(v.getString(), text);
    v.setDouble(1.0);
    // Changing the type ran the string's destructor, which gave back the variant's share.
    EXPECT_EQ(text.sharers(), 1);
}

TEST(OdVariant, OneObjectSetTwiceHoldsOneReference)
{
    OdRxObjectPtr pObject = makeCounted();
    {
        OdVariant v;
        v.setRxObjectPtr(pObject);
        v.setRxObjectPtr(pObject);
        // One reference belongs to pObject and one to the variant; the second set adds none.
        EXPECT_EQ(pObject->refCount(), 2);
        EXPECT_EQ(v.getRxObjectPtr().get(), pObject.get());
        v.setRxObjectPtr(makeCounted());  // the first object is released
        EXPECT_EQ(pObject->refCount(), 1);
    }
    EXPECT_EQ(pObject->refCount(), 1);
}

TEST(OdVariant, DestroyingAnObjectArrayReleasesEveryObject)
{
    g_destroyed = 0;
    {
        TestVariant v;
        v.setVarType(OdVariant::kRxObjectPtr | OdVariant::kArray);
        EXPECT_EQ(v.varType(), 137);
        OdRxObjectPtrArray& objects = v.value<OdRxObjectPtrArray>();
        for (int i = 0; i < 3; ++i)
            objects.append(makeCounted());
    }
    // The temporaries from makeCounted() are gone by now, so the array held the last references
    // and its destruction ends the three objects.
    EXPECT_EQ(g_destroyed, 3);
}

TEST(OdVariant, SharedArrayOutlivesTheVariant)
{
    g_destroyed = 0;
    OdRxObjectPtrArray kept;
    {
        TestVariant v;
        v.setVarType(137);
        v.value<OdRxObjectPtrArray>().append(makeCounted());
        // Both arrays now share one buffer. The variant's destructor gives up its own reference
        // only, and the object lives on through kept.
        kept = v.value<OdRxObjectPtrArray>();
    }
    EXPECT_EQ(g_destroyed, 0);
    EXPECT_EQ(kept.size(), 1u);
}

TEST(OdVariant, EmptyArraysCountTheirReferenceOnTheSharedBuffer)
{
    const OdInt32 before = emptyArrayRefs();
    {
        TestVariant a;
        TestVariant b;
        a.setVarType(OdVariant::kString | OdVariant::kArray);
        b.setVarType(OdVariant::kDouble | OdVariant::kArray);
        // A default-constructed array points at the shared empty buffer and counts there, whatever
        // its element type, so two arrays add two.
        EXPECT_EQ(emptyArrayRefs(), before + 2);
        // Leaving the array type destroys the array, which returns one reference.
        b.setVarType(OdVariant::kBool);
        EXPECT_EQ(emptyArrayRefs(), before + 1);
    }
    EXPECT_EQ(emptyArrayRefs(), before);
}

// A database-layer value type: a counted slot that records its life.
int g_databaseValues = 0;
class CountingFactory : public OdVariant::TypeFactory {
public:
    void construct(void* pValue) const override
    {
        // A pattern other than zero tells this construction apart from the cleared area of a
        // number type.
        std::memset(pValue, 0xAB, OdVariant::kValueSize);
        ++g_databaseValues;
    }
    void destroy(void*) const override { --g_databaseValues; }
};

TEST(OdVariant, DatabaseTypesUseTheRegisteredFactory)
{
    // Static because the table keeps the bare pointer, and because the lambdas below can then use
    // it without a capture.
    static const CountingFactory factory;
    OdVariant::registerTypeFactory(12, &factory);
    EXPECT_EQ(OdVariant::typeFactory(12), &factory);
    {
        TestVariant v;
        v.setVarType(12);
        EXPECT_EQ(g_databaseValues, 1);
        EXPECT_EQ(v.bytes()[7], 0xAB);
        // The same code again has the same factory, so nothing is destroyed or constructed and the
        // count stays at 1.
        v.setVarType(12);
        EXPECT_EQ(g_databaseValues, 1);
    }
    EXPECT_EQ(g_databaseValues, 0);
    // Removed only after the variant is gone, since its destructor looks the factory up again. The
    // table outlasts this test, so the entry must not stay behind.
    OdVariant::registerTypeFactory(12, nullptr);
    EXPECT_EQ(OdVariant::typeFactory(12), nullptr);
    // 17 and 9 lie just outside the two ends of the range that can be registered.
    EXPECT_EQ(odErrorCodeOf([] { OdVariant::registerTypeFactory(17, &factory); }), eInvalidInput);
    EXPECT_EQ(odErrorCodeOf([] { OdVariant::registerTypeFactory(9, &factory); }), eInvalidInput);
}

}  // namespace
