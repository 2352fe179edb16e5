// The records of the text and dimension classes against the named layouts, in both forms.
#include "annotation/VxAngularDim.h"
#include "annotation/VxCenterDim.h"
#include "annotation/VxDimLine.h"
#include "annotation/VxDimStr.h"
#include "annotation/VxLineDim.h"
#include "annotation/VxRadialDim.h"
#include "annotation/VxText.h"
#include "annotation/testing/DimTesting.h"
#include "shapes/DrawingContext.h"
#include "shapes/DrawingFileContext.h"
#include "shapes/FixedGeometry.h"
#include "shapes/Mapper.h"
#include "shapes/VxRectangle.h"
#include "shapes/testing/RecordLayoutTesting.h"
#include "shapes/testing/RecordTesting.h"

#include "platform/testing/gtest_wine.h"

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr RecordForm kForms[] = {RecordForm::kSibling, RecordForm::kNative};

// What one case writes: the shapes it needs kept alive, the one that writes, and the fields of
// the record of the given type.
struct Written {
    // Owns each shape that must live until the record is written, which for the area read-out
    // includes the shape it measures.
    std::vector<std::unique_ptr<CVxShape>> keep;
    // Points into keep, so it is valid only as long as this struct is.
    CVxShape* shape = nullptr;
};

// One record to check. make builds a fresh shape, type gives the record type to look for, and
// fields lists the expected values at offsets counted from the body. filled tells BodyStart which
// head precedes that body, and bodySize is the exact length after it.
struct DimCase {
    const char* name;
    std::function<Written()> make;
    std::function<uint16_t(const CVxShape&)> type;
    bool filled;
    int bodySize;
    std::function<std::vector<Field>(const CVxShape&)> fields;
};

// The value text measured on a memory device context.
void Measure(CVxDimStr& text, const char* value) {
    // The context is compatible with the screen, so no window is needed to measure the strings.
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    CMapper mapper;
    CDrawingContext dc(&memory, &mapper);
    text.SetStrings(dc, value, "", "");
}

template <class Dim>
Written LaidOut(std::unique_ptr<Dim> dim, const char* value) {
    // The text is measured before the layout, which can then use its size. The centre mark has no
    // text and skips this.
    if (dim->GetValueText() != nullptr) Measure(*dim->GetValueText(), value);
    dim->UpdateLayout(CMapper());
    Written w;
    // Taken before the move: moving the unique_ptr into keep leaves the object where it is, so the
    // pointer stays good.
    w.shape = dim.get();
    w.keep.push_back(std::move(dim));
    return w;
}

// The common block and the points of a dimension with its geometry.
std::vector<Field> BlockFields() {
    // The length 5 holds for every case that uses these fields: "12.50", "R50.0" and "90.00" each
    // have five characters.
    return {U16("two", DimBlockLayout::kTwo, 2), U8("value length", DimBlockLayout::kValue, 5)};
}

std::vector<Field> GeometryPoints(const DimGeometry& g, bool radial) {
    constexpr int at = DimBlockLayout::kSize + LineDimLayout::kPoints;
    // Points follow one another 10 bytes apart, so +20 is the third, +70 the eighth and +120 the
    // thirteenth. A radial dimension has no second measured point and repeats point A in that
    // place.
    return {Tag("point A", at, g.pointA), Tag(radial ? "point A again" : "point B", at + 10, radial ? g.pointA : g.pointB),
            Tag("text point", at + 20, g.textPoint), Tag("line start", at + 70, g.lineStart),
            Tag("leader end", at + 120, g.leaderEnd)};
}

// Each case stands alone, so the order is free. Where the layout computes a position, the expected
// value is read from the shape's own geometry: the test then pins where a value is written, not
// how it was worked out.
std::vector<DimCase> Cases() {
    std::vector<DimCase> cases;
    cases.push_back({"text",
                     [] {
                         auto text = std::make_unique<CVxText>(1);
                         const LongRect frame = LongRect::FromPoints(P(5, 5), P(60, 20));
                         // The four corners go round the frame, so corner 2 is the one opposite
                         // corner 0, at (60, 20).
                         for (int i = 0; i < 4; ++i) text->SetVertex(i, frame.GetCorner(i));
                         CStyledTextStyle style;
                         // Zeroed so that style members not set below have a known value.
                         std::memset(&style, 0, sizeof style);
                         style.font.lfHeight = -24;
                         std::strcpy(style.font.lfFaceName, "Arial");
                         text->GetText().AppendChar('A', style);
                         text->GetTextAttr()->hJustify = 1;
                         text->GetTextAttr()->lineSpacing = 2;
                         text->UpdateExtent();
                         Written w;
                         w.shape = text.get();
                         w.keep.push_back(std::move(text));
                         return w;
                     },
                     [](const CVxShape&) { return uint16_t{kTextRecord}; }, true, TextLayout::kSize,
                     [](const CVxShape&) {
                         // A line spacing of 2 is expected as the byte 255, while the
                         // justification 1 is stored as it is.
                         return std::vector<Field>{U8("framed", TextLayout::kFramed, 1),
                                                   U8("line spacing", TextLayout::kLineSpacing, 255),
                                                   U16("alignment", TextLayout::kAlignment, 1),
                                                   Tag("corner 0", TextLayout::kFrame, P(5, 5), 0),
                                                   Tag("corner 2", TextLayout::kFrame + 20, P(60, 20), 0)};
                     }});
    cases.push_back({"dimension text",
                     [] {
                         // Made with a null owner, for which the record holds 0.
                         auto text = std::make_unique<CVxDimStr>(1, nullptr);
                         Measure(*text, "12.50");
                         text->SetVertex(0, P(3, 4));
                         Written w;
                         w.shape = text.get();
                         w.keep.push_back(std::move(text));
                         return w;
                     },
                     [](const CVxShape&) { return uint16_t{kDimStrRecord}; }, true, DimStrLayout::kSize,
                     [](const CVxShape&) {
                         // The value is stored with its length first: 5 for "12.50", then its
                         // characters from the next byte, the first being '1'.
                         return std::vector<Field>{U16("kind", DimStrLayout::kKind, 3),
                                                   Tag("null", DimStrLayout::kNull, {}),
                                                   U32("owner", DimStrLayout::kOwner, 0),
                                                   U8("value length", DimStrLayout::kValue, 5),
                                                   U8("value", DimStrLayout::kValue + 1, '1')};
                     }});
    cases.push_back({"area read-out",
                     [] {
                         Written w;
                         // The area is given a pointer to its owner, so the owner is moved into
                         // keep as well and outlives the writing.
                         auto owner = std::make_unique<CVxRectangle>(CVxRectangle::kCornerKind);
                         auto area = std::make_unique<CVxArea>(1, owner.get());
                         area->SetVertex(0, P(3, 4));
                         w.shape = area.get();
                         w.keep.push_back(std::move(area));
                         w.keep.push_back(std::move(owner));
                         return w;
                     },
                     [](const CVxShape&) { return uint16_t{kAreaRecord}; }, false, AreaLayout::kSize,
                     [](const CVxShape&) {
                         // Identities are given in order of request: the area first, its owner next.
                         return std::vector<Field>{U16("shown", AreaLayout::kShown, 1),
                                                   U32("measured shape", AreaLayout::kOwner, 4),
                                                   U32("read-out text", AreaLayout::kText, 3)};
                     }});
    cases.push_back({"dimension line",
                     [] {
                         auto line = std::make_unique<CVxDimLine>(P(0, 100), P(80, 100), 2);
                         line->UpdateExtent();
                         Written w;
                         w.shape = line.get();
                         w.keep.push_back(std::move(line));
                         return w;
                     },
                     [](const CVxShape&) { return uint16_t{kDimLineRecord}; }, false, DimLineLayout::kSize,
                     [](const CVxShape&) {
                         // The flags combine the 2 given to the constructor with 0x18. The line
                         // has no text attached, so the text identity is 0.
                         return std::vector<Field>{Tag("start", DimLineLayout::kPoints, P(0, 100)),
                                                   Tag("end", DimLineLayout::kPoints + 10, P(80, 100)),
                                                   U16("flags", DimLineLayout::kFlags, 2 | 0x18),
                                                   U32("text", DimLineLayout::kText, 0)};
                     }});
    cases.push_back({"linear dimension of kind 2",
                     [] {
                         // The fifth argument is the kind, and the record type is kLineDimRecord
                         // plus that kind, here 2.
                         auto dim = std::make_unique<CVxLineDim>(MetricStandard(), MetricFormat(0), 1, 2, 2, 0);
                         dim->SetVertex(0, P(0, 0));
                         dim->SetVertex(1, P(100, 20));
                         dim->SetVertex(2, P(50, -30));
                         return LaidOut(std::move(dim), "12.50");
                     },
                     [](const CVxShape&) { return uint16_t{kLineDimRecord + 2}; }, true,
                     DimBlockLayout::kSize + LineDimLayout::kSize,
                     [](const CVxShape& s) {
                         std::vector<Field> f = BlockFields();
                         for (const Field& p : GeometryPoints(static_cast<const CVxLineDim&>(s).GetGeometry(), false)) {
                             f.push_back(p);
                         }
                         return f;
                     }});
    cases.push_back({"radial dimension",
                     [] {
                         return LaidOut(std::make_unique<CVxRadialDim>(MetricStandard(), MetricFormat(1), 6, 6, 0,
                                                                       P(200, 200), 50 * kUnit, P(260, 230)),
                                        "R50.0");
                     },
                     [](const CVxShape&) { return uint16_t{kRadiusDimRecord}; }, true,
                     DimBlockLayout::kSize + LineDimLayout::kSize,
                     [](const CVxShape& s) {
                         std::vector<Field> f = BlockFields();
                         for (const Field& p : GeometryPoints(static_cast<const CVxRadialDim&>(s).GetGeometry(), true)) {
                             f.push_back(p);
                         }
                         return f;
                     }});
    cases.push_back({"centre mark",
                     [] {
                         auto mark = std::make_unique<CVxCenterDim>(MetricStandard(), MetricFormat(1), P(300, 300),
                                                                    40 * kUnit, 20 * kUnit);
                         // Without a value text LaidOut has nothing to measure, and the empty
                         // string passed below goes unused.
                         mark->SetDimStr(static_cast<CVxDimStr*>(nullptr));
                         return LaidOut(std::move(mark), "");
                     },
                     [](const CVxShape&) { return uint16_t{kCenterDimRecord}; }, true,
                     DimBlockLayout::kSize + CenterDimLayout::kSize,
                     [](const CVxShape&) {
                         // The value length is not checked here, as the mark has no text. The y
                         // radius follows the x radius 4 bytes on.
                         constexpr int at = DimBlockLayout::kSize;
                         return std::vector<Field>{U16("two", DimBlockLayout::kTwo, 2),
                                                   Tag("centre", at + CenterDimLayout::kCentre, P(300, 300)),
                                                   U32("x radius", at + CenterDimLayout::kRadii, 40 * kUnit),
                                                   U32("y radius", at + CenterDimLayout::kRadii + 4, 20 * kUnit)};
                     }});
    cases.push_back({"angular dimension",
                     [] {
                         auto dim = std::make_unique<CVxAngularDim>(MetricStandard(), MetricFormat(2), 6, 6, 1);
                         // Index 12 is the corner of the angle, 0 and 1 lie on its sides and 2 is
                         // the text point.
                         dim->SetVertex(12, P(0, 0));
                         dim->SetVertex(0, P(100, 0));
                         dim->SetVertex(1, P(0, 100));
                         dim->SetVertex(2, P(40, 40));
                         return LaidOut(std::move(dim), "90.00");
                     },
                     [](const CVxShape&) { return uint16_t{kAngularDimRecord}; }, true,
                     DimBlockLayout::kSize + AngularDimLayout::kSize,
                     [](const CVxShape& s) {
                         const DimGeometry& g = static_cast<const CVxAngularDim&>(s).GetGeometry();
                         constexpr int at = DimBlockLayout::kSize;
                         // Point A lies straight to the right of the corner, so the start angle is
                         // 0 and end minus start needs no wrap. A case whose end angle is smaller
                         // than its start would give a negative sweep here.
                         const int32_t start = VectorAngle(g.pointA - g.vertex);
                         const int32_t end = VectorAngle(g.pointB - g.vertex);
                         std::vector<Field> f = BlockFields();
                         f.push_back(Tag("point A", at + AngularDimLayout::kPoints, g.pointA));
                         f.push_back(Tag("line start", at + AngularDimLayout::kPoints + 20, g.lineStart, 0));
                         f.push_back(Tag("centre", at + AngularDimLayout::kPoints + 60, g.vertex, 0x91));
                         // The radius is the distance from the corner to the text point: for (40,
                         // 40) about 56.57 units.
                         f.push_back(U32("radius", at + AngularDimLayout::kRadius,
                                         static_cast<uint32_t>(VectorLength(g.textPoint - g.vertex))));
                         f.push_back(U32("start", at + AngularDimLayout::kStart, static_cast<uint32_t>(start)));
                         f.push_back(U32("sweep", at + AngularDimLayout::kSweep, static_cast<uint32_t>(end - start)));
                         f.push_back(U32("end", at + AngularDimLayout::kEnd, static_cast<uint32_t>(end)));
                         return f;
                     }});
    return cases;
}

TEST(DimRecordLayout, EveryClassPutsEachFieldAtItsNamedOffsetInBothForms) {
    for (const DimCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // Both forms are written from this one shape, so they must agree on the same laid-out
        // values.
        Written w = c.make();
        for (RecordForm form : kForms) {
            SCOPED_TRACE(form == RecordForm::kNative ? "native" : "sibling");
            // A new file and context for each form, so that nothing written or numbered for one
            // form carries into the other.
            CMemFile file;
            DrawingFileContext context(&file, nullptr);
            const int written = w.shape->WriteRecord(context, form);
            // A shape may write further records beside its own, so the count has only a lower
            // bound and the wanted record is looked up by type.
            EXPECT_GE(written, 1);
            // No record may be left open in the context.
            EXPECT_EQ(context.m_record, nullptr);
            const Bytes r = FindRecord(Contents(file), form, c.type(*w.shape));
            // Stops the test here, because the checks below index into the record's bytes.
            ASSERT_FALSE(r.empty());
            const size_t body = static_cast<size_t>(BodyStart(form, c.filled));
            // The exact size catches bytes added or lost outside the fields that are checked one
            // by one.
            EXPECT_EQ(r.size(), body + static_cast<size_t>(c.bodySize));
            for (const Field& f : c.fields(*w.shape)) CheckField(r, body + static_cast<size_t>(f.at), f);
        }
    }
}

// The end marks ride in the pen record's flags and the round-off in the head's flags, wherever
// the form puts them.
TEST(DimRecordLayout, MarksAndRoundOffLandInTheHeadOfBothForms) {
    // The round-off 5 and the end marks 1 and 2 all differ, so a value landing in another's place
    // shows up.
    DimFormat format = MetricFormat(0);
    format.roundOff = 5;
    auto dim = std::make_unique<CVxLineDim>(MetricStandard(), format, 1, 2, 0, 0);
    dim->SetVertex(0, P(0, 0));
    dim->SetVertex(1, P(100, 0));
    dim->SetVertex(2, P(50, -30));
    dim->UpdateLayout(CMapper());
    for (RecordForm form : kForms) {
        CMemFile file;
        DrawingFileContext context(&file, nullptr);
        if (form == RecordForm::kNative) {
            dim->WriteRecord(context, RecordForm::kNative);
        } else {
            dim->WriteRecord(context, RecordForm::kSibling);
        }
        const Bytes r = FindRecord(Contents(file), form, kLineDimRecord);
        ASSERT_FALSE(r.empty());
        // The two marks share one byte: the first, 1, in the low half and the second, 2, in the
        // high half.
        EXPECT_EQ(r[HeadLayout::kPenFlags + 1], 0x21);
        // The round-off sits in bits 8 to 11 of the flags, which is the low half of their first
        // byte in big-endian order. The flags' offset depends on the form, the pen flags' offset
        // does not.
        EXPECT_EQ((Big16(r, HeadLayout::Flags(form)) >> 8) & 0x0F, 5);
    }
}

}  // namespace
