/*
 * Builds benchmark shapes, each from one random box. MixedShape takes four numbers from the
 * caller's generator, turns them into the box's corners and gives the kind chosen by the index as
 * many corners as it needs. Placed then finishes the shape. FillMixedLayer passes one generator
 * through its calls, so each shape depends on the draws before it.
 */
#include "MixedDrawing.h"

#include "annotation/VxText.h"
#include "document/Layer.h"
#include "shapes/VxArcShape.h"
#include "shapes/VxCircle.h"
#include "shapes/VxCubicShape.h"
#include "shapes/VxEllipse.h"
#include "shapes/VxLineShape.h"
#include "shapes/VxPolygonShape.h"
#include "shapes/VxRectangle.h"

#include <cstring>

namespace {

// Sets the first count vertices before the extent is updated from them; a count of 0 keeps the
// geometry the constructor was given.
template <class Shape>
Shape* Placed(Shape* shape, const LongPoint* points, int count) {
    for (int i = 0; i < count; ++i) shape->SetVertex(i, points[i]);
    shape->UpdateExtent();
    shape->SetDatumIndex(CVxShape::kDatumDefault);
    return shape;
}

}  // namespace

CVxShape* MixedShape(int i, std::mt19937& random, int32_t spanPoints) {
    // A span of at most 32,747 keeps the corner plus 20 points within int32_t.
    std::uniform_int_distribution<int32_t> place(0, spanPoints * kBenchPoint);
    std::uniform_int_distribution<int32_t> size(2 * kBenchPoint, 20 * kBenchPoint);
    // Braces evaluate left to right, so x is drawn before y.
    const LongPoint a{place(random), place(random)};
    const int32_t w = size(random);
    const int32_t h = size(random);
    const LongPoint box[4] = {a, {a.x + w, a.y}, {a.x + w, a.y + h}, {a.x, a.y + h}};
    switch (i % 8) {
    case 0:
        return Placed(new CVxLineShape(a, box[2], 0), box, 0);
    case 1:
        return Placed(new CVxRectangle(CVxRectangle::kCornerKind), box, 4);
    case 2:
        return Placed(new CVxEllipse(CVxRectangle::kCornerKind), box, 4);
    case 3:
        return Placed(new CVxCircle(CVxCircle::kCentreRadius), box, 2);
    case 4: {
        // These three corners form a right angle with sides of at least 2 points, so they are
        // never in line.
        auto* arc = Placed(new CVxArcShape(CVxArcShape::kThreePointArc), box, 3);
        arc->SetDirection(1);
        return arc;
    }
    case 5:
        return Placed(new CVxPolygonShape(CVxPolygonShape::kPolygon, 4, true), box, 4);
    case 6:
        return Placed(new CVxCubicShape(4, false), box, 4);
    default: {
        auto* text = new CVxText(0);
        CStyledTextStyle style{};
        style.font.lfHeight = -16;
        std::strcpy(style.font.lfFaceName, "Arial");
        for (const char* c = "Door 12"; *c != 0; ++c) text->GetText().AppendChar(static_cast<uint8_t>(*c), style);
        return Placed(text, box, 4);
    }
    }
}

void FillMixedLayer(CLayer& layer, int count, int32_t spanPoints, uint32_t seed) {
    std::mt19937 random(seed);
    for (int i = 0; i < count; ++i) layer.AddShape(MixedShape(i, random, spanPoints));
}
