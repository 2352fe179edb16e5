#include "shapes/ShapeLoadScope.h"

#include "platform/testing/gtest_wine.h"
#include "shapes/testing/TestVertexShape.h"

#include <memory>
#include <vector>

namespace {

std::vector<std::unique_ptr<CTestVertexShape>> MakeShapes(int count) {
    std::vector<std::unique_ptr<CTestVertexShape>> shapes;
    for (int i = 0; i < count; ++i) shapes.push_back(std::make_unique<CTestVertexShape>(std::vector<LongPoint>{{i, i}}));
    return shapes;
}

// Each shape is claimed once a load; nested scopes are the same load, the next load starts afresh.
TEST(ShapeLoadScope, AShapeIsClaimedOnceALoad) {
    const auto shapes = MakeShapes(100);
    {
        const CShapeLoadScope scope;
        for (const auto& shape : shapes) EXPECT_TRUE(CShapeLoadScope::Claim(shape.get()));
        {
            const CShapeLoadScope nested;
            EXPECT_FALSE(CShapeLoadScope::Claim(shapes[0].get()));
        }
        EXPECT_FALSE(CShapeLoadScope::Claim(shapes[1].get()));
    }
    EXPECT_TRUE(CShapeLoadScope::Claim(shapes[2].get()));  // outside any load
    const CShapeLoadScope next;
    for (const auto& shape : shapes) EXPECT_TRUE(CShapeLoadScope::Claim(shape.get()));
}

// A shape made where a deleted one was (shapes reuse their memory) is a new one: the load that
// claimed the deleted one has not claimed it.
TEST(ShapeLoadScope, ShapesMadeAnewAreUnclaimed) {
    const CShapeLoadScope scope;
    auto shapes = MakeShapes(1000);
    for (const auto& shape : shapes) ASSERT_TRUE(CShapeLoadScope::Claim(shape.get()));
    shapes = MakeShapes(1000);
    for (const auto& shape : shapes) EXPECT_TRUE(CShapeLoadScope::Claim(shape.get()));
}

}  // namespace
