/*
 * Tests a shape group through its public calls: common pen and fill, records, mapping, painting,
 * dragging, archiving, hit testing and link retargeting. The helpers build raw test shapes and
 * hand them to a group, which owns them from then on, so the pointers a test keeps are only for
 * looking at members afterwards. Member order runs through the whole suite: the first shape passed
 * is the head and therefore the topmost. Groups that cannot exist legitimately are built in
 * memory, stored to bytes and then taken apart by hand before their destructors run. Replaced
 * shapes wait in static lists, which the mapping test empties again before it ends.
 */
#include "shapes/VxGroupShape.h"

#include "shapes/DrawingContext.h"
#include "shapes/DrawingFileContext.h"
#include "shapes/LinkVertex.h"
#include "shapes/Mapper.h"
#include "shapes/VxLineShape.h"
#include "shapes/VxPolygonShape.h"
#include "shapes/VxRectangle.h"
#include "shapes/testing/RecordTesting.h"
#include "shapes/testing/TestFillShape.h"
#include "shapes/testing/TestShapeView.h"

#include "platform/mfc/GdiplusSession.h"
#include "platform/testing/ArchiveTesting.h"
#include "platform/testing/DibSurface.h"
#include "platform/testing/GdiObjectCount.h"
#include "platform/testing/gtest_wine.h"

#include <afxcoll.h>

#include <memory>

namespace {

// Coordinates are fixed point with 16 fraction bits, so P(5, 7) is {0x50000, 0x70000}. Angles in
// these tests use the same scale.
constexpr int32_t kUnit = 0x10000;
constexpr LongPoint P(int x, int y) { return {x * kUnit, y * kUnit}; }
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// The corners run from (x, y) along x first, so vertex 0 is the corner at (x, y) and vertex 2 the
// opposite one. The caller owns the result until a group takes it.
CTestFillShape* Square(int x, int y, int size, COLORREF colour, int32_t opacity = 255) {
    return new CTestFillShape({P(x, y), P(x + size, y), P(x + size, y + size), P(x, y + size)},
                              FillModel(kKindColor, static_cast<intptr_t>(colour), opacity));
}

// A filled rectangle that draws itself, without an outline.
CVxRectangle* FilledRect(int x, int y, int size, COLORREF colour) {
    auto* rect = new CVxRectangle(CVxRectangle::kCornerKind);
    const LongRect frame{P(x, y).x, P(x, y).y, P(x + size, y + size).x, P(x + size, y + size).y};
    for (int i = 0; i < 4; ++i) rect->SetVertex(i, frame.GetCorner(i));
    rect->GetPen()->kind = kKindNone;
    rect->SetFill(FillModel(kKindColor, static_cast<intptr_t>(colour)));
    // The cached extent comes from the vertices, so it is refreshed only after all four are set.
    rect->UpdateExtent();
    rect->SetDatumIndex(CVxShape::kDatumDefault);
    return rect;
}

// A group of the shapes, the first one on top.
std::unique_ptr<CVxGroupShape> Group(std::initializer_list<CVxShape*> shapes) {
    // AddTail keeps the argument order, which makes the first shape the head. The list holds bare
    // pointers and deletes nothing when it goes, so the group ends up as the sole owner.
    CObList list;
    for (CVxShape* s : shapes) list.AddTail(s);
    return std::make_unique<CVxGroupShape>(list);
}

// Goes through WriteObject rather than Serialize, so the bytes carry the class information that
// ReadObject needs to create the right shape again.
Bytes Stored(const CObject& shape) {
    return StoreBytes([&](CArchive& ar) { ar.WriteObject(&shape); });
}

// ReadObject checks the stored class against CVxShape, so groups and simple shapes both pass. The
// object it creates belongs to the caller.
std::unique_ptr<CObject> Loaded(const Bytes& bytes) {
    CObject* loaded = nullptr;
    LoadBytes(bytes, [&](CArchive& ar) { loaded = ar.ReadObject(RUNTIME_CLASS(CVxShape)); });
    return std::unique_ptr<CObject>(loaded);
}

// Index 0 is the topmost member. An index past the end gives null, because FindIndex then answers
// no position.
CVxShape* Member(const CVxGroupShape& group, int index) {
    POSITION pos = group.GetMembers().FindIndex(index);
    return pos != nullptr ? group.GetMembers().GetAt(pos) : nullptr;
}

class GroupTest : public ::testing::Test {
protected:
    static GdiplusSession s_gdiplus;
};

// A static member, so one GDI+ session spans all the tests of the fixture instead of being started
// and ended around each.
GdiplusSession GroupTest::s_gdiplus;

}  // namespace

// The locked blue square lies between two red ones. Were it counted, the colours would differ and
// the group would fall back to the default fill.
TEST_F(GroupTest, LockedMembersNeitherGiveNorBreakTheCommonFill) {
    CTestFillShape* locked = Square(0, 0, 10, kBlue);
    locked->SetLocked(TRUE);
    auto group = Group({Square(0, 0, 10, kRed), locked, Square(20, 0, 10, kRed)});
    const FillModel* fill = group->GetFill();
    EXPECT_EQ(fill->kind, kKindColor);
    EXPECT_EQ(fill->value, static_cast<intptr_t>(kRed));
    EXPECT_EQ(fill->opacity, 255);
    int32_t opacity = 0;
    EXPECT_TRUE(group->GetFillOpacity(opacity));
    EXPECT_EQ(opacity, 255);
    // HasFill stays false even though a common fill was just answered: that fill belongs to the
    // members, and the group has none of its own.
    EXPECT_FALSE(group->HasFill());
}

// Kind and value are compared apart from opacity: 100 against 200 costs the group only its
// opacity, which becomes -1, while the shared red survives.
TEST_F(GroupTest, OpacitiesThatDifferLeaveTheColourWithoutAnOpacity) {
    auto group = Group({Square(0, 0, 10, kRed, 100), Square(20, 0, 10, kRed, 200)});
    const FillModel* fill = group->GetFill();
    EXPECT_EQ(fill->value, static_cast<intptr_t>(kRed));
    EXPECT_EQ(fill->opacity, -1);
    int32_t opacity = 0;
    EXPECT_FALSE(group->GetFillOpacity(opacity));
    EXPECT_EQ(opacity, -1);
}

TEST_F(GroupTest, PensThatDifferGiveTheDefaultPen) {
    CTestFillShape* a = Square(0, 0, 10, kRed);
    CTestFillShape* b = Square(20, 0, 10, kRed);
    a->GetPen()->value = static_cast<intptr_t>(kBlue);
    a->GetPen()->width = 5;
    b->GetPen()->value = static_cast<intptr_t>(kBlue);
    b->GetPen()->width = 5;
    auto same = Group({a, b});
    EXPECT_EQ(same->GetPen()->value, static_cast<intptr_t>(kBlue));
    // Both members have width 5, yet the group answers the width of a default pen.
    EXPECT_EQ(same->GetPen()->width, PenModel().width) << "only value and opacity are shared";

    // The member is changed behind the group's back. No update call is needed, since GetPen works
    // out its cache anew on each request.
    b->GetPen()->value = static_cast<intptr_t>(kRed);
    const PenModel* pen = same->GetPen();
    EXPECT_EQ(pen->value, 0x01000001);
    EXPECT_EQ(pen->opacity, 255);
}

TEST_F(GroupTest, AllMembersLockedGiveTheDefaults) {
    CTestFillShape* a = Square(0, 0, 10, kRed);
    CTestFillShape* b = Square(20, 0, 10, kRed);
    a->SetLocked(TRUE);
    b->SetLocked(TRUE);
    a->GetPen()->value = static_cast<intptr_t>(kBlue);
    // The blue pen of a must not show through: with no unlocked member there is nothing to agree
    // on, so pen and fill are both the defaults.
    auto group = Group({a, b});
    const FillModel* fill = group->GetFill();
    EXPECT_EQ(fill->kind, kKindNone);
    EXPECT_EQ(fill->value, 0);
    EXPECT_EQ(fill->opacity, -1);
    EXPECT_EQ(group->GetPen()->value, 0x01000001);
    int32_t opacity = 0;
    EXPECT_FALSE(group->GetFillOpacity(opacity));

    // Attribute changes pass the locked members by.
    group->SetFill(FillModel(kKindColor, static_cast<intptr_t>(kBlue)));
    EXPECT_EQ(a->GetFill()->value, static_cast<intptr_t>(kRed));
}

// Neither curve polygon writes a record. The inner group therefore writes none either, and the
// outer one, left with no identity to list, must leave the file empty.
TEST_F(GroupTest, MembersWithoutRecordsWriteNoGroupRecord) {
    auto bezier = new CVxPolygonShape(CVxPolygonShape::kBezier, 4, false);
    auto group = Group({bezier, new CVxGroupShape(new CVxPolygonShape(CVxPolygonShape::kCubic, 4, false))});
    CMemFile file;
    DrawingFileContext context(&file, nullptr);
    EXPECT_EQ(group->WriteRecord(context, RecordForm::kSibling), 0);
    EXPECT_EQ(file.GetLength(), 0u);
}

TEST_F(GroupTest, TheRecordListsTheMembersThatWroteOneBottomFirst) {
    CTestFillShape* top = Square(0, 0, 10, kRed);
    CTestFillShape* bottom = Square(20, 0, 10, kRed);
    auto group = Group({top, new CVxPolygonShape(CVxPolygonShape::kBezier, 4, false), bottom});
    CMemFile file;
    DrawingFileContext context(&file, nullptr);
    // The result counts records: two members and the group itself. The Bezier polygon adds
    // nothing, neither to this count nor to the list of identities.
    EXPECT_EQ(group->WriteRecord(context, RecordForm::kSibling), 3);
    const Bytes b = Contents(file);
    // Two member records of 2 + 44 bytes each, then the group's.
    ASSERT_EQ(b.size(), 2 * 46u + 2 + 50);
    // Each record follows a two-byte length. The members take 2 * 46 = 92 bytes, the group's
    // length sits at 92 and 93, and its body starts at 94. That body is 50 bytes: 42 up to and
    // including the member count, then two identities of 4 bytes.
    const Bytes r(b.begin() + 92 + 2, b.end());
    EXPECT_EQ(b[93], 50);
    EXPECT_EQ(r[4], 0x80);
    EXPECT_EQ(r[5], 0x33);
    EXPECT_EQ(BigEndian32(r, 6), 0u) << "a group at the top level has no owner";
    EXPECT_EQ(r[40], 0);
    EXPECT_EQ(r[41], 2);
    // Identities are listed in writing order, tail to head, so the bottom square comes before the
    // top one.
    EXPECT_EQ(BigEndian32(r, 42), context.GetShapeId(bottom));
    EXPECT_EQ(BigEndian32(r, 46), context.GetShapeId(top));
    // Offset 2 + 6 skips the first record's length and reaches its owner field. Members are
    // written before their group, so the group's identity has to be settled before its own record
    // is written.
    EXPECT_EQ(BigEndian32(b, 2 + 6), context.GetShapeId(group.get())) << "members name the group as their owner";
    EXPECT_EQ(BigEndian32(r, 0), context.GetShapeId(group.get()));
}

TEST_F(GroupTest, UnevenMappingReplacesARotatedRectangleInItsPlace) {
    auto rect = std::make_unique<CVxRectangle>(CVxRectangle::kCornerKind);
    const LongRect frame{P(10, 10).x, P(10, 10).y, P(50, 30).x, P(50, 30).y};
    // A 40 by 20 rectangle turned about its corner at (10, 10). Stretching it along one axis only
    // makes its sides lose their right angles, so a rectangle with an angle can no longer describe
    // it and a polygon must take over.
    for (int i = 0; i < 4; ++i) rect->SetVertex(i, RotatePoint(frame.GetCorner(i), 30 * kUnit, P(10, 10)));
    rect->SetAngle(30 * kUnit);
    rect->UpdateExtent();
    rect->SetDatumIndex(CVxShape::kDatumDefault);
    CVxRectangle* replaced = rect.get();
    CTestFillShape* top = Square(0, 0, 5, kRed);
    CTestFillShape* bottom = Square(90, 90, 5, kRed);
    auto group = Group({top, rect.release(), bottom});

    // A copy, not a reference to the cached extent, because mapping the group can change that
    // cache while the source rectangle is still needed.
    const LongRect from = *group->GetExtent();
    // Left, top and bottom stay and the width doubles, which is the uneven scale the test needs.
    const LongRect to{from.left, from.top, from.left + 2 * (from.right - from.left), from.bottom};
    CVxShape* none = nullptr;
    group->MapRect(from, to, &none);
    EXPECT_EQ(none, nullptr) << "the group itself is never replaced";
    ASSERT_EQ(group->GetMembers().GetCount(), 3);
    EXPECT_EQ(Member(*group, 0), top);
    EXPECT_TRUE(Member(*group, 1)->IsKindOf(RUNTIME_CLASS(CVxPolygonShape)));
    EXPECT_EQ(Member(*group, 2), bottom);
    // Contains compares pointers only, and the old rectangle still exists at this point: it has
    // left the group but is waiting in the pending list.
    EXPECT_FALSE(group->Contains(replaced, TRUE));
    ASSERT_EQ(ReplacedShapeMap::PendingDeletions().size(), 1u);
    EXPECT_EQ(ReplacedShapeMap::PendingDeletions()[0], replaced);

    CLinkVertexList links;
    // The pending lists are static and outlive the group. Committing empties them, so a later test
    // starts from zero; the pointer in replaced must not be followed after this.
    CVxShape::CommitReplacedShapes(links);
    EXPECT_TRUE(ReplacedShapeMap::PendingDeletions().empty());
    EXPECT_TRUE(ReplacedShapeMap::Pairs().empty());
}

TEST_F(GroupTest, MembersPaintBottomToTop) {
    DibSurface surface(30, 30);
    CMapper mapper;
    // The red head covers 5 to 20 and the blue member 10 to 25. At (15, 15) both paint and red
    // wins by being drawn last; (22, 22) lies in blue alone, (7, 7) in red alone and (2, 2) in
    // neither.
    auto group = Group({FilledRect(5, 5, 15, kRed), FilledRect(10, 10, 15, kBlue)});
    {
        // The inner scope ends the drawing context before any pixel is read.
        CDrawingContext dc(&surface.Dc(), &mapper);
        group->Draw(dc);
    }
    EXPECT_EQ(surface.Pixel(15, 15), kRed) << "the head member is on top";
    EXPECT_EQ(surface.Pixel(22, 22), kBlue);
    EXPECT_EQ(surface.Pixel(7, 7), kRed);
    EXPECT_EQ(surface.Pixel(2, 2), RGB(255, 255, 255));
}

TEST_F(GroupTest, CornerDragsKeepTheProportionsUnlessAltIsHeld) {
    auto group = Group({Square(0, 0, 10, kRed)});
    // Sets the cached extent directly, leaving the square at its size of 10. The tracked box
    // starts from this cache, so the drag begins at 100 by 50.
    group->SetExtent({0, 0, P(100, 0).x, P(0, 50).y});
    for (bool alt : {false, true}) {
        std::unique_ptr<CTrackContext> context(group->CreateTrackContext(2, nullptr, CMapper()));
        context->m_alt = alt ? 1 : 0;
        // Handle 2 is dragged to (300, 60), a factor of 3 in width and 1.2 in height. Without Alt
        // the larger factor rules both sides, giving 300 by 150; with Alt the box follows the
        // pointer to 300 by 60. Tracking changes only the context, so both passes start from the
        // same group.
        group->Track(P(300, 60).x, P(300, 60).y, *context);
        const LongRect& r = static_cast<CGroupTrackContext&>(*context).m_rect;
        EXPECT_EQ(r.right - r.left, P(300, 0).x) << alt;
        EXPECT_EQ(r.bottom - r.top, P(0, alt ? 60 : 150).y) << alt;
    }
}

TEST_F(GroupTest, TransformsReachEveryMember) {
    CTestFillShape* a = Square(0, 0, 10, kRed);
    auto inner = std::make_unique<CVxGroupShape>(Square(20, 0, 10, kRed));
    CVxShape* b = Member(*inner, 0);
    auto group = Group({a, inner.release()});
    // Copied by value, since Offset moves the cached extent along with the members.
    const LongRect before = *group->GetExtent();
    group->Offset(P(5, 7));
    LongPoint v;
    a->GetVertex(v, 0);
    EXPECT_EQ(v, P(5, 7));
    b->GetVertex(v, 0);
    EXPECT_EQ(v, P(25, 7));
    EXPECT_EQ(*group->GetExtent(), LongRect(before.left + P(5, 0).x, before.top + P(0, 7).y, before.right + P(5, 0).x,
                                            before.bottom + P(0, 7).y));
    // With no axis given, the flip is about the middle of the group. After the offset the squares
    // span y from 7 to 17, so vertex 0 of b goes from 7 to 17 and its x stays at 25.
    group->Flip(1, nullptr);
    group->UpdateExtent();
    b->GetVertex(v, 0);
    EXPECT_EQ(v, P(25, 17));
    // Groups count as shapes too: the outer group, a, the inner group and b make 4.
    EXPECT_EQ(group->GetShapeCount(), 4);
    EXPECT_TRUE(group->Contains(b, TRUE));
    EXPECT_FALSE(group->Contains(b, FALSE));
}

TEST_F(GroupTest, ArchiveRoundTripIsByteIdentical) {
    auto inner = std::make_unique<CVxGroupShape>(Square(20, 0, 10, kBlue));
    auto group = Group({Square(0, 0, 10, kRed), inner.release(), new CVxLineShape(P(1, 2), P(3, 4), 0)});
    const Bytes first = Stored(*group);
    const auto copy = Loaded(first);
    ASSERT_TRUE(copy && copy->IsKindOf(RUNTIME_CLASS(CVxGroupShape)));
    const auto& loaded = static_cast<const CVxGroupShape&>(*copy);
    EXPECT_EQ(loaded.GetMembers().GetCount(), 3);
    EXPECT_TRUE(Member(loaded, 1)->IsKindOf(RUNTIME_CLASS(CVxGroupShape)));
    // Storing the copy again and comparing bytes covers member order, nesting and attributes at
    // once, without comparing fields one by one.
    EXPECT_EQ(Stored(*copy), first);
}

TEST_F(GroupTest, DamagedGroupsAreRefusedWithoutLeaks) {
    // Forms that name a group inside itself, a member twice or nothing at all.
    CVxGroupShape self;
    // Storing ends despite the cycle, because the archive writes an object it has already met as a
    // back reference.
    self.AddHead(&self);
    const Bytes selfBytes = Stored(self);
    CObList detached;
    // Empties the group before its destructor runs, which would otherwise delete the group through
    // its own list. The detached list only parks pointers and never deletes them.
    self.MoveMembersTo(detached);

    CVxGroupShape outer;
    auto* inner = new CVxGroupShape(Square(0, 0, 10, kRed));
    inner->AddHead(&outer);
    outer.AddHead(inner);
    const Bytes enclosingBytes = Stored(outer);
    // Breaks the cycle: inner gives up outer and the square, in that order. The tail of the
    // detached list is then the square, which has no owner left and is deleted here, while inner
    // stays with outer and goes with it.
    inner->MoveMembersTo(detached);
    delete detached.RemoveTail();

    auto* twice = Square(0, 0, 10, kRed);
    auto doubled = Group({twice});
    doubled->AddHead(twice);
    const Bytes twiceBytes = Stored(*doubled);
    // Both entries for the one square leave the group, so that it is deleted once by hand instead
    // of twice by the group.
    doubled->MoveMembersTo(detached);
    delete twice;

    // A member of the group and of a group inside it.
    auto* shared = Square(0, 0, 10, kRed);
    auto* holder = new CVxGroupShape(Square(5, 5, 10, kBlue));
    auto sharing = Group({shared, holder});
    holder->AddHead(shared);
    const Bytes sharedBytes = Stored(*sharing);
    holder->MoveMembersTo(detached);
    // The tail is the blue square, now without an owner. The entry before it is shared, which is
    // only dropped from the list because the outer group still owns it.
    delete detached.RemoveTail();
    detached.RemoveTail();

    auto* line = new CVxLineShape(P(1, 2), P(3, 4), 0);
    // Must come before the next statement: the temporary group there takes the line and deletes it
    // when the statement ends.
    const Bytes lineBytes = Stored(*line);
    const Bytes oneLine = Stored(*Group({line}));
    // The line is the last thing in the group's bytes, so cutting off as many bytes as the line
    // takes alone removes exactly that member. The two zero bytes put in its place are the
    // archive's tag for a null object, while the member count still says one.
    Bytes nullMember(oneLine.begin(), oneLine.end() - static_cast<ptrdiff_t>(lineBytes.size()));
    nullMember.insert(nullMember.end(), {0, 0});

    // 64 groups inside one another load; one more does not.
    auto nested = [](int depth) {
        std::unique_ptr<CVxGroupShape> g(new CVxGroupShape(new CVxLineShape(P(0, 0), P(1, 1), 0)));
        // The starting group counts as depth 1, so depth - 1 wraps follow.
        for (int i = 1; i < depth; ++i) g = std::make_unique<CVxGroupShape>(g.release());
        return Stored(*g);
    };
    EXPECT_NE(Loaded(nested(CVxGroupShape::kMaxNesting)), nullptr);
    const Bytes tooDeep = nested(CVxGroupShape::kMaxNesting + 1);

    // Counted after the malformed groups are built and taken apart, so any difference at the end
    // comes from the loads. Shapes of groups still alive here are in both counts.
    const int live = CTestFillShape::Live();
    const DWORD gdi = ProcessGdiObjectCount();
    // On a refused load ReadObject throws and the delete is not reached, so whatever was read up
    // to then has to be freed by the loading code itself.
    auto read = [](CArchive& ar) { delete ar.ReadObject(RUNTIME_CLASS(CVxShape)); };
    for (const Bytes* bad : std::initializer_list<const Bytes*>{&selfBytes, &enclosingBytes, &twiceBytes, &sharedBytes,
                                                                       &nullMember, &tooDeep}) {
        EXPECT_EQ(LoadFailure(*bad, read), CArchiveException::badIndex);
    }
    const Bytes good = Stored(*Group({Square(0, 0, 10, kRed), Square(5, 5, 10, kBlue)}));
    // One byte short fails in the last member, half the length fails earlier on. Both must report
    // the end of the file rather than a bad index.
    for (size_t cut : {good.size() - 1, good.size() / 2}) {
        EXPECT_EQ(LoadFailure(Bytes(good.begin(), good.begin() + static_cast<ptrdiff_t>(cut)), read),
                  CArchiveException::endOfFile);
    }
    EXPECT_EQ(CTestFillShape::Live(), live);
    EXPECT_EQ(ProcessGdiObjectCount(), gdi);
}
// A filled shape traces its fill region with whatever pen the context holds: a shape without a
// pen drawn before it must not leave that region empty.
TEST_F(GroupTest, AFillAfterAPenlessShapeStillPaints) {
    DibSurface surface(30, 30);
    CMapper mapper;
    std::unique_ptr<CVxRectangle> first(FilledRect(15, 15, 10, kBlue));
    std::unique_ptr<CVxRectangle> second(FilledRect(2, 2, 10, kRed));
    first->GetPen()->kind = kKindNone;
    second->GetPen()->kind = kKindNone;
    {
        // Both shapes go through one context, since the pen the first leaves behind is what could
        // affect the second.
        CDrawingContext dc(&surface.Dc(), &mapper);
        first->Draw(dc);
        second->Draw(dc);
    }
    EXPECT_EQ(surface.Pixel(20, 20), kBlue);
    EXPECT_EQ(surface.Pixel(7, 7), kRed);
}

TEST_F(GroupTest, CoordinatesResizeTheMembersAboutTheAnchor) {
    struct Case {
        const char* name;
        int32_t percent;
        int width, height;
        int anchor;
        LongRect want;
    };
    const auto U = [](int l, int t, int r, int b) { return LongRect(l * kUnit, t * kUnit, r * kUnit, b * kUnit); };
    // The group starts at 100 by 50. At 100 percent the typed sizes count; at 50 they are zero and
    // the sizes come from the percentage, 50 by 25. The anchor is the part that moves: corner 0 at
    // 200 by 100 keeps (100, 50) and puts the left at 100 - 200 = -100 and the top at 50 - 100 =
    // -50. Side 4 at height 80 keeps the bottom, so the top becomes -30.
    const Case cases[] = {
        {"corner 2 keeps corner 0", 100, 200, 100, 2, U(0, 0, 200, 100)},
        {"corner 0 keeps corner 2", 100, 200, 100, 0, U(-100, -50, 100, 50)},
        {"half of both", 50, 0, 0, 2, U(0, 0, 50, 25)},
        {"side 5: the width only", 100, 300, 80, 5, U(0, 0, 300, 50)},
        {"side 4: the height only, above", 100, 300, 80, 4, U(0, -30, 100, 50)},
        {"side 6 at half: the height only", 50, 0, 0, 6, U(0, 0, 100, 25)},
        {"side 7 at half: both sizes", 50, 0, 0, 7, U(50, 25, 100, 50)},
        {"another anchor counts as 2", 100, 20, 10, 9, U(0, 0, 20, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTestFillShape* square = Square(0, 0, 10, kRed);
        square->m_points = {P(0, 0), P(100, 0), P(100, 50), P(0, 50)};
        // The points were replaced directly, so the square's cached extent is stale until this
        // call, and the group is built from it next.
        square->UpdateExtent();
        auto group = Group({square});
        CoordRecord record;
        int index = -1;
        // The record is filled from the group and only its three values are overwritten, so the
        // rest of it, including the datum SetCoords moves to, stays as the group gave it.
        group->GetCoords(record, index);
        EXPECT_EQ(record.values[0].integer, 100);
        EXPECT_EQ(record.values[1].length, 100 * kUnit);
        EXPECT_EQ(record.values[2].length, 50 * kUnit);
        record.values[0].integer = c.percent;
        record.values[1].length = c.width * kUnit;
        record.values[2].length = c.height * kUnit;
        index = c.anchor;
        group->SetCoords(record, index);
        LongRect got;
        // Measured without pens, so the expected rectangles are exact multiples of the unit.
        group->GetMembersExtent(got);
        EXPECT_EQ(got, c.want);
    }
}

TEST_F(GroupTest, DraggingAHandleMapsTheMembersOntoTheTrackedBox) {
    CTestFillShape* square = Square(0, 0, 10, kRed);
    square->m_points = {P(0, 0), P(100, 0), P(100, 50), P(0, 50)};
    // Without pen width the cached extent equals the bare points. Otherwise the drag would map a
    // slightly larger box and vertex 2 would miss (200, 60).
    square->GetPen()->width = 0;
    square->UpdateExtent();
    auto group = Group({square});
    ASSERT_EQ(*group->GetExtent(), LongRect(0, 0, 100 * kUnit, 50 * kUnit));
    CTestShapeView view;
    std::unique_ptr<CTrackContext> context(group->CreateTrackContext(2, nullptr, view.GetMapper()));
    // ShowTrackSize and EndTrack receive only the context, so the view must be in it before they
    // run.
    context->m_view = &view;
    // Alt frees the corner from the proportions; without it the factor of 2 in width would also
    // apply to the height and give 100 instead of 60.
    context->m_alt = 1;
    group->Track(200 * kUnit, 60 * kUnit, *context);
    group->ShowTrackSize(*context);
    group->EndTrack(*context);
    LongPoint v;
    square->GetVertex(v, 2);
    EXPECT_EQ(v, P(200, 60));
    EXPECT_EQ(*group->GetExtent(), LongRect(0, 0, 200 * kUnit, 60 * kUnit));
    ASSERT_EQ(view.measureFields.size(), 2u);
    // The view is given the size of the tracked box, width first, then height.
    EXPECT_EQ(view.measureFields[0].value, 200 * kUnit);
    EXPECT_EQ(view.measureFields[1].value, 60 * kUnit);
}

TEST_F(GroupTest, MembersAreFoundInsideNestedGroups) {
    CTestFillShape* inner = Square(0, 0, 10, kRed);
    auto* nested = new CVxGroupShape(inner);
    auto group = Group({nested, Square(50, 50, 10, kBlue)});
    CMapper mapper;
    EXPECT_EQ(group->HitMember(POINT{5, 5}, mapper, TRUE), inner);
    EXPECT_EQ(group->HitMember(POINT{5, 5}, mapper, FALSE), nested);
    EXPECT_EQ(group->HitMember(POINT{30, 30}, mapper, TRUE), nullptr);

    // Moves a corner from (10, 10) to (30, 30) without telling the groups, whose cached extents
    // are stale until UpdateIfContains finds the path to the shape.
    inner->m_points[2] = P(30, 30);
    EXPECT_TRUE(group->UpdateIfContains(inner));
    EXPECT_GE(nested->GetExtent()->right, 30 * kUnit) << "every group on the way is brought up to date";
    // A group is not a member of itself, so searching for it finds no path.
    EXPECT_FALSE(group->UpdateIfContains(group.get()));
}

TEST_F(GroupTest, LinksRetargetMemberByMember) {
    CTestFillShape* oldMember = Square(0, 0, 10, kRed);
    auto before = Group({oldMember});
    CTestFillShape* newMember = Square(0, 0, 10, kRed);
    auto after = Group({newMember});
    CLinkVertexList links;
    links.AddTail(new CLinkVertex(1, oldMember, 0));
    after->RetargetLinks(links, before.get());
    // The old member was at position 0 of its group, so the link moves to the shape at position 0
    // of the new one.
    EXPECT_EQ(links.GetHead()->m_shape, newMember);

    // Two members against one: the second has no counterpart to retarget from, so the call must
    // throw.
    auto longer = Group({Square(0, 0, 10, kRed), Square(0, 0, 10, kRed)});
    bool refused = false;
    try {
        longer->RetargetLinks(links, after.get());
    } catch (CException* e) {
        refused = e->IsKindOf(RUNTIME_CLASS(CInvalidArgException));
        // Framework exceptions are caught by pointer and have to be released with Delete, so the
        // kind is recorded first.
        e->Delete();
    }
    EXPECT_TRUE(refused) << "the other group has fewer members";
}
