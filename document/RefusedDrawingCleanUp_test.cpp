// An archive drawing refused part way leaves only what its clean-up can delete: every shape and
// every link entry owned once, none deleted twice or through an object half made. Opened as File >
// Open opens it, a damaged drawing of every shape kind, with dimensions, texts and links inside
// groups, is refused with one message at every point its reader can stop, and deleting the
// half-read drawing leaves nothing behind.
#include "document/Layer.h"
#include "document/testing/DrawingFixtures.h"
#include "document/testing/LayerImage.h"
#include "document/testing/TestFiles.h"
#include "document/testing/TestKestraneDoc.h"
#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/ArchiveTesting.h"
#include "platform/testing/CountedNew.h"
#include "platform/testing/TestData.h"
#include "shapes/ShapeLoadScope.h"
#include "shapes/testing/TestVertexShape.h"

#include "platform/testing/gtest_wine.h"

#include <string>
#include <vector>

namespace {

using namespace drawing_fixtures;

int g_live = 0;

class CCleanUpShape : public CTestVertexShape {
    DECLARE_SERIAL(CCleanUpShape)

public:
    CCleanUpShape() : CTestVertexShape({{0x10000, 0x20000}, {0x30000, 0x40000}}) { ++g_live; }
    ~CCleanUpShape() override { --g_live; }
};
IMPLEMENT_SERIAL(CCleanUpShape, CTestVertexShape, 1)

// A link entry of one layer named again by the next layer's list: two lists would own it. The
// second layer is refused, and deleting both leaves every shape and entry deleted once.
TEST(RefusedDrawingCleanUp, ALinkEntryNamedAgainByAnotherLayerIsOwnedOnce) {
    const int live = g_live;
    Bytes bytes;
    {
        CLayerImage first;
        CLayerImage second;
        auto* a = new CCleanUpShape;
        auto* b = new CCleanUpShape;
        auto* c = new CCleanUpShape;
        first.shapes.AddTail(a);
        first.shapes.AddTail(b);
        second.shapes.AddTail(c);
        CLinkVertex ab(1, a, 0), ba(1, b, 1), cLink(2, c, 0);
        first.links.AddTail(&ab);
        first.links.AddTail(&ba);
        second.links.AddTail(&cLink);
        second.links.AddTail(&ab);
        bytes = StoreBytes([&](CArchive& ar) {
            ar.WriteObject(&first);
            ar.WriteObject(&second);
        });
        for (CObList* list : {&first.shapes, &second.shapes}) {
            while (!list->IsEmpty()) delete list->RemoveHead();
        }
    }
    ASSERT_EQ(g_live, live);
    const long blocks = LiveNewBlocks();
    CLayer* read = nullptr;
    EXPECT_EQ(LoadFailure(bytes,
                          [&](CArchive& ar) {
                              const CShapeLoadScope scope;
                              read = static_cast<CLayer*>(ar.ReadObject(RUNTIME_CLASS(CLayer)));
                              ASSERT_NE(read, nullptr);
                              EXPECT_EQ(read->GetLinks().GetCount(), 2);
                              delete ar.ReadObject(RUNTIME_CLASS(CLayer));
                          }),
              CArchiveException::badIndex);
    delete read;
    EXPECT_EQ(g_live, live);
    EXPECT_EQ(LiveNewBlocks(), blocks);
}

// A shape made by a link's reading (written inside the link), then taken as a member by a group
// that a later link's reading makes: two owners. The layer is refused and each goes once.
TEST(RefusedDrawingCleanUp, AShapeMadeByALinkIsNoGroupsMember) {
    const int live = g_live;
    Bytes bytes;
    {
        CLayerImage layer;
        auto* stray = new CCleanUpShape;
        auto* listed = new CCleanUpShape;
        auto* group = new CVxGroupShape(stray);
        layer.shapes.AddTail(listed);
        CLinkVertex toStray(1, stray, 0), toListed(1, listed, 0), toGroup(2, group, 0), toListed2(2, listed, 1);
        layer.links.AddTail(&toStray);
        layer.links.AddTail(&toListed);
        layer.links.AddTail(&toGroup);
        layer.links.AddTail(&toListed2);
        bytes = StoreBytes([&](CArchive& ar) { ar.WriteObject(&layer); });
        delete listed;
        delete group;
    }
    ASSERT_EQ(g_live, live);
    const long blocks = LiveNewBlocks();
    EXPECT_EQ(LoadFailure(bytes, [](CArchive& ar) { delete ar.ReadObject(RUNTIME_CLASS(CLayer)); }),
              CArchiveException::badIndex);
    EXPECT_EQ(g_live, live);
    EXPECT_EQ(LiveNewBlocks(), blocks);
}

// A drawing of every shape kind, dimensions and texts among them, with a group on a second layer
// whose members are linked to each other and to a shape beside the group.
Bytes EveryShapeWithLinkedGroups() {
    CTestKestraneDoc drawing;
    drawing.MakeNewDrawing();
    drawing.NewLayer("Linked");
    AddEveryShape(drawing, 0);
    AddLinkedGroup(drawing, 1);
    return StoreBytes([&](CArchive& ar) { drawing.Serialize(ar); }, &drawing);
}

struct Damage {
    const char* name;
    Bytes (*make)(const Bytes& sound, size_t at);
};

const Damage kDamages[] = {
    {"cut", [](const Bytes& sound, size_t at) { return Bytes(sound.begin(), sound.begin() + static_cast<long>(at)); }},
    {"24 of its own bytes inserted",
     [](const Bytes& sound, size_t at) {
         Bytes bytes = sound;
         const size_t from = at >= 24 ? at - 24 : 0;
         const Bytes repeated(sound.begin() + static_cast<long>(from), sound.begin() + static_cast<long>(at));
         bytes.insert(bytes.begin() + static_cast<long>(at), repeated.begin(), repeated.end());
         return bytes;
     }},
    {"a byte changed",
     [](const Bytes& sound, size_t at) {
         Bytes bytes = sound;
         bytes[at] = static_cast<uint8_t>(bytes[at] ^ 0xA5);
         return bytes;
     }},
};

struct Opened {
    bool opened;
    // Empty when it opened quietly or was refused with one message, else what went wrong.
    std::string fault;
};

// Opens the bytes as File > Open opens a ".kd4" file; the drawing is then deleted.
Opened OpenAndDelete(const TempFolder& folder, const Bytes& bytes) {
    const std::string path = folder.Path("damaged.kd4");
    WriteBytes(path, std::string(bytes.begin(), bytes.end()));
    CTestKestraneDoc drawing;
    const bool opened = drawing.OnOpenDocument(path.c_str()) != FALSE;
    const size_t said = drawing.messages.size();
    if (opened && said != 0) return {opened, "opened with " + std::to_string(said) + " messages"};
    if (!opened && said != 1) return {opened, "refused with " + std::to_string(said) + " messages"};
    return {opened, ""};
}

// Each damage at every 17th byte of the stream (so in every record of more than 16 bytes) refuses the drawing with
// its one message or opens it; the drawing's deletion after either leaves no object behind and
// deletes none twice (counted as the blocks the program's allocations hold).
TEST(RefusedDrawingCleanUp, EveryRefusalPointOfADrawingOfEveryShapeKindCleansUp) {
    TestWinApp app;
    TempFolder folder;
    const Bytes sound = EveryShapeWithLinkedGroups();
    ASSERT_EQ(OpenAndDelete(folder, sound).fault, "");
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        int refused = 0;
        // What the first reading of a kind fills (fonts, caches) is made before counting.
        OpenAndDelete(folder, damage.make(sound, sound.size() / 2));
        for (size_t at = 0; at < sound.size(); at += 17) {
            const Bytes bytes = damage.make(sound, at);
            const long blocks = LiveNewBlocks();
            const Opened result = OpenAndDelete(folder, bytes);
            EXPECT_EQ(result.fault, "") << "at " << at;
            if (!result.opened) ++refused;
            if (LiveNewBlocks() != blocks) {
                // Kept by a first reading of something new, or by every reading: a leak.
                const long again = LiveNewBlocks();
                OpenAndDelete(folder, bytes);
                EXPECT_EQ(LiveNewBlocks(), again) << "at " << at << ": left behind by every reading";
            }
        }
        EXPECT_GT(refused, 0);
    }
}

// The input that ended the program: refused with its one message, and deleted.
TEST(RefusedDrawingCleanUp, TheDrawingWhoseDeletionEndedTheProgramIsRefusedAndDeleted) {
    TestWinApp app;
    TempFolder folder;
    const Bytes bytes = ReadTestData("document/formats", "archive-mixed-24-bytes-inserted-refused-crash.bin");
    ASSERT_FALSE(bytes.empty());
    const std::string path = folder.Path("mixed.kd4");
    WriteBytes(path, std::string(bytes.begin(), bytes.end()));
    CTestKestraneDoc drawing;
    EXPECT_FALSE(drawing.OnOpenDocument(path.c_str()));
    ASSERT_EQ(drawing.messages.size(), 1u);
    EXPECT_NE(drawing.messages[0].text.find("Unexpected file format."), std::string::npos);
    EXPECT_EQ(drawing.GetLayerCount(), 0);
}

// A shape of the layer that names a dimension's value text, read before it inside its dimension:
// as its area text, or as the owner of an area text. A paste refuses such a block; a drawing
// holding it is refused the same way, with the message of a damaged drawing, and nothing of it
// stays behind.
TEST(RefusedDrawingCleanUp, AShapeNamingADimensionsValueTextIsRefused) {
    TestWinApp app;
    TempFolder folder;
    for (const bool asOwner : {false, true}) {
        SCOPED_TRACE(asOwner ? "the owner of an area text" : "a rectangle's area text");
        Bytes bytes;
        {
            CTestKestraneDoc drawing;
            drawing.MakeNewDrawing();
            // The dimension lies at the head, so that its value text is read inside it first.
            auto* rect = Make<CVxRectangle>({P(10, 10), P(60, 10), P(60, 40), P(10, 40)}, CVxRectangle::kCornerKind);
            Add(drawing, 0, rect);
            auto* dim = LaidOut(drawing, new CVxLineDim(MetricStandard(), FormatOf(0), 1, 2, 0, 0),
                                {{0, P(0, 0)}, {1, P(100, 0)}, {2, P(50, -30)}}, "100.00");
            ASSERT_NE(dim->GetValueText(), nullptr);
            if (asOwner) {
                auto* area = new CVxArea(1, dim->GetValueText());
                area->SetVertex(0, P(30, 20));
                Add(drawing, 0, Finish(area));
            } else {
                rect->SetDimStr(dim->GetValueText());
            }
            Add(drawing, 0, dim);
            bytes = StoreBytes([&](CArchive& ar) { drawing.Serialize(ar); }, &drawing);
            if (!asOwner) rect->DetachDimStr();
        }
        const std::string path = folder.Path("value-text.kd4");
        WriteBytes(path, std::string(bytes.begin(), bytes.end()));
        const long blocks = LiveNewBlocks();
        {
            CTestKestraneDoc drawing;
            EXPECT_FALSE(drawing.OnOpenDocument(path.c_str()));
            ASSERT_EQ(drawing.messages.size(), 1u);
            EXPECT_NE(drawing.messages[0].text.find("Unexpected file format."), std::string::npos);
            EXPECT_EQ(drawing.GetLayerCount(), 0);
        }
        EXPECT_EQ(LiveNewBlocks(), blocks);
    }
}

}  // namespace
