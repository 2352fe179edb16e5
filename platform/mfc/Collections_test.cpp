// Lists, arrays and maps: iteration, editing and archive forms.
#include <afx.h>
#include <afxtempl.h>

#include "platform/testing/ArchiveTesting.h"
#include "platform/testing/CountedNew.h"
#include "platform/testing/gtest_wine.h"

#include <set>
#include <string>


namespace {

// Number of CCollItem objects alive. Tests note it beforehand and compare afterwards, which
// reveals both leaks and items loaded twice.
int g_live = 0;

// A shape-like object: an id, a reference to another item of the same list (not owned).
class CCollItem : public CObject {
    DECLARE_SERIAL(CCollItem)
public:
    CCollItem() { ++g_live; }
    // Delegates to the default constructor so that the item is counted once, matching the single
    // decrement in the destructor.
    explicit CCollItem(int16_t id) : CCollItem() { m_id = id; }
    ~CCollItem() override { --g_live; }
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            // Storing m_ref writes the whole referenced item if the archive has not met it yet, so
            // items nest in the stream. Loading must read the fields in this same order.
            ar << m_id << m_ref;
        } else {
            ar >> m_id >> m_ref;
        }
    }
    int16_t m_id = 0;
    CCollItem* m_ref = nullptr;
};
// Schema 1 is written with the class name; a stream that claims schema 2 is refused in the damage
// test below.
IMPLEMENT_SERIAL(CCollItem, CObject, 1)

class CCollOther : public CObject {
    // A second serial class without data of its own, used as the foreign object in streams that
    // should hold CCollItem.
    DECLARE_SERIAL(CCollOther)
};
IMPLEMENT_SERIAL(CCollOther, CObject, 1)

void DeleteAll(CObList& list) {
    while (!list.IsEmpty()) delete list.RemoveHead();
}

// Joins the ids without a separator, which stays unambiguous as long as they are single digits.
// GetNext returns the current item and moves pos on, to null after the last.
std::string Ids(const CTypedPtrList<CObList, CCollItem*>& list) {
    std::string s;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) s += std::to_string(list.GetNext(pos)->m_id);
    return s;
}

// The items are locals: the list stores pointers and does not delete them, neither in RemoveAt nor
// in RemoveAll.
TEST(CObList, PositionsAndEditing) {
    CTypedPtrList<CObList, CCollItem*> list;
    CCollItem a(1), b(2), c(3), d(4);
    list.AddTail(&b);
    list.AddHead(&a);
    POSITION posC = list.AddTail(&c);
    EXPECT_EQ(Ids(list), "123");
    // posC still names the same element after an insertion next to it.
    list.InsertBefore(posC, &d);
    EXPECT_EQ(Ids(list), "1243");
    POSITION posD = list.Find(&d);
    ASSERT_NE(posD, nullptr);
    EXPECT_EQ(list.GetAt(posD), &d);
    EXPECT_EQ(list.Find(&d, posD), nullptr);  // searching after it
    list.RemoveAt(posD);
    EXPECT_EQ(Ids(list), "123");
    list.InsertAfter(list.GetHeadPosition(), &d);
    EXPECT_EQ(Ids(list), "1423");
    // Indexes start at 0: in "1423" index 2 is b. With four elements index 4 is past the end and
    // gives null.
    EXPECT_EQ(list.GetAt(list.FindIndex(2)), &b);
    EXPECT_EQ(list.FindIndex(4), nullptr);
    EXPECT_EQ(list.GetHead(), &a);
    EXPECT_EQ(list.GetTail(), &c);
    EXPECT_EQ(list.RemoveTail(), &c);
    EXPECT_EQ(list.GetCount(), 3);

    std::string backwards;
    for (POSITION pos = list.GetTailPosition(); pos != nullptr;) backwards += std::to_string(list.GetPrev(pos)->m_id);
    // RemoveTail took c and left "142", which reads "241" from the tail.
    EXPECT_EQ(backwards, "241");

    CTypedPtrList<CObList, CCollItem*> more;
    more.AddTail(&c);
    // Adding a list copies its pointers and leaves the source unchanged, so it can be added twice:
    // "142" becomes "1423", then "31423".
    list.AddTail(&more);
    list.AddHead(&more);
    EXPECT_EQ(Ids(list), "31423");
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
}

TEST(CObList, EmptyListAndNullPositionRaise) {
    CObList list;
    int raised = 0;
    // Each pass makes one wrong call, because a throw ends its try block. The total of 3 shows
    // that none of them passed silently.
    for (int i = 0; i < 3; ++i) {
        try {
            if (i == 0) list.GetHead();
            if (i == 1) list.RemoveTail();
            if (i == 2) {
                POSITION pos = nullptr;
                list.GetNext(pos);
            }
        } catch (CInvalidArgException* e) {
            ++raised;
            e->Delete();
        }
    }
    EXPECT_EQ(raised, 3);
}

TEST(CObList, ArchiveFormIsCountThenObjects) {
    CCollItem a(1), b(2);
    // The two items refer to each other, so b is first written inside a, and the list's own b
    // becomes a mere back reference.
    a.m_ref = &b;
    b.m_ref = &a;
    CObList list;
    list.AddTail(&a);
    list.AddTail(&b);
    // The cast picks the overload for a single element; a bare nullptr could also mean a list to
    // append.
    list.AddTail(static_cast<CObject*>(nullptr));
    const Bytes bytes = StoreBytes([&](CArchive& ar) { list.Serialize(ar); });
    // Classes and objects share one numbering from 1. FFFF announces a new class, followed by
    // schema 1, name length 9 and the name; that class gets index 1 and a gets 2. For b the class
    // is known, so 0x8001 is written, index 1 with the high bit set, and b becomes 3. Later
    // mentions are bare indexes, and 0 stands for null.
    const Bytes want = Cat({
        {0x03, 0x00},                                                         // count
        {0xFF, 0xFF, 0x01, 0x00, 0x09, 0x00}, Text("CCollItem"), {0x01, 0x00}, // a (index 2)
        {0x01, 0x80, 0x02, 0x00, 0x02, 0x00},                                 // a's reference: b (index 3) -> a
        {0x03, 0x00},                                                         // the list's b
        {0x00, 0x00},                                                         // null
    });
    EXPECT_EQ(bytes, want);
}

// A list whose objects refer to each other, forwards and backwards and to themselves.
TEST(CObList, ObjectGraphRoundTripsThroughAMemoryFile) {
    const int before = g_live;
    {
        CTypedPtrList<CObList, CCollItem*> list;
        for (int16_t i = 0; i < 5; ++i) list.AddTail(new CCollItem(i));
        CCollItem* items[5];
        int n = 0;
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) items[n++] = list.GetNext(pos);
        // Items 0, 3 and 1 form a ring, 2 refers to itself and 4 to nothing. Storing item 0
        // therefore writes 3 and then 1 inside it, and 1 refers back to 0 before 0 is complete.
        items[0]->m_ref = items[3];
        items[1]->m_ref = items[0];
        items[2]->m_ref = items[2];
        items[3]->m_ref = items[1];
        items[4]->m_ref = nullptr;

        CMemFile file(0x40000);
        {
            // The inner scope matters: the archive flushes its buffer to the file when it is
            // destroyed, which must happen before the file is rewound.
            CArchive ar(&file, CArchive::store, 4096);
            list.Serialize(ar);
        }
        file.SeekToBegin();
        CTypedPtrList<CObList, CCollItem*> back;
        {
            CArchive ar(&file, CArchive::load, 4096);
            back.Serialize(ar);
        }
        ASSERT_EQ(back.GetCount(), 5);
        CCollItem* r[5];
        n = 0;
        for (POSITION pos = back.GetHeadPosition(); pos != nullptr;) r[n++] = back.GetNext(pos);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(r[i]->m_id, i);
        // Comparing pointers shows that references lead to the loaded items themselves and not to
        // second copies.
        EXPECT_EQ(r[0]->m_ref, r[3]);
        EXPECT_EQ(r[1]->m_ref, r[0]);
        EXPECT_EQ(r[2]->m_ref, r[2]);
        EXPECT_EQ(r[3]->m_ref, r[1]);
        EXPECT_EQ(r[4]->m_ref, nullptr);
        // Five originals and five loaded items. A higher count would mean that a reference created
        // an item of its own.
        EXPECT_EQ(g_live, before + 10);
        // Each item sits in its list exactly once, so deleting through the lists frees it once;
        // following m_ref as well would delete it twice.
        DeleteAll(list);
        DeleteAll(back);
    }
    EXPECT_EQ(g_live, before);
}

TEST(CObList, FailingLoadsLeaveNothingBehind) {
    // References to earlier items and to the item itself: every item is first written where the
    // list owns it.
    CCollItem a(1), b(2), c(3);
    b.m_ref = &a;
    c.m_ref = &c;
    CObList list;
    list.AddTail(&a);
    list.AddTail(&b);
    list.AddTail(&c);
    const Bytes full = StoreBytes([&](CArchive& ar) { list.Serialize(ar); });

    // One broken stream, the cause its load must raise, and a name for the failure trace.
    struct Damaged {
        const char* name;
        Bytes bytes;
        int cause;
    };
    std::vector<Damaged> cases;
    // Cuts the good stream at each length from 0 to one byte short of the end, so the data runs
    // out at each possible point.
    for (size_t len = 0; len < full.size(); ++len) {
        cases.push_back({"truncated", Bytes(full.begin(), full.begin() + static_cast<long>(len)),
                         CArchiveException::endOfFile});
    }
    // Count 2, then a new class with schema 1 and a nine-letter name that no class is registered
    // under.
    cases.push_back({"unknown class", Cat({{0x02, 0x00, 0xFF, 0xFF, 0x01, 0x00, 0x09, 0x00}, Text("CCollNone")}),
                     CArchiveException::badClass});
    // Differs from a good one-item stream in the schema word: 2 where the class has 1.
    cases.push_back({"newer schema", Cat({{0x01, 0x00, 0xFF, 0xFF, 0x02, 0x00, 0x09, 0x00}, Text("CCollItem"),
                                          {0x01, 0x00, 0x00, 0x00}}),
                     CArchiveException::badSchema});
    // The reference inside an item must be an item.
    cases.push_back({"wrong class inside", Cat({{0x01, 0x00, 0xFF, 0xFF, 0x01, 0x00, 0x09, 0x00}, Text("CCollItem"),
                                                {0x01, 0x00, 0xFF, 0xFF, 0x01, 0x00, 0x0A, 0x00}, Text("CCollOther")}),
                     CArchiveException::badClass});

    const int before = g_live;
    // The repetition shows that a failed load leaves no state behind that would change the outcome
    // of a later one.
    for (int round = 0; round < 10; ++round) {
        for (const Damaged& c : cases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(c.bytes.size());
            CObList back;
            const int cause = ArchiveCause([&] { LoadBytes(c.bytes, [&](CArchive& ar) { back.Serialize(ar); }); });
            EXPECT_EQ(cause, c.cause);
            DeleteAll(back);  // the owner deletes what was read, as a document's DeleteContents does
            // Stops at the first difference, because each later comparison would inherit the wrong
            // count.
            ASSERT_EQ(g_live, before);
        }
    }
}

// A typed list holds only its type: a foreign object in the stream is damage.
TEST(CTypedPtrList, ForeignClassInTheStreamRaisesBadClass) {
    // The count is 2: an item with id 7 and a null reference, then an object of the other class,
    // whose name has 10 letters.
    const Bytes bytes = Cat({{0x02, 0x00, 0xFF, 0xFF, 0x01, 0x00, 0x09, 0x00}, Text("CCollItem"), {0x07, 0x00, 0x00, 0x00},
                             {0xFF, 0xFF, 0x01, 0x00, 0x0A, 0x00}, Text("CCollOther")});
    const int before = g_live;
    CTypedPtrList<CObList, CCollItem*> list;
    EXPECT_EQ(ArchiveCause([&] { LoadBytes(bytes, [&](CArchive& ar) { list.Serialize(ar); }); }),
              CArchiveException::badClass);
    // The item read before the failure stays in the list, and the caller has to delete it.
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetHead()->m_id, 7);
    delete list.RemoveHead();
    CTypedPtrArray<CObArray, CCollItem*> array;
    EXPECT_EQ(ArchiveCause([&] { LoadBytes(bytes, [&](CArchive& ar) { array.Serialize(ar); }); }),
              CArchiveException::badClass);
    // The size is the number of elements actually read, 1, and not the 2 that the stream
    // announced.
    ASSERT_EQ(array.GetSize(), 1);
    delete array[0];
    EXPECT_EQ(g_live, before);

    CObList plain;  // an untyped list takes any object
    LoadBytes(bytes, [&](CArchive& ar) { plain.Serialize(ar); });
    EXPECT_EQ(plain.GetCount(), 2);
    DeleteAll(plain);
}

TEST(CObArray, EditingAndArchive) {
    CTypedPtrArray<CObArray, CCollItem*> array;
    CCollItem a(1), b(2), c(3);
    // Add returns the index of the new element.
    EXPECT_EQ(array.Add(&a), 0);
    EXPECT_EQ(array.Add(&c), 1);
    array.InsertAt(1, &b);
    ASSERT_EQ(array.GetSize(), 3);
    EXPECT_EQ(array[1], &b);
    EXPECT_EQ(array.GetAt(2)->m_id, 3);
    // Writing at index 4 of a three-element array grows it to 5 and fills the gap at index 3 with
    // null.
    array.SetAtGrow(4, &a);
    EXPECT_EQ(array.GetSize(), 5);
    EXPECT_EQ(array[3], nullptr);
    // Removes the two elements at indexes 3 and 4, leaving a, b and c with an upper bound of 2.
    array.RemoveAt(3, 2);
    EXPECT_EQ(array.GetUpperBound(), 2);

    const Bytes bytes = StoreBytes([&](CArchive& ar) { array.Serialize(ar); });
    // The count is a 16-bit word with its low byte first, so 3 is stored as 03 00.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 2), (Bytes{0x03, 0x00}));
    const int before = g_live;
    CTypedPtrArray<CObArray, CCollItem*> back;
    // The old element is a local, so replacing the contents must drop the pointer without deleting
    // it.
    back.Add(&a);  // loading replaces the contents
    LoadBytes(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    ASSERT_EQ(back.GetSize(), 3);
    EXPECT_EQ(back[2]->m_id, 3);
    for (INT_PTR i = 0; i < back.GetSize(); ++i) delete back[i];
    EXPECT_EQ(g_live, before);

    int raised = 0;
    try {
        // Valid indexes are 0 to 2, so 3 is the first one refused.
        array.GetAt(3);
    } catch (CInvalidArgException* e) {
        ++raised;
        e->Delete();
    }
    try {
        // Index 2 itself is valid, but two elements from there would end at 4 in an array of 3, so
        // the range as a whole is refused.
        array.RemoveAt(2, 2);
    } catch (CInvalidArgException* e) {
        ++raised;
        e->Delete();
    }
    EXPECT_EQ(raised, 2);
}

TEST(CByteArray, ArchiveFormIsCountThenBytes) {
    CByteArray bytes;
    bytes.Add(1);
    bytes.Add(2);
    CWordArray words;
    words.Add(0x1234);
    CDWordArray dwords;
    dwords.Add(0xA1B2C3D4);
    CStringArray strings;
    strings.Add("ab");
    strings.Add(CString());
    const Bytes stored = StoreBytes([&](CArchive& ar) {
        bytes.Serialize(ar);
        words.Serialize(ar);
        dwords.Serialize(ar);
        strings.Serialize(ar);
    });
    // Each array starts with a 16-bit count. 0x1234 follows as 34 12 and 0xA1B2C3D4 as D4 C3 B2
    // A1. A string is a length byte and its characters, so the empty one is a single 00.
    const Bytes want = {0x02, 0x00, 0x01, 0x02,        0x01, 0x00, 0x34, 0x12, 0x01, 0x00, 0xD4,
                        0xC3, 0xB2, 0xA1, 0x02, 0x00, 0x02, 'a',  'b',  0x00};
    EXPECT_EQ(stored, want);
    // Nothing in the stream tells where an array begins or what it holds, so loading must use the
    // same types in the same order.
    LoadBytes(stored, [](CArchive& ar) {
        CByteArray b;
        CWordArray w;
        CDWordArray d;
        CStringArray s;
        b.Serialize(ar);
        w.Serialize(ar);
        d.Serialize(ar);
        s.Serialize(ar);
        EXPECT_EQ(b.GetSize(), 2);
        EXPECT_EQ(b[1], 2);
        EXPECT_EQ(w[0], 0x1234);
        EXPECT_EQ(d[0], 0xA1B2C3D4u);
        ASSERT_EQ(s.GetSize(), 2);
        EXPECT_EQ(s[0], "ab");
        EXPECT_TRUE(s[1].IsEmpty());
    });
}

TEST(CByteArray, HugeCountInAShortStreamFailsCleanly) {
    // Claims 0x7FFFFFFF bytes, carries two.
    const Bytes bytes = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0x01, 0x02};
    // FFFF in the 16-bit count says that a 32-bit count follows, here FF FF FF 7F. The load must
    // report the end of the file for it and not fail on a huge allocation first.
    EXPECT_EQ(ArchiveCause([&] {
                  LoadBytes(bytes, [](CArchive& ar) {
                      CByteArray b;
                      b.Serialize(ar);
                  });
              }),
              CArchiveException::endOfFile);
}

TEST(CStringList, ArchiveAndSearch) {
    CStringList list;
    list.AddTail("one");
    list.AddTail(CString("two"));
    // Find compares contents: the literal is not the object that was added.
    EXPECT_NE(list.Find("two"), nullptr);
    EXPECT_EQ(list.Find("three"), nullptr);
    const Bytes stored = StoreBytes([&](CArchive& ar) { list.Serialize(ar); });
    // Count 2, then each string as its length byte 3 and its three characters.
    EXPECT_EQ(stored, Cat({{0x02, 0x00, 0x03}, Text("one"), {0x03}, Text("two")}));
    CStringList back;
    LoadBytes(stored, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(back.GetTail(), "two");
}

// Untyped pointers mean nothing outside the running process, so storing raises
// CNotSupportedException. The last check shows that the refusal left the list as it was.
TEST(CPtrList, HasNoArchiveForm) {
    CPtrList list;
    int dummy = 0;
    list.AddTail(&dummy);
    bool refused = false;
    try {
        StoreBytes([&](CArchive& ar) { list.Serialize(ar); });
    } catch (CNotSupportedException* e) {
        refused = true;
        e->Delete();
    }
    EXPECT_TRUE(refused);
    EXPECT_EQ(list.GetHead(), &dummy);
}

TEST(CArray, ValuesAndArchive) {
    CArray<POINT, const POINT&> points;
    points.Add(POINT{1, 2});
    points.Add(POINT{-3, 4});
    // Inserts two copies at the front, so the former elements move to indexes 2 and 3.
    points.InsertAt(0, POINT{9, 9}, 2);
    EXPECT_EQ(points.GetSize(), 4);
    EXPECT_EQ(points[3].x, -3);
    // The argument refers into the array's own storage, which growing may move, so the value has
    // to survive that move.
    points.Add(points[0]);  // an element of the array itself
    EXPECT_EQ(points[4].y, 9);
    const Bytes stored = StoreBytes([&](CArchive& ar) { points.Serialize(ar); });
    // A 2-byte count and five points of two 4-byte coordinates: 2 + 5 * 8 = 42.
    EXPECT_EQ(stored.size(), 2u + 5 * 8);
    CArray<POINT, const POINT&> back;
    LoadBytes(stored, [&](CArchive& ar) { back.Serialize(ar); });
    ASSERT_EQ(back.GetSize(), 5);
    EXPECT_EQ(back[2].x, 1);

    CArray<CString> names;
    names.Add("a");
    // Growing from size 1 to 3 leaves index 1 as a default-constructed, empty string.
    names.SetAtGrow(2, "c");
    EXPECT_TRUE(names[1].IsEmpty());
    CArray<CString> copy;
    copy.Copy(names);
    copy.Append(names);
    // Copy replaces the contents with three names and Append adds the same three again.
    EXPECT_EQ(copy.GetSize(), 6);
    EXPECT_EQ(copy[5], "c");
}

TEST(CList, ValuesAndArchive) {
    CList<int, int> list;
    list.AddTail(5);
    list.AddTail(-6);
    list.AddHead(4);
    const Bytes stored = StoreBytes([&](CArchive& ar) { list.Serialize(ar); });
    // Each int takes four bytes, low byte first; -6 is 0xFFFFFFFA and so becomes FA FF FF FF.
    EXPECT_EQ(stored, (Bytes{0x03, 0x00, 4, 0, 0, 0, 5, 0, 0, 0, 0xFA, 0xFF, 0xFF, 0xFF}));
    CList<int, int> back;
    LoadBytes(stored, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(back.GetCount(), 3);
    EXPECT_EQ(back.GetTail(), -6);
    EXPECT_NE(back.Find(5), nullptr);
}

// A list emptied element by element and filled again takes the nodes it kept: the refill
// allocates nothing, and the elements' own memory still comes and goes with them.
TEST(CList, RemovedNodesServeTheNextElements) {
    CStringList list;
    // Strings of 40 characters need memory of their own, which lets the block count tell the
    // elements from the nodes.
    for (int i = 0; i < 1000; ++i) list.AddTail(CString('x', 40));
    const long filled = LiveNewBlocks();
    while (!list.IsEmpty()) list.RemoveHead();
    EXPECT_LT(LiveNewBlocks(), filled);  // the strings went, the nodes stayed
    const long emptied = LiveNewBlocks();
    // Empty strings allocate nothing here, so any rise in the block count could only come from new
    // nodes.
    for (int i = 0; i < 1000; ++i) list.AddHead(CString());
    EXPECT_EQ(LiveNewBlocks(), emptied);
    // The position stays valid while neighbours are inserted. Removing it afterwards leaves
    // "before" at index 500 and "after" at 501, with 1000 + 2 - 1 = 1001 elements.
    POSITION middle = list.FindIndex(500);
    list.InsertAfter(middle, "after");
    list.InsertBefore(middle, "before");
    list.RemoveAt(middle);
    EXPECT_EQ(list.GetCount(), 1001);
    EXPECT_EQ(list.GetAt(list.FindIndex(499)), "");
    EXPECT_EQ(list.GetAt(list.FindIndex(500)), "before");
    EXPECT_EQ(list.GetAt(list.FindIndex(501)), "after");
    list.RemoveAll();
    EXPECT_LT(LiveNewBlocks(), emptied);  // RemoveAll gives the nodes back
}

// A long list grows by blocks under 1 KB, whatever block size it was made with: a larger request
// would make the C heap merge the small blocks freed just before it.
TEST(CList, LongListsGrowBySmallBlocks) {
    // At 200 bytes an element, a block of 64 would need 12,800 bytes, so the requested block size
    // cannot simply be obeyed.
    struct Wide {
        char bytes[200] = {};
    };
    for (const INT_PTR blockSize : {INT_PTR{10}, INT_PTR{64}}) {
        SCOPED_TRACE(blockSize);
        CPtrList pointers(blockSize);
        CList<Wide> wide(blockSize);
        const size_t bytes = LiveNewBytes();
        const long blocks = LiveNewBlocks();
        for (int i = 0; i < 10000; ++i) pointers.AddTail(static_cast<void*>(nullptr));
        // Divides the growth in bytes by the growth in blocks, so the limit applies to the average
        // block allocated while filling, not to the largest one.
        EXPECT_LT((LiveNewBytes() - bytes) / static_cast<size_t>(LiveNewBlocks() - blocks), 1024U);
        const size_t pointerBytes = LiveNewBytes();
        const long pointerBlocks = LiveNewBlocks();
        for (int i = 0; i < 100; ++i) wide.AddTail(Wide{});
        EXPECT_LT((LiveNewBytes() - pointerBytes) / static_cast<size_t>(LiveNewBlocks() - pointerBlocks), 1024U);
        EXPECT_EQ(wide.GetCount(), 100);
    }
}

TEST(CMap, LookupIterationAndRemoval) {
    CMap<int, int, CString, const CString&> map;
    // Indexing a missing key creates its entry, and Format then fills the value in place. The keys
    // are multiples of 16 and thus share their low four bits, a hard case for a hash that used
    // those alone.
    for (int i = 0; i < 100; ++i) map[i * 16].Format("v%d", i);
    EXPECT_EQ(map.GetCount(), 100);
    CString value;
    ASSERT_TRUE(map.Lookup(160, value));
    // Key 160 is 10 * 16 and so was filled in the pass with i = 10.
    EXPECT_EQ(value, "v10");
    EXPECT_FALSE(map.Lookup(1, value));
    EXPECT_TRUE(map.RemoveKey(160));
    EXPECT_FALSE(map.RemoveKey(160));
    // Key 0 exists already, so this replaces its value and adds no entry.
    map.SetAt(0, "zero");

    std::set<int> seen;
    POSITION pos = map.GetStartPosition();
    while (pos != nullptr) {
        int key = 0;
        map.GetNextAssoc(pos, key, value);
        // The insertion fails for a key seen before, so no entry may be visited twice.
        EXPECT_TRUE(seen.insert(key).second);
        if (key == 0) {
            EXPECT_EQ(value, "zero");
        }
    }
    // One hundred entries less the one removed.
    EXPECT_EQ(seen.size(), 99u);
    map.RemoveAll();
    EXPECT_EQ(map.GetStartPosition(), nullptr);
}

TEST(CMapStringToOb, TypedLookupAndArchive) {
    CCollItem a(1), b(2);
    CTypedPtrMap<CMapStringToOb, CString, CCollItem*> map;
    map.SetAt("first", &a);
    map["second"] = &b;
    CCollItem* found = nullptr;
    EXPECT_TRUE(map.Lookup("second", found));
    EXPECT_EQ(found, &b);
    EXPECT_FALSE(map.Lookup("third", found));
    // A failed lookup must also clear the pointer, which still held &b from the call before.
    EXPECT_EQ(found, nullptr);

    const Bytes stored = StoreBytes([&](CArchive& ar) { map.Serialize(ar); });
    CTypedPtrMap<CMapStringToOb, CString, CCollItem*> back;
    // Taken while a and b are alive, so the comparison at the end concerns just the loaded items.
    const int before = g_live;
    LoadBytes(stored, [&](CArchive& ar) { back.Serialize(ar); });
    ASSERT_EQ(back.GetCount(), 2);
    POSITION pos = back.GetStartPosition();
    while (pos != nullptr) {
        CString key;
        CCollItem* item = nullptr;
        back.GetNextAssoc(pos, key, item);
        // The order of iteration is not assumed: each item is checked against its own key.
        EXPECT_EQ(item->m_id, key == "first" ? 1 : 2);
        delete item;
    }
    EXPECT_EQ(g_live, before);
}

TEST(CMapStringToString, ArchiveRoundTrip) {
    CMapStringToString map;
    map.SetAt("key", "value");
    const Bytes stored = StoreBytes([&](CArchive& ar) { map.Serialize(ar); });
    // The count 1, then the key followed by its value, each with a length byte.
    EXPECT_EQ(stored, Cat({{0x01, 0x00, 0x03}, Text("key"), {0x05}, Text("value")}));
    CMapStringToString back;
    LoadBytes(stored, [&](CArchive& ar) { back.Serialize(ar); });
    CString v;
    EXPECT_TRUE(back.Lookup("key", v));
    EXPECT_EQ(v, "value");
}

TEST(CMapPtrToPtr, PointerKeys) {
    int x = 0, y = 0;
    CMapPtrToPtr map;
    map.SetAt(&x, &y);
    void* v = nullptr;
    // The key is the address itself, not the int stored there.
    EXPECT_TRUE(map.Lookup(&x, v));
    EXPECT_EQ(v, &y);
    CMapWordToPtr words;
    words.SetAt(7, &x);
    EXPECT_TRUE(words.Lookup(7, v));
    EXPECT_EQ(v, &x);
    CTypedPtrMap<CMapStringToPtr, CString, int*> typed;
    typed["x"] = &x;
    int* p = nullptr;
    // The typed map hands back an int*, so the caller needs no cast from void*.
    EXPECT_TRUE(typed.Lookup("x", p));
    EXPECT_EQ(p, &x);
}

}  // namespace
