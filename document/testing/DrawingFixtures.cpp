/*
 * Builds shapes with fixed coordinates, texts and fills and puts them into a layer of a document,
 * so that tests have drawings whose content is known in advance. Make or Finish gives a shape its
 * pen, extent and datum, further attributes follow, and Add hands the raw pointer to the layer,
 * after which nothing here deletes it. The layer must exist already, and the order of the Add
 * calls is the stacking order. Texts and dimensions are also measured in a memory device context,
 * through a mapper built on the document. AddEveryShape calls on the other builders, apart from
 * the gradients and the linked group.
 */
#include "document/testing/DrawingFixtures.h"

#include "document/KestraneDoc.h"
#include "document/Layer.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <utility>

namespace drawing_fixtures {

// Zeroes the whole structure first, so the font fields not set below are 0. A negative height asks
// for a character height rather than a cell height: 24 pixels at 96 dots per inch are 24 * 72 / 96
// = 18 points.
CStyledTextStyle Style(BYTE charset, COLORREF color) {
    CStyledTextStyle s;
    std::memset(&s, 0, sizeof s);
    s.color = static_cast<int32_t>(color);
    s.font.lfHeight = -24;
    s.font.lfWeight = FW_NORMAL;
    s.font.lfCharSet = charset;
    std::strcpy(s.font.lfFaceName, "Arial");
    return s;
}

// A text box from a to b holding chars, one run per character set given (one character each,
// the last run taking the rest).
CVxText* MakeText(LongPoint a, LongPoint b, const std::string& chars, const std::vector<BYTE>& charsets,
                  int32_t angle) {
    auto* text = new CVxText(0);
    const LongRect frame = LongRect::FromPoints(a, b);
    // The corners are turned about a before they are set, so the vertices already hold the turned
    // box; SetAngle then records the angle itself.
    for (int i = 0; i < 4; ++i) text->SetVertex(i, RotatePoint(frame.GetCorner(i), angle, a));
    text->SetAngle(angle);
    for (size_t i = 0; i < chars.size(); ++i) {
        // With charsets {0, 128, 2} and five characters the indexes are 0, 1, 2, 2, 2. charsets
        // must hold at least one entry when chars is not empty, as size() - 1 would otherwise wrap
        // round.
        const BYTE charset = charsets[std::min(i, charsets.size() - 1)];
        // Even places are black and odd ones blue, so neighbours differ in style even where they
        // share a character set. The cast keeps bytes above 127 from turning negative.
        text->GetText().AppendChar(static_cast<uint8_t>(chars[i]), Style(charset, RGB(0, 0, i % 2 ? 255 : 0)));
    }
    text->UpdateExtent();
    text->SetDatumIndex(CVxShape::kDatumDefault);
    return text;
}

void Add(CKestraneDoc& doc, int layer, CVxShape* shape) { doc.GetLayer(layer)->AddShape(shape); }

// A group of a line, a rectangle and a circle, the circle on top.
CVxGroupShape* MakeGroup() {
    CObList members;
    // The head of the list is the top, so the circle is at index 0, the rectangle at 1 and the
    // line at the tail. AddLinkedGroup finds the members by these places, so the order must stay.
    members.AddTail(Make<CVxCircle>({P(50, 50), P(60, 50)}, CVxCircle::kCentreRadius));
    members.AddTail(Make<CVxRectangle>({P(10, 10), P(60, 10), P(60, 40), P(10, 40)}, CVxRectangle::kCornerKind));
    members.AddTail(Make<CVxLineShape>({}, P(1, 2), P(30, 40), 0));
    return new CVxGroupShape(members);
}

// A 4 x 3 picture of distinct pixels placed 40 x 30 units large.
CVxBitmap* MakeBitmap() {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 4, 3, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP dib = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // Pixel 0 is 0x00102030 and pixel 11 is 0x00C18240, so the top byte stays 0. Rows of 32-bit
    // pixels need no padding, which lets one index run over all 12.
    for (int i = 0; i < 12; ++i) static_cast<uint32_t*>(bits)[i] = 0x00102030u * static_cast<uint32_t>(i + 1);
    return Finish(new CVxBitmap(RECT{0, 0, 4, 3}, LongRect::FromPoints(P(100, 100), P(140, 130)), dib));
}

// A text of the value at anchor, attached to owner; it lies above its owner in the layer.
void AddAttachedText(CKestraneDoc& doc, int layer, CVxShape* owner, CVxDimStr* text, const char* value,
                     LongPoint anchor) {
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    CDocMapper mapper(&doc);
    CDrawingContext dc(&memory, &mapper, &doc);
    text->SetVertex(0, anchor);
    text->SetStrings(dc, value, CString(), CString());
    // The owner refers to the text, and the layer lists it as a shape of its own, so both calls
    // are needed. Finish waits until the anchor and strings are set because it updates the extent.
    owner->SetDimStr(text);
    Add(doc, layer, Finish(text));
}

// A dimension line with its text, and a rectangle with its area read-out.
void AddTexts(CKestraneDoc& doc, int layer) {
    auto* line = Finish(new CVxDimLine(P(0, 100), P(80, 100), 1));
    Add(doc, layer, line);
    AddAttachedText(doc, layer, line, new CVxDimStr(1, line), "80.00", P(40, 95));
    auto* rect = Make<CVxRectangle>({P(10, 10), P(60, 10), P(60, 40), P(10, 40)}, CVxRectangle::kCornerKind);
    Add(doc, layer, rect);
    // The read-out matches its rectangle: 50 x 30 units make 1500, and (35, 25) is the middle.
    AddAttachedText(doc, layer, rect, new CVxArea(1, rect), "1500 sq", P(35, 25));
}

// AddDimensions passes type 0 for linear dimensions, 1 for radial ones and the centre mark, and 2
// for angular ones.
DimFormat FormatOf(int16_t type) {
    DimFormat format;
    format.InitForType(type, 1);
    return format;
}

DimStandard MetricStandard() {
    DimStandard standard;
    standard.Init(1);
    return standard;
}

// Every dimension kind: the four linear kinds (with round-offs that share the head's flag bits),
// tolerances, a label, a radius, a diameter with end marks of its own, both angles of an angular
// dimension and a turned centre mark.
void AddDimensions(CKestraneDoc& doc, int layer) {
    const DimStandard standard = MetricStandard();
    for (int32_t kind = 0; kind < 4; ++kind) {
        DimFormat format = FormatOf(0);
        // Kinds 0 to 3 get round-offs 1, 5, 9 and 13 and tolerance modes 0, 1, 2 and 0. The third
        // point moves out with the kind as well, from y -30 to y -60.
        format.roundOff = static_cast<int16_t>(4 * kind + 1);
        format.toleranceMode = static_cast<int16_t>(kind % 3);
        auto* dim = new CVxLineDim(standard, format, 1, 2, kind, kind >= 2 ? 30 * kUnit : 0);
        Add(doc, layer, LaidOut(doc, dim, {{0, P(0, 0)}, {1, P(100, 20)}, {2, P(50, -30 - 10 * kind)}}, "100.00",
                                "+0.50", "-0.50"));
    }
    DimFormat labelled = FormatOf(0);
    labelled.useLabel = 1;
    labelled.labelText = "AB";
    // The empty value is not what is shown: with useLabel set, LaidOut takes "AB" from the format
    // and blanks both tolerances.
    Add(doc, layer, LaidOut(doc, new CVxLineDim(standard, labelled, 6, 6, 0, 0),
                            {{0, P(0, 0)}, {1, P(100, 0)}, {2, P(150, -20)}}, ""));
    Add(doc, layer, LaidOut(doc, new CVxRadialDim(standard, FormatOf(1), 6, 6, 0, P(200, 200), 50 * kUnit, P(260, 230)),
                            {}, "R50.00"));
    // The value here is the diameter, 2 * 40 = 80. Its last point lies inside the circle, about 14
    // units from the centre, while that of the radius above lies outside, about 67 units away with
    // a radius of 50.
    Add(doc, layer, LaidOut(doc, new CVxRadialDim(standard, FormatOf(1), 1, 2, 1, P(200, 200), 40 * kUnit, P(210, 190)),
                            {}, "80.00"));
    for (uint8_t smaller : {1, 0}) {
        // Point 12 is the origin, with points 0 and 1 on the two axes, so the rays stand at a
        // right angle.
        Add(doc, layer, LaidOut(doc, new CVxAngularDim(standard, FormatOf(2), 6, 6, smaller),
                                {{12, P(0, 0)}, {0, P(100, 0)}, {1, P(0, 100)}, {2, P(40, 40)}}, "90.0"));
    }
    auto* mark = new CVxCenterDim(standard, FormatOf(1), P(300, 300), 40 * kUnit, 20 * kUnit);
    // The mark carries no text, and LaidOut sets no strings when GetValueText is null. The cast
    // gives the null the pointer type that the call needs. The angle is set before LaidOut, so
    // that the layout sees it.
    mark->SetDimStr(static_cast<CVxDimStr*>(nullptr));
    mark->SetAngle(30 * kUnit);
    Add(doc, layer, LaidOut(doc, mark, {}, ""));
}

// Every shape kind of the shape model, as the tools leave them.
void AddEveryShape(CKestraneDoc& doc, int layer) {
    Add(doc, layer, Make<CVxLineShape>({}, P(1, 2), P(30, 40), 0));
    auto* rect = Make<CVxRectangle>({P(10, 10), P(60, 10), P(60, 40), P(10, 40)}, CVxRectangle::kCornerKind);
    rect->SetFill(FillModel(kKindColor, RGB(0x12, 0x34, 0x56)));
    Add(doc, layer, rect);
    Add(doc, layer, Make<CVxRectangle>({P(0, 0), P(8, 0), P(8, 4), P(0, 4)}, CVxRectangle::kCentreKind));
    auto* rounded = Make<CVxRndRectangle>({P(0, 0), P(50, 0), P(50, 30), P(0, 30)}, CVxRndRectangle::kCircularCorners);
    rounded->SetCornerRadii(P(5, 5));
    Add(doc, layer, rounded);
    Add(doc, layer, Make<CVxEllipse>({P(0, 0), P(40, 0), P(40, 20), P(0, 20)}, CVxRectangle::kCornerKind));
    Add(doc, layer, Make<CVxCircle>({P(50, 50), P(60, 50)}, CVxCircle::kCentreRadius));
    Add(doc, layer, Make<CVxCircle>({P(0, 50), P(20, 50)}, CVxCircle::kDiameter));
    Add(doc, layer, Make<CVxCircle>({P(0, 0), P(10, 0), P(0, 10)}, CVxCircle::kThreePoints));
    auto* arc = Make<CVxArcShape>({P(50, 50), P(60, 50), P(50, 40)}, CVxArcShape::kCentreArc);
    arc->SetDirection(kArcCounterClockwise);
    Add(doc, layer, arc);
    // The same three points as the arc before, with the other direction: the two ends are a
    // quarter turn apart, so one arc is the quarter and the other the remaining three quarters.
    auto* reversed = Make<CVxArcShape>({P(50, 50), P(60, 50), P(50, 40)}, CVxArcShape::kCentreArc);
    reversed->SetDirection(kArcClockwise);
    Add(doc, layer, reversed);
    auto* three = Make<CVxArcShape>({P(0, 0), P(10, 10), P(20, 0)}, CVxArcShape::kThreePointArc);
    three->SetDirection(kArcCounterClockwise);
    Add(doc, layer, three);
    auto* elliptic = Make<CVxArcShape>({P(50, 50), P(70, 50), P(50, 40), P(70, 60)}, CVxArcShape::kEllipticalArc);
    elliptic->SetDirection(kArcCounterClockwise);
    Add(doc, layer, elliptic);
    for (int32_t kind : {CVxPolygonShape::kFreehand, CVxPolygonShape::kPolygon, CVxPolygonShape::kSmoothedFreehand,
                         CVxPolygonShape::kSmoothedPolygon}) {
        for (bool closed : {false, true}) {
            Add(doc, layer, Make<CVxPolygonShape>({P(0, 0), P(20, 5), P(30, 30), P(5, 25)}, kind, 4, closed));
        }
    }
    Add(doc, layer, Make<CVxBezierShape>({P(0, 0), P(5, 10), P(15, 10), P(20, 0)}, 4));
    // Each further cubic segment adds three points, so 4 points make one segment and 7 make two.
    // The closed curve repeats its first point as its last.
    Add(doc, layer, Make<CVxBezierShape>({P(0, 0), P(5, 10), P(15, 10), P(20, 0), P(15, -5), P(5, -5), P(0, 0)}, 7, true));
    Add(doc, layer, Make<CVxCubicShape>({P(0, 0), P(10, 10), P(20, 0), P(30, 10)}, 4, false));
    Add(doc, layer, Make<CVxCubicShape>({P(0, 0), P(10, 10), P(20, 0)}, 3, true));
    CVxText* text = MakeText(P(5, 5), P(60, 20), "Ab\ncd", {0, 128, 2});
    text->GetTextAttr()->hJustify = 1;
    text->GetTextAttr()->lineSpacing = 2;
    Add(doc, layer, text);
    CVxShape* informed = Make<CVxLineShape>({}, P(3, 3), P(9, 9), 0);
    informed->SetInfoStrings("door", "", "oak", "", "2");
    informed->SetLocked(TRUE);
    Add(doc, layer, informed);
    ParallelModel parallel;
    parallel.width = 4 * kUnit;
    parallel.fill = FillModel(kKindColor, RGB(0x20, 0x40, 0x60));
    Add(doc, layer, Finish(new CVxParallelLine(P(0, 0), P(50, 20), parallel)));
    Add(doc, layer, Make<CVxParallelPolygon>({P(0, 0), P(40, 0), P(40, 30)}, 3, true, parallel));
    Add(doc, layer, Make<CVxParallelPolygon>({P(0, 0), P(40, 0), P(40, 30), P(10, 50)}, 4, false, parallel));
    auto* path = new CVxMetaPolyShape();
    // The two lines stay owned by these pointers and are deleted when the function returns;
    // AppendShape gets them by reference and does not take them over. The second starts at (20,
    // 0), where the first ends.
    const std::unique_ptr<CVxShape> first(Make<CVxLineShape>({}, P(0, 0), P(20, 0), 0));
    const std::unique_ptr<CVxShape> second(Make<CVxLineShape>({}, P(20, 0), P(20, 15), 0));
    path->AppendShape(*first);
    path->AppendShape(*second);
    Add(doc, layer, Finish(path));
    Add(doc, layer, MakeBitmap());
    AddTexts(doc, layer);
    AddDimensions(doc, layer);
    CObList nested;
    nested.AddTail(MakeGroup());
    nested.AddTail(Make<CVxEllipse>({P(0, 0), P(40, 0), P(40, 20), P(0, 20)}, CVxRectangle::kCentreKind));
    Add(doc, layer, new CVxGroupShape(nested));
}

void AddGradientFills(CKestraneDoc& doc, int layer, std::vector<int>* items) {
    CGradientPack linear;
    for (const auto& [position, colour] :
         {std::pair{0.0, RGB(230, 20, 20)}, std::pair{0.4, RGB(20, 200, 40)}, std::pair{1.0, RGB(30, 40, 220)}}) {
        linear.m_positions.Add(position);
        linear.m_colors.Add(colour);
    }
    linear.m_angle = 30.0;
    CGradientPack radial;
    radial.m_bRadial = 1;
    radial.m_positions.Add(0.0);
    radial.m_positions.Add(1.0);
    radial.m_colors.Add(RGB(250, 240, 20));
    radial.m_colors.Add(RGB(120, 0, 160));
    radial.m_centerX = 0.2;
    radial.m_centerY = -0.1;
    // Copied from the radial one, so the stops and the second colour stay the same; the centre and
    // the first colour are what differ.
    CGradientPack centred = radial;
    centred.m_centerX = 0.0;
    centred.m_centerY = 0.0;
    centred.m_colors[0] = RGB(0, 90, 90);
    CFillTables& fills = doc.GetFillTables();
    // A braced list is evaluated from left to right, so added holds the linear, the off-centre and
    // the centred gradient in that order.
    const int added[] = {fills.AddGradientItem(linear), fills.AddGradientItem(radial), fills.AddGradientItem(centred)};
    if (items != nullptr) items->assign(std::begin(added), std::end(added));
    const auto filled = [](CVxShape* shape, int item) {
        shape->SetFill(FillModel(kKindPacked, item));
        return shape;
    };
    for (int i = 0; i < 3; ++i) {
        // Rows start at y 20, 130 and 240. The tallest shape is 90 high, which leaves 20 units
        // between rows.
        const int y = 20 + 110 * i;
        Add(doc, layer,
            filled(
                Make<CVxRectangle>({P(400, y), P(480, y), P(480, y + 90), P(400, y + 90)}, CVxRectangle::kCornerKind),
                added[i]));
        Add(doc, layer,
            filled(Make<CVxEllipse>({P(500, y), P(600, y), P(600, y + 60), P(500, y + 60)}, CVxRectangle::kCornerKind),
                   added[i]));
        Add(doc, layer,
            filled(Make<CVxPolygonShape>({P(620, y), P(700, y + 20), P(680, y + 90), P(630, y + 70)},
                                         CVxPolygonShape::kPolygon, 4, true),
                   added[i]));
    }
    // Item 72 is a new drawing's second gradient.
    Add(doc, layer, filled(Make<CVxCircle>({P(450, 400), P(490, 400)}, CVxCircle::kCentreRadius), 72));
    CObList members;
    members.AddTail(filled(
        Make<CVxRectangle>({P(620, 370), P(700, 370), P(700, 450), P(620, 450)}, CVxRectangle::kCornerKind), added[1]));
    members.AddTail(Make<CVxLineShape>({}, P(620, 460), P(700, 470), 0));
    Add(doc, layer, new CVxGroupShape(members));
}

void AddLinkedGroup(CKestraneDoc& doc, int layer) {
    CVxGroupShape* group = MakeGroup();
    CVxShape* beside = Make<CVxLineShape>({}, P(60, 40), P(90, 70), 0);
    Add(doc, layer, beside);
    Add(doc, layer, group);
    // Links must point at the group's own members, so they are fetched from the group by the order
    // MakeGroup gives them.
    CVxShape* rect = group->GetMembers().GetAt(group->GetMembers().FindIndex(1));
    CVxShape* line = group->GetMembers().GetTail();
    CLayer& links = *doc.GetLayer(layer);
    // Entries with the same first number belong together. Number 1 joins the rectangle's vertex 2
    // and the start of the line beside, both at (60, 40). The three entries of number 2 lie at
    // different points.
    links.AddLink(new CLinkVertex(1, rect, 2));
    links.AddLink(new CLinkVertex(1, beside, 0));
    links.AddLink(new CLinkVertex(2, line, 1));
    links.AddLink(new CLinkVertex(2, rect, 0));
    links.AddLink(new CLinkVertex(2, beside, 1));
}

}  // namespace drawing_fixtures
