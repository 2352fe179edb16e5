/*
 * Exercises the composite path on figures small enough to work out by hand, mostly one closed
 * outline 50 wide and 30 high. Path builds the shape from new edges and refreshes its extent and
 * datum, which many later expectations depend on. Geometry tests compare fixed-point coordinates,
 * archive and record tests inspect stored bytes, and drawing tests look at pixels. The
 * damaged-archive test also compares the number of live edges before and after, so an edge left
 * behind by a refused load shows up.
 */
#include "shapes/VxMetaPolyShape.h"

#include "shapes/CoordRecord.h"
#include "shapes/DrawingContext.h"
#include "shapes/DrawingFileContext.h"
#include "shapes/DxfWriter.h"
#include "shapes/Edge.h"
#include "shapes/Mapper.h"
#include "shapes/SiblingRecords.h"
#include "shapes/VxArcShape.h"
#include "shapes/VxBezierShape.h"
#include "shapes/VxLineShape.h"
#include "shapes/testing/RecordTesting.h"
#include "shapes/testing/TestShapeView.h"

#include "platform/mfc/GdiplusSession.h"
#include "platform/testing/ArchiveTesting.h"
#include "platform/testing/DibSurface.h"
#include "platform/testing/gtest_wine.h"

#include <afxcoll.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

// One whole unit is 65536 stored steps, and with a default mapper it is drawn as one pixel. P
// therefore takes values from -32768 to 32767; a larger one would overflow 32 bits.
constexpr int32_t kUnit = 0x10000;
constexpr LongPoint P(int x, int y) { return {x * kUnit, y * kUnit}; }
constexpr ScaleRatio kOne{1, 1};

// A path from its edges (the path takes them over).
std::unique_ptr<CVxMetaPolyShape> Path(std::initializer_list<CEdge*> edges) {
    CEdgeList list;
    for (CEdge* e : edges) list.AddTail(e);
    auto path = std::make_unique<CVxMetaPolyShape>(list);
    // The path now holds the same pointers, so the local list forgets them without deleting; the
    // path alone may delete the edges.
    list.RemoveAll();
    // The constructor leaves extent and datum alone, and tests that read handles, drag or resize
    // need both.
    path->UpdateExtent();
    path->SetDatumIndex(CVxShape::kDatumDefault);
    return path;
}

// A closed outline of a line, an arc bulging out to the right, a Bezier sagging down and a line:
// (0, 0) - (40, 0) - arc - (40, 20) - curve - (0, 20) - (0, 0).
std::unique_ptr<CVxMetaPolyShape> MixedPath() {
    // The arc has its centre at (40, 10) and radius 10, so it reaches x = 50. The bottom of the
    // extent is 30, the height of the Bezier's control points, although the curve itself sinks
    // only to (20 + 90 + 90 + 20) / 8 = 27.5.
    return Path({new CEdge(P(0, 0), P(40, 0)), new CArcEdge(P(40, 10), P(10, 10), P(40, 0), P(40, 20), 2, 0),
                 new CBezierEdge(P(40, 20), P(30, 30), P(10, 30), P(0, 20)), new CEdge(P(0, 20), P(0, 0))});
}

// Every member starts where the one before it ends, the first where the last ends.
void ExpectConnected(const CVxMetaPolyShape& path) {
    const CEdgeList& members = path.GetMembers();
    // Starting with the tail makes the first comparison check the closing joint, so this suits
    // closed, non-empty paths only.
    const CEdge* before = members.GetTail();
    for (POSITION pos = members.GetHeadPosition(); pos != nullptr;) {
        const CEdge* e = members.GetNext(pos);
        EXPECT_TRUE(PointsEqual(before->GetEnd(), e->GetStart()))
            << before->GetEnd().x << "," << before->GetEnd().y << " to " << e->GetStart().x << "," << e->GetStart().y;
        before = e;
    }
}

Bytes Stored(const CVxShape& shape) {
    return StoreBytes([&](CArchive& ar) { ar.WriteObject(&shape); });
}

size_t Find(const Bytes& bytes, const std::string& text) {
    // A text that is not found gives the size of the bytes, so callers must check the position
    // before using it.
    for (size_t i = 0; i + text.size() <= bytes.size(); ++i) {
        if (std::equal(text.begin(), text.end(), bytes.begin() + static_cast<ptrdiff_t>(i))) return i;
    }
    return bytes.size();
}

// The shape's own archive form with a member list of the writer's choosing.
template <typename Members>
Bytes WithMembers(Members&& members) {
    CVxMetaPolyShape empty;
    return StoreBytes([&](CArchive& ar) {
        // The qualified call writes the base part alone and skips the member list, which the
        // callback then supplies with a count and objects that the class itself would not write.
        empty.CVxFillShape::Serialize(ar);
        members(ar);
    });
}

}  // namespace

TEST(MetaPolyShape, AnEmptyPathHasNoGeometryAndWritesNoRecord) {
    CVxMetaPolyShape path;
    path.UpdateExtent();
    // An empty sum leaves just the small value that the area starts from.
    EXPECT_DOUBLE_EQ(static_cast<double>(path.GetArea(kOne)), 1e-5);
    EXPECT_TRUE(path.GetExtent()->IsEmpty());
    EXPECT_EQ(*path.GetExtent(), kZeroRect);
    // Set to something other than the null point first, so that a method leaving its argument
    // untouched would fail.
    LongPoint v{1, 1};
    path.GetFirstVertex(v);
    EXPECT_EQ(v, kNullPoint);
    v = {1, 1};
    path.GetLastVertex(v);
    EXPECT_EQ(v, kNullPoint);
    EXPECT_FALSE(path.IsClosed());
    EXPECT_EQ(path.GetEdge(0), nullptr);

    CMemFile file;
    DrawingFileContext context(&file, nullptr);
    EXPECT_EQ(path.WriteRecord(context, RecordForm::kSibling), 0);
    EXPECT_EQ(file.GetLength(), 0u);
    // The path has not been given an identity either.
    EXPECT_EQ(context.GetShapeCount(), 0);
}

TEST(MetaPolyShape, ClosedWhenTheLastMemberEndsAtTheFirstStart) {
    auto path = MixedPath();
    EXPECT_TRUE(path->IsClosed());
    EXPECT_EQ(path->GetEdgeCount(), 4);
    EXPECT_EQ(*path->GetExtent(), LongRect(0, 0, P(50, 0).x, P(0, 30).y));
    LongPoint h;
    path->GetHandle(h, 2);
    EXPECT_EQ(h, P(50, 30));
    LongPoint datum;
    EXPECT_EQ(path->GetDatum(datum), P(0, 0)) << "a free datum at the first start";
    std::unique_ptr<CEdge> copy(path->GetEdge(1));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetKind(), CEdge::kArc);
    EXPECT_NE(copy.get(), path->GetMembers().GetHead());
    // One member meeting itself is no closed path.
    EXPECT_FALSE(Path({new CArcEdge(P(0, 0), P(5, 5), P(5, 0), P(5, 0), 1, 0)})->IsClosed());
}

TEST(MetaPolyShape, MirroringAndFlippingKeepTheOutlineClosedAndConnected) {
    auto mirrored = MixedPath();
    // Mirroring about x = 60 sends x to 120 - x, so the extent from 0 to 50 becomes 70 to 120. The
    // last line, (0, 20) to (0, 0), turns into (120, 20) to (120, 0), and reversing the path makes
    // it the first, running from (120, 0) to (120, 20).
    mirrored->Mirror(P(60, 0), P(60, 10));
    EXPECT_TRUE(mirrored->IsClosed());
    ExpectConnected(*mirrored);
    // The path runs the other way round: the mirrored last line comes first.
    EXPECT_EQ(mirrored->GetMembers().GetHead()->GetStart(), P(120, 0));
    EXPECT_EQ(mirrored->GetMembers().GetHead()->GetEnd(), P(120, 20));
    EXPECT_EQ(*mirrored->GetExtent(), LongRect(P(70, 0).x, 0, P(120, 0).x, P(0, 30).y));

    for (uint8_t vertical : {0, 1}) {
        auto flipped = MixedPath();
        flipped->Flip(vertical, nullptr);
        // Recomputed from the members, so the comparison below checks where the edges went and not
        // just the stored rectangle.
        flipped->UpdateExtent();
        EXPECT_TRUE(flipped->IsClosed());
        ExpectConnected(*flipped);
        EXPECT_EQ(*flipped->GetExtent(), LongRect(0, 0, P(50, 0).x, P(0, 30).y)) << "flipped within its extent";
    }
}

TEST(MetaPolyShape, DraggingACornerKeepsTheProportions) {
    auto path = MixedPath();  // 50 x 30
    CMapper mapper;
    struct Case {
        int handle;
        LongPoint pointer;
        LongRect want;
    };
    // In the last row the fixed corner is (50, 30). The pointer is 25 away across and 10 down,
    // that is 0.5 of the width against 0.33 of the height, so the width leads: 25 by 15, with left
    // 50 - 25 = 25 and top 30 - 15 = 15.
    const Case cases[] = {
        // Wider than tall: the width follows the pointer, the height the ratio.
        {2, P(100, 31), {0, 0, P(100, 0).x, P(0, 60).y}},
        // Taller than wide: the height follows.
        {2, P(51, 90), {0, 0, P(150, 0).x, P(0, 90).y}},
        // The opposite corner (right-bottom) stays for the left-top handle.
        {0, P(25, 20), {P(25, 0).x, P(0, 15).y, P(50, 0).x, P(0, 30).y}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handle);
        // Track changes the context and not the path, so all rows can share one path as long as
        // each has a new context.
        std::unique_ptr<CTrackContext> context(path->CreateTrackContext(c.handle, nullptr, mapper));
        path->Track(c.pointer.x, c.pointer.y, *context);
        EXPECT_EQ(static_cast<CMetaTrackContext&>(*context).m_rect, c.want);
    }
    std::unique_ptr<CTrackContext> context(path->CreateTrackContext(2, nullptr, mapper));
    path->Track(P(100, 31).x, P(100, 31).y, *context);
    // The drag reaches the members only here, and the path must still be closed after they have
    // been mapped.
    path->EndTrack(*context);
    const LongRect& e = *path->GetExtent();
    EXPECT_EQ(e, LongRect(0, 0, P(100, 0).x, P(0, 60).y));
    EXPECT_TRUE(path->IsClosed());

    CTestShapeView view;
    context.reset(path->CreateTrackContext(CTrackContext::kWholeShape, nullptr, mapper));
    // Without a view ShowTrackSize returns at once and there would be no fields to check.
    context->m_view = &view;
    // For a whole-shape drag the arguments are a step: the 100 by 60 rectangle moves by (5, 7),
    // and its size in the measure fields stays the same.
    path->Track(P(5, 0).x, P(0, 7).y, *context);
    EXPECT_EQ(static_cast<CMetaTrackContext&>(*context).m_rect, LongRect(P(5, 0).x, P(0, 7).y, P(105, 0).x, P(0, 67).y));
    path->ShowTrackSize(*context);
    ASSERT_EQ(view.measureFields.size(), 2u);
    EXPECT_EQ(view.measureFields[0].value, P(100, 0).x);
    EXPECT_EQ(view.measureFields[1].value, P(60, 0).x);
    path->EndTrack(*context);
    EXPECT_EQ(*path->GetExtent(), e) << "a move is the view's to apply";
}

TEST(MetaPolyShape, AppendShapeKeepsThePathConnected) {
    struct Case {
        const char* name;
        LongPoint a, b;  // the appended line
        bool appended;
        LongPoint firstStart, lastEnd;  // of the path afterwards
    };
    // Each line that joins meets the path from (10, 0) to (20, 0) at one end, which leaves one way
    // to attach it. The path's direction must survive: a line before the start becomes the first
    // member, and one after the end becomes the last.
    const Case cases[] = {
        {"after the end, in order", P(20, 0), P(30, 0), true, P(10, 0), P(30, 0)},
        {"after the end, reversed", P(30, 0), P(20, 0), true, P(10, 0), P(30, 0)},
        {"before the start, running toward it", P(0, 5), P(10, 0), true, P(0, 5), P(20, 0)},
        {"before the start, reversed", P(10, 0), P(0, 5), true, P(0, 5), P(20, 0)},
        {"touching neither end", P(50, 50), P(60, 60), false, P(10, 0), P(20, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // AppendShape changes the path, so each row needs a new one.
        auto path = Path({new CEdge(P(10, 0), P(20, 0))});
        const CVxLineShape line(c.a, c.b, 0);
        EXPECT_EQ(path->AppendShape(line) != FALSE, c.appended);
        EXPECT_EQ(path->GetEdgeCount(), c.appended ? 2 : 1);
        LongPoint first, last;
        path->GetFirstVertex(first);
        path->GetLastVertex(last);
        EXPECT_EQ(first, c.firstStart);
        EXPECT_EQ(last, c.lastEnd);
        if (c.appended) {
            // With two members this is the single inner joint.
            EXPECT_EQ(path->GetMembers().GetHead()->GetEnd(), path->GetMembers().GetTail()->GetStart());
        }
    }
    CVxMetaPolyShape empty;
    const CVxLineShape line(P(1, 1), P(2, 2), 0);
    EXPECT_TRUE(empty.AppendShape(line));
    EXPECT_EQ(empty.GetMembers().GetHead()->GetStart(), P(1, 1));
    // UpdateExtent is not called here, so this shows that AppendShape brings the extent up to date
    // by itself.
    EXPECT_EQ(*empty.GetExtent(), LongRect(P(1, 1).x, P(1, 1).y, P(2, 2).x, P(2, 2).y));
    EXPECT_FALSE(empty.AppendShape(CVxShape())) << "a shape without edges adds nothing";
}

TEST(MetaPolyShape, TransformsMoveEveryMember) {
    auto path = MixedPath();
    path->Offset(P(10, 5));
    EXPECT_EQ(*path->GetExtent(), LongRect(P(10, 0).x, P(0, 5).y, P(60, 0).x, P(0, 35).y));
    LongPoint datum;
    EXPECT_EQ(path->GetDatum(datum), P(10, 5));
    // Turning about the datum (10, 5) keeps the first start in place. The first line ended at (50,
    // 5), 40 to the right, and after the quarter turn it ends 40 above, at (10, 5 - 40) = (10,
    // -35).
    path->Rotate(kQuarterTurn, 2, &datum);
    ExpectConnected(*path);
    EXPECT_TRUE(PointsEqual(path->GetMembers().GetHead()->GetEnd(), P(10, -35)));
    // A ratio of 2 to 1 doubles distances from the origin, so the first start goes from (10, 5) to
    // (20, 10).
    path->Scale({2, 1}, 0.0);
    EXPECT_TRUE(PointsEqual(path->GetMembers().GetHead()->GetStart(), P(20, 10)));
    ExpectConnected(*path);
}

TEST(MetaPolyShape, CoordinatesResizeFromTheCornerOppositeTheHandle) {
    struct Case {
        int handle;
        int32_t percent;
        LongRect want;
    };
    // Handle 0 keeps the right-bottom corner (50, 30): half size is 25 by 15, so left is 25 and
    // top 15. Handle 1 keeps the left-bottom corner (0, 30): double size is 100 by 60, so top is
    // 30 - 60 = -30.
    const Case cases[] = {
        {-1, 100, {0, 0, P(100, 0).x, P(0, 60).y}},  // the record's size, from the left-top corner
        {0, 50, {P(25, 0).x, P(0, 15).y, P(50, 0).x, P(0, 30).y}},
        {1, 200, {0, P(0, -30).y, P(100, 0).x, P(0, 30).y}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handle);
        auto path = MixedPath();
        CoordRecord record;
        int index = c.handle;
        path->GetCoords(record, index);
        EXPECT_EQ(record.values[0].integer, 100);
        EXPECT_EQ(record.values[1].length, P(50, 0).x);
        EXPECT_EQ(record.values[2].length, P(30, 0).x);
        record.values[0].integer = c.percent;
        // All rows ask for 100 by 60, but the rows with another percentage must ignore it and
        // scale the extent.
        record.values[1].length = P(100, 0).x;
        record.values[2].length = P(60, 0).x;
        path->SetCoords(record, index);
        EXPECT_EQ(*path->GetExtent(), c.want);
    }
}

TEST(MetaPolyShape, ExplodesIntoLinesArcsAndCurves) {
    auto path = MixedPath();
    PenModel pen = BlackPen();
    // An unusual width makes it visible that each new shape took its pen from the path.
    pen.width = 3;
    path->SetPen(pen);
    ASSERT_TRUE(path->CanExplode());
    CObList shapes;
    path->Explode(shapes);
    ASSERT_EQ(shapes.GetCount(), 4);
    const CRuntimeClass* want[] = {RUNTIME_CLASS(CVxLineShape), RUNTIME_CLASS(CVxArcShape),
                                   RUNTIME_CLASS(CVxBezierShape), RUNTIME_CLASS(CVxLineShape)};
    int i = 0;
    for (POSITION pos = shapes.GetHeadPosition(); pos != nullptr; ++i) {
        // The plain list does not delete its elements, so each exploded shape is taken over here.
        std::unique_ptr<CVxShape> shape(static_cast<CVxShape*>(shapes.GetNext(pos)));
        EXPECT_EQ(shape->GetRuntimeClass(), want[i]);
        EXPECT_EQ(shape->GetPen()->width, 3);
    }

    CMemFile file;
    DxfOutput out{file, "L", {0, 0, 100 * kUnit, 100 * kUnit}, 1.0, nullptr};
    path->WriteDXF(out, 0);
    const Bytes b = Contents(file);
    const std::string text(b.begin(), b.end());
    // The line ends on both sides match the entity name on a line of its own, so a longer name
    // that contains LINE or ARC is not taken for it.
    const size_t line = text.find("\r\nLINE\r\n");
    const size_t arc = text.find("\r\nARC\r\n");
    ASSERT_NE(line, std::string::npos);
    ASSERT_NE(arc, std::string::npos);
    EXPECT_LT(line, arc) << "in member order";
}

TEST(MetaPolyShape, SiblingRecordNamesItsMembersRecords) {
    auto path = MixedPath();
    // Different offsets in x and y make the order of the two coordinates in the record visible.
    path->Offset(P(1, 2));
    path->SetPen(BlackPen());
    CMemFile file;
    DrawingFileContext context(&file, nullptr);
    // Four members and the composite record itself.
    ASSERT_EQ(path->WriteRecord(context, RecordForm::kSibling), 5);
    const Bytes b = Contents(file);
    // Each record is preceded by its length in two bytes, high byte first; r starts after them, so
    // the offsets below count from the record's own beginning. Four identities of four bytes
    // follow the fixed 60, which makes 76.
    const size_t length = (size_t{b[0]} << 8) | b[1];
    ASSERT_EQ(length, 60u + 4 * 4);
    const Bytes r(b.begin() + 2, b.begin() + 2 + static_cast<ptrdiff_t>(length));
    EXPECT_EQ(r[5], CVxMetaPolyShape::kRecordType);
    const uint32_t id = BigEndian32(r, 0);
    EXPECT_EQ(id, context.GetShapeId(path.get()));
    EXPECT_EQ(BigEndian32(r, 44), static_cast<uint32_t>(P(0, 2).y)) << "the first start, y first";
    EXPECT_EQ(BigEndian32(r, 48), static_cast<uint32_t>(P(1, 0).x));
    EXPECT_EQ(r[52], 1) << "closed";
    EXPECT_EQ(r[53], 0);
    // The count is stored twice, as big-endian shorts at 54 and 58, with a zero short between
    // them; the checks look at the low bytes.
    EXPECT_EQ(r[55], 4);
    EXPECT_EQ(r[57], 0);
    EXPECT_EQ(r[59], 4);
    // After the trailer-free composite record come the members' own records, each owned by it.
    size_t at = 2 + length;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Keeps the reads below, which go up to byte 35 of the member's record, inside the file.
        ASSERT_LT(at + 40, b.size());
        const size_t memberLength = (size_t{b[at]} << 8) | b[at + 1];
        const Bytes m(b.begin() + static_cast<ptrdiff_t>(at + 2), b.end());
        EXPECT_EQ(BigEndian32(m, 0), BigEndian32(r, 60 + 4 * static_cast<size_t>(i))) << "named by its identity";
        EXPECT_EQ(BigEndian32(m, 6), id) << "owned by the path";
        // The mask leaves other bits of the head flags free to be set.
        EXPECT_EQ((m[34] << 8 | m[35]) & kHeadInMetaPoly, kHeadInMetaPoly);
        at += 2 + memberLength;
    }
    // The lengths add up to the whole file, so nothing follows the fourth member.
    EXPECT_EQ(at, b.size());
    EXPECT_EQ(context.m_owner, nullptr) << "the owner is restored";
    // One identity for the path and one for each member, with none given twice.
    EXPECT_EQ(context.GetShapeCount(), 5);
}

TEST(MetaPolyShape, ArchiveRoundTripsByteIdentically) {
    auto path = MixedPath();
    path->SetFill(FillModel(kKindColor, RGB(1, 2, 3), 200));
    const Bytes first = Stored(*path);
    CObject* loaded = nullptr;
    // Read through the base class, so the class name in the archive decides what is created.
    LoadBytes(first, [&](CArchive& ar) { loaded = ar.ReadObject(RUNTIME_CLASS(CVxShape)); });
    std::unique_ptr<CObject> owner(loaded);
    ASSERT_NE(loaded, nullptr);
    ASSERT_TRUE(loaded->IsKindOf(RUNTIME_CLASS(CVxMetaPolyShape)));
    const auto& copy = static_cast<const CVxMetaPolyShape&>(*loaded);
    ASSERT_EQ(copy.GetEdgeCount(), 4);
    EXPECT_EQ(copy.GetMembers().GetAt(copy.GetMembers().FindIndex(1))->GetKind(), CEdge::kArc);
    EXPECT_EQ(copy.GetMembers().GetAt(copy.GetMembers().FindIndex(2))->GetKind(), CEdge::kBezier);
    // Storing the copy again compares everything the archive form holds, the fill included,
    // without a check for each field.
    EXPECT_EQ(Stored(copy), first);
}

TEST(MetaPolyShape, DamagedArchivesAreRefusedWithoutLeaks) {
    auto path = MixedPath();
    const Bytes good = Stored(*path);
    const CArcEdge arc(P(0, 0), P(5, 5), P(5, 0), P(0, 5), 1, 0);
    const CEdge straight(P(0, 0), P(5, 0));
    const CVxLineShape line(P(0, 0), P(5, 0), 0);
    Bytes arcAsStraight = WithMembers([&](CArchive& ar) {
        ar.WriteCount(2);
        // A good edge comes first in each damaged list, so a refusal always happens with one
        // member already loaded, which the path has to delete.
        ar.WriteObject(&straight);
        ar.WriteObject(&arc);
    });
    // The class name has 8 characters and the object's data follow it directly, so this is the
    // arc's kind byte. The checks below fail if the name was not found or if another value stands
    // there.
    const size_t kindAt = Find(arcAsStraight, "CArcEdge") + 8;
    ASSERT_LT(kindAt + 1, arcAsStraight.size());
    ASSERT_EQ(arcAsStraight[kindAt], 1);
    arcAsStraight[kindAt] = 0;

    struct Case {
        const char* name;
        Bytes bytes;
        int cause;
    };
    const Case cases[] = {
        {"an arc edge stored with kind 0", arcAsStraight, CArchiveException::badClass},
        {"a member of another class", WithMembers([&](CArchive& ar) {
             ar.WriteCount(2);
             ar.WriteObject(&straight);
             ar.WriteObject(&line);
         }),
         CArchiveException::badClass},
        {"a null member", WithMembers([&](CArchive& ar) {
             ar.WriteCount(2);
             ar.WriteObject(&straight);
             ar.WriteObject(nullptr);
         }),
         CArchiveException::badIndex},
        {"one edge twice", WithMembers([&](CArchive& ar) {
             ar.WriteCount(2);
             ar.WriteObject(&straight);
             // CArchive stores an object once and writes a reference when it meets it again, so
             // loading gets the same pointer twice.
             ar.WriteObject(&straight);
         }),
         CArchiveException::badIndex},
        {"members that do not meet", WithMembers([&](CArchive& ar) {
             const CEdge apart(P(6, 0), P(9, 0));
             ar.WriteCount(2);
             ar.WriteObject(&straight);
             ar.WriteObject(&apart);
         }),
         CArchiveException::badIndex},
        {"more members than stored", WithMembers([&](CArchive& ar) {
             // The count promises three edges and one follows, so the second read runs past the
             // end.
             ar.WriteCount(3);
             ar.WriteObject(&straight);
         }),
         CArchiveException::endOfFile},
    };
    // Counted while the sample edges above exist; they are still alive at both later checks, so
    // any difference comes from the loads.
    const int live = CEdge::GetLiveCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new target for each row is destroyed at the end of its turn, taking whatever it had
        // loaded with it.
        CVxMetaPolyShape target;
        EXPECT_EQ(LoadFailure(c.bytes, [&](CArchive& ar) { target.Serialize(ar); }), c.cause);
    }
    EXPECT_EQ(CEdge::GetLiveCount(), live);
    // Lengths 1, 4, 7 and so on stop short of the full size, so each piece is an unfinished
    // archive, cut at many different points of the object.
    for (size_t cut = 1; cut < good.size(); cut += 3) {
        SCOPED_TRACE(cut);
        const Bytes bad(good.begin(), good.begin() + static_cast<ptrdiff_t>(cut));
        EXPECT_EQ(LoadFailure(bad, [](CArchive& ar) { delete ar.ReadObject(RUNTIME_CLASS(CVxShape)); }),
                  CArchiveException::endOfFile);
    }
    EXPECT_EQ(CEdge::GetLiveCount(), live);
}

TEST(MetaPolyShape, DrawsItsFillInsideTheWholeOutline) {
    GdiplusSession gdiplus;
    gdiplus.Startup();
    auto path = MixedPath();
    path->Offset(P(5, 5));
    path->SetFill(FillModel(kKindColor, RGB(0, 0, 255), 255));
    path->SetPen(BlackPen());
    DibSurface surface(60, 40);
    CMapper mapper;
    CDrawingContext dc(&surface.Dc(), &mapper);
    path->Draw(dc);
    // With the path moved by (5, 5), this pixel is (15, 10) in its own coordinates. The next is
    // (47, 10), 7 from the arc's centre and so inside its radius of 10, and the third is (20, 24),
    // above the curve's lowest point at 27.5.
    EXPECT_EQ(surface.Pixel(20, 15), RGB(0, 0, 255)) << "inside the straight part";
    EXPECT_EQ(surface.Pixel(52, 15), RGB(0, 0, 255)) << "inside the arc's bulge";
    EXPECT_EQ(surface.Pixel(25, 29), RGB(0, 0, 255)) << "inside the curve's sag";
    // In path coordinates x is 53, beyond the arc's furthest point at 50.
    EXPECT_EQ(surface.Pixel(58, 15), RGB(255, 255, 255));
    EXPECT_EQ(surface.Pixel(3, 38), RGB(255, 255, 255));
    EXPECT_EQ(surface.Pixel(5, 15), RGB(0, 0, 0)) << "the closing line is stroked";
    EXPECT_TRUE(path->HitOutline(POINT{5, 15}, mapper));
    // A point inside the fill is not on the outline.
    EXPECT_FALSE(path->HitOutline(POINT{20, 15}, mapper));
}

TEST(MetaPolyShape, TrackingDrawsTurnedMembersOrTheTrackedRectangle) {
    struct Case {
        const char* name;
        int handle;
        POINT drawn, blank;
    };
    // The line (10, 10) - (40, 10) turned a quarter about (25, 25) runs down x = 10.
    const Case cases[] = {
        {"a rotation", CTrackContext::kRotation, {10, 25}, {25, 10}},
        {"a corner drag", 2, {25, 10}, {10, 25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A single level line has an extent of no height. Its rectangle collapses onto y = 10,
        // which the corner-drag row looks for without any Track call, since the context starts
        // from the extent.
        auto path = Path({new CEdge(P(10, 10), P(40, 10))});
        RotationParams rotation;
        rotation.angle = kQuarterTurn;
        rotation.centreKind = 2;
        rotation.point = P(25, 25);
        CMapper mapper;
        // The rotation is passed for both rows, but DrawTrack reads it for the rotation handle
        // alone.
        std::unique_ptr<CTrackContext> context(path->CreateTrackContext(c.handle, &rotation, mapper));
        DibSurface surface(50, 50);
        CDrawingContext dc(&surface.Dc(), &mapper);
        // DrawTrack chooses no pen, so the colour counted below has to be set here.
        dc.SetPen(BlackPen());
        path->DrawTrack(dc, *context);
        // A small block around the point is searched, so a stroke one pixel off still counts.
        EXPECT_GT(surface.CountPixels(RGB(0, 0, 0), c.drawn.x - 1, c.drawn.y - 1, c.drawn.x + 2, c.drawn.y + 2), 0);
        EXPECT_EQ(surface.CountPixels(RGB(0, 0, 0), c.blank.x - 1, c.blank.y - 1, c.blank.x + 2, c.blank.y + 2), 0);
        EXPECT_EQ(path->GetMembers().GetHead()->GetStart(), P(10, 10)) << "the shape itself stays";
    }
}
