// A layer's vertex links: their archive form, their check after loading, and their upkeep when a
// shape is replaced.
#include "document/Layer.h"

#include "document/testing/LayerImage.h"
#include "shapes/VxGroupShape.h"
#include "shapes/testing/TestVertexShape.h"

#include "platform/testing/ArchiveTesting.h"
#include "platform/testing/gtest_wine.h"

#include <memory>

namespace {

// Scales whole units by 65536, so U(2) is 131072. v must stay between -32768 and 32767, or the int
// product overflows.
constexpr int32_t U(int v) { return v * 65536; }

// A shape that counts the live ones, to see that refused layers leave none behind.
class CCountedLinkShape : public CTestVertexShape {
    // The archive finds this class by its runtime name and creates the object itself when loading,
    // so a stranger read back from a stream is counted too.
    DECLARE_SERIAL(CCountedLinkShape)

public:
    // Runs for the stranger a test puts on the stack as well as for each one the archive creates,
    // so both raise the same count.
    CCountedLinkShape() { ++Live(); }
    ~CCountedLinkShape() override { --Live(); }
    static int& Live() {
        static int n = 0;
        return n;
    }
};
// Registers the class under schema 1, which is written with the class and checked when an object
// is read back.
IMPLEMENT_SERIAL(CCountedLinkShape, CTestVertexShape, 1)

// A layer of two shapes (a: two vertices, b: one) whose links are given.
struct LinkedLayer {
    // Adding a and then b at the bottom makes a the head and b the tail; the round-trip test
    // relies on this when it takes the loaded head for a.
    LinkedLayer() {
        layer.AddShapeAtBottom(a);
        layer.AddShapeAtBottom(b);
    }
    void Link(int32_t link, CVxShape* shape, int vertex) {
        // A refused entry is deleted by the layer, so nothing leaks here. The assertion leaves
        // only this helper; the calling test goes on.
        ASSERT_TRUE(layer.AddLink(new CLinkVertex(link, shape, vertex)));
    }
    // WriteObject puts the class record before the layer's data, which ReadObject needs on
    // loading; calling Serialize directly would leave it out.
    Bytes Store() { return StoreBytes([&](CArchive& ar) { ar.WriteObject(&layer); }); }

    CLayer layer;
    // Both shapes belong to the layer once the constructor has run, so nothing here deletes them.
    // The valid link vertices are 0, 1 and -3 for a, and 0 and -3 for b.
    CTestVertexShape* a = new CTestVertexShape({{U(1), U(1)}, {U(2), U(2)}});
    CTestVertexShape* b = new CTestVertexShape({{U(2), U(2)}});
};

TEST(LayerLinks, LinksRoundTripByteForByteAndLoadFlaggedToTheLoadedShapes) {
    LinkedLayer source;
    // Two link groups are stored: 1 ties a:1 to b:0, and -1 ties b's centre (-3) to a:0 and a:1.
    // Together they cover a negative link number, the special vertex and a shape named more than
    // once.
    source.Link(1, source.a, 1);
    source.Link(1, source.b, 0);
    source.Link(-1, source.b, -3);
    source.Link(-1, source.a, 0);
    source.Link(-1, source.a, 1);
    const Bytes bytes = source.Store();
    std::unique_ptr<CLayer> back;
    LoadBytes(bytes, [&](CArchive& ar) { back.reset(static_cast<CLayer*>(ar.ReadObject(RUNTIME_CLASS(CLayer)))); });
    ASSERT_TRUE(back);
    ASSERT_EQ(back->GetLinks().GetCount(), 5);
    // Loading creates new shapes, so the links are compared with the loaded head and not with
    // source.a.
    CVxShape* loadedA = back->GetShapes().GetHead();
    const CLinkVertex* first = back->GetLinks().GetHead();
    EXPECT_EQ(first->m_shape, loadedA);
    EXPECT_EQ(first->m_vertex, 1);
    // Link passes no flag when it makes an entry, yet an entry that comes from an archive is
    // expected to carry 1.
    EXPECT_EQ(first->m_flag, 1);
    EXPECT_EQ(back->GetLinks().GetTail()->m_shape, loadedA);
    // Storing the loaded layer again compares everything at once: a changed order, link number or
    // vertex would change the bytes.
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { ar.WriteObject(back.get()); }), bytes);
}

TEST(LayerLinks, LinksToMissingShapesOrVerticesAreRefused) {
    struct Case {
        const char* name;
        int vertex;  // of shape a
        bool stranger;
    };
    // Shape a has handles 0 and 1, so 2 is the first vertex past them, and -1 shows that -3 is the
    // only negative value let through. The stranger is linked at vertex 0, so that only the shape
    // can be the reason for the refusal.
    const Case cases[] = {
        {"a vertex past the handles", 2, false},
        {"a negative vertex other than the centre", -1, false},
        {"a shape the layer does not hold", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTestVertexShape a({{U(1), U(1)}, {U(2), U(2)}});
        CTestVertexShape b({{U(2), U(2)}});
        CCountedLinkShape stranger;
        CLinkVertex first(1, c.stranger ? static_cast<CVxShape*>(&stranger) : &a, c.vertex);
        CLinkVertex second(1, &b, 0);
        // A real layer could not store the stranger's link, since AddLink deletes such an entry.
        // The image takes any list, and it must not delete what it holds, because the shapes and
        // links are on the stack.
        CLayerImage image;
        image.shapes.AddTail(&a);
        image.shapes.AddTail(&b);
        image.links.AddTail(&first);
        image.links.AddTail(&second);
        const Bytes bytes = StoreBytes([&](CArchive& ar) { ar.WriteObject(&image); });
        // Counted while the original stranger is still alive on the stack, so an equal count after
        // the load means that every copy the archive created has been deleted.
        const int live = CCountedLinkShape::Live();
        // The delete is reached only if the layer is accepted by mistake; on a refusal ReadObject
        // throws before returning anything.
        EXPECT_EQ(LoadFailure(bytes, [](CArchive& ar) { delete ar.ReadObject(RUNTIME_CLASS(CLayer)); }),
                  CArchiveException::badIndex);
        // The shape only the links named is gone with the layer.
        EXPECT_EQ(CCountedLinkShape::Live(), live);
    }
}

// A link may name a shape inside one of the layer's groups, as grouping leaves it; one naming a
// shape inside another layer's group names nothing the layer holds, and the layer is refused.
TEST(LayerLinks, ALinkToAShapeInsideAGroupLoadsOnlyWhenTheLayerHoldsTheGroup) {
    for (const bool ownGroup : {true, false}) {
        SCOPED_TRACE(ownGroup ? "the layer's own group" : "another layer's group");
        auto* member = new CTestVertexShape({{U(1), U(1)}, {U(2), U(2)}});
        // The group owns the member, so only the group is held by a smart pointer. The images
        // merely point at it.
        const std::unique_ptr<CVxGroupShape> group(new CVxGroupShape(member));
        CTestVertexShape b({{U(2), U(2)}});
        CLinkVertex first(1, member, 1);
        CLinkVertex second(1, &b, 0);
        CLayerImage other;
        CLayerImage linked;
        (ownGroup ? linked : other).shapes.AddTail(group.get());
        linked.shapes.AddTail(&b);
        linked.links.AddTail(&first);
        linked.links.AddTail(&second);
        // Both layers go through one archive, which stores an object once and refers back to it
        // afterwards. When the other layer holds the group, the link therefore loads as a valid
        // pointer to the member in that layer, and only the check of what the layer holds can
        // refuse it.
        const Bytes bytes = StoreBytes([&](CArchive& ar) {
            ar.WriteObject(&other);
            ar.WriteObject(&linked);
        });
        std::unique_ptr<CLayer> otherBack;
        std::unique_ptr<CLayer> linkedBack;
        // The first layer is handed to its owner before the second is read, so it is freed even
        // when the second read throws.
        const int cause = LoadFailure(bytes, [&](CArchive& ar) {
            otherBack.reset(static_cast<CLayer*>(ar.ReadObject(RUNTIME_CLASS(CLayer))));
            linkedBack.reset(static_cast<CLayer*>(ar.ReadObject(RUNTIME_CLASS(CLayer))));
        });
        if (!ownGroup) {
            EXPECT_EQ(cause, CArchiveException::badIndex);
            continue;
        }
        // LoadFailure gives -1 when the load raised no archive exception.
        ASSERT_EQ(cause, -1);
        ASSERT_TRUE(linkedBack);
        const auto* groupBack = dynamic_cast<const CVxGroupShape*>(linkedBack->GetShapes().GetHead());
        ASSERT_NE(groupBack, nullptr);
        ASSERT_EQ(linkedBack->GetLinks().GetCount(), 2);
        // The link must lead to the very object inside the loaded group, not to a second copy of
        // it.
        EXPECT_EQ(linkedBack->GetLinks().GetHead()->m_shape, groupBack->GetMembers().GetHead());
        EXPECT_EQ(linkedBack->GetLinks().GetTail()->m_shape, linkedBack->GetShapes().GetTail());
        EXPECT_TRUE(linkedBack->LinksNameOwnShapes());
    }
}

// The image stores a layer's form: the damaged streams above differ from a layer's only where
// their lists do.
TEST(LayerLinks, AnImageOfALayerStoresTheLayersBytes) {
    LinkedLayer source;
    source.layer.SetName("Walls");
    source.layer.SetScaleIndex(4);
    source.layer.SetGridStep(2);
    source.layer.SetGreyed(true);
    source.layer.SetExtraInt(77);
    source.Link(1, source.a, 1);
    source.Link(1, source.b, 0);
    CLayerImage image;
    image.settings.SetName("Walls");
    image.settings.SetScaleIndex(4);
    image.settings.SetGridStep(2);
    image.settings.SetGreyed(true);
    image.settings.SetExtraInt(77);
    image.shapes.AddTail(source.a);
    image.shapes.AddTail(source.b);
    for (POSITION pos = source.layer.GetLinks().GetHeadPosition(); pos != nullptr;)
        image.links.AddTail(source.layer.GetLinks().GetNext(pos));
    // The comparison includes the class record, so the image has to store itself under the layer's
    // class name. That is also why the other tests can read its bytes as a CLayer.
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { ar.WriteObject(&image); }), source.Store());
}

TEST(LayerLinks, ReplacingAShapeDropsItsLinks) {
    LinkedLayer source;
    source.Link(1, source.a, 1);
    source.Link(1, source.b, 0);
    // Only a:1 names the replaced shape, but b:0 is then alone in link group 1 and goes as well,
    // which leaves the list empty. source.a is deleted by the call and must not be used
    // afterwards.
    EXPECT_TRUE(source.layer.ReplaceShape(source.a, new CTestVertexShape({{0, 0}})));
    EXPECT_TRUE(source.layer.GetLinks().IsEmpty());
}

}  // namespace
