/*
 * Checks that shapes written as file records have their fields at the offsets the layout header
 * names. A table of cases pairs a function that makes a shape with the record type, body size and
 * field values expected of it; one test writes each shape in both forms to a memory file, finds
 * its record by type and compares the bytes. The remaining tests pin the head sizes as plain
 * numbers, follow the context's record buffer pointer through exceptions, and take stored kind
 * codes there and back. Makers return raw pointers that the test using them must own.
 */
#include "shapes/ShapeRecordLayout.h"

#include "shapes/DrawingFileContext.h"
#include "shapes/Edge.h"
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
#include "shapes/StoredShapeCodes.h"
#include "shapes/testing/RecordLayoutTesting.h"
#include "shapes/testing/RecordTesting.h"

#include "platform/testing/gtest_wine.h"

#include <afxcoll.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace {

// One whole unit in 16.16 fixed point, used for lengths and for angles in degrees: 90 degrees is
// 90 * 0x10000.
constexpr int32_t kUnit = 0x10000;
constexpr RecordForm kForms[] = {RecordForm::kSibling, RecordForm::kNative};

// Scales whole units to fixed point, so P(1, 2) is {65536, 131072}. Arguments must stay below
// 32768, where the product no longer fits 32 bits.
LongPoint P(int x, int y) { return {x * kUnit, y * kUnit}; }

// Gives a new shape its pen, extent and datum. It runs after the vertices are set, so that the
// extent is worked out from the final points. It returns the concrete type, which lets a case go
// on to call setters of that class, such as SetDirection.
template <class Shape>
Shape* Finish(Shape* shape) {
    shape->SetPen(BlackPen());
    shape->UpdateExtent();
    shape->SetDatumIndex(CVxShape::kDatumDefault);
    return shape;
}

// Constructs the shape from args, then sets the points. The list may be empty: a line takes its
// two ends through the constructor instead.
template <class Shape, class... Args>
Shape* Make(std::initializer_list<LongPoint> points, Args... args) {
    auto* shape = new Shape(args...);
    int i = 0;
    // The place in the list is the vertex number, so the order of points in a case matters: a
    // centre arc takes its centre as vertex 0, its start as 1 and its end as 2.
    for (const LongPoint& p : points) shape->SetVertex(i++, p);
    return Finish(shape);
}

// What to build and what its record must hold. Sizes and offsets leave out the head and fill,
// whose lengths depend on the form, so one row serves both.
struct RecordCase {
    const char* name;
    // Returns a new shape that the caller has to delete.
    std::function<CVxShape*()> make;
    uint16_t type;
    // Whether a fill record lies between head and body. A wrong value here shifts the expected
    // position of the whole body by 4 or 6 bytes.
    bool filled;
    int bodySize;  // from the end of the parallel-line record in the parallel classes
    // Whether the body opens with the parallel-line record, whose 10 or 12 bytes are then added to
    // the expected length.
    bool parallel;
    // The fields to compare. A byte that no entry covers goes unchecked, apart from its part in
    // the record's length.
    std::vector<Field> fields;
};

// Builds the table without making a shape: the closures run later, when the test reaches their
// row.
std::vector<RecordCase> Cases() {
    // The two parallel cases capture this by value, since the local is gone by the time their
    // closures run.
    ParallelModel parallel;
    parallel.width = 4 * kUnit;
    std::vector<RecordCase> cases;
    // A tagged point takes 10 bytes, so the second end lies at 2 + 10 = 12 and the body is 2 + 2 *
    // 10 = 22 bytes long.
    cases.push_back({"line", [] { return Make<CVxLineShape>({}, P(1, 2), P(30, 40), 0); }, kLineRecord, false,
                     LineLayout::kSize, false,
                     {U16("step", LineLayout::kStep, 0), Tag("first", LineLayout::kPoints, P(1, 2)),
                      Tag("second", LineLayout::kPoints + 10, P(30, 40))}});
    // The corners keep their vertex order, at 0, 10, 20 and 30.
    cases.push_back({"corner rectangle",
                     [] {
                         return Make<CVxRectangle>({P(10, 10), P(60, 10), P(60, 40), P(10, 40)},
                                                   CVxRectangle::kCornerKind);
                     },
                     kCornerRectangleRecord, true, RectangleLayout::kSize, false,
                     {Tag("corner 0", RectangleLayout::kCorners, P(10, 10)),
                      Tag("corner 1", RectangleLayout::kCorners + 10, P(60, 10)),
                      Tag("corner 2", RectangleLayout::kCorners + 20, P(60, 40)),
                      Tag("corner 3", RectangleLayout::kCorners + 30, P(10, 40))}});
    // Same class and body as the corner rectangle but another record type, which is what
    // FindRecord looks for; one corner is enough to tell that the layout is shared.
    cases.push_back({"centre rectangle",
                     [] {
                         return Make<CVxRectangle>({P(0, 0), P(8, 0), P(8, 4), P(0, 4)}, CVxRectangle::kCentreKind);
                     },
                     kCentreRectangleRecord, true, RectangleLayout::kSize, false,
                     {Tag("corner 2", RectangleLayout::kCorners + 20, P(8, 4))}});
    cases.push_back({"rounded rectangle",
                     [] {
                         auto* r = Make<CVxRndRectangle>({P(0, 0), P(50, 0), P(50, 30), P(0, 30)},
                                                         CVxRndRectangle::kCircularCorners);
                         // The record holds diameters: radii of 5 and 3 are expected back as 10
                         // and 6.
                         r->SetCornerRadii(P(5, 3));
                         return r;
                     },
                     kRndRectangleRecord, true, RndRectangleLayout::kSize, false,
                     {Tag("corner 0", RndRectangleLayout::kCorners, P(0, 0)),
                      Tag("corner 3", RndRectangleLayout::kCorners + 30, P(0, 30)),
                      U8("corner code", RndRectangleLayout::kCornerCode, 2),
                      Pt("diameters", RndRectangleLayout::kDiameters, P(10, 6))}});
    // The vertices are the corners of the bounding box, while the record holds centre and radii: a
    // box of 40 by 20 from the origin gives centre (20, 10) and radii 20 and 10.
    cases.push_back({"ellipse",
                     [] {
                         return Make<CVxEllipse>({P(0, 0), P(40, 0), P(40, 20), P(0, 20)}, CVxRectangle::kCornerKind);
                     },
                     kEllipseRecord, true, EllipseLayout::kSize, false,
                     {U8("kind", EllipseLayout::kMethod, 1), U8("centre tag", EllipseLayout::kCentreTag, kTagInUse),
                      Pt("centre", EllipseLayout::kCentre, P(20, 10)), U32("x radius", EllipseLayout::kRadii, 20 * kUnit),
                      U32("y radius", EllipseLayout::kRadii + 4, 10 * kUnit)}});
    // Vertex 0 goes to the centre field and vertex 1 to the first point slot; the radius is their
    // distance, 60 - 50 = 10. Slots without a point are zero and carry tag 0 instead of kTagInUse.
    cases.push_back({"circle by centre and radius",
                     [] { return Make<CVxCircle>({P(50, 50), P(60, 50)}, CVxCircle::kCentreRadius); }, kCircleRecord,
                     true, CircleLayout::kSize, false,
                     {U8("method", CircleLayout::kMethod, 0), U8("centre tag", CircleLayout::kCentreTag, kTagInUse),
                      Pt("centre", CircleLayout::kCentre, P(50, 50)), U32("radius", CircleLayout::kRadius, 10 * kUnit),
                      Tag("point", CircleLayout::kPoints, P(60, 50)), Tag("unused", CircleLayout::kPoints + 10, {}, 0)}});
    // Here both vertices are points on the circle and fill the first two slots. The centre is
    // worked out as their midpoint, (0 + 20) / 2 = 10 in x.
    cases.push_back({"circle by diameter",
                     [] { return Make<CVxCircle>({P(0, 50), P(20, 50)}, CVxCircle::kDiameter); }, kCircleRecord, true,
                     CircleLayout::kSize, false,
                     {U8("method", CircleLayout::kMethod, 1), Pt("centre", CircleLayout::kCentre, P(10, 50)),
                      Tag("first", CircleLayout::kPoints, P(0, 50)), Tag("second", CircleLayout::kPoints + 10, P(20, 50))}});
    // Angle 0 points to smaller y and 90 degrees to larger x. Seen from (50, 50), the start (60,
    // 50) is therefore at 90 and the end (50, 40) at 0.
    cases.push_back({"centre arc",
                     [] {
                         auto* arc = Make<CVxArcShape>({P(50, 50), P(60, 50), P(50, 40)}, CVxArcShape::kCentreArc);
                         arc->SetDirection(kArcCounterClockwise);
                         return arc;
                     },
                     kCentreArcRecord, true, ArcLayout::kSize, false,
                     {U8("method", ArcLayout::kMethod, 0), U8("centre tag", ArcLayout::kCentreTag, kTagInUse),
                      Pt("centre", ArcLayout::kCentre, P(50, 50)), U32("radius", ArcLayout::kRadius, 10 * kUnit),
                      U32("start angle", ArcLayout::kAngles, 90 * kUnit), U32("end angle", ArcLayout::kAngles + 4, 0),
                      Tag("start", ArcLayout::kPoints, P(60, 50)), Tag("end", ArcLayout::kPoints + 10, P(50, 40)),
                      Tag("unused", ArcLayout::kPoints + 20, {}, 0)}});
    // The stored order is not the vertex order: the two ends come first and the middle point last,
    // so vertices 0, 2 and 1 lie at 24, 34 and 44.
    cases.push_back({"three-point arc",
                     [] {
                         auto* arc = Make<CVxArcShape>({P(0, 0), P(10, 10), P(20, 0)}, CVxArcShape::kThreePointArc);
                         arc->SetDirection(kArcCounterClockwise);
                         return arc;
                     },
                     kThreePointArcRecord, true, ArcLayout::kSize, false,
                     {U8("method", ArcLayout::kMethod, 2), Tag("vertex 0", ArcLayout::kPoints, P(0, 0)),
                      Tag("vertex 2", ArcLayout::kPoints + 10, P(20, 0)),
                      Tag("vertex 1", ArcLayout::kPoints + 20, P(10, 10))}});
    // Two radii take 4 bytes more than the circular arc's one, which moves the points from 24 to
    // 28. The radii 20 and 10 equal the x and y distances from the centre to the fourth vertex,
    // (70, 60).
    cases.push_back({"elliptic arc",
                     [] {
                         auto* arc = Make<CVxArcShape>({P(50, 50), P(70, 50), P(50, 40), P(70, 60)},
                                                       CVxArcShape::kEllipticalArc);
                         arc->SetDirection(kArcCounterClockwise);
                         return arc;
                     },
                     kEllipticalArcRecord, true, EllipticArcLayout::kSize, false,
                     {U8("method", EllipticArcLayout::kMethod, 3), Pt("centre", EllipticArcLayout::kCentre, P(50, 50)),
                      U32("x radius", EllipticArcLayout::kRadii, 20 * kUnit),
                      U32("y radius", EllipticArcLayout::kRadii + 4, 10 * kUnit),
                      Tag("start", EllipticArcLayout::kPoints, P(70, 50)),
                      Tag("end", EllipticArcLayout::kPoints + 10, P(50, 40))}});
    // The length follows the count: 4 bytes of flag and count, then 4 * 10 for the points, with
    // the last at 4 + 30 = 34.
    cases.push_back({"closed polygon",
                     [] {
                         return Make<CVxPolygonShape>({P(0, 0), P(20, 5), P(30, 30), P(5, 25)}, CVxPolygonShape::kPolygon,
                                                      4, true);
                     },
                     kPolygonRecord, true, PointListLayout::kPoints + 40, false,
                     {U8("closed", PointListLayout::kClosed, 1), U16("count", PointListLayout::kCount, 4),
                      Tag("first", PointListLayout::kPoints, P(0, 0)), Tag("last", PointListLayout::kPoints + 30, P(5, 25))}});
    // The count field holds segments, not points: four control points make one segment.
    cases.push_back({"Bezier curve",
                     [] { return Make<CVxBezierShape>({P(0, 0), P(5, 10), P(15, 10), P(20, 0)}, 4); }, kBezierRecord,
                     true, PointListLayout::kPoints + 40, false,
                     {U8("closed", PointListLayout::kClosed, 0), U16("segments", PointListLayout::kCount, 1),
                      Tag("control", PointListLayout::kPoints + 10, P(5, 10))}});
    // Three vertices make two segments, stored as 3 * 2 + 1 = 7 points. The curve's own vertices
    // are every third one, at 4, 34 and 64; the control points between them are not compared.
    cases.push_back({"open cubic curve",
                     [] { return Make<CVxCubicShape>({P(0, 0), P(10, 10), P(20, 0)}, 3, false); }, kCubicRecord, true,
                     PointListLayout::kPoints + 70, false,
                     {U16("segments", PointListLayout::kCount, 2), Tag("first", PointListLayout::kPoints, P(0, 0)),
                      Tag("end of first segment", PointListLayout::kPoints + 30, P(10, 10)),
                      Tag("end", PointListLayout::kPoints + 60, P(20, 0))}});
    cases.push_back({"bitmap",
                     [] {
                         // A 4 by 3 pixel image, large enough to contain the source rectangle used
                         // below.
                         BITMAPINFO info{};
                         info.bmiHeader = {sizeof(BITMAPINFOHEADER), 4, 3, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
                         void* bits = nullptr;
                         HBITMAP dib = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
                         // RECT lists left, top, right, bottom, but the record stores top, left,
                         // bottom, right: {1, 2, 4, 3} is expected as 2, 1, 3, 4.
                         return Finish(new CVxBitmap(RECT{1, 2, 4, 3}, LongRect::FromPoints(P(100, 100), P(140, 130)), dib));
                     },
                     kBitmapRecord, true, BitmapLayout::kSize, false,
                     {Tag("corner 0", BitmapLayout::kCorners, P(100, 100), 0),
                      Tag("corner 2", BitmapLayout::kCorners + 20, P(140, 130), 0),
                      U16("source top", BitmapLayout::kSource, 2), U16("source left", BitmapLayout::kSource + 2, 1),
                      U16("source bottom", BitmapLayout::kSource + 4, 3),
                      U16("source right", BitmapLayout::kSource + 6, 4), U16("list position", BitmapLayout::kIndex, 0)}});
    cases.push_back({"multi-part shape",
                     [] {
                         auto* path = new CVxMetaPolyShape();
                         // Both lines are destroyed when the lambda returns, so the path outlives
                         // the shapes it was built from.
                         const std::unique_ptr<CVxShape> first(Make<CVxLineShape>({}, P(0, 0), P(20, 0), 0));
                         const std::unique_ptr<CVxShape> second(Make<CVxLineShape>({}, P(20, 0), P(20, 15), 0));
                         path->AppendShape(*first);
                         path->AppendShape(*second);
                         return Finish(path);
                     },
                     kMetaPolyRecord, true, MetaPolyLayout::kIds + 8, false,
                     {Pt("start", MetaPolyLayout::kStart, P(0, 0)), U8("closed", MetaPolyLayout::kClosed, 0),
                      U16("parts", MetaPolyLayout::kCount, 2), U16("parts again", MetaPolyLayout::kCountAgain, 2)}});
    // A CObList does not delete the objects it points to, so the lines live on after the list
    // goes. The member identities count in the length, 2 + 2 * 4, but their values are not
    // compared.
    cases.push_back({"group",
                     [] {
                         CObList members;
                         members.AddTail(Make<CVxLineShape>({}, P(1, 2), P(30, 40), 0));
                         members.AddTail(Make<CVxLineShape>({}, P(3, 4), P(5, 6), 0));
                         return new CVxGroupShape(members);
                     },
                     kGroupRecord, false, GroupLayout::kIds + 8, false, {U16("members", GroupLayout::kCount, 2)}});
    // After() marks offsets that count from the end of the parallel-line record. The ends are
    // three points apart, at 2 and 2 + 30; in the sibling form the first is thus 10 + 2 = 12 bytes
    // into the body.
    cases.push_back({"parallel line",
                     [parallel] { return Finish(new CVxParallelLine(P(0, 0), P(50, 20), parallel)); },
                     kParallelLineRecord, false, ParallelLineLayout::kTailSize, true,
                     {After(U16("zero", ParallelLineLayout::kZero, 0)),
                      After(Tag("first end", ParallelLineLayout::kPoints, P(0, 0))),
                      After(Tag("second end", ParallelLineLayout::kPoints + 30, P(50, 20)))}});
    // Three points per vertex give 3 * 3 * 10 = 90 bytes. Unlike the parallel line's ends, the
    // vertices follow each other directly, so vertex 1 is at 4 + 10.
    cases.push_back({"parallel polygon",
                     [parallel] {
                         return Make<CVxParallelPolygon>({P(0, 0), P(40, 0), P(40, 30)}, 3, true, parallel);
                     },
                     kParallelPolygonRecord, true, ParallelPolygonLayout::kPoints + 90, true,
                     {After(U8("closed", ParallelPolygonLayout::kClosed, 1)),
                      After(U16("count", ParallelPolygonLayout::kCount, 3)),
                      After(Tag("vertex 1", ParallelPolygonLayout::kPoints + 10, P(40, 0)))}});
    return cases;
}

// Each class writes its record in both forms with the same body at the named offsets: the head,
// the fill of a filled shape and, in the parallel classes, the parallel-line record are the only
// parts whose size the form decides.
TEST(ShapeRecordLayout, EveryClassPutsEachFieldAtItsNamedOffsetInBothForms) {
    for (const RecordCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // One shape is written in both forms, so the first write must leave it fit for the second.
        const std::unique_ptr<CVxShape> shape(c.make());
        for (RecordForm form : kForms) {
            SCOPED_TRACE(form == RecordForm::kNative ? "native" : "sibling");
            // A new file and context for each form keep the first form's bytes and its bitmap list
            // out of the second: the bitmap case expects list position 0 both times.
            CMemFile file;
            DrawingFileContext context(&file, nullptr);
            const int written = shape->WriteRecord(context, form);
            // More than one record is allowed, since a shape made of others may write theirs too;
            // the one wanted is picked by its type.
            EXPECT_GE(written, 1);
            EXPECT_EQ(context.m_record, nullptr);
            const Bytes r = FindRecord(Contents(file), form, c.type);
            // A failed ASSERT leaves the test function, so the reads below do not index an empty
            // record; the cases after it are then not run.
            ASSERT_FALSE(r.empty());
            const size_t body = static_cast<size_t>(BodyStart(form, c.filled));
            const size_t settings = c.parallel ? static_cast<size_t>(ParallelRecordSize(form)) : 0;
            // For the circle this is 44 + 0 + 46 = 90 bytes in the sibling form and 48 + 0 + 46 =
            // 94 in the native one; the native parallel polygon comes to 48 + 12 + 94 = 154.
            EXPECT_EQ(r.size(), body + settings + static_cast<size_t>(c.bodySize));
            EXPECT_EQ(BigEndian32(r, HeadLayout::kAngle), 0u);
            EXPECT_EQ(BigEndian32(r, HeadLayout::Info(form)), 0u);
            // The native parallel records convert units that do not follow their fields; their
            // bytes are pinned by the native round trips.
            if (c.parallel && form == RecordForm::kNative) continue;
            for (const Field& f : c.fields) {
                // The sibling parallel polygon's count, for one, is read at 44 + 10 + 2 = 56.
                CheckField(r, body + (f.afterSettings ? settings : 0) + static_cast<size_t>(f.at), f);
            }
        }
    }
}

// Plain numbers catch a pen, fill or parallel record that changes size, where the layout constants
// would move along with it. The native pen is 2 bytes longer, which shifts all that follows it in
// the head; the fill adds 2 more, so the filled bodies start 4 bytes apart.
TEST(ShapeRecordLayout, TheFormsDifferOnlyInTheHeadFillAndParallelRecordSizes) {
    EXPECT_EQ(HeadLayout::Size(RecordForm::kSibling), 40);
    EXPECT_EQ(HeadLayout::Size(RecordForm::kNative), 42);
    EXPECT_EQ(BodyStart(RecordForm::kSibling, true), 44);
    EXPECT_EQ(BodyStart(RecordForm::kNative, true), 48);
    EXPECT_EQ(HeadLayout::Datum(RecordForm::kSibling), 26);
    EXPECT_EQ(HeadLayout::Datum(RecordForm::kNative), 28);
    EXPECT_EQ(HeadLayout::Flags(RecordForm::kSibling), 34);
    EXPECT_EQ(HeadLayout::Flags(RecordForm::kNative), 36);
    EXPECT_EQ(ParallelLineLayout::Tail(RecordForm::kSibling), 10);
    EXPECT_EQ(ParallelLineLayout::Tail(RecordForm::kNative), 12);
}

// A file that refuses every byte.
class CFailingFile : public CMemFile {
public:
    // Throws before storing a byte. The cause, diskFull, tells this failure from one raised while
    // the record is built.
    void Write(const void*, UINT) override { AfxThrowFileException(CFileException::diskFull); }
};

// The file exception of a write reaches the caller and the context keeps no pointer to the
// record's buffer, whether the throw comes while the record is being built (a native fill item
// number past 16 bits) or while it is being written.
TEST(ShapeRecordLayout, AThrowInsideARecordLeavesNoRecordBufferAndReachesTheCaller) {
    // The failingFile flag picks the file and also decides whether the circle gets the oversized
    // fill, so each row has a single source of failure.
    struct ThrowCase {
        const char* name;
        bool failingFile;
        RecordForm form;
        int cause;
    };
    const ThrowCase cases[] = {
        {"sibling record to a failing file", true, RecordForm::kSibling, CFileException::diskFull},
        {"native record to a failing file", true, RecordForm::kNative, CFileException::diskFull},
        {"native fill item past 16 bits", false, RecordForm::kNative, CFileException::genericException},
    };
    for (const ThrowCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<CVxCircle> circle(Make<CVxCircle>({P(50, 50), P(60, 50)}, CVxCircle::kCentreRadius));
        // 0x10000 is one more than the largest 16-bit number, 65535.
        if (!c.failingFile) circle->SetFill(FillModel(kKindPacked, 0x10000));
        CFailingFile failing;
        CMemFile plain;
        CFile* file = c.failingFile ? static_cast<CFile*>(&failing) : &plain;
        DrawingFileContext context(file, nullptr);
        // Stays -1 when no file exception arrives, which matches none of the expected causes.
        int cause = -1;
        try {
            if (c.form == RecordForm::kNative) {
                circle->WriteRecord(context, RecordForm::kNative);
            } else {
                circle->WriteRecord(context, RecordForm::kSibling);
            }
        } catch (CFileException* e) {
            // MFC throws a pointer to the exception; the cause has to be read before Delete frees
            // it.
            cause = e->m_cause;
            e->Delete();
        }
        EXPECT_EQ(cause, c.cause);
        EXPECT_EQ(context.m_record, nullptr);
        // Matters for the fill case, where the throw has to come before a byte reaches the file.
        // In the other two rows the plain file is not used.
        EXPECT_EQ(plain.GetLength(), 0u);
    }
}

// Scopes nest like the records they stand for: an inner one must put back the outer buffer, not
// null, or the outer record would lose its place in the context.
TEST(ShapeRecordLayout, ARecordScopeGivesBackTheBufferItFoundWhenLeftByAThrow) {
    CMemFile file;
    DrawingFileContext context(&file, nullptr);
    uint8_t outer[4] = {};
    uint8_t inner[4] = {};
    {
        const RecordScope outerScope(context, outer);
        try {
            const RecordScope innerScope(context, inner);
            EXPECT_EQ(context.m_record, inner);
            AfxThrowFileException(CFileException::genericException);
        } catch (CFileException* e) {
            e->Delete();
        }
        // Unwinding destroyed innerScope before the handler was entered, so the outer buffer is
        // current again although the inner block was left by a throw.
        EXPECT_EQ(context.m_record, outer);
    }
    // The outer scope found null when it was made and puts that back at the end of its block.
    EXPECT_EQ(context.m_record, nullptr);
}

// The construction methods and corner codes every drawing form stores, read back to the kinds
// they were written from; a smoothed polygon's vertices from its stored segments.
TEST(StoredShapeCodes, EachKindReadsBackFromTheCodeItIsStoredAs) {
    // The store and read functions are given per row because codes repeat between classes: 2 is
    // three points for a circle or an arc but circular corners for a rounded rectangle.
    const struct {
        const char* name;
        int32_t kind;
        uint8_t code;
        uint8_t (*store)(int32_t);
        int32_t (*read)(uint8_t);
    } kCodes[] = {
        {"circle by diameter", CVxCircle::kDiameter, 1, CircleMethodOfForm, CircleFormOfMethod},
        {"circle by centre and radius", CVxCircle::kCentreRadius, 0, CircleMethodOfForm, CircleFormOfMethod},
        {"circle through three points", CVxCircle::kThreePoints, 2, CircleMethodOfForm, CircleFormOfMethod},
        {"arc about a centre", CVxArcShape::kCentreArc, 0, ArcMethodOfKind, ArcKindOfMethod},
        {"elliptical arc", CVxArcShape::kEllipticalArc, 3, ArcMethodOfKind, ArcKindOfMethod},
        {"arc through three points", CVxArcShape::kThreePointArc, 2, ArcMethodOfKind, ArcKindOfMethod},
        {"elliptical corners", CVxRndRectangle::kEllipticalCorners, 3, CornerCodeOfKind, CornerKindOfCode},
        {"circular corners", CVxRndRectangle::kCircularCorners, 2, CornerCodeOfKind, CornerKindOfCode},
        {"growing corners", CVxRndRectangle::kGrowingCorners, 1, CornerCodeOfKind, CornerKindOfCode},
    };
    for (const auto& c : kCodes) {
        SCOPED_TRACE(c.name);
        // Checking both directions against the literal code catches a pair of functions that agree
        // with each other on a wrong value.
        EXPECT_EQ(c.store(c.kind), c.code);
        EXPECT_EQ(c.read(c.code), c.kind);
    }
    // A closed shape has as many vertices as segments. An open freehand shape has one more (2
    // gives 3) and an open polygon two more (2 gives 4), so even an open polygon with no segments
    // has 2.
    const struct {
        int32_t kind;
        uint32_t segments;
        bool closed;
        uint32_t vertices;
    } kSmoothed[] = {
        {CVxPolygonShape::kSmoothedFreehand, 2, false, 3}, {CVxPolygonShape::kSmoothedPolygon, 2, false, 4},
        {CVxPolygonShape::kSmoothedFreehand, 2, true, 2},  {CVxPolygonShape::kSmoothedPolygon, 5, true, 5},
        {CVxPolygonShape::kSmoothedPolygon, 0, false, 2},
    };
    for (const auto& c : kSmoothed) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.segments << (c.closed ? " closed" : " open"));
        EXPECT_EQ(SmoothedVertexCount(c.kind, c.segments, c.closed), c.vertices);
    }
}

}  // namespace
