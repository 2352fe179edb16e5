// The archive's binary conventions, byte for byte, and its handling of damaged streams.
#include <afx.h>

#include "platform/testing/ArchiveTesting.h"
#include "platform/testing/gtest_wine.h"


namespace {

// Counts live test objects, so that failing loads can be checked for leaks.
struct LiveCount {
    static int& Value() {
        static int n = 0;
        return n;
    }
};

class CArcOne : public CObject {
    DECLARE_SERIAL(CArcOne)
public:
    CArcOne() { ++LiveCount::Value(); }
    explicit CArcOne(int32_t v) : CArcOne() { m_value = v; }
    ~CArcOne() override { --LiveCount::Value(); }
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar << m_value;
        } else {
            ar >> m_value;
        }
    }
    int32_t m_value = 0;
};
IMPLEMENT_SERIAL(CArcOne, CObject, 1)

class CArcTwo : public CObject {
    DECLARE_SERIAL(CArcTwo)
public:
    CArcTwo() { ++LiveCount::Value(); }
    ~CArcTwo() override { --LiveCount::Value(); }
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar << m_word;
        } else {
            ar >> m_word;
        }
    }
    WORD m_word = 0;
};
IMPLEMENT_SERIAL(CArcTwo, CObject, 2)

// A node that owns its child and refers to a peer it does not own.
class CArcNode : public CObject {
    DECLARE_SERIAL(CArcNode)
public:
    CArcNode() { ++LiveCount::Value(); }
    ~CArcNode() override {
        delete m_child;
        --LiveCount::Value();
    }
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar << m_value << m_child << m_peer << m_tail;
        } else {
            ar >> m_value >> m_child >> m_peer >> m_tail;
        }
    }
    int32_t m_value = 0;
    CArcNode* m_child = nullptr;
    CArcNode* m_peer = nullptr;
    int16_t m_tail = 0;
};
IMPLEMENT_SERIAL(CArcNode, CObject, 1)

// Reads schema 1 (a value) and schema 2 (a value and a name).
class CArcVersioned : public CObject {
    DECLARE_SERIAL(CArcVersioned)
public:
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar << m_value << m_name;
            return;
        }
        m_schemaSeen = ar.GetObjectSchema();
        m_schemaSeenAgain = ar.GetObjectSchema();
        ar >> m_value;
        if (m_schemaSeen >= 2) ar >> m_name;
    }
    int32_t m_value = 0;
    CString m_name;
    UINT m_schemaSeen = 0;
    UINT m_schemaSeenAgain = 0;
};
IMPLEMENT_SERIAL(CArcVersioned, CObject, VERSIONABLE_SCHEMA | 2)

class CArcEmpty : public CObject {
    DECLARE_SERIAL(CArcEmpty)
};
IMPLEMENT_SERIAL(CArcEmpty, CObject, 1)

// Dynamic but not serial: has no archive form.
class CArcDynamicOnly : public CObject {
    DECLARE_DYNAMIC(CArcDynamicOnly)
};
IMPLEMENT_DYNAMIC(CArcDynamicOnly, CObject)

const Bytes kOneRecord = Cat({{0xFF, 0xFF, 0x01, 0x00, 0x07, 0x00}, Text("CArcOne")});
const Bytes kTwoRecord = Cat({{0xFF, 0xFF, 0x02, 0x00, 0x07, 0x00}, Text("CArcTwo")});

TEST(CArchive, NumbersAreLittleEndianAtTheirWidth) {
    const Bytes bytes = StoreBytes([](CArchive& ar) {
        ar << static_cast<BYTE>(0x81) << static_cast<WORD>(0x1234) << static_cast<short>(-2)
           << static_cast<LONG>(0x01020304) << static_cast<DWORD>(0xA0B0C0D0) << static_cast<LONGLONG>(-1)
           << 1.0f << 2.0;
    });
    const Bytes want = {0x81, 0x34, 0x12, 0xFE, 0xFF, 0x04, 0x03, 0x02, 0x01, 0xD0, 0xC0, 0xB0, 0xA0,
                        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x80, 0x3F,
                        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40};
    EXPECT_EQ(bytes, want);
    LoadBytes(bytes, [](CArchive& ar) {
        BYTE b = 0;
        WORD w = 0;
        short s = 0;
        LONG l = 0;
        DWORD d = 0;
        LONGLONG q = 0;
        float f = 0;
        double g = 0;
        ar >> b >> w >> s >> l >> d >> q >> f >> g;
        EXPECT_EQ(b, 0x81);
        EXPECT_EQ(w, 0x1234);
        EXPECT_EQ(s, -2);
        EXPECT_EQ(l, 0x01020304);
        EXPECT_EQ(d, 0xA0B0C0D0u);
        EXPECT_EQ(q, -1);
        EXPECT_EQ(f, 1.0f);
        EXPECT_EQ(g, 2.0);
    });
}

TEST(CArchive, TwoObjectsOfOneClassAndOneOfAnother) {
    CArcOne a1(0x11223344);
    CArcOne a2(0x55667788);
    CArcTwo b;
    b.m_word = 0xBEEF;
    const Bytes bytes = StoreBytes([&](CArchive& ar) {
        ar << &a1 << &a2 << &b << &a1;
        ar.WriteObject(nullptr);
    });
    const Bytes want = Cat({
        kOneRecord, {0x44, 0x33, 0x22, 0x11},  // new class (index 1), a1 (index 2)
        {0x01, 0x80, 0x88, 0x77, 0x66, 0x55},  // class reference 1, a2 (index 3)
        kTwoRecord, {0xEF, 0xBE},              // new class (index 4), b (index 5)
        {0x02, 0x00},                          // a1 again
        {0x00, 0x00},                          // null
    });
    EXPECT_EQ(bytes, want);

    const int before = LiveCount::Value();
    LoadBytes(bytes, [](CArchive& ar) {
        CObject* r1 = nullptr;
        CObject* r2 = nullptr;
        CObject* r3 = nullptr;
        CObject* r4 = nullptr;
        CObject* r5 = reinterpret_cast<CObject*>(1);
        ar >> r1 >> r2 >> r3 >> r4 >> r5;
        ASSERT_TRUE(r1 && r2 && r3);
        EXPECT_TRUE(r1->IsKindOf(RUNTIME_CLASS(CArcOne)));
        EXPECT_EQ(static_cast<CArcOne*>(r1)->m_value, 0x11223344);
        EXPECT_EQ(static_cast<CArcOne*>(r2)->m_value, 0x55667788);
        EXPECT_TRUE(r3->IsKindOf(RUNTIME_CLASS(CArcTwo)));
        EXPECT_EQ(static_cast<CArcTwo*>(r3)->m_word, 0xBEEF);
        EXPECT_EQ(r4, r1);
        EXPECT_EQ(r5, nullptr);
        delete r1;
        delete r2;
        delete r3;
    });
    EXPECT_EQ(LiveCount::Value(), before);
}

struct CountCase {
    DWORD_PTR count;
    Bytes bytes;
};

TEST(CArchive, ObjectsReadAfterAMarkAreTold) {
    CArcOne a1(1);
    CArcOne a2(2);
    const Bytes bytes = StoreBytes([&](CArchive& ar) { ar << &a1 << &a2 << &a1; });
    LoadBytes(bytes, [](CArchive& ar) {
        CObject* r1 = nullptr;
        CObject* r2 = nullptr;
        CObject* again = nullptr;
        ar >> r1;
        const size_t mark = ar.GetLoadMark();
        ar >> r2 >> again;
        EXPECT_FALSE(ar.IsLoadedSince(mark, r1));
        EXPECT_EQ(again, r1);  // named again, not made again
        EXPECT_TRUE(ar.IsLoadedSince(mark, r2));
        EXPECT_FALSE(ar.IsLoadedSince(mark, nullptr));
        delete r1;
        delete r2;
    });
}

TEST(CArchive, CountsUseTheEscapeAbove0xFFFE) {
    const CountCase cases[] = {
        {0, {0x00, 0x00}},
        {0xFFFE, {0xFE, 0xFF}},
        {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {0x10000, {0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}},
        {0x12345678, {0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12}},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(StoreBytes([&](CArchive& ar) { ar.WriteCount(c.count); }), c.bytes);
        LoadBytes(c.bytes, [&](CArchive& ar) { EXPECT_EQ(ar.ReadCount(), c.count); });
    }
}

TEST(CArchive, ClassNameAndSchemaFromTheRuntimeClass) {
    EXPECT_STREQ(RUNTIME_CLASS(CArcOne)->m_lpszClassName, "CArcOne");
    EXPECT_EQ(RUNTIME_CLASS(CArcOne)->m_wSchema, 1u);
    EXPECT_EQ(RUNTIME_CLASS(CArcOne)->m_pBaseClass, RUNTIME_CLASS(CObject));
    EXPECT_EQ(CRuntimeClass::FromName("CArcTwo"), RUNTIME_CLASS(CArcTwo));
    EXPECT_EQ(CRuntimeClass::FromName("CArcDynamicOnly"), nullptr);  // only serial classes are registered
    EXPECT_EQ(CRuntimeClass::FromName("NoSuchClass"), nullptr);
    CObject* made = CRuntimeClass::CreateObject("CArcTwo");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetRuntimeClass(), RUNTIME_CLASS(CArcTwo));
    EXPECT_TRUE(made->IsSerializable());
    delete made;
    CArcDynamicOnly dynamicOnly;
    EXPECT_FALSE(dynamicOnly.IsSerializable());
    EXPECT_TRUE(dynamicOnly.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(dynamicOnly.IsKindOf(RUNTIME_CLASS(CArcOne)));
    EXPECT_EQ(RUNTIME_CLASS(CArcDynamicOnly)->CreateObject(), nullptr);
}

TEST(CArchive, ObjectWithoutArchiveFormIsRefused) {
    CArcDynamicOnly object;
    bool refused = false;
    try {
        StoreBytes([&](CArchive& ar) { ar << &object; });
    } catch (CNotSupportedException* e) {
        refused = true;
        e->Delete();
    }
    EXPECT_TRUE(refused);
}

// A ring of three nodes (each the peer of the one before) with a child under the first.
TEST(CArchive, CyclicGraphRoundTripsToTheSameObjects) {
    const int before = LiveCount::Value();
    {
        CArcNode a, b, c;
        a.m_value = 1;
        b.m_value = 2;
        c.m_value = 3;
        a.m_peer = &b;
        b.m_peer = &c;
        c.m_peer = &a;
        a.m_child = new CArcNode;
        a.m_child->m_value = 10;
        a.m_child->m_peer = &c;
        const Bytes bytes = StoreBytes([&](CArchive& ar) { ar << &a << &b << &c; });

        LoadBytes(bytes, [](CArchive& ar) {
            CArcNode* ra = nullptr;
            CArcNode* rb = nullptr;
            CArcNode* rc = nullptr;
            ar >> ra >> rb >> rc;
            ASSERT_TRUE(ra && rb && rc);
            EXPECT_EQ(ra->m_value, 1);
            EXPECT_EQ(rb->m_value, 2);
            EXPECT_EQ(rc->m_value, 3);
            EXPECT_EQ(ra->m_peer, rb);
            EXPECT_EQ(rb->m_peer, rc);
            EXPECT_EQ(rc->m_peer, ra);
            ASSERT_NE(ra->m_child, nullptr);
            EXPECT_EQ(ra->m_child->m_value, 10);
            EXPECT_EQ(ra->m_child->m_peer, rc);
            delete ra;
            delete rb;
            delete rc;
        });
    }
    EXPECT_EQ(LiveCount::Value(), before);
}

TEST(CArchive, VersionableClassReadsAnOlderSchema) {
    // Schema 1 carries only the value; the second object refers to the class by index.
    const Bytes bytes = Cat({{0xFF, 0xFF, 0x01, 0x00, 0x0D, 0x00},
                             Text("CArcVersioned"),
                             {0x2A, 0x00, 0x00, 0x00},
                             {0x01, 0x80, 0x2B, 0x00, 0x00, 0x00}});
    LoadBytes(bytes, [](CArchive& ar) {
        CArcVersioned* first = nullptr;
        CArcVersioned* second = nullptr;
        ar >> first >> second;
        ASSERT_TRUE(first && second);
        EXPECT_EQ(first->m_schemaSeen, 1u);
        EXPECT_EQ(first->m_schemaSeenAgain, static_cast<UINT>(-1));  // given once per object
        EXPECT_EQ(first->m_value, 42);
        EXPECT_EQ(second->m_schemaSeen, 1u);
        EXPECT_EQ(second->m_value, 43);
        delete first;
        delete second;
    });
}

TEST(CArchive, VersionableClassWritesItsSchemaWordWithoutTheFlag) {
    CArcVersioned v;
    v.m_value = 5;
    v.m_name = "ab";
    const Bytes bytes = StoreBytes([&](CArchive& ar) { ar << &v; });
    EXPECT_EQ(bytes, Cat({{0xFF, 0xFF, 0x02, 0x00, 0x0D, 0x00},
                          Text("CArcVersioned"),
                          {0x05, 0x00, 0x00, 0x00, 0x02, 'a', 'b'}}));
    LoadBytes(bytes, [](CArchive& ar) {
        CArcVersioned* r = nullptr;
        ar >> r;
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->m_schemaSeen, 2u);
        EXPECT_EQ(r->m_name, "ab");
        delete r;
    });
}

// More than 0x7FFE map entries: indexes from 0x7FFF on are written after the 0x7FFF tag as
// 32 bits, with the top bit for a class.
TEST(CArchive, BigIndexEscape) {
    constexpr int kCount = 0x7FFF;  // indexes 2 .. 0x8000 after the class at 1
    std::vector<CArcEmpty*> objects;
    for (int i = 0; i < kCount; ++i) objects.push_back(new CArcEmpty);
    CArcOne late1(7);
    CArcOne late2(8);
    const Bytes bytes = StoreBytes([&](CArchive& ar) {
        for (CArcEmpty* o : objects) ar << o;
        ar << objects[0] << objects[0x7FFC] << objects[0x7FFD] << objects[kCount - 1];
        ar << &late1 << &late2;
    });
    const Bytes head = Cat({{0xFF, 0xFF, 0x01, 0x00, 0x09, 0x00}, Text("CArcEmpty")});
    ASSERT_GT(bytes.size(), head.size());
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(head.size())), head);
    // Objects after the first are class references; 0x7FFD and on use the big form.
    EXPECT_EQ(Bytes(bytes.begin() + static_cast<long>(head.size()), bytes.begin() + static_cast<long>(head.size()) + 2),
              (Bytes{0x01, 0x80}));
    const Bytes tail = Cat({
        {0x02, 0x00},                                     // objects[0], index 2
        {0xFE, 0x7F},                                     // objects[0x7FFC], index 0x7FFE
        {0xFF, 0x7F, 0xFF, 0x7F, 0x00, 0x00},             // objects[0x7FFD], index 0x7FFF
        {0xFF, 0x7F, 0x00, 0x80, 0x00, 0x00},             // objects[0x7FFE], index 0x8000
        kOneRecord, {0x07, 0x00, 0x00, 0x00},             // class CArcOne at 0x8001, late1 at 0x8002
        {0xFF, 0x7F, 0x01, 0x80, 0x00, 0x80, 0x08, 0x00, 0x00, 0x00},  // class reference 0x8001
    });
    ASSERT_GT(bytes.size(), tail.size());
    EXPECT_EQ(Bytes(bytes.end() - static_cast<long>(tail.size()), bytes.end()), tail);

    LoadBytes(bytes, [&](CArchive& ar) {
        std::vector<CObject*> read;
        for (int i = 0; i < kCount + 6; ++i) {
            CObject* o = nullptr;
            ar >> o;
            read.push_back(o);
        }
        EXPECT_EQ(read[kCount + 0], read[0]);
        EXPECT_EQ(read[kCount + 1], read[0x7FFC]);
        EXPECT_EQ(read[kCount + 2], read[0x7FFD]);
        EXPECT_EQ(read[kCount + 3], read[kCount - 1]);
        ASSERT_TRUE(read[kCount + 5]->IsKindOf(RUNTIME_CLASS(CArcOne)));
        EXPECT_EQ(static_cast<CArcOne*>(read[kCount + 5])->m_value, 8);
        for (int i = 0; i < kCount; ++i) delete read[i];
        delete read[kCount + 4];
        delete read[kCount + 5];
    });
    for (CArcEmpty* o : objects) delete o;
}

struct BadStream {
    const char* name;
    Bytes bytes;
    const CRuntimeClass* requested;
    int cause;
};

TEST(CArchive, DamagedStreamsRaiseTheMatchingCause) {
    const BadStream cases[] = {
        {"empty", {}, nullptr, CArchiveException::endOfFile},
        {"half a tag", {0xFF}, nullptr, CArchiveException::endOfFile},
        {"name cut short", Cat({{0xFF, 0xFF, 0x01, 0x00, 0x07, 0x00}, Text("CArc")}), nullptr,
         CArchiveException::endOfFile},
        {"data cut short", Cat({kOneRecord, {0x01, 0x02}}), nullptr, CArchiveException::endOfFile},
        {"unknown class", Cat({{0xFF, 0xFF, 0x01, 0x00, 0x07, 0x00}, Text("CNoSuch"), {0, 0, 0, 0}}), nullptr,
         CArchiveException::badClass},
        {"name with a null inside", Cat({{0xFF, 0xFF, 0x01, 0x00, 0x08, 0x00}, Text("CArcOne"), {0x00}}), nullptr,
         CArchiveException::badClass},
        {"overlong name", Cat({{0xFF, 0xFF, 0x01, 0x00, 0xFF, 0x7F}, Text("CArcOne")}), nullptr,
         CArchiveException::badClass},
        {"newer schema", Cat({{0xFF, 0xFF, 0x02, 0x00, 0x07, 0x00}, Text("CArcOne"), {0, 0, 0, 0}}), nullptr,
         CArchiveException::badSchema},
        {"older schema", Cat({{0xFF, 0xFF, 0x00, 0x00, 0x07, 0x00}, Text("CArcOne"), {0, 0, 0, 0}}), nullptr,
         CArchiveException::badSchema},
        {"another class than asked for", Cat({kOneRecord, {0, 0, 0, 0}}), RUNTIME_CLASS(CArcTwo),
         CArchiveException::badClass},
        {"object reference out of range", {0x05, 0x00}, nullptr, CArchiveException::badIndex},
        {"class reference out of range", {0x09, 0x80, 0x00, 0x00}, nullptr, CArchiveException::badIndex},
        {"class reference to index 0", {0x00, 0x80}, nullptr, CArchiveException::badIndex},
        {"big object reference out of range", {0xFF, 0x7F, 0x00, 0x00, 0x01, 0x00}, nullptr,
         CArchiveException::badIndex},
    };
    const int before = LiveCount::Value();
    for (const BadStream& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ArchiveCause([&] { LoadBytes(c.bytes, [&](CArchive& ar) { ar.ReadObject(c.requested); }); }),
                  c.cause);
    }
    EXPECT_EQ(LiveCount::Value(), before);
}

TEST(CArchive, ReferencesOfTheWrongKindRaiseBadIndex) {
    // After a class record, index 1 is a class: an object reference to it is damage.
    const Bytes objectRefToClass = Cat({kOneRecord, {0x01, 0x00, 0x00, 0x00}, {0x01, 0x00}});
    const Bytes classRefToObject = Cat({kOneRecord, {0x01, 0x00, 0x00, 0x00}, {0x02, 0x80}});
    for (const Bytes* bytes : {&objectRefToClass, &classRefToObject}) {
        EXPECT_EQ(ArchiveCause([&] {
                      LoadBytes(*bytes, [](CArchive& ar) {
                          CArcOne* first = nullptr;
                          ar >> first;
                          delete first;
                          ar.ReadObject(nullptr);
                      });
                  }),
                  CArchiveException::badIndex);
    }
}

// Each object is first written where it is owned; other references are back-references, one
// of them to an object still being read. Whatever was read completely belongs to the caller;
// whatever was being read is deleted with what it owns.
TEST(CArchive, EveryTruncationOfANestedGraphFailsWithoutLeaks) {
    CArcNode a, b;
    a.m_value = 1;
    a.m_child = new CArcNode;
    a.m_child->m_value = 2;
    a.m_child->m_peer = &a;
    b.m_peer = a.m_child;
    b.m_child = new CArcNode;
    b.m_child->m_peer = &b;
    const Bytes full = StoreBytes([&](CArchive& ar) { ar << &a << &b; });

    const int before = LiveCount::Value();
    for (int round = 0; round < 20; ++round) {
        for (size_t len = 0; len < full.size(); ++len) {
            SCOPED_TRACE(len);
            const Bytes cut(full.begin(), full.begin() + static_cast<long>(len));
            CArcNode* ra = nullptr;
            CArcNode* rb = nullptr;
            const int cause = ArchiveCause([&] { LoadBytes(cut, [&](CArchive& ar) { ar >> ra >> rb; }); });
            EXPECT_EQ(cause, CArchiveException::endOfFile);
            EXPECT_EQ(rb, nullptr);
            delete ra;  // the caller owns what was read completely
            ASSERT_EQ(LiveCount::Value(), before);
        }
    }
}

TEST(CArchive, WrongDirectionRaises) {
    EXPECT_EQ(ArchiveCause([] {
                  StoreBytes([](CArchive& ar) {
                      int v = 0;
                      ar >> v;
                  });
              }),
              CArchiveException::writeOnly);
    EXPECT_EQ(ArchiveCause([] { LoadBytes({0, 0, 0, 0}, [](CArchive& ar) { ar << 1; }); }),
              CArchiveException::readOnly);
}

TEST(CArchive, RawBlocksAndShortReads) {
    const Bytes bytes = StoreBytes([](CArchive& ar) {
        const BYTE block[5] = {1, 2, 3, 4, 5};
        ar.Write(block, sizeof(block));
    });
    EXPECT_EQ(bytes, (Bytes{1, 2, 3, 4, 5}));
    LoadBytes(bytes, [](CArchive& ar) {
        BYTE block[8] = {};
        EXPECT_EQ(ar.Read(block, 3), 3u);
        EXPECT_EQ(ar.Read(block, 8), 2u);  // a raw read stops at the end
        EXPECT_EQ(block[1], 5);
        EXPECT_EQ(ar.Read(block, 8), 0u);
    });
    EXPECT_EQ(ArchiveCause([&] {
                  LoadBytes(bytes, [](CArchive& ar) {
                      BYTE block[8];
                      ar.EnsureRead(block, 8);
                  });
              }),
              CArchiveException::endOfFile);
}

// Blocks larger than the buffer and values straddling buffer boundaries.
TEST(CArchive, SmallBufferKeepsTheStreamIntact) {
    CBufferReadMemFile file;
    Bytes big(1000);
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 7);
    {
        CArchive ar(&file, CArchive::store, 128);
        for (int i = 0; i < 100; ++i) ar << static_cast<DWORD>(i * 0x01010101u) << static_cast<BYTE>(i);
        ar.Write(big.data(), static_cast<UINT>(big.size()));
        ar << static_cast<WORD>(0xABCD);
    }  // the destructor flushes
    EXPECT_EQ(file.GetLength(), 100u * 5 + 1000 + 2);
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load, 128);
    for (int i = 0; i < 100; ++i) {
        DWORD d = 0;
        BYTE b = 0;
        ar >> d >> b;
        ASSERT_EQ(d, static_cast<DWORD>(i * 0x01010101u));
        ASSERT_EQ(b, i);
    }
    Bytes back(1000);
    EXPECT_EQ(ar.Read(back.data(), 1000), 1000u);
    EXPECT_EQ(back, big);
    WORD w = 0;
    ar >> w;
    EXPECT_EQ(w, 0xABCD);
}

// A null object tag reads the same wherever it falls in the buffer, also split across two
// fills; a lone zero byte at the end of the stream is a cut tag.
TEST(CArchive, NullTagAcrossTheBufferEdge) {
    for (size_t lead : {size_t{125}, size_t{126}, size_t{127}, size_t{128}, size_t{129}}) {
        SCOPED_TRACE(lead);
        LoadBytesAfter(lead, {0x00, 0x00, 0x00, 0x00, 0x00}, [](CArchive& ar) {
            EXPECT_EQ(ar.ReadObject(nullptr), nullptr);
            EXPECT_EQ(ar.ReadObject(RUNTIME_CLASS(CArcOne)), nullptr);
            EXPECT_EQ(ArchiveCause([&] { ar.ReadObject(nullptr); }), CArchiveException::endOfFile);
        });
    }
}

// Closing a loading archive gives back what it read ahead, so the file continues where the
// archive's data ended: read through the buffer, and from a plain memory file read in place.
TEST(CArchive, ClosingALoadingArchiveLeavesTheFileAfterItsData) {
    CMemFile plain;
    CBufferReadMemFile buffered;
    for (CMemFile* file : {static_cast<CMemFile*>(&plain), static_cast<CMemFile*>(&buffered)}) {
        SCOPED_TRACE(file == &plain ? "in place" : "through the buffer");
        const BYTE data[6] = {1, 0, 2, 0, 3, 0};
        file->Write(data, sizeof(data));
        file->SeekToBegin();
        CArchive ar(file, CArchive::load);
        WORD w = 0;
        ar >> w;
        ar.Close();
        EXPECT_EQ(file->GetPosition(), 2u);
        EXPECT_EQ(ar.GetFile(), nullptr);
        BYTE rest[4] = {};
        EXPECT_EQ(file->Read(rest, sizeof(rest)), 4u);
        EXPECT_EQ(rest[2], 3);
    }
}

// A plain memory file is read where its bytes lie: the archive sees the whole rest of the file at
// once (no copy a buffer-full at a time), and a later archive over the same file goes on from
// where the first one's data ended.
TEST(CArchive, APlainMemoryFileIsReadInPlace) {
    CMemFile file;
    Bytes data(10000);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 13);
    file.Write(data.data(), static_cast<UINT>(data.size()));
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load, 128);
        BYTE first = 0;
        ar >> first;
        EXPECT_EQ(first, data[0]);
        const BYTE* rest = ar.PeekBuffered(data.size() - 1);
        ASSERT_NE(rest, nullptr);
        EXPECT_TRUE(std::equal(rest, rest + data.size() - 1, data.begin() + 1));
        EXPECT_EQ(ar.PeekBuffered(data.size()), nullptr);
        ar.TakeBuffered(4999);
    }
    EXPECT_EQ(file.GetPosition(), 5000u);
    CArchive ar(&file, CArchive::load, 128);
    Bytes back(5000);
    EXPECT_EQ(ar.Read(back.data(), 6000), 5000u);
    EXPECT_TRUE(std::equal(back.begin(), back.end(), data.begin() + 5000));
}

// A plain memory file is written where its bytes will lie, and keeps what a file written
// through the buffer keeps: values across the room's edge, blocks larger than the buffer, a flush
// and then the file written by another hand, an abort that drops what was not flushed, a file
// written inside its data, and a fixed buffer that takes exactly what fits and refuses more.
TEST(CArchive, APlainMemoryFileIsWrittenInPlaceAsThroughTheBuffer) {
    Bytes big(5000);
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 11);
    auto bytesOf = [](CMemFile& file) {
        Bytes out(static_cast<size_t>(file.GetLength()));
        file.SeekToBegin();
        file.Read(out.data(), static_cast<UINT>(out.size()));
        return out;
    };
    auto write = [&](CMemFile& file) {
        CArchive ar(&file, CArchive::store, 128);
        for (int i = 0; i < 3000; ++i) ar << static_cast<DWORD>(i * 0x01010101u) << static_cast<BYTE>(i);
        ar.Write(big.data(), static_cast<UINT>(big.size()));
        ar << static_cast<WORD>(0xABCD);
        ar.Flush();
        const BYTE own[3] = {7, 8, 9};
        file.Write(own, sizeof(own));
        ar << static_cast<DWORD>(0x12345678);
        ar.Close();
        return bytesOf(file);
    };
    CMemFile plain;
    CBufferReadMemFile buffered;
    const Bytes expected = write(buffered);
    EXPECT_EQ(expected.size(), 3000u * 5 + 5000 + 2 + 3 + 4);
    EXPECT_EQ(write(plain), expected);

    for (bool isPlain : {true, false}) {
        SCOPED_TRACE(isPlain ? "in place" : "through the buffer");
        CBufferReadMemFile subclass;
        CMemFile direct;
        CMemFile& file = isPlain ? direct : subclass;
        {
            CArchive ar(&file, CArchive::store);
            ar << static_cast<DWORD>(1);
            ar.Flush();
            ar << static_cast<DWORD>(2);
            ar.Abort();
        }
        EXPECT_EQ(bytesOf(file), (Bytes{1, 0, 0, 0}));

        file.SeekToBegin();
        {
            CArchive ar(&file, CArchive::store);
            ar << static_cast<WORD>(0x0302) << static_cast<DWORD>(0x07060504);
        }
        EXPECT_EQ(bytesOf(file), (Bytes{2, 3, 4, 5, 6, 7}));

        BYTE fixedBytes[6] = {};
        CBufferReadMemFile fixedSubclass(fixedBytes, sizeof(fixedBytes));
        CMemFile fixedDirect(fixedBytes, sizeof(fixedBytes));
        CMemFile& fixed = isPlain ? fixedDirect : fixedSubclass;
        fixed.SetLength(0);
        {
            CArchive ar(&fixed, CArchive::store);
            ar << static_cast<WORD>(0x0201) << static_cast<DWORD>(0x06050403);
        }
        EXPECT_EQ(bytesOf(fixed), (Bytes{1, 2, 3, 4, 5, 6}));
        fixed.SetLength(0);
        CArchive ar(&fixed, CArchive::store);
        ar << static_cast<DWORD>(1) << static_cast<DWORD>(2);
        EXPECT_EQ(ArchiveCause([&] { ar.Flush(); }), -2);  // the file's own memory error
        ar.Abort();
    }
}

TEST(CArchive, MappedObjectIsWrittenAsAReference) {
    CArcOne mapped(1);
    const Bytes bytes = StoreBytes([&](CArchive& ar) {
        ar.MapObject(&mapped);
        ar << &mapped;
    });
    EXPECT_EQ(bytes, (Bytes{0x01, 0x00}));
    LoadBytes(bytes, [&](CArchive& ar) {
        ar.MapObject(&mapped);
        CArcOne* r = nullptr;
        ar >> r;
        EXPECT_EQ(r, &mapped);
    });
}

TEST(CArchive, StoreParamsMidStreamKeepTheIndexesGiven) {
    // Room made after objects were written moves them in the map; later mentions still name them.
    std::vector<CArcOne> objects(40);
    const Bytes bytes = StoreBytes([&](CArchive& ar) {
        for (CArcOne& one : objects) ar << &one;
        ar.SetStoreParams(5000);
        for (CArcOne& one : objects) ar << &one;
    });
    const Bytes unreserved = StoreBytes([&](CArchive& ar) {
        for (int pass = 0; pass < 2; ++pass)
            for (CArcOne& one : objects) ar << &one;
    });
    EXPECT_EQ(bytes, unreserved);
    // The second pass is all back-references: the class is index 1, the objects 2 to 41.
    const size_t second = bytes.size() - 2 * objects.size();
    for (size_t i = 0; i < objects.size(); ++i) {
        EXPECT_EQ(bytes[second + 2 * i], i + 2) << i;
        EXPECT_EQ(bytes[second + 2 * i + 1], 0) << i;
    }
}

// The map's array is kept from one archive to the next: what an earlier store entered names
// nothing in a later one, which numbers its classes and objects from 1 again.
TEST(CArchive, AStoreAfterAnotherGivesTheSameIndexes) {
    std::vector<CArcOne> objects(3000);
    auto twice = [&](bool reversed, UINT reserve) {
        return StoreBytes([&](CArchive& ar) {
            if (reserve != 0) ar.SetStoreParams(reserve);
            for (int pass = 0; pass < 2; ++pass) {
                for (size_t i = 0; i < objects.size(); ++i) ar << &objects[reversed ? objects.size() - 1 - i : i];
            }
        });
    };
    const Bytes first = twice(false, 0);
    // The second pass is all back-references: the class is index 1, the objects 2 to 3001.
    auto expectReferences = [&](const Bytes& bytes) {
        const size_t second = bytes.size() - 2 * objects.size();
        for (size_t i = 0; i < objects.size(); ++i) {
            const unsigned index = bytes[second + 2 * i] | (bytes[second + 2 * i + 1] << 8);
            ASSERT_EQ(index, i + 2) << i;
        }
    };
    expectReferences(first);
    const Bytes reversed = twice(true, 0);
    EXPECT_EQ(reversed.size(), first.size());
    expectReferences(reversed);
    EXPECT_EQ(twice(false, 0), first);
    EXPECT_EQ(twice(false, 10), first);
    EXPECT_EQ(twice(false, 100000), first);
    EXPECT_EQ(twice(false, 0), first);
}

TEST(CArchive, ClassesAloneThroughSerializeClass) {
    const Bytes bytes = StoreBytes([](CArchive& ar) {
        ar.SerializeClass(RUNTIME_CLASS(CArcTwo));
        ar.WriteClass(RUNTIME_CLASS(CArcTwo));
    });
    EXPECT_EQ(bytes, Cat({kTwoRecord, {0x01, 0x80}}));
    LoadBytes(bytes, [](CArchive& ar) {
        ar.SerializeClass(RUNTIME_CLASS(CArcTwo));
        EXPECT_EQ(ar.GetObjectSchema(), 2u);
        UINT schema = 0;
        EXPECT_EQ(ar.ReadClass(RUNTIME_CLASS(CObject), &schema), RUNTIME_CLASS(CArcTwo));
        EXPECT_EQ(schema, 2u);
    });
}

TEST(CArchive, DocumentPointerAndFileName) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    EXPECT_EQ(ar.m_pDocument, nullptr);
    EXPECT_EQ(ar.GetFile(), &file);
    EXPECT_TRUE(ar.IsStoring());
    EXPECT_FALSE(ar.IsLoading());
}

TEST(CArchive, LinesOfText) {
    const Bytes bytes = StoreBytes([](CArchive& ar) { ar.WriteString("one\r\ntwo\nthree"); });
    LoadBytes(bytes, [](CArchive& ar) {
        CString line;
        EXPECT_TRUE(ar.ReadString(line));
        EXPECT_EQ(line, "one");
        EXPECT_TRUE(ar.ReadString(line));
        EXPECT_EQ(line, "two");
        EXPECT_TRUE(ar.ReadString(line));
        EXPECT_EQ(line, "three");
        EXPECT_FALSE(ar.ReadString(line));
    });
}

}  // namespace
