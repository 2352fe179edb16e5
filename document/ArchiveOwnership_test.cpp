// Archive loads give every shape one owner: a shape a group holds may not be listed by a layer as
// well, in one layer or across a drawing's layers, and a shape or text written inside another goes
// with it when the load breaks off before a list takes it.
#include "annotation/VxDimStr.h"
#include "document/Layer.h"
#include "document/testing/TestKestraneDoc.h"
#include "shapes/VxGroupShape.h"
#include "shapes/testing/TestVertexShape.h"

#include "platform/testing/ArchiveTesting.h"
#include "platform/testing/GdiObjectCount.h"
#include "platform/testing/TestData.h"
#include "platform/testing/gtest_wine.h"

namespace {

int g_live = 0;

class COwnedShape : public CTestVertexShape {
    DECLARE_SERIAL(COwnedShape)

public:
    COwnedShape() : CTestVertexShape({{0x10000, 0x20000}}) { ++g_live; }
    ~COwnedShape() override { --g_live; }
};
IMPLEMENT_SERIAL(COwnedShape, CTestVertexShape, 1)

class COwnedText : public CVxDimStr {
    DECLARE_SERIAL(COwnedText)

public:
    COwnedText() { ++g_live; }
    explicit COwnedText(CVxShape* owner) : CVxDimStr(1, owner) { ++g_live; }
    ~COwnedText() override { --g_live; }
};
IMPLEMENT_SERIAL(COwnedText, CVxDimStr, 1)

void ReadLayer(CArchive& ar) { delete ar.ReadObject(RUNTIME_CLASS(CLayer)); }

}  // namespace

TEST(ArchiveOwnership, AShapeListedByALayerAndHeldByAGroupIsRefused) {
    for (bool groupFirst : {true, false}) {
        SCOPED_TRACE(groupFirst ? "inside a group, then listed" : "listed, then inside a group");
        const int before = g_live;
        Bytes bytes;
        {
            CLayer layer;
            auto* shape = new COwnedShape;
            auto* group = new CVxGroupShape(shape);
            layer.AddShapeAtBottom(groupFirst ? static_cast<CVxShape*>(group) : shape);
            layer.AddShapeAtBottom(groupFirst ? static_cast<CVxShape*>(shape) : group);
            bytes = StoreBytes([&](CArchive& ar) { ar.WriteObject(&layer); });
            // Owned once here: by the group, so the layer lets go of it without deleting it.
            EXPECT_EQ(layer.RemoveShape(shape), shape);
        }
        ASSERT_EQ(g_live, before);
        EXPECT_EQ(LoadFailure(bytes, ReadLayer), CArchiveException::badIndex);
        EXPECT_EQ(g_live, before);
    }
}

TEST(ArchiveOwnership, AShapeOfOneLayersGroupListedByAnotherLayerIsRefused) {
    const int before = g_live;
    Bytes bytes;
    {
        CTestKestraneDoc source;
        source.MakeNewDrawing();
        source.NewLayer("Second");
        auto* shape = new COwnedShape;
        source.GetLayer(0)->AddShapeAtBottom(new CVxGroupShape(shape));
        source.GetLayer(1)->AddShapeAtBottom(shape);
        bytes = StoreBytes([&](CArchive& ar) { source.Serialize(ar); }, &source);
        EXPECT_EQ(source.GetLayer(1)->RemoveShape(shape), shape);
    }
    ASSERT_EQ(g_live, before);
    {
        CTestKestraneDoc target;
        target.MakeNewDrawing();
        EXPECT_EQ(LoadFailure(bytes, [&](CArchive& ar) { target.Serialize(ar); }, &target),
                  CArchiveException::badIndex);
    }
    EXPECT_EQ(g_live, before);
}

// A group's member that names as its area text the text of another shape of the layer (as a
// damaged paste left one): deleting either would leave the other naming a text deleted. The layer
// is refused, whichever is written first, and nothing stays alive.
TEST(ArchiveOwnership, ATextNamedByAGroupsMemberAndAnotherShapeIsRefused) {
    for (bool groupFirst : {true, false}) {
        SCOPED_TRACE(groupFirst ? "the group first" : "the text's own shape first");
        const int before = g_live;
        Bytes bytes;
        {
            CLayer layer;
            auto* owner = new COwnedShape;
            auto* text = new COwnedText(owner);
            owner->SetDimStr(text);
            auto* member = new COwnedShape;
            auto* group = new CVxGroupShape(member);
            member->SetDimStr(text);
            text->SetTextOwner(owner);
            for (CVxShape* shape : {groupFirst ? static_cast<CVxShape*>(group) : owner, static_cast<CVxShape*>(text),
                                    groupFirst ? owner : static_cast<CVxShape*>(group)}) {
                layer.AddShapeAtBottom(shape);
            }
            bytes = StoreBytes([&](CArchive& ar) { ar.WriteObject(&layer); });
            member->DetachDimStr();
        }
        ASSERT_EQ(g_live, before);
        EXPECT_EQ(LoadFailure(bytes, ReadLayer), CArchiveException::badIndex);
        EXPECT_EQ(g_live, before);
    }
}

// A text and its owner, each written inside the other's record as the layer lists them: every
// cut of the stream is refused and leaves no shape or text alive, whichever record broke off.
TEST(ArchiveOwnership, ACutLayerLeavesNoTextOrOwnerBehind) {
    for (bool textFirst : {true, false}) {
        SCOPED_TRACE(textFirst ? "text listed first" : "owner listed first");
        const int before = g_live;
        Bytes bytes;
        {
            CLayer layer;
            auto* owner = new COwnedShape;
            auto* text = new COwnedText(owner);
            owner->SetDimStr(text);
            layer.AddShapeAtBottom(textFirst ? static_cast<CVxShape*>(text) : owner);
            layer.AddShapeAtBottom(textFirst ? static_cast<CVxShape*>(owner) : text);
            bytes = StoreBytes([&](CArchive& ar) { ar.WriteObject(&layer); });
        }
        ASSERT_EQ(g_live, before);
        ASSERT_EQ(LoadFailure(bytes, ReadLayer), -1);  // whole: read
        ASSERT_EQ(g_live, before);
        for (size_t cut = 1; cut < bytes.size(); ++cut) {
            const Bytes part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
            ASSERT_NE(LoadFailure(part, ReadLayer), -1) << cut;
            ASSERT_EQ(g_live, before) << "cut at " << cut;
        }
    }
}

// A shape read on its own, outside any load (as a copy through an archive is made), holds what its
// read made: the text written inside it, or the owner written inside a text. Deleting the shape,
// or a read that breaks off, leaves none of them alive.
TEST(ArchiveOwnership, AShapeReadOnItsOwnTakesWhatItsReadMadeWithIt) {
    const int before = g_live;
    for (bool textOnTop : {true, false}) {
        SCOPED_TRACE(textOnTop ? "the text, its owner inside" : "the owner, its text inside");
        Bytes bytes;
        {
            COwnedShape owner;
            COwnedText text(&owner);
            owner.SetDimStr(&text);
            bytes = StoreBytes([&](CArchive& ar) {
                ar.WriteObject(textOnTop ? static_cast<CVxShape*>(&text) : &owner);
            });
            owner.DetachDimStr();
        }
        ASSERT_EQ(g_live, before);
        const auto readAlone = [](CArchive& ar) { delete ar.ReadObject(RUNTIME_CLASS(CVxShape)); };
        ASSERT_EQ(LoadFailure(bytes, readAlone), -1);
        EXPECT_EQ(g_live, before);
        for (size_t cut = 1; cut < bytes.size(); ++cut) {
            const Bytes part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
            ASSERT_NE(LoadFailure(part, readAlone), -1) << cut;
            ASSERT_EQ(g_live, before) << "cut at " << cut;
        }
    }
}

// Damaged shape records read on their own: a rectangle whose area text holds its owner (refused),
// and a dimension text whose owner is written inside it (read). Each file's first byte chose the
// class of the run that made it.
TEST(ArchiveOwnership, ShapesReadOnTheirOwnLeakNothingTheirReadMade) {
    const char* const files[] = {"shape-text-owner-leak-refused.bin", "shape-dimstr-owner-leak.bin"};
    for (const char* file : files) {
        SCOPED_TRACE(file);
        const Bytes stored = ReadTestData("document", file);
        ASSERT_GT(stored.size(), 1u);
        const Bytes bytes(stored.begin() + 1, stored.end());
        const auto readAlone = [](CArchive& ar) { delete ar.ReadObject(RUNTIME_CLASS(CVxShape)); };
        // Once first: what the process keeps from its first read of these classes is no leak.
        LoadFailure(bytes, readAlone);
        const size_t heap = HeapBytesInUse();
        for (int i = 0; i < 3; ++i) LoadFailure(bytes, readAlone);
        EXPECT_EQ(HeapBytesInUse(), heap);
    }
}

// A group read on its own reads its own attached text, then opens a load for its members: the
// text stays the group's when that load ends, and goes with it.
TEST(ArchiveOwnership, AGroupReadOnItsOwnTakesItsOwnTextWithIt) {
    const int before = g_live;
    Bytes bytes;
    {
        COwnedShape owner;
        COwnedText text(&owner);
        CObList members;
        members.AddTail(new COwnedShape);
        CVxGroupShape group(members);
        group.SetDimStr(&text);
        bytes = StoreBytes([&](CArchive& ar) { ar.WriteObject(&group); });
        group.DetachDimStr();
    }
    ASSERT_EQ(g_live, before);
    const auto readAlone = [](CArchive& ar) { delete ar.ReadObject(RUNTIME_CLASS(CVxShape)); };
    ASSERT_EQ(LoadFailure(bytes, readAlone), -1);
    EXPECT_EQ(g_live, before);

    // The same made by damage: a bitmap became a group's attached text (its bitmap was left).
    const Bytes damaged = ReadTestData("document", "group-own-text-leak.bin");
    ASSERT_FALSE(damaged.empty());
    LoadFailure(damaged, readAlone);
    const size_t heap = HeapBytesInUse();
    const DWORD gdi = ProcessGdiObjectCount();
    for (int i = 0; i < 3; ++i) LoadFailure(damaged, readAlone);
    EXPECT_EQ(HeapBytesInUse(), heap);
    EXPECT_EQ(ProcessGdiObjectCount(), gdi);
}
