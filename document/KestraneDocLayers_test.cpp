/*
 * Tests how a drawing manages its layers and shapes, and how a single layer stores, measures and
 * hit-tests its shapes. The document tests run on a fixture whose test document records the view
 * hints and counts the modified marks, so they can check what was announced as well as the
 * resulting state. Setup sends hints of its own, so tests clear the record before the step they
 * examine. The layer tests work on a bare layer without a document, and several write it to an
 * archive and read it back, including damaged or contradictory streams.
 */
#include "document/KestraneDoc.h"
#include "document/Layer.h"
#include "document/testing/LayerImage.h"
#include "document/testing/TestKestraneDoc.h"
#include "platform/testing/ArchiveTesting.h"
#include "shapes/testing/TestVertexShape.h"

#include "platform/testing/gtest_wine.h"

#include <type_traits>
#include <utility>
#include <vector>

namespace {

// A const drawing gives const layers.
static_assert(std::is_same_v<decltype(std::declval<const CKestraneDoc&>().GetLayer(0)), const CLayer*>);
// The const overload casts const away to reuse the other one, so this pins down that its return
// type puts const back.
static_assert(std::is_same_v<decltype(std::declval<const CKestraneDoc&>().GetActiveLayer()), const CLayer*>);

using Hints = std::vector<LPARAM>;
// Coordinates have 16 fraction bits: U(1) is 65536, or 0x10000. Values from 32768 up would
// overflow int.
constexpr int32_t U(int v) { return v * 65536; }

// Makes a one-point shape on the heap; the layer it is added to owns it and deletes it.
CTestVertexShape* Dot(int x, int y) {
    return new CTestVertexShape({{U(x), U(y)}});
}

class KestraneDocLayersTest : public ::testing::Test {
protected:
    void SetUp() override { doc.MakeNewDrawing(); }

    // Layers named "A", "B", ... with the first one existing already; the active one is given.
    void MakeLayers(int count, int active) {
        doc.GetLayer(0)->SetName("A");
        for (int i = 1; i < count; ++i) {
            // Builds a one-letter string: i = 1 gives "B". These names are all different, so
            // NewLayer does not have to ask for another.
            const char name[2] = {static_cast<char>('A' + i), 0};
            doc.NewLayer(name);
        }
        // NewLayer leaves the last layer active, so this has an effect for any other index.
        doc.SetActiveLayer(active);
        doc.hints.clear();
        doc.modified = 0;
    }

    // Joins the names in index order, so with one-letter names "BCDA" shows the layer order
    // directly.
    std::string Names() const {
        std::string s;
        for (int i = 0; i < doc.GetLayerCount(); ++i) s += doc.GetLayer(i)->GetName().GetString();
        return s;
    }

    CTestKestraneDoc doc;
};

TEST_F(KestraneDocLayersTest, NewDrawingHasItsFirstLayer) {
    ASSERT_EQ(doc.GetLayerCount(), 1);
    CLayer* layer = doc.GetActiveLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->GetName(), CString("Layer-1"));
    EXPECT_EQ(layer->GetGridStep(), 3);
    EXPECT_EQ(layer->GetScaleIndex(), 4);
}

TEST_F(KestraneDocLayersTest, UnnamedLayerTakesTheFirstFreeNumber) {
    doc.GetLayer(0)->SetName("Layer-1");
    // Renaming the second layer to "Layer-3" blocks the number the next unnamed layer tries first
    // and leaves "Layer-2" free. The search goes upwards from 3, so the result is 4 and not the
    // gap at 2.
    doc.NewLayer(nullptr)->SetName("Layer-3");
    CLayer* next = doc.NewLayer(nullptr);  // count + 1 = 3 is taken
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetName(), CString("Layer-4"));
    EXPECT_EQ(doc.GetActiveLayerIndex(), 2);
    ASSERT_FALSE(doc.hints.empty());
    EXPECT_EQ(doc.hints.back().hint, kHintActiveLayer);
    EXPECT_EQ(doc.hints.back().object, next);
}

TEST_F(KestraneDocLayersTest, NamedLayerAsksAgainUntilTheNameIsFree) {
    // The answers the test document gives when asked for a name. The first is taken as well, so it
    // must ask a second time.
    doc.nameAnswers = {"Layer-1", "Walls"};
    CLayer* layer = doc.NewLayer("Layer-1");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->GetName(), CString("Walls"));
    doc.nameAnswers.clear();
    EXPECT_EQ(doc.NewLayer("Walls"), nullptr);  // cancelled: nothing added
    EXPECT_EQ(doc.GetLayerCount(), 2);
    EXPECT_FALSE(doc.IsLayerNameUnique("Walls"));
    EXPECT_TRUE(doc.IsLayerNameUnique("walls"));  // case sensitive
}

TEST_F(KestraneDocLayersTest, AddShapePutsItOnTop) {
    CTestVertexShape* a = Dot(1, 1);
    CTestVertexShape* b = Dot(2, 2);
    doc.AddShape(a, nullptr);
    doc.AddShape(b, nullptr);
    EXPECT_EQ(doc.GetActiveLayer()->GetShapes().GetHead(), b);
    // 7 is the value of kHintShape. With no shape to replace, an AddShape call sends it once and
    // marks the document modified once.
    EXPECT_EQ(doc.TakeHints(), (Hints{7, 7}));
    EXPECT_EQ(doc.modified, 2);
}

TEST_F(KestraneDocLayersTest, ReplacingAShapeSendsHintSevenTwice) {
    CTestVertexShape* top = Dot(1, 1);
    CTestVertexShape* old = Dot(2, 2);
    CTestVertexShape* bottom = Dot(3, 3);
    // Shapes are added bottom first, because AddShape puts each new one on top.
    doc.AddShape(bottom, nullptr);
    doc.AddShape(old, nullptr);
    doc.AddShape(top, nullptr);
    doc.hints.clear();
    CTestVertexShape* replacement = Dot(4, 4);
    doc.AddShape(replacement, old);
    // Between the two, the views hear that the old shape leaves.
    ASSERT_EQ(doc.hints.size(), 3u);
    EXPECT_EQ(doc.hints[0].hint, kHintShape);
    // The recorded pointer is just compared, never followed, since the old shape has already left
    // the layer.
    EXPECT_EQ(doc.hints[0].object, old);
    EXPECT_EQ(doc.hints[1].hint, kHintShapesLeaving);
    EXPECT_EQ(doc.hints[2].hint, kHintShape);
    EXPECT_EQ(doc.hints[2].object, replacement);
    // The new shape takes the old one's place in the drawing order.
    const auto& shapes = doc.GetActiveLayer()->GetShapes();
    POSITION pos = shapes.GetHeadPosition();
    EXPECT_EQ(shapes.GetNext(pos), top);
    EXPECT_EQ(shapes.GetNext(pos), replacement);
    EXPECT_EQ(shapes.GetNext(pos), bottom);
    EXPECT_EQ(pos, nullptr);
}

TEST_F(KestraneDocLayersTest, AddShapesKeepsTheirOrderOnTop) {
    CTestVertexShape* under = Dot(9, 9);
    doc.AddShape(under, nullptr);
    doc.hints.clear();
    CObList list;
    CTestVertexShape* first = Dot(1, 1);
    CTestVertexShape* second = Dot(2, 2);
    list.AddTail(first);
    list.AddTail(second);
    doc.AddShapes(list, nullptr);
    const auto& shapes = doc.GetActiveLayer()->GetShapes();
    POSITION pos = shapes.GetHeadPosition();
    // The head of the list is the topmost shape, so the list goes in as a block above the existing
    // shape without being reversed.
    EXPECT_EQ(shapes.GetNext(pos), first);
    EXPECT_EQ(shapes.GetNext(pos), second);
    EXPECT_EQ(shapes.GetNext(pos), under);
    ASSERT_EQ(doc.hints.size(), 1u);
    EXPECT_EQ(doc.hints[0].hint, kHintShapeList);
    // The hint must name the caller's list itself, which is why its address is compared.
    EXPECT_EQ(doc.hints[0].object, &list);
}

// No repaint hint (the caller repaints first); the views only hear that the shape leaves.
TEST_F(KestraneDocLayersTest, RemoveShapeDeletesItTellingOnlyOfItsLeaving) {
    CTestVertexShape* a = Dot(1, 1);
    doc.AddShape(a, nullptr);
    doc.hints.clear();
    doc.RemoveShape(a);
    EXPECT_TRUE(doc.GetActiveLayer()->GetShapes().IsEmpty());
    EXPECT_EQ(doc.TakeHints(), (Hints{kHintShapesLeaving}));
}

// A removed shape takes its vertex links with it: left behind, they would name a deleted shape
// when the drawing is saved. The partner's link goes too, as a group of one.
TEST_F(KestraneDocLayersTest, RemoveShapeTakesItsLinksWithIt) {
    CTestVertexShape* a = Dot(1, 1);
    CTestVertexShape* b = Dot(1, 1);
    // An unlinked third shape stays on the layer, so the later save still has a shape to write.
    CTestVertexShape* c = Dot(5, 5);
    doc.AddShape(a, nullptr);
    doc.AddShape(b, nullptr);
    doc.AddShape(c, nullptr);
    CLayer& layer = *doc.GetActiveLayer();
    const CLinkVertexList& links = layer.GetLinks();
    // Both links carry the number 1 and so form one group across a and b.
    ASSERT_TRUE(layer.AddLink(new CLinkVertex(1, a, 0)));
    ASSERT_TRUE(layer.AddLink(new CLinkVertex(1, b, 0)));
    doc.RemoveShape(a);
    ASSERT_TRUE(links.IsEmpty());
    EXPECT_NO_THROW(StoreBytes([&](CArchive& ar) { doc.Serialize(ar); }, &doc));
}

TEST_F(KestraneDocLayersTest, DrawingExtentAndOffset) {
    doc.AddShape(new CTestVertexShape({{U(1), U(2)}, {U(5), U(3)}}), nullptr);
    doc.NewLayer(nullptr);
    doc.AddShape(Dot(-4, 7), nullptr);
    doc.NewLayer(nullptr);  // empty layers take no part
    LongRect r;
    doc.GetDrawingExtent(r, TRUE);
    // The shapes span x 1 to 5, y 2 to 3, and the point (-4, 7), which together give left -4, top
    // 2, right 5, bottom 7. If the empty third layer counted, its extent would pull top down to 0.
    EXPECT_EQ(r, (LongRect{U(-4), U(2), U(5), U(7)}));
    doc.OffsetAllShapes({U(4), 0});
    doc.GetDrawingExtent(r, TRUE);
    // Moving by 4 in x turns -4 and 5 into 0 and 9, on both layers with shapes; y stays the same.
    EXPECT_EQ(r, (LongRect{0, U(2), U(9), U(7)}));
}

// One move from index to index with the given layer active, then the expected names in order, the
// new active index, and whether any hint is sent.
struct MoveCase {
    const char* name;
    int from, to, active;
    const char* order;
    int newActive;
    bool hint;
};

// The rows cover the three branches that adjust the active index and the case where none applies.
// In the second, A goes from 0 to 3 and passes C at index 2, so C ends at 1. In the last, the move
// from 2 to 3 stays above layer 0, so no hint is due.
const MoveCase kMoves[] = {
    {"the active layer moves with itself", 0, 3, 0, "BCDA", 3, true},
    {"a layer below jumps over the active one", 0, 3, 2, "BCDA", 1, true},
    {"a layer above jumps below the active one", 3, 0, 1, "DABC", 2, true},
    {"the active one is not passed", 2, 3, 0, "ABDC", 0, false},
};

TEST_F(KestraneDocLayersTest, MoveLayerKeepsTheActiveLayer) {
    for (const auto& c : kMoves) {
        SCOPED_TRACE(c.name);
        // All rows share one document, so it is emptied and rebuilt before each of them.
        doc.DeleteAllLayers();
        doc.MakeNewDrawing();
        MakeLayers(4, c.active);
        CLayer* active = doc.GetActiveLayer();
        doc.MoveLayer(c.from, c.to);
        EXPECT_EQ(Names(), c.order);
        EXPECT_EQ(doc.GetActiveLayerIndex(), c.newActive);
        // The index may change, but it must still lead to the same layer object.
        EXPECT_EQ(doc.GetActiveLayer(), active);
        EXPECT_EQ(!doc.hints.empty(), c.hint);
        EXPECT_EQ(doc.modified, 1);
    }
}

TEST_F(KestraneDocLayersTest, HiddenActiveLayerIsShownOnlyWhileActive) {
    MakeLayers(3, 0);
    doc.GetLayer(1)->SetHidden(true);
    EXPECT_TRUE(doc.SetActiveLayer(1));
    EXPECT_FALSE(doc.GetLayer(1)->IsHidden());
    EXPECT_EQ(doc.GetActiveLayerShown(), 1);
    // Activating the layer that is already active changes nothing and must not lose the note that
    // it was hidden.
    EXPECT_FALSE(doc.SetActiveLayer(1));
    EXPECT_TRUE(doc.SetActiveLayer(2));
    // Leaving the layer hides it again, and the flag is cleared because layer 2 was visible to
    // begin with.
    EXPECT_TRUE(doc.GetLayer(1)->IsHidden());
    EXPECT_EQ(doc.GetActiveLayerShown(), 0);
}

TEST_F(KestraneDocLayersTest, DeleteLayer) {
    MakeLayers(3, 2);
    doc.DeleteLayer(2);  // the active last layer: the one before it becomes active
    EXPECT_EQ(doc.GetActiveLayerIndex(), 1);
    // 9 is kHintEndPending, sent while the layer still exists; 5 is kHintActiveLayer, sent once
    // the new active layer is settled.
    EXPECT_EQ(doc.TakeHints(), (Hints{9, 5}));
    doc.NewLayer("C");
    doc.SetActiveLayer(2);
    doc.hints.clear();
    doc.DeleteLayer(0);  // below the active one: the same layer stays active without hint 5
    // With A gone, C moves from index 2 to 1 and stays active.
    EXPECT_EQ(doc.GetActiveLayerIndex(), 1);
    EXPECT_EQ(Names(), "BC");
    EXPECT_EQ(doc.TakeHints(), (Hints{9}));
    bool refused = false;
    try {
        doc.DeleteLayer(5);
    } catch (CException* e) {
        // MFC throws exceptions as pointers, so the handler has to free this one with Delete.
        refused = true;
        e->Delete();
    }
    EXPECT_TRUE(refused);
}

TEST_F(KestraneDocLayersTest, MergeLayersMovesShapesBeneathTheFirst) {
    MakeLayers(4, 3);
    CTestVertexShape* own = Dot(0, 0);
    doc.SetActiveLayer(1);
    doc.AddShape(own, nullptr);
    doc.SetActiveLayer(3);
    CTestVertexShape* d1 = Dot(1, 1);
    CTestVertexShape* d2 = Dot(2, 2);
    // d2 goes in first so that d1 ends up above it; the merge must keep that order.
    doc.AddShape(d2, nullptr);
    doc.AddShape(d1, nullptr);
    doc.hints.clear();
    // Not adjacent, so layer 2 between them must survive: four layers become three.
    const int indexes[] = {1, 3};
    doc.MergeLayers(2, indexes);
    EXPECT_EQ(doc.GetLayerCount(), 3);
    EXPECT_EQ(doc.GetActiveLayerIndex(), 1);
    CLayer* merged = doc.GetLayer(1);
    // The name uses the first index plus one: 1 + 1 = 2.
    EXPECT_EQ(merged->GetName(), CString("Merged Layer-2"));
    POSITION pos = merged->GetShapes().GetHeadPosition();
    EXPECT_EQ(merged->GetShapes().GetNext(pos), own);
    EXPECT_EQ(merged->GetShapes().GetNext(pos), d1);
    EXPECT_EQ(merged->GetShapes().GetNext(pos), d2);
    // The merged layer's shapes leave it first.
    EXPECT_EQ(doc.TakeHints(), (Hints{kHintShapesLeaving, 5}));
}

TEST(LayerTest, ArchiveRoundTripAndSettingsOnly) {
    CLayer layer;
    layer.SetName("Walls");
    layer.SetScaleIndex(7);
    layer.SetGridStep(2);
    layer.SetGreyed(true);
    layer.SetExtraInt(42);
    layer.AddShapeAtBottom(new CTestVertexShape({{1, 2}, {3, 4}}));
    layer.AddShapeAtBottom(new CTestVertexShape({{5, 6}}));
    // WriteObject stores the class along with the data, so ReadObject can create a new layer from
    // it. That layer belongs to the test, which deletes it below.
    const Bytes bytes = StoreBytes([&](CArchive& ar) { ar.WriteObject(&layer); });
    CLayer* back = nullptr;
    LoadBytes(bytes, [&](CArchive& ar) { back = static_cast<CLayer*>(ar.ReadObject(RUNTIME_CLASS(CLayer))); });
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetName(), CString("Walls"));
    EXPECT_EQ(back->GetScaleIndex(), 7);
    EXPECT_EQ(back->GetGridStep(), 2);
    EXPECT_TRUE(back->IsGreyed());
    EXPECT_FALSE(back->IsHidden());
    EXPECT_EQ(back->GetExtraInt(), 42);
    ASSERT_EQ(back->GetShapes().GetCount(), 2);
    // The second shape has one point and the first has two, so this also shows that the order
    // survived.
    EXPECT_EQ(static_cast<CTestVertexShape*>(back->GetShapes().GetTail())->m_points.size(), 1u);
    delete back;

    const Bytes settings = StoreBytes([&](CArchive& ar) { layer.SerializeSettings(ar); });
    const Bytes want = {1, 0, 5, 'W', 'a', 'l', 'l', 's', 7, 0, 0, 0, 2, 0, 0, 0};
    EXPECT_EQ(settings, want);
    CLayer empty;
    LoadBytes(settings, [&](CArchive& ar) { empty.SerializeSettings(ar); });
    EXPECT_EQ(empty.GetName(), CString("Walls"));
    // The settings form leaves the shapes out, so a layer that reads it takes the name and stays
    // empty.
    EXPECT_TRUE(empty.GetShapes().IsEmpty());
}

TEST(LayerTest, ExtentCountsAndOrder) {
    CLayer layer;
    LongRect r;
    layer.GetExtent(r, TRUE);
    // Right and bottom lie below left and top, which is how GetDrawingExtent recognises an empty
    // layer.
    EXPECT_EQ(r, (LongRect{0, 0, -0x10000, -0x10000}));
    CTestVertexShape* a = new CTestVertexShape({{0, 0}, {U(2), U(2)}});
    CTestVertexShape* b = new CTestVertexShape({{U(1), U(1)}});
    CTestVertexShape* c = new CTestVertexShape({{U(3), U(3)}});
    layer.AddShapeAtBottom(a);
    layer.AddShapeAtBottom(b);
    layer.AddShapeAtBottom(c);
    PenModel pen;
    pen.style = 0x20;
    pen.width = 2;
    a->CopyPen(pen);
    layer.GetExtent(r, FALSE);
    // Shape a spans 0 to 2, and its pen width of 2 on each side widens that to -2 to 4. The other
    // two points, at 1 and 3, lie inside.
    EXPECT_EQ(r, (LongRect{U(-2), U(-2), U(4), U(4)}));
    EXPECT_EQ(layer.GetShapeCount(TRUE), 3);
    c->SetLocked(TRUE);
    CObList list;
    CTestVertexShape stranger({{0, 0}});
    list.AddTail(c);
    list.AddTail(&stranger);
    list.AddTail(a);
    // The list begins with c, but the answer follows the layer's order, where a comes first.
    EXPECT_EQ(layer.FindFirstOf(list), layer.GetShapes().GetHeadPosition());
    layer.SortInLayerOrder(list, TRUE);
    // c is dropped because it is locked and stranger because it is not on the layer, leaving a
    // alone. The list does not own its shapes, so dropping them deletes nothing.
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetHead(), a);
}

TEST(LayerTest, HitTestCyclesThroughOverlappingShapes) {
    CLayer layer;
    CTestVertexShape* top = new CTestVertexShape({{U(5), U(5)}});
    CTestVertexShape* elsewhere = new CTestVertexShape({{U(9), U(9)}});
    CTestVertexShape* bottom = new CTestVertexShape({{U(5), U(5)}, {U(1), U(1)}});
    layer.AddShapeAtBottom(top);
    layer.AddShapeAtBottom(elsewhere);
    layer.AddShapeAtBottom(bottom);
    const CMapper mapper;  // the test shapes never consult it
    const POINT at{5, 5};
    EXPECT_EQ(layer.HitTest(at, mapper, FALSE, nullptr), top);
    // The search starts below the given shape, so it passes over elsewhere, which misses the
    // point, and finds bottom.
    EXPECT_EQ(layer.HitTest(at, mapper, FALSE, top), bottom);
    EXPECT_EQ(layer.HitTest(at, mapper, FALSE, bottom), top);  // wraps around
    // The shape the search starts from is not tried again, even after wrapping around.
    EXPECT_EQ(layer.HitTest(POINT{1, 1}, mapper, FALSE, bottom), nullptr);  // only the start is there
    CTestVertexShape stranger({{U(5), U(5)}});
    // A start shape that is not on the layer gives no hit, although top covers the point.
    EXPECT_EQ(layer.HitTest(at, mapper, FALSE, &stranger), nullptr);
    EXPECT_EQ(layer.HitTest(POINT{7, 7}, mapper, FALSE, nullptr), nullptr);
}

// A shape that counts its live instances, so that a refused load can be checked for objects
// deleted twice or left behind.
class CCountedLayerShape : public CTestVertexShape {
    // Lets the archive create this class by name through its default constructor, so shapes made
    // during a load are counted too.
    DECLARE_SERIAL(CCountedLayerShape)

public:
    CCountedLayerShape() { ++Live(); }
    ~CCountedLayerShape() override { --Live(); }
    // The counter is shared by all instances, so tests compare it with an earlier reading and not
    // with zero.
    static int& Live() {
        static int n = 0;
        return n;
    }
};
IMPLEMENT_SERIAL(CCountedLayerShape, CTestVertexShape, 1)

// Streams that name an object the layer already owns once more: a shape twice, a shape in both
// lists, the layer in its own links, a link twice. Each once had the layer delete an object twice.
TEST(LayerTest, ObjectsNamedTwiceAreRefused) {
    struct Case {
        const char* name;
        int shapeRepeats;  // extra mentions of the first shape in the shape list
        bool shapeAsLink;
        bool layerAsLink;
        bool linkTwice;
        size_t cut;  // bytes cut off the end of the stream
        // The cause code of the expected archive exception. In the last row the missing end is
        // reported instead of the repeated link.
        int want;
    };
    const Case cases[] = {
        {"one shape twice", 1, false, false, false, 0, CArchiveException::badIndex},
        // The link list holds only links: other objects in it are refused as they are read.
        {"a shape also a link", 0, true, false, false, 0, CArchiveException::badClass},
        {"the layer in its own links", 0, false, true, false, 0, CArchiveException::badClass},
        {"a link twice", 0, false, false, true, 0, CArchiveException::badIndex},
        {"a link twice, then a cut", 0, false, false, true, 6, CArchiveException::endOfFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = CCountedLayerShape::Live();
        Bytes bytes;
        {
            // The shape and link live on the stack and are gone when the block ends, so after it
            // the counter reflects just what the load creates.
            CCountedLayerShape shape;
            CLinkVertex link(1, &shape, 0);
            CLayerImage image;
            image.shapes.AddTail(&shape);
            // The archive writes a repeated object as a reference to the first one, so the loader
            // gets the same pointer twice.
            for (int i = 0; i < c.shapeRepeats; ++i) image.shapes.AddTail(&shape);
            if (c.layerAsLink) image.links.AddTail(&image);
            if (c.shapeAsLink) image.links.AddTail(&shape);
            if (c.linkTwice) {
                image.links.AddTail(&link);
                image.links.AddTail(&link);
            }
            bytes = StoreBytes([&](CArchive& ar) { ar.WriteObject(&image); });
        }
        ASSERT_EQ(CCountedLayerShape::Live(), before);
        bytes.resize(bytes.size() - c.cut);
        EXPECT_EQ(LoadFailure(bytes, [](CArchive& ar) { delete ar.ReadObject(RUNTIME_CLASS(CLayer)); }), c.want);
        // A lower count would mean a shape was deleted twice, a higher one that the failed load
        // left a shape behind.
        EXPECT_EQ(CCountedLayerShape::Live(), before);
    }
}

TEST(LayerTest, DamagedLayerIsRefused) {
    CLayer layer;
    layer.AddShapeAtBottom(new CTestVertexShape({{1, 2}}));
    Bytes bytes = StoreBytes([&](CArchive& ar) { ar.WriteObject(&layer); });
    // Cut the stream inside the shape list.
    bytes.resize(bytes.size() - 12);
    // ReadObject has to throw here, so the delete would run only if the damaged layer were wrongly
    // accepted.
    EXPECT_EQ(LoadFailure(bytes, [](CArchive& ar) { delete ar.ReadObject(RUNTIME_CLASS(CLayer)); }),
              CArchiveException::endOfFile);
}

}  // namespace
