// The framework's own readers (strings and the collections) fed mutated streams: refused with
// the framework's exceptions, never a crash, a hang or a memory blow-up, and nothing left behind.
#include <afx.h>
#include <afxcoll.h>
#include <afxtempl.h>

#include "platform/testing/ArchiveFuzzer.h"
#include "platform/testing/gtest_wine.h"

#include <set>

namespace {

constexpr int kQuickInputs = 2000;

class CMutatedItem : public CObject {
    DECLARE_SERIAL(CMutatedItem)

public:
    CMutatedItem() { ++Live(); }
    ~CMutatedItem() override { --Live(); }
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar << m_value << m_name;
        } else {
            ar >> m_value >> m_name;
        }
    }
    static int& Live() {
        static int n = 0;
        return n;
    }
    int32_t m_value = 0;
    CString m_name;
};
IMPLEMENT_SERIAL(CMutatedItem, CObject, 1)

// Runs the reader over mutated copies of what write stores and expects no fault.
template <typename Write, typename Read>
void ExpectSoundRefusals(const char* reader, Write&& write, Read&& read) {
    const Bytes sound = StoreBytes(write);
    const int live = CMutatedItem::Live();
    const MutationRun run = RunMutatedInputs(reader, sound, read, MutationInputCount(kQuickInputs), MutationSeed());
    for (const std::string& fault : run.faults) ADD_FAILURE() << fault;
    EXPECT_EQ(run.inputs, run.read + run.refused + static_cast<int>(run.faults.size()));
    EXPECT_GT(run.refused, 0);
    EXPECT_EQ(CMutatedItem::Live(), live);
}

// The objects a stream read into an array and a list, deleted once each (a stream may name one
// object twice, also across the two) when the reading is over, whether it failed or not. The
// collections themselves own nothing.
struct ReadObjects {
    CObArray array;
    CObList list;
    ~ReadObjects() {
        std::set<CObject*> all;
        for (INT_PTR i = 0; i < array.GetSize(); ++i) all.insert(array[i]);
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) all.insert(list.GetNext(pos));
        for (CObject* p : all) delete p;
    }
};

TEST(MutatedArchives, String) {
    const CString text("A drawing's layer name, long enough to be cut in many places");
    ExpectSoundRefusals("CString", [&](CArchive& ar) { ar << text << CString() << text; },
                        [](CArchive& ar) {
                            CString a, b, c;
                            ar >> a >> b >> c;
                        });
}

TEST(MutatedArchives, StringCollections) {
    CStringArray array;
    CStringList list;
    CMapStringToString map;
    for (const char* s : {"one", "", "three", "a longer fourth entry"}) {
        array.Add(s);
        list.AddTail(s);
        map[s] = CString(s) + "!";
    }
    ExpectSoundRefusals("strings", [&](CArchive& ar) {
            array.Serialize(ar);
            list.Serialize(ar);
            map.Serialize(ar);
        },
        [](CArchive& ar) {
            CStringArray a;
            CStringList l;
            CMapStringToString m;
            a.Serialize(ar);
            l.Serialize(ar);
            m.Serialize(ar);
        });
}

TEST(MutatedArchives, NumberArrays) {
    CByteArray bytes;
    CWordArray words;
    CDWordArray dwords;
    CArray<POINT, POINT> points;
    for (int i = 0; i < 6; ++i) {
        bytes.Add(static_cast<BYTE>(i * 40));
        words.Add(static_cast<WORD>(i * 4000));
        dwords.Add(static_cast<DWORD>(i) * 400000u);
        points.Add(POINT{i, -i});
    }
    ExpectSoundRefusals("numbers", [&](CArchive& ar) {
            bytes.Serialize(ar);
            words.Serialize(ar);
            dwords.Serialize(ar);
            points.Serialize(ar);
        },
        [](CArchive& ar) {
            CByteArray b;
            CWordArray w;
            CDWordArray d;
            CArray<POINT, POINT> p;
            b.Serialize(ar);
            w.Serialize(ar);
            d.Serialize(ar);
            p.Serialize(ar);
        });
}

TEST(MutatedArchives, ObjectCollections) {
    CMutatedItem first, second;
    first.m_value = 7;
    first.m_name = "first";
    second.m_name = "second";
    CObArray array;
    CObList list;
    array.Add(&first);
    array.Add(&second);
    array.Add(&first);  // a back-reference
    list.AddTail(&second);
    list.AddTail(static_cast<CObject*>(nullptr));
    list.AddTail(&first);
    ExpectSoundRefusals("objects", [&](CArchive& ar) {
            array.Serialize(ar);
            list.Serialize(ar);
        },
        [](CArchive& ar) {
            ReadObjects read;
            read.array.Serialize(ar);
            read.list.Serialize(ar);
        });
}

}  // namespace
