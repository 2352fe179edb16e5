// A layer's vertex links: their archive form, their check after loading, and their upkeep when a
// shape is replaced.
#include "document/Layer.h"

#include "shapes/testing/TestVertexShape.h"

#include "platform/testing/ArchiveTesting.h"
#include "platform/testing/gtest_wine.h"

#include <memory>

namespace {

constexpr int32_t U(int v) { return v * 65536; }

// A shape that counts the live ones, to see that refused layers leave none behind.
class CCountedLinkShape : public CTestVertexShape {
    DECLARE_SERIAL(CCountedLinkShape)

public:
    CCountedLinkShape() { ++Live(); }
    ~CCountedLinkShape() override { --Live(); }
    static int& Live() {
        static int n = 0;
        return n;
    }
};
IMPLEMENT_SERIAL(CCountedLinkShape, CTestVertexShape, 1)

// A layer of two shapes (a: two vertices, b: one) whose links are given.
struct LinkedLayer {
    LinkedLayer() {
        layer.AddShapeAtBottom(a);
        layer.AddShapeAtBottom(b);
    }
    void Link(int32_t link, CVxShape* shape, int vertex) {
        layer.LinksForLoading().AddTail(new CLinkVertex(link, shape, vertex));
    }
    Bytes Store() { return StoreBytes([&](CArchive& ar) { ar.WriteObject(&layer); }); }

    CLayer layer;
    CTestVertexShape* a = new CTestVertexShape({{U(1), U(1)}, {U(2), U(2)}});
    CTestVertexShape* b = new CTestVertexShape({{U(2), U(2)}});
};

TEST(LayerLinks, LinksRoundTripByteForByteAndLoadFlaggedToTheLoadedShapes) {
    LinkedLayer source;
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
    CVxShape* loadedA = back->GetShapes().GetHead();
    const CLinkVertex* first = back->GetLinks().GetHead();
    EXPECT_EQ(first->m_shape, loadedA);
    EXPECT_EQ(first->m_vertex, 1);
    EXPECT_EQ(first->m_flag, 1);
    EXPECT_EQ(back->GetLinks().GetTail()->m_shape, loadedA);
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { ar.WriteObject(back.get()); }), bytes);
}

TEST(LayerLinks, LinksToMissingShapesOrVerticesAreRefused) {
    struct Case {
        const char* name;
        int vertex;  // of shape a
        bool stranger;
    };
    const Case cases[] = {
        {"a vertex past the handles", 2, false},
        {"a negative vertex other than the centre", -1, false},
        {"a shape the layer does not hold", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LinkedLayer source;
        CCountedLinkShape stranger;
        source.Link(1, c.stranger ? static_cast<CVxShape*>(&stranger) : source.a, c.vertex);
        source.Link(1, source.b, 0);
        const Bytes bytes = source.Store();
        const int live = CCountedLinkShape::Live();
        EXPECT_EQ(LoadFailure(bytes, [](CArchive& ar) { delete ar.ReadObject(RUNTIME_CLASS(CLayer)); }),
                  CArchiveException::badIndex);
        // The shape only the links named is gone with the layer.
        EXPECT_EQ(CCountedLinkShape::Live(), live);
    }
}

TEST(LayerLinks, ReplacingAShapeDropsItsLinks) {
    LinkedLayer source;
    source.Link(1, source.a, 1);
    source.Link(1, source.b, 0);
    EXPECT_TRUE(source.layer.ReplaceShape(source.a, new CTestVertexShape({{0, 0}})));
    EXPECT_TRUE(source.layer.GetLinks().IsEmpty());
}

}  // namespace
