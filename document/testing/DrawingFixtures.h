// Shapes for drawing-file tests, made as the tools leave them: every shape kind of the shape model,
// texts with runs of several character sets, groups, a bitmap, dimensions with their texts and
// dimension lines and area read-outs with theirs. Lengths are in whole drawing units (P).
#pragma once

#include "annotation/VxAngularDim.h"
#include "annotation/VxCenterDim.h"
#include "annotation/VxDimLine.h"
#include "annotation/VxDimStr.h"
#include "annotation/VxLineDim.h"
#include "annotation/VxRadialDim.h"
#include "annotation/VxText.h"
#include "document/KestraneDoc.h"
#include "shapes/DrawingContext.h"
#include "shapes/Edge.h"
#include "shapes/FixedGeometry.h"
#include "shapes/Mapper.h"
#include "shapes/VxArcShape.h"
#include "shapes/VxBezierShape.h"
#include "shapes/VxBitmap.h"
#include "shapes/VxCircle.h"
#include "shapes/VxCubicShape.h"
#include "shapes/VxEllipse.h"
#include "shapes/VxGroupShape.h"
#include "shapes/VxLineShape.h"
#include "shapes/VxMetaPolyShape.h"
#include "shapes/VxParallelLine.h"
#include "shapes/VxParallelPolygon.h"
#include "shapes/VxPolygonShape.h"
#include "shapes/VxRectangle.h"
#include "shapes/VxRndRectangle.h"
#include "shapes/testing/RecordTesting.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace drawing_fixtures {

constexpr int32_t kUnit = 0x10000;

inline LongPoint P(int x, int y) { return {x * kUnit, y * kUnit}; }

template <class Shape>
Shape* Finish(Shape* shape) {
    shape->SetPen(BlackPen());
    shape->UpdateExtent();
    shape->SetDatumIndex(CVxShape::kDatumDefault);
    return shape;
}

template <class Shape, class... Args>
Shape* Make(std::initializer_list<LongPoint> points, Args... args) {
    auto* shape = new Shape(args...);
    int i = 0;
    for (const LongPoint& p : points) shape->SetVertex(i++, p);
    return Finish(shape);
}

// A run style of Arial at 18 points in the character set and colour.
CStyledTextStyle Style(BYTE charset, COLORREF color = RGB(0, 0, 0));
// A text box from a to b holding chars, one run per character set given (one character each,
// the last run taking the rest).
CVxText* MakeText(LongPoint a, LongPoint b, const std::string& chars, const std::vector<BYTE>& charsets = {0},
                  int32_t angle = 0);
// Puts the shape on top of the layer.
void Add(CKestraneDoc& doc, int layer, CVxShape* shape);
// A group of a line, a rectangle and a circle, the circle on top.
CVxGroupShape* MakeGroup();
// A 4 x 3 picture of distinct pixels placed 40 x 30 units large.
CVxBitmap* MakeBitmap();
// A text of the value at anchor, attached to owner; it lies above its owner in the layer.
void AddAttachedText(CKestraneDoc& doc, int layer, CVxShape* owner, CVxDimStr* text, const char* value,
                     LongPoint anchor);
// A dimension line with its text, and a rectangle with its area read-out.
void AddTexts(CKestraneDoc& doc, int layer);
DimFormat FormatOf(int16_t type);
DimStandard MetricStandard();
// Every dimension kind: the four linear kinds (with round-offs that share the head's flag bits),
// tolerances, a label, a radius, a diameter with end marks of its own, both angles of an angular
// dimension and a turned centre mark.
void AddDimensions(CKestraneDoc& doc, int layer);
// Every shape kind of the shape model, as the tools leave them.
void AddEveryShape(CKestraneDoc& doc, int layer);
// Gradients added to the drawing (a linear one of three stops and two radial ones, one off
// centre) and shapes that paint with them, each beside the others right of every shape's place
// (x 400 to 700): a rectangle, an ellipse and a closed polygon filled with each, a circle filled
// with one of a new drawing's gradients and a group whose member is filled with a radial one.
// The items' places, in the order added, go to items when given.
void AddGradientFills(CKestraneDoc& doc, int layer, std::vector<int>* items = nullptr);
// A group (MakeGroup) and a line beside it, with links inside the group: the group's rectangle
// tied to the line, and its line to its rectangle and the line beside.
void AddLinkedGroup(CKestraneDoc& doc, int layer);

// The dimension with its points set, its texts measured as the reader measures them, and laid
// out at the document's zoom.
template <class Dim>
Dim* LaidOut(CKestraneDoc& doc, Dim* dim, std::initializer_list<std::pair<int, LongPoint>> vertices,
             const char* value, const char* upper = "", const char* lower = "") {
    for (const auto& [index, point] : vertices) dim->SetVertex(index, point);
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    CDocMapper mapper(&doc);
    CDrawingContext dc(&memory, &mapper, &doc);
    CDimStandardScope scope(dc, &dim->GetStandard());
    if (dim->GetValueText() != nullptr) {
        const bool label = dim->GetFormat().useLabel != 0;
        dim->GetValueText()->SetStrings(dc, label ? dim->GetFormat().labelText : CString(value),
                                        label ? "" : upper, label ? "" : lower);
    }
    dim->UpdateLayout(mapper);
    return Finish(dim);
}

}  // namespace drawing_fixtures
