/*
 * Checks the native drawing format by building drawings in memory, saving them to bytes and
 * loading those bytes into a fresh document. Some tests look at single big-endian fields of the
 * saved records before loading, others patch or replace a layer's records first. The helpers find
 * a layer's data through the directory at the end of the file. They hand out its records without
 * the leading count, so offset 0 is the first record's length word and a record's own fields start
 * two bytes later. Tests of damaged input expect loading to fail and the counts of live memory
 * blocks to return to their earlier values.
 */
#include "annotation/VxAngularDim.h"
#include "annotation/VxCenterDim.h"
#include "annotation/VxDimLine.h"
#include "annotation/VxLineDim.h"
#include "annotation/VxRadialDim.h"
#include "annotation/VxDimStr.h"
#include "annotation/VxText.h"
#include "document/KestraneDoc.h"
#include "document/Layer.h"
#include "document/formats/DrawingFileContainer.h"
#include "document/formats/DrawingFileForms.h"
#include "document/testing/DrawingFixtures.h"
#include "document/testing/QuietPromptsTest.h"
#include "shapes/FixedGeometry.h"
#include "shapes/ShapeRecordLayout.h"
#include "shapes/VxArcShape.h"
#include "shapes/VxBezierShape.h"
#include "shapes/VxCircle.h"
#include "shapes/VxCubicShape.h"
#include "shapes/DrawingFileContext.h"
#include "shapes/VxEllipse.h"
#include "shapes/VxGroupShape.h"
#include "shapes/DrawingContext.h"
#include "shapes/Edge.h"
#include "shapes/Mapper.h"
#include "shapes/ShapePool.h"
#include "shapes/VxBitmap.h"
#include "shapes/VxLineShape.h"
#include "shapes/VxMetaPolyShape.h"
#include "shapes/VxParallelLine.h"
#include "shapes/VxParallelPolygon.h"
#include "shapes/VxPolygonShape.h"
#include "shapes/VxRectangle.h"
#include "shapes/VxRndRectangle.h"
#include "shapes/testing/RecordTesting.h"

#include "platform/testing/CountedNew.h"
#include "platform/testing/gtest_wine.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <new>
#include <string>
#include <vector>


namespace {

using namespace drawing_fixtures;

// The bytes are taken from the memory file after writing, so the result stays usable once the
// document and the file are gone.
Bytes Save(CKestraneDoc& doc) {
    CMemFile file;
    WriteNativeFile(doc, file);
    return Contents(file);
}

// Returns whether the reader reported the file as read, so tests can expect true for sound bytes
// and false for damaged ones.
bool Load(CKestraneDoc& doc, const Bytes& bytes) {
    // CMemFile works directly on the buffer it is given and wants it writable. The copy keeps the
    // caller's bytes untouched, and it is declared before the file so that it outlives it.
    Bytes copy(bytes);
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    return ReadNativeFile(doc, file).IsRead();
}

// Reads two bytes, high one first: 0x80 0x54 gives 0x8054. Nothing checks the range, so at + 1
// must lie inside the vector.
uint16_t Big16(const Bytes& b, size_t at) { return static_cast<uint16_t>((b[at] << 8) | b[at + 1]); }

// Overwrites two existing bytes and never grows the vector, so the field must already be there.
// The offsets of everything behind it stay valid.
void PutBig16(Bytes& b, size_t at, uint16_t v) {
    b[at] = static_cast<uint8_t>(v >> 8);
    b[at + 1] = static_cast<uint8_t>(v);
}

// The shift falls from 24 to 0, so the highest byte goes first: 0x01020304 is stored as 01 02 03
// 04.
void PutBig32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

// Where the layer list's element of a layer lies in the file.
size_t LayerElementAt(const Bytes& b, int layer) {
    // The number stored 28 bytes before the end tells how far before the end the directory starts.
    // As it counts from the end, it still holds after WithLayerRecords has made the data in front
    // longer or shorter. The loop then steps from entry to entry by the length each begins with
    // until it meets the tag, so the tag has to be present.
    size_t at = b.size() - BigEndian32(b, b.size() - 28);
    while (std::memcmp(&b[at + 8], "LAYI", 4) != 0) at += BigEndian32(b, at);
    // The byte at 15 is the length of a variable part that starts at 16. A fixed part of 30 bytes
    // follows it, then the elements of 34 bytes each, so layer 1 lies 34 bytes after layer 0.
    return at + 16 + b[at + 15] + 30 + 34 * static_cast<size_t>(layer);
}

// Where one layer's data lies in the file, as its list element states it. The records themselves
// begin at offset + 4 and take length - 4 bytes.
struct LayerData {
    size_t offset;    // of the count field
    uint32_t length;  // count field included
    uint32_t count;
};

// Takes the three values from the layer's element: count at 22, offset at 26, length at 30. The
// braces follow the order of the struct's fields, not the order in the file.
LayerData DataOf(const Bytes& b, int layer) {
    const size_t element = LayerElementAt(b, layer);
    return {BigEndian32(b, element + 26), BigEndian32(b, element + 30), BigEndian32(b, element + 22)};
}

// The file with the layer's records replaced (the element's count and length follow).
Bytes WithLayerRecords(const Bytes& file, int layer, const Bytes& records, uint32_t count) {
    // Taken from the untouched file, because the splice below needs the old offset and the old
    // length to know which bytes to leave out.
    const LayerData data = DataOf(file, layer);
    Bytes out(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(data.offset));
    Bytes head(4);
    PutBig32(head, 0, count);
    out.insert(out.end(), head.begin(), head.end());
    out.insert(out.end(), records.begin(), records.end());
    out.insert(out.end(), file.begin() + static_cast<std::ptrdiff_t>(data.offset + data.length), file.end());
    // Looked up again in the new bytes, since the directory has moved by the difference between
    // the old and the new data length. Only this layer's element is brought up to date, and
    // offsets of data stored behind it stay as they were. The callers here pass layer 0 of
    // drawings with one layer.
    const size_t element = LayerElementAt(out, layer);
    PutBig32(out, element + 22, count);
    // The stored length includes the count field of 4 bytes, so 100 bytes of records are entered
    // as 104.
    PutBig32(out, element + 30, static_cast<uint32_t>(records.size() + 4));
    return out;
}

// Leaves out the count field, which makes offset 0 of the result the length word of the first
// record. WithLayerRecords takes records in the same form, so what this returns can be altered and
// put back.
Bytes RecordsOf(const Bytes& file, int layer) {
    const LayerData data = DataOf(file, layer);
    return Bytes(file.begin() + static_cast<std::ptrdiff_t>(data.offset + 4),
                 file.begin() + static_cast<std::ptrdiff_t>(data.offset + data.length));
}

// The records of a layer's data (their offsets in it), stepping over the blocks that follow
// records other than texts.
std::vector<size_t> RecordStarts(const Bytes& records, uint32_t count) {
    // Holds the offsets of the length words. A field at offset n of a record is therefore found at
    // start + 2 + n, the sum used throughout the tests.
    std::vector<size_t> starts;
    size_t at = 0;
    // The walk stops when fewer than two bytes are left, so the result can be shorter than count.
    // This is why callers assert its size before they index it.
    for (uint32_t i = 0; i < count && at + 2 <= records.size(); ++i) {
        starts.push_back(at);
        const size_t record = at + 2;
        // The length word does not count itself: a record of 64 bytes at offset 0 puts the next
        // length word, or a block of this record, at 66.
        at = record + Big16(records, at);
        // A 1 at offset 38 means that the block of information strings follows, a 1 at offset 14
        // that the extra-data block does. Each block has its own length word. They are stepped
        // over in this order, and missing one would make its length word pass for the next
        // record's.
        if (BigEndian32(records, record + 38) == 1) at += 2 + Big16(records, at);
        if (BigEndian32(records, record + 14) == 1) at += 2 + Big16(records, at);
    }
    return starts;
}

}  // namespace

// The drawings' messages are answered unseen: these tests are of what the drawings do.
using NativeDimensionRecords = QuietPromptsTest;
using NativeShapeRecords = QuietPromptsTest;
using NativeTextRecords = QuietPromptsTest;

// Uses two layers so that the second layer's data offset is tested too. Comparing a second save
// with the first covers state the class check cannot see, because a value lost on reading would
// change the bytes written again.
TEST_F(NativeShapeRecords, EveryShapeKindReadsBackAndSavesToTheSameBytes) {
    CKestraneDoc source;
    source.FillNewDocument(true);
    source.NewLayer("Second");
    AddEveryShape(source, 0);
    AddEveryShape(source, 1);
    const Bytes first = Save(source);

    CKestraneDoc target;
    target.FillNewDocument(true);
    ASSERT_TRUE(Load(target, first));
    ASSERT_EQ(target.GetLayerCount(), 2);
    for (int layer = 0; layer < 2; ++layer) {
        const CLayer& read = *target.GetLayer(layer);
        const CLayer& written = *source.GetLayer(layer);
        // Equal counts are asserted first because the loop below is steered by one list alone and
        // would otherwise run past the end of the other.
        ASSERT_EQ(read.GetShapes().GetCount(), written.GetShapes().GetCount());
        POSITION a = read.GetShapes().GetHeadPosition();
        POSITION b = written.GetShapes().GetHeadPosition();
        while (a != nullptr) {
            const CVxShape* got = read.GetShapes().GetNext(a);
            const CVxShape* want = written.GetShapes().GetNext(b);
            EXPECT_STREQ(got->GetRuntimeClass()->m_lpszClassName, want->GetRuntimeClass()->m_lpszClassName);
        }
    }
    // Exactly one shape of the layer is expected to be locked, and its third information string
    // must have come back with it. The count also catches a lock flag that spreads to other shapes
    // or is lost.
    int locked = 0;
    for (POSITION pos = target.GetLayer(0)->GetShapes().GetHeadPosition(); pos != nullptr;) {
        const CVxShape* shape = target.GetLayer(0)->GetShapes().GetNext(pos);
        if (!shape->IsLocked()) continue;
        ++locked;
        EXPECT_EQ(shape->GetInfo(2), CString("oak"));
    }
    EXPECT_EQ(locked, 1);

    const Bytes second = Save(target);
    // The sizes must agree before the comparison below, since this form of std::mismatch reads as
    // many bytes from the second range as the first one has.
    ASSERT_EQ(second.size(), first.size());
    const auto differs = std::mismatch(second.begin(), second.end(), first.begin()).first;
    // With equal bytes the mismatch iterator is the end, so the distance equals the size. On
    // failure the message shows the offset of the first difference, which tells more than a plain
    // false.
    EXPECT_EQ(differs - second.begin(), static_cast<std::ptrdiff_t>(second.size()));  // the first differing byte
}

// Shapes are added line first, rectangle second. The file keeps that order, while the loaded list
// has the rectangle at its head and the line at its tail, so the head of the list is the top of
// the drawing and the reader has to put each later record in front.
TEST_F(NativeShapeRecords, TheTopShapeIsWrittenLastAndReadBackOnTop) {
    CKestraneDoc source;
    source.FillNewDocument(true);
    Add(source, 0, Make<CVxLineShape>({}, P(1, 2), P(30, 40), 0));
    Add(source, 0, Make<CVxRectangle>({P(10, 10), P(60, 10), P(60, 40), P(10, 40)}, CVxRectangle::kCornerKind));
    const Bytes file = Save(source);
    const Bytes records = RecordsOf(file, 0);
    const std::vector<size_t> starts = RecordStarts(records, 2);
    ASSERT_EQ(starts.size(), 2u);
    // Offset 6 is the length word's 2 bytes plus 4, the place of the type code. The line is
    // expected as 0x8001 with 64 bytes, the rectangle as 10 with 88 bytes.
    EXPECT_EQ(Big16(records, starts[0] + 6), 0x8001);
    EXPECT_EQ(Big16(records, starts[0]), 64);
    EXPECT_EQ(Big16(records, starts[1] + 6), 10);
    EXPECT_EQ(Big16(records, starts[1]), 88);

    CKestraneDoc target;
    target.FillNewDocument(true);
    ASSERT_TRUE(Load(target, file));
    EXPECT_TRUE(target.GetLayer(0)->GetShapes().GetHead()->IsKindOf(RUNTIME_CLASS(CVxRectangle)));
    EXPECT_TRUE(target.GetLayer(0)->GetShapes().GetTail()->IsKindOf(RUNTIME_CLASS(CVxLineShape)));
}

// One shape with the type code and length its record must have. The shape is held as a function so
// that it is made only when its own case runs and can be handed straight to that case's document.
struct LengthCase {
    const char* name;
    std::function<CVxShape*()> make;
    uint16_t type;
    uint16_t length;
};

// Follows a group of three from the saved fields to the loaded list. Members and group point at
// each other in the file: each member holds the group's identity at offset 6, and the group lists
// its members' identities from offset 44.
TEST_F(NativeShapeRecords, AGroupWritesItsMembersThenItselfAndReadsBackInMemberOrder) {
    CKestraneDoc source;
    source.FillNewDocument(true);
    CVxGroupShape* group = MakeGroup();
    Add(source, 0, group);
    {
        CMemFile file;
        DrawingFileContext context(&file, &source);
        // The return value counts the records written, the group's own included: three members and
        // the group make 4. It is tried on a separate memory file so that the saved bytes below
        // are not affected.
        EXPECT_EQ(group->WriteRecord(context, RecordForm::kNative), 4);
    }
    const Bytes file = Save(source);
    const Bytes records = RecordsOf(file, 0);
    const std::vector<size_t> starts = RecordStarts(records, 4);
    ASSERT_EQ(starts.size(), 4u);
    // The group is the fourth record because its members precede it. A reader therefore meets the
    // members before the record that gathers them.
    const uint32_t groupId = BigEndian32(records, starts[3] + 2);
    EXPECT_EQ(Big16(records, starts[3] + 2 + 4), 0x8033);
    // 44 bytes come before the member list and each member takes 4, which gives 56 for three. The
    // count itself is the word at offset 42, just before the list.
    EXPECT_EQ(Big16(records, starts[3]), 44 + 3 * 4);
    EXPECT_EQ(Big16(records, starts[3] + 2 + 42), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(BigEndian32(records, starts[static_cast<size_t>(i)] + 2 + 6), groupId);
        EXPECT_EQ(BigEndian32(records, starts[3] + 2 + 44 + 4 * static_cast<size_t>(i)),
                  BigEndian32(records, starts[static_cast<size_t>(i)] + 2));
    }

    CKestraneDoc target;
    target.FillNewDocument(true);
    ASSERT_TRUE(Load(target, file));
    const CLayer& layer = *target.GetLayer(0);
    // Four records become one shape in the layer, because the members now belong to the group and
    // must not stand in the layer as well.
    ASSERT_EQ(layer.GetShapes().GetCount(), 1);
    const auto* read = dynamic_cast<const CVxGroupShape*>(layer.GetShapes().GetHead());
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->GetMembers().GetCount(), 3);
    POSITION pos = read->GetMembers().GetHeadPosition();
    EXPECT_TRUE(read->GetMembers().GetNext(pos)->IsKindOf(RUNTIME_CLASS(CVxCircle)));
    EXPECT_TRUE(read->GetMembers().GetNext(pos)->IsKindOf(RUNTIME_CLASS(CVxRectangle)));
    EXPECT_TRUE(read->GetMembers().GetNext(pos)->IsKindOf(RUNTIME_CLASS(CVxLineShape)));
    const LongRect* extent = read->GetExtent();
    EXPECT_EQ(extent->left, group->GetExtent()->left);
    EXPECT_EQ(extent->bottom, group->GetExtent()->bottom);

    // Members that name no group leave the group record without members: it is dropped.
    Bytes orphans = records;
    // Clears the owner at offset 6 of the three members and leaves the group's own list as it was.
    // That only the three loose shapes come back shows that membership is decided by the members'
    // owner fields, not by the list in the group.
    for (size_t i = 0; i < 3; ++i) PutBig32(orphans, starts[i] + 2 + 6, 0);
    CKestraneDoc without;
    without.FillNewDocument(true);
    ASSERT_TRUE(Load(without, WithLayerRecords(file, 0, orphans, 4)));
    ASSERT_EQ(without.GetLayer(0)->GetShapes().GetCount(), 3);
    for (POSITION at = without.GetLayer(0)->GetShapes().GetHeadPosition(); at != nullptr;) {
        EXPECT_FALSE(without.GetLayer(0)->GetShapes().GetNext(at)->IsKindOf(RUNTIME_CLASS(CVxGroupShape)));
    }
}

// Checks links held as record identities: a dimension line with its text, and a rectangle with its
// area read-out. The identities are compared with one another rather than with fixed numbers, so
// the test does not depend on how they are handed out.
TEST_F(NativeTextRecords, DimensionTextsAndAreaReadOutsNameTheirOwners) {
    CKestraneDoc source;
    source.FillNewDocument(true);
    AddTexts(source, 0);
    const Bytes file = Save(source);
    const Bytes records = RecordsOf(file, 0);
    const std::vector<size_t> starts = RecordStarts(records, 5);
    ASSERT_EQ(starts.size(), 5u);
    // Turns a record number and a field offset into an offset in the layer's records, adding the 2
    // bytes of the length word.
    const auto at = [&](size_t record, size_t offset) { return starts[record] + 2 + offset; };
    // The dimension line: a shown text and the placement along the line; then its text, kind 3.
    EXPECT_EQ(Big16(records, at(0, 4)), 0x805A);
    EXPECT_EQ(Big16(records, at(0, 64)), 3 + 0x10);
    // The link runs both ways: offset 78 of the line holds the text's identity and offset 74 of
    // the text holds the line's. Checking one direction alone would miss a half-written pair.
    EXPECT_EQ(BigEndian32(records, at(0, 78)), BigEndian32(records, at(1, 0)));
    EXPECT_EQ(Big16(records, at(1, 4)), 99);
    EXPECT_EQ(Big16(records, at(1, 48)), 3);
    EXPECT_EQ(BigEndian32(records, at(1, 74)), BigEndian32(records, at(0, 0)));
    // The read-out: its head names the rectangle and its text record; the text names the head.
    EXPECT_EQ(Big16(records, at(3, 4)), 0x805E);
    EXPECT_EQ(Big16(records, starts[3]), 64);
    EXPECT_EQ(BigEndian32(records, at(3, 56)), BigEndian32(records, at(2, 0)));
    // The read-out and its text are one shape in the drawing but two records in the file, so the
    // text record takes the identity right after the head's. If the head is 7, its text must be 8.
    EXPECT_EQ(BigEndian32(records, at(3, 60)), BigEndian32(records, at(3, 0)) + 1);
    EXPECT_EQ(Big16(records, at(4, 4)), 99);
    EXPECT_EQ(Big16(records, at(4, 48)), 7);
    EXPECT_EQ(BigEndian32(records, at(4, 0)), BigEndian32(records, at(3, 0)) + 1);
    EXPECT_EQ(BigEndian32(records, at(4, 74)), BigEndian32(records, at(3, 0)));

    CKestraneDoc target;
    target.FillNewDocument(true);
    ASSERT_TRUE(Load(target, file));
    const CLayer& layer = *target.GetLayer(0);
    // Five records give four shapes, since the read-out's head and its text become one CVxArea
    // again. The list runs opposite to the file: read-out, rectangle, dimension text, dimension
    // line.
    ASSERT_EQ(layer.GetShapes().GetCount(), 4);
    auto* area = dynamic_cast<CVxArea*>(layer.GetShapes().GetAt(layer.GetShapes().FindIndex(0)));
    ASSERT_NE(area, nullptr);
    CVxShape* rect = layer.GetShapes().GetAt(layer.GetShapes().FindIndex(1));
    // Both pointers are checked because the reader has to rebuild them from stored identities, one
    // on the owner and one on the attached text.
    EXPECT_EQ(rect->GetAttachedText(), area);
    EXPECT_EQ(area->GetOwner(), rect);
    auto* text = dynamic_cast<CVxDimStr*>(layer.GetShapes().GetAt(layer.GetShapes().FindIndex(2)));
    auto* line = dynamic_cast<CVxDimLine*>(layer.GetShapes().GetAt(layer.GetShapes().FindIndex(3)));
    ASSERT_NE(text, nullptr);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetAttachedText(), text);
    EXPECT_EQ(line->GetTextPlacement(), 1);
    CString value, upper, lower;
    text->GetStrings(value, upper, lower);
    EXPECT_EQ(value, CString("80.00"));
}

// Each case puts a single shape in a fresh document, so its record starts at offset 0: the length
// is the first word and the type code the word at offset 6.
TEST_F(NativeShapeRecords, RecordLengthsFollowTheirCounts) {
    const LengthCase cases[] = {
        {"open cubic of 4 vertices: 3 segments",
         [] { return Make<CVxCubicShape>({P(0, 0), P(10, 10), P(20, 0), P(30, 10)}, 4, false); }, 31, 152},
        {"closed kind-3 polygon of 5 vertices: 5 segments",
         [] {
             // Shows that a closed shape counts one segment per vertex, the last leading back to
             // the first: 5 vertices give 5 segments. The open cubic above has one segment fewer
             // than vertices, 3 for 4.
             return Make<CVxPolygonShape>({P(0, 0), P(20, 5), P(30, 30), P(5, 25), P(-5, 10)},
                                          CVxPolygonShape::kSmoothedPolygon, 5, true);
         },
         14, 262},
        {"polygon of 3 vertices", [] { return Make<CVxPolygonShape>({P(0, 0), P(20, 5), P(30, 30)}, 1, 3, true); }, 4,
         82},
        {"rounded rectangle",
         [] { return Make<CVxRndRectangle>({P(0, 0), P(5, 0), P(5, 3), P(0, 3)}, CVxRndRectangle::kGrowingCorners); },
         11, 100},
        {"ellipse", [] { return Make<CVxEllipse>({P(0, 0), P(4, 0), P(4, 2), P(0, 2)}, 0); }, 24, 68},
        {"circle", [] { return Make<CVxCircle>({P(0, 0), P(4, 0)}, CVxCircle::kCentreRadius); }, 20, 94},
        {"elliptic arc",
         [] { return Make<CVxArcShape>({P(0, 0), P(4, 0), P(0, -2), P(4, 2)}, CVxArcShape::kEllipticalArc); }, 22, 106},
        {"three-point arc",
         [] { return Make<CVxArcShape>({P(0, 0), P(4, 4), P(8, 0)}, CVxArcShape::kThreePointArc); }, 23, 102},
    };
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(c.name);
        CKestraneDoc doc;
        doc.FillNewDocument(true);
        Add(doc, 0, c.make());
        const Bytes records = RecordsOf(Save(doc), 0);
        // Offsets 0 to 7 are read next, and this stops the case early when no record was written
        // at all.
        ASSERT_GE(records.size(), 6u);
        EXPECT_EQ(Big16(records, 6), c.type);
        EXPECT_EQ(Big16(records, 0), c.length);
    }
}

// Only the writer shortens the string: the shape is given 40 characters, and 30 of them come back.
TEST_F(NativeShapeRecords, AnInformationStringIsCutToThirtyCharacters) {
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    CVxShape* line = Make<CVxLineShape>({}, P(1, 2), P(30, 40), 0);
    line->SetInfoStrings("0123456789012345678901234567890123456789", "", "", "", "");
    Add(doc, 0, line);
    const Bytes records = RecordsOf(Save(doc), 0);
    // The line's record is 64 bytes long after its length word, so the block of information
    // strings begins at 66.
    const size_t block = 2 + 64;
    // The block holds 4 bytes in front, then the strings. The first takes 32: a length byte, 30
    // characters and one byte more. Each of the four empty strings takes 2, which gives 44 in all.
    EXPECT_EQ(Big16(records, block), 4 + 32 + 4 * 2);
    // Two bytes of block length and the 4 in front lead to the first string's length byte, which
    // must be the shortened 30 and not 40.
    EXPECT_EQ(records[block + 6], 30);

    CKestraneDoc target;
    target.FillNewDocument(true);
    ASSERT_TRUE(Load(target, Save(doc)));
    EXPECT_EQ(target.GetLayer(0)->GetShapes().GetHead()->GetInfo(0), CString("012345678901234567890123456789"));
}

// Covers three kinds of datum: the centroid, a free point and a line's default vertex. The free
// point lies well outside its rectangle, so it cannot be mistaken for a point worked out from the
// shape.
TEST_F(NativeShapeRecords, ADatumKindComesBackFromTheHeadFlags) {
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    CVxShape* centroid = Make<CVxRectangle>({P(0, 0), P(8, 0), P(8, 4), P(0, 4)}, CVxRectangle::kCornerKind);
    centroid->SetDatumIndex(CVxShape::kDatumCentroid);
    CVxShape* free = Make<CVxRectangle>({P(0, 0), P(8, 0), P(8, 4), P(0, 4)}, CVxRectangle::kCornerKind);
    free->SetDatum(P(100, 3));
    CVxShape* vertex = Make<CVxLineShape>({}, P(1, 2), P(30, 40), 0);
    vertex->SetDatumIndex(vertex->GetDefaultDatum());
    Add(doc, 0, centroid);
    Add(doc, 0, free);
    Add(doc, 0, vertex);
    CKestraneDoc target;
    target.FillNewDocument(true);
    ASSERT_TRUE(Load(target, Save(doc)));
    // The loaded list runs from the shape added last to the one added first, hence vertex, free
    // point, centroid.
    POSITION pos = target.GetLayer(0)->GetShapes().GetHeadPosition();
    EXPECT_EQ(target.GetLayer(0)->GetShapes().GetNext(pos)->GetDatumKind(), vertex->GetDatumKind());
    const CVxShape* freeRead = target.GetLayer(0)->GetShapes().GetNext(pos);
    EXPECT_EQ(freeRead->GetDatumKind(), CVxShape::kDatumFree);
    LongPoint datum;
    EXPECT_EQ(freeRead->GetDatum(datum), P(100, 3));
    EXPECT_EQ(target.GetLayer(0)->GetShapes().GetNext(pos)->GetDatumKind(), CVxShape::kDatumCentroid);
}

TEST_F(NativeTextRecords, AnEmptyTextWritesNoRecord) {
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    Add(doc, 0, MakeText(P(0, 0), P(10, 10), ""));
    Add(doc, 0, Make<CVxLineShape>({}, P(1, 2), P(30, 40), 0));
    const Bytes file = Save(doc);
    // The line is there so that the layer is not empty. The count must be 1, which means the text
    // is left out of the stored count as well as of the data.
    EXPECT_EQ(DataOf(file, 0).count, 1u);
}

// Every character has a character set of its own, so the five values do not fit into one 32-bit
// element and the packing has to carry on into a second.
TEST_F(NativeTextRecords, RunCharacterSetsTravelInTheExtraDataBlock) {
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    const std::vector<BYTE> charsets = {0, 128, 2, 161, 204};
    Add(doc, 0, MakeText(P(0, 0), P(40, 10), "abcde", charsets));
    const Bytes file = Save(doc);
    const Bytes records = RecordsOf(file, 0);
    EXPECT_EQ(Big16(records, 0), 104);
    const size_t block = 2 + 104;
    // The block has 30 bytes before its list and 6 for each element, a 2-byte number and a 4-byte
    // value, so two elements make 42.
    EXPECT_EQ(Big16(records, block), 30 + 2 * 6);
    EXPECT_EQ(Big16(records, block + 2 + 6), 2);  // the list's count
    const size_t element = block + 2 + 30;
    EXPECT_EQ(Big16(records, element), 600);
    // The first character goes into the lowest byte: 0, 128, 2 and 161 are 0x00, 0x80, 0x02 and
    // 0xA1, which read together as 0xA1028000. The fifth, 204, is 0xCC and opens the next element,
    // whose unused bytes stay zero.
    EXPECT_EQ(BigEndian32(records, element + 2), 0xA1028000u);
    EXPECT_EQ(Big16(records, element + 6), 601);
    EXPECT_EQ(BigEndian32(records, element + 8), 0x000000CCu);

    CKestraneDoc target;
    target.FillNewDocument(true);
    ASSERT_TRUE(Load(target, file));
    const auto* text = static_cast<CVxText*>(target.GetLayer(0)->GetShapes().GetHead());
    ASSERT_EQ(text->GetText().GetLength(), 5);
    for (int i = 0; i < 5; ++i) {
        CStyledTextStyle style;
        uint8_t c = 0;
        text->GetText().GetCharAt(i, c, style);
        EXPECT_EQ(style.font.lfCharSet, charsets[static_cast<size_t>(i)]);
        // The colour changes at every character, so this also shows that the runs still start at
        // the right characters after loading.
        EXPECT_EQ(static_cast<COLORREF>(style.color), RGB(0, 0, i % 2 ? 255 : 0));
    }
}

// Looks at three things the text record stores in a form of its own: the alignment as a signed
// word, the line end as one byte, and the text box, which is stored only for text that is not
// turned.
TEST_F(NativeTextRecords, AlignmentLineEndsAndTurnedBoxes) {
    struct Case {
        const char* name;
        uint8_t hJustify;
        int32_t angle;
        uint8_t at62;
        uint8_t at63;
        bool box;
    };
    // Offsets 62 and 63 form one big-endian word: 0xFFFF, which is -1, for right, 1 for centred
    // and 0 for left. These differ from the values 2, 1 and 0 held in memory, so reading has to
    // map them back.
    const Case cases[] = {
        {"right", 2, 0, 0xFF, 0xFF, true},
        {"centred", 1, 0, 0x00, 0x01, true},
        {"turned", 0, 30 * kUnit, 0x00, 0x00, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKestraneDoc doc;
        doc.FillNewDocument(true);
        CVxText* text = MakeText(P(10, 10), P(40, 20), "A\nB", {0}, c.angle);
        text->GetTextAttr()->hJustify = c.hJustify;
        Add(doc, 0, text);
        const Bytes file = Save(doc);
        const Bytes records = RecordsOf(file, 0);
        EXPECT_EQ(records[2 + 62], c.at62);
        EXPECT_EQ(records[2 + 63], c.at63);
        // Skips the record of 104 bytes and the extra-data block behind it. What follows is 16
        // bytes of box, the character count at 16 and the characters from 22 on.
        const size_t header = 2 + 104 + 2 + Big16(records, 2 + 104);
        bool zero = true;
        for (size_t i = 0; i < 16; ++i) zero = zero && records[header + i] == 0;
        // Turned text must have all 16 bytes zero, the others must not. This needs a box away from
        // the origin, which P(10, 10) to P(40, 20) gives, as a box of zeros could not be told from
        // a missing one.
        EXPECT_EQ(zero, !c.box);
        EXPECT_EQ(Big16(records, header + 16), 3);
        // The second character is the line end, stored as 0x0D. After loading it must be the
        // text's own kLineEnd again, which is checked at index 1 below.
        EXPECT_EQ(records[header + 22 + 1], 0x0D);

        CKestraneDoc target;
        target.FillNewDocument(true);
        ASSERT_TRUE(Load(target, file));
        auto* read = static_cast<CVxText*>(target.GetLayer(0)->GetShapes().GetHead());
        EXPECT_EQ(read->GetTextAttr()->hJustify, c.hJustify);
        CStyledTextStyle style;
        uint8_t ch = 0;
        read->GetText().GetCharAt(1, ch, style);
        EXPECT_EQ(ch, CStyledText::kLineEnd);
    }
}

// A good drawing and ways of damaging its one layer.
struct DamageCase {
    const char* name;
    std::function<Bytes(const Bytes& file, const Bytes& records, const std::vector<size_t>& starts)> damage;
};

// Each case breaks one rule of the layer's data and leaves the rest sound, so a refusal can be put
// down to that rule. The drawing has an information block, a counted polygon, a text with its
// blocks and nested groups, to give each kind of damage something to act on.
TEST_F(NativeShapeRecords, DamagedLayersAreRefusedAndLeaveNothingBehind) {
    CKestraneDoc source;
    source.FillNewDocument(true);
    CVxShape* rect = Make<CVxRectangle>({P(10, 10), P(60, 10), P(60, 40), P(10, 40)}, CVxRectangle::kCornerKind);
    // One non-empty string makes the rectangle's record carry a block, so the walk to the records
    // behind it depends on that block being stepped over.
    rect->SetInfoStrings("a", "", "", "", "");
    Add(source, 0, rect);
    Add(source, 0, Make<CVxPolygonShape>({P(0, 0), P(20, 5), P(30, 30)}, 1, 3, true));
    Add(source, 0, MakeText(P(0, 0), P(40, 10), "abcdefgh", {0, 128}));
    CObList inner;
    inner.AddTail(Make<CVxLineShape>({}, P(1, 2), P(30, 40), 0));
    CObList outer;
    outer.AddTail(new CVxGroupShape(inner));
    // A line inside a group inside a group is written as line, inner group, outer group. With the
    // three shapes before them the layer has 6 records, the count most cases keep.
    Add(source, 0, new CVxGroupShape(outer));
    const Bytes good = Save(source);
    const Bytes records = RecordsOf(good, 0);
    // The text's blocks come last but one: the records before it and the groups are walked.
    const std::vector<size_t> starts = RecordStarts(records, 3);
    ASSERT_EQ(starts.size(), 3u);
    std::vector<size_t> groups;
    {
        // Walks the text by hand, since RecordStarts knows nothing of the characters behind a text
        // record. The steps are the record, the extra-data block, the 16-byte box, 6 bytes and the
        // characters, then a count of runs with 20 bytes each.
        size_t at = starts[2] + 2 + 104;
        at += 2 + Big16(records, at);
        at += 16;
        const size_t chars = Big16(records, at);
        at += 6 + chars;
        at += 2 + 20 * size_t{Big16(records, at)};
        for (int i = 0; i < 3; ++i) {
            groups.push_back(at);
            at += 2 + Big16(records, at);
        }
        // Landing exactly on the end proves that the walk and the three records after the text
        // were stepped through correctly. Without it the patches below could hit other fields than
        // intended.
        ASSERT_EQ(at, records.size());
    }
    const size_t innerGroup = groups[1];
    const size_t outerGroup = groups[2];

    const auto withRecords = [](const Bytes& file, const Bytes& r, uint32_t count) {
        return WithLayerRecords(file, 0, r, count);
    };
    const DamageCase cases[] = {
        {"cut inside a record",
         [&](const Bytes& f, const Bytes& r, const std::vector<size_t>& s) {
             // Keeps the first record whole and 28 bytes of the second after its length word,
             // while the count still promises 6 records.
             return withRecords(f, Bytes(r.begin(), r.begin() + static_cast<std::ptrdiff_t>(s[1] + 30)), 6);
         }},
        {"cut inside a text",
         [&](const Bytes& f, const Bytes& r, const std::vector<size_t>&) {
             // Ends the data 25 bytes before the text does. The text record itself is complete, so
             // the fault shows only while its trailing blocks are read.
             return withRecords(f, Bytes(r.begin(), r.begin() + static_cast<std::ptrdiff_t>(groups[0] - 25)), 6);
         }},
        {"a record count of 0xFFFFFFFF",
         [&](const Bytes& f, const Bytes& r, const std::vector<size_t>&) { return withRecords(f, r, 0xFFFFFFFF); }},
        {"a length below the head",
         [&](const Bytes& f, Bytes r, const std::vector<size_t>& s) {
             // A length of 20 ends before offset 38, where the head still has a flag, so the
             // common head of the record cannot be complete.
             PutBig16(r, s[1], 20);
             return withRecords(f, r, 6);
         }},
        {"a polygon count larger than its record",
         [&](const Bytes& f, Bytes r, const std::vector<size_t>& s) {
             // The vertex count at offset 50 now claims 1000 while the record has room for 3. The
             // record's length is unchanged, so only comparing the two reveals it.
             PutBig16(r, s[1] + 2 + 50, 1000);
             return withRecords(f, r, 6);
         }},
        {"60,000 characters in a short text",
         [&](const Bytes& f, Bytes r, const std::vector<size_t>& s) {
             size_t at = s[2] + 2 + 104;
             at += 2 + Big16(r, at);  // the extra-data block
             // The text has 8 characters and the layer holds far fewer than 60,000 bytes after
             // this count, so trusting it would read past the data.
             PutBig16(r, at + 16, 60000);
             return withRecords(f, r, 6);
         }},
        {"an unknown code whose length runs past the data",
         [&](const Bytes& f, Bytes r, const std::vector<size_t>&) {
             Bytes unknown(44, 0);
             // The length claims 2000 bytes where only 42 follow. An unknown code is normally
             // skipped by its length, and this shows that the length is checked before the skip.
             PutBig16(unknown, 0, 2000);
             PutBig16(unknown, 2 + 4, 0x7777);
             r.insert(r.end(), unknown.begin(), unknown.end());
             return withRecords(f, r, 7);
         }},
        {"a group that owns itself",
         [&](const Bytes& f, Bytes r, const std::vector<size_t>&) {
             // Writes the outer group's own identity into its owner field at offset 6, the
             // shortest possible circle of owners.
             PutBig32(r, outerGroup + 2 + 6, BigEndian32(r, outerGroup + 2));
             return withRecords(f, r, 6);
         }},
        {"two groups owning each other",
         [&](const Bytes& f, Bytes r, const std::vector<size_t>&) {
             // The inner group already names the outer one as its owner, so making the outer name
             // the inner closes a circle of two. Following owners upwards would never reach the
             // layer.
             PutBig32(r, outerGroup + 2 + 6, BigEndian32(r, innerGroup + 2));
             return withRecords(f, r, 6);
         }},
        {"two records with one identity",
         [&](const Bytes& f, Bytes r, const std::vector<size_t>& s) {
             // The polygon gets the rectangle's identity, so a link to that number would no longer
             // mean one record.
             PutBig32(r, s[1] + 2, BigEndian32(r, s[0] + 2));
             return withRecords(f, r, 6);
         }},
    };
    {
        // The sound file is read, and the first reading's lasting allocations are made.
        CKestraneDoc warm;
        warm.FillNewDocument(true);
        ASSERT_TRUE(Load(warm, withRecords(good, records, 6)));
    }
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes bad = c.damage(good, records, starts);
        // Taken after the damaged bytes exist and before the target does. The bytes stay alive
        // until the second reading of the counter, so the difference comes from the target and the
        // load alone.
        const long before = LiveNewBlocks();
        const size_t pooledBefore = CShapePool::LiveBlocks();
        {
            CKestraneDoc target;
            target.FillNewDocument(true);
            // The document must be destroyed before the counters are read again, which is why it
            // has a scope of its own. Both counters are compared since shapes have a pool apart
            // from ordinary allocations.
            EXPECT_FALSE(Load(target, bad));
        }
        EXPECT_EQ(LiveNewBlocks(), before);
        EXPECT_EQ(CShapePool::LiveBlocks(), pooledBefore);
    }
}

// The counterpart of the refused case above: a code the reader does not know is no error as long
// as its length stays inside the data.
TEST_F(NativeShapeRecords, AnUnknownCodeWithASoundLengthIsSkipped) {
    CKestraneDoc source;
    source.FillNewDocument(true);
    Add(source, 0, Make<CVxLineShape>({}, P(1, 2), P(30, 40), 0));
    Add(source, 0, Make<CVxRectangle>({P(10, 10), P(60, 10), P(60, 40), P(10, 40)}, CVxRectangle::kCornerKind));
    const Bytes good = Save(source);
    Bytes records = RecordsOf(good, 0);
    const std::vector<size_t> starts = RecordStarts(records, 2);
    // Zero bytes leave the flags at offsets 14 and 38 clear, so no further block is announced and
    // the record ends after its 50 bytes.
    Bytes unknown(2 + 50, 0);
    PutBig16(unknown, 0, 50);
    PutBig16(unknown, 2 + 4, 0x8059);
    PutBig32(unknown, 2, 1000);
    // Goes between the line and the rectangle, so the rectangle is only found if exactly the
    // stated length is skipped. The count passed below rises to 3, while two shapes are expected.
    records.insert(records.begin() + static_cast<std::ptrdiff_t>(starts[1]), unknown.begin(), unknown.end());

    CKestraneDoc target;
    target.FillNewDocument(true);
    ASSERT_TRUE(Load(target, WithLayerRecords(good, 0, records, 3)));
    ASSERT_EQ(target.GetLayer(0)->GetShapes().GetCount(), 2);
    EXPECT_TRUE(target.GetLayer(0)->GetShapes().GetHead()->IsKindOf(RUNTIME_CLASS(CVxRectangle)));
}

TEST_F(NativeShapeRecords, BitmapsWhosePixelsCannotBeFoundAreRefused) {
    CKestraneDoc source;
    source.FillNewDocument(true);
    Add(source, 0, MakeBitmap());
    const Bytes good = Save(source);
    // Finds the list of bitmaps as LayerElementAt finds the list of layers: back from the end to
    // the directory, then entry by entry to the tag. The first element again lies behind a
    // variable part and 30 fixed bytes.
    size_t list = good.size() - BigEndian32(good, good.size() - 28);
    while (std::memcmp(&good[list + 8], "BITL", 4) != 0) list += BigEndian32(good, list);
    const size_t element = list + 16 + good[list + 15] + 30;
    // The offset in the whole file of the bitmap record's length word, just past the count. Both
    // cases patch the file in place, so no length or offset needs adjusting.
    const size_t record = DataOf(good, 0).offset + 4;

    struct Case {
        const char* name;
        std::function<void(Bytes&)> damage;
    };
    // The first case lowers a field of the list's element by 9 and leaves the pixel bytes alone.
    // The second points the record at element 1, though the drawing has a single bitmap at index
    // 0.
    const Case cases[] = {
        {"cut inside the pixel block", [&](Bytes& b) { PutBig32(b, element + 4, BigEndian32(b, element + 4) - 9); }},
        {"an index outside the list", [&](Bytes& b) { PutBig16(b, record + 2 + 96, 1); }},
    };
    {
        CKestraneDoc warm;
        warm.FillNewDocument(true);
        ASSERT_TRUE(Load(warm, good));
        ASSERT_EQ(warm.GetLayer(0)->GetShapes().GetCount(), 1);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bad = good;
        c.damage(bad);
        const long before = LiveNewBlocks();
        const size_t pooledBefore = CShapePool::LiveBlocks();
        {
            CKestraneDoc target;
            target.FillNewDocument(true);
            EXPECT_FALSE(Load(target, bad));
        }
        EXPECT_EQ(LiveNewBlocks(), before);
        EXPECT_EQ(CShapePool::LiveBlocks(), pooledBefore);
    }
}

namespace {

// The one dimension of a drawing: the file, and its record's offset in the layer's data.
struct DimensionFile {
    // The complete file, kept so that altered records can be put back into it with
    // WithLayerRecords.
    Bytes file;
    // A separate copy of the layer's records, starting at the dimension's length word. Changing it
    // does not touch the file.
    Bytes records;
};

// Expects a document without other shapes, because the tests read the dimension's record at offset
// 0. The shape is added to the document, and the records are cut out of the very bytes that were
// saved.
DimensionFile SaveDimension(CKestraneDoc& doc, CVxShape* dim) {
    Add(doc, 0, dim);
    DimensionFile out{Save(doc), {}};
    out.records = RecordsOf(out.file, 0);
    return out;
}

// The given offset is that of the slot's 2-byte tag, which is left as it was. The vertical
// coordinate comes before the horizontal one, and negative values are stored as their 32-bit two's
// complement.
void PutTaggedPoint(Bytes& b, size_t at, LongPoint p) {
    PutBig32(b, at + 2, static_cast<uint32_t>(p.y));
    PutBig32(b, at + 6, static_cast<uint32_t>(p.x));
}

// Returns the vertex by value so that two shapes can be compared in one expression.
LongPoint VertexOfShape(const CVxShape& shape, int i) {
    LongPoint v;
    shape.GetVertex(v, i);
    return v;
}

// Offset in a layer's data of a dimension record's slot s (after the length word).
size_t SlotAt(int s) { return 2 + 248 + 10 * static_cast<size_t>(s); }

}  // namespace

// Moves the two stored points after saving, so that a radius taken from them can be told from the
// 30 units the dimension was made with.
TEST_F(NativeDimensionRecords, ARadiusComesFromTheDistanceOfSlotsSevenAndEight) {
    struct Case {
        const char* name;
        uint8_t diameter;
        uint16_t type;
        int32_t radius;
    };
    // The same pair of points gives 200 for a radius and half of that for a diameter, where the
    // points are the two ends of the full width. The type code tells the two apart.
    const Case cases[] = {
        {"radius: slots 7 and 8 200 apart", 0, 0x8055, 200 * kUnit},
        {"diameter: slots 7 and 8 200 apart", 1, 0x8056, 100 * kUnit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKestraneDoc source;
        source.FillNewDocument(true);
        auto* dim = new CVxRadialDim(MetricStandard(), FormatOf(1), 6, 6, c.diameter, P(0, 0), 30 * kUnit, P(50, 0));
        const DimensionFile written = SaveDimension(source, LaidOut(source, dim, {}, "30.00"));
        Bytes records = written.records;
        EXPECT_EQ(Big16(records, 0), 378);
        EXPECT_EQ(Big16(records, 2 + 4), c.type);
        // Slots 7 and 8 now lie at -100 and 100 on the horizontal axis, 200 apart with their
        // middle at the origin.
        PutTaggedPoint(records, SlotAt(7), P(-100, 0));
        PutTaggedPoint(records, SlotAt(8), P(100, 0));

        CKestraneDoc target;
        target.FillNewDocument(true);
        ASSERT_TRUE(Load(target, WithLayerRecords(written.file, 0, records, 1)));
        const auto* read = dynamic_cast<const CVxRadialDim*>(target.GetLayer(0)->GetShapes().GetHead());
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->IsDiameter(), c.diameter != 0);
        EXPECT_EQ(read->GetGeometry().radius, c.radius);
        // The point stays at the origin although both slots were moved.
        EXPECT_EQ(read->GetGeometry().pointA, P(0, 0));
        ASSERT_NE(read->GetValueText(), nullptr);
    }
}

// The dimensions that take marks are made with 6 and 6 and the record is then changed to 1 and 2,
// so the values read show where they came from. The centre mark keeps 6 and 6 whatever its record
// says.
TEST_F(NativeDimensionRecords, EndMarksComeFromTheRecordExceptACentreMarksWhichAreSixAndSix) {
    struct Case {
        const char* name;
        std::function<CVxAssocDim*(CKestraneDoc&)> make;
        uint8_t start;
        uint8_t end;
        bool text;
    };
    const DimStandard standard = MetricStandard();
    const Case cases[] = {
        {"linear",
         [&](CKestraneDoc& d) {
             return LaidOut(d, new CVxLineDim(standard, FormatOf(0), 6, 6, 0, 0),
                            {{0, P(0, 0)}, {1, P(50, 0)}, {2, P(25, 20)}}, "50");
         },
         1, 2, true},
        {"radius",
         [&](CKestraneDoc& d) {
             return LaidOut(d, new CVxRadialDim(standard, FormatOf(1), 6, 6, 0, P(0, 0), 20 * kUnit, P(30, 0)), {},
                            "20");
         },
         1, 2, true},
        {"angular",
         [&](CKestraneDoc& d) {
             return LaidOut(d, new CVxAngularDim(standard, FormatOf(2), 6, 6, 1),
                            {{12, P(0, 0)}, {0, P(50, 0)}, {1, P(0, 50)}, {2, P(20, 20)}}, "90");
         },
         1, 2, true},
        {"centre mark",
         [&](CKestraneDoc& d) {
             return LaidOut(d, new CVxCenterDim(standard, FormatOf(1), P(0, 0), 20 * kUnit, 10 * kUnit), {}, "");
         },
         6, 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKestraneDoc source;
        source.FillNewDocument(true);
        const DimensionFile written = SaveDimension(source, c.make(source));
        Bytes records = written.records;
        // Offset 25 is the length word, 22 and 1. The low half of the byte is the start mark and
        // the high half the end mark, so 0x21 reads as 1 and 2.
        records[2 + 22 + 1] = 0x21;  // the pen's end-mark byte: first 1, second 2

        CKestraneDoc target;
        target.FillNewDocument(true);
        ASSERT_TRUE(Load(target, WithLayerRecords(written.file, 0, records, 1)));
        auto* read = dynamic_cast<CVxAssocDim*>(target.GetLayer(0)->GetShapes().GetHead());
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetStartMark(), c.start);
        EXPECT_EQ(read->GetEndMark(), c.end);
        EXPECT_EQ(read->GetValueText() != nullptr, c.text);
        // The marks are held by the dimension after loading, and the pen's own field must be
        // cleared.
        EXPECT_EQ(read->GetPen()->ends, 0);
    }
}

// The dimension is rotated by 30 units of angle and its points are uneven, so no two vertices
// agree by chance when they are compared after loading.
TEST_F(NativeDimensionRecords, ALinearRecordRepeatsTheLineEndsAndKeepsItsDirectionInTheHead) {
    CKestraneDoc source;
    source.FillNewDocument(true);
    auto* dim = new CVxLineDim(MetricStandard(), FormatOf(0), 6, 6, CVxLineDim::kRotated, 30 * kUnit);
    const DimensionFile written =
        SaveDimension(source, LaidOut(source, dim, {{0, P(0, 0)}, {1, P(100, 20)}, {2, P(140, -40)}}, "100"));
    const Bytes& records = written.records;
    EXPECT_EQ(Big16(records, 0), 378);
    EXPECT_EQ(Big16(records, 2 + 4), 0x8054);
    // The direction is stored at offset 10 of the head. On reading it must go to the dimension's
    // own angle and leave the shape's angle at 0, as the checks below require.
    EXPECT_EQ(BigEndian32(records, 2 + 10), static_cast<uint32_t>(30 * kUnit));
    // Compares the 10 bytes of slot 8, tag included, with those of slot 9. The next line does the
    // same for slots 10 and 11.
    EXPECT_TRUE(std::equal(&records[SlotAt(8)], &records[SlotAt(9)], &records[SlotAt(9)]));
    EXPECT_TRUE(std::equal(&records[SlotAt(10)], &records[SlotAt(11)], &records[SlotAt(11)]));

    CKestraneDoc target;
    target.FillNewDocument(true);
    ASSERT_TRUE(Load(target, written.file));
    const auto* read = dynamic_cast<const CVxLineDim*>(target.GetLayer(0)->GetShapes().GetHead());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetKind(), CVxLineDim::kRotated);
    EXPECT_EQ(read->GetDimAngle(), 30 * kUnit);
    EXPECT_EQ(read->GetAngle(), 0);
    // Every stored vertex; the text's anchor (7) is laid out anew.
    for (int v : {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11}) {
        SCOPED_TRACE(v);
        EXPECT_EQ(VertexOfShape(*read, v), VertexOfShape(*dim, v));
    }
}

// The dimension has a label and an empty value. After loading, the value text must show the label
// and have no upper limit.
TEST_F(NativeDimensionRecords, ALabelIsWrittenAfterTheRecordAndShownInsteadOfTheValue) {
    CKestraneDoc source;
    source.FillNewDocument(true);
    DimFormat labelled = FormatOf(0);
    labelled.useLabel = 1;
    labelled.labelText = "AB";
    auto* dim = new CVxLineDim(MetricStandard(), labelled, 6, 6, 0, 0);
    const DimensionFile written =
        SaveDimension(source, LaidOut(source, dim, {{0, P(0, 0)}, {1, P(100, 0)}, {2, P(50, -20)}}, ""));
    const Bytes& records = written.records;
    // A big-endian length of 3, then the label as a length byte of 2 and the characters A and B.
    // The block begins right after the record, at 2 + 378 = 380, and takes 5 bytes.
    const uint8_t block[] = {0x00, 0x03, 0x02, 0x41, 0x42};
    ASSERT_GE(records.size(), 2u + 378 + sizeof block);
    EXPECT_TRUE(std::equal(block, block + sizeof block, &records[2 + 378]));

    CKestraneDoc target;
    target.FillNewDocument(true);
    ASSERT_TRUE(Load(target, written.file));
    const auto* read = dynamic_cast<const CVxLineDim*>(target.GetLayer(0)->GetShapes().GetHead());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetFormat().labelText, CString("AB"));
    CString value, upper, lower;
    read->GetValueText()->GetStrings(value, upper, lower);
    EXPECT_EQ(value, CString("AB"));
    EXPECT_TRUE(upper.IsEmpty());
}

// Works like the test of damaged layers, but with values that only dimension records have. Both
// dimensions load in the undamaged file, so each refusal comes from the one change made.
TEST_F(NativeDimensionRecords, DamagedDimensionRecordsAreRefusedAndLeaveNothingBehind) {
    CKestraneDoc source;
    source.FillNewDocument(true);
    const DimStandard standard = MetricStandard();
    Add(source, 0, LaidOut(source, new CVxCenterDim(standard, FormatOf(1), P(0, 0), 20 * kUnit, 10 * kUnit), {}, ""));
    DimFormat labelled = FormatOf(0);
    labelled.useLabel = 1;
    labelled.labelText = "AB";
    Add(source, 0, LaidOut(source, new CVxLineDim(standard, labelled, 6, 6, 0, 0),
                           {{0, P(0, 0)}, {1, P(100, 0)}, {2, P(50, -20)}}, ""));
    const Bytes good = Save(source);
    const Bytes records = RecordsOf(good, 0);
    // The centre mark, then the linear dimension and its label's block (5 bytes).
    const size_t mark = 0;
    // The centre mark's record has 266 bytes, so the linear dimension begins at 268 and its
    // label's block at 268 + 2 + 378 = 648. The assertion on the total of 653 guards the fixed
    // offsets used below.
    const size_t linear = 2 + 266;
    const size_t label = linear + 2 + 378;
    ASSERT_EQ(records.size(), label + 5);

    struct Case {
        const char* name;
        std::function<void(Bytes&)> damage;
    };
    const Case cases[] = {
        {"cut inside the record", [&](Bytes& r) { r.resize(linear + 200); }},
        {"cut inside the label's block", [&](Bytes& r) { r.resize(label + 3); }},
        {"a record shorter than its class",
         [&](Bytes& r) {
             PutBig16(r, mark, 250);
             // The 16 bytes cut off are removed as well, so the linear dimension still starts
             // where the shortened length says. The data stays well formed, and the record can
             // only be refused for being too short for its class.
             r.erase(r.begin() + static_cast<std::ptrdiff_t>(mark + 2 + 250),
                     r.begin() + static_cast<std::ptrdiff_t>(linear));
         }},
        {"a label's block of no bytes", [&](Bytes& r) { PutBig16(r, label, 0); }},
        {"a label longer than its block", [&](Bytes& r) { r[label + 2] = 3; }},
        {"an unknown unit kind", [&](Bytes& r) { PutBig16(r, linear + 2 + 94, 7); }},
        {"an unknown text placement", [&](Bytes& r) { PutBig16(r, linear + 2 + 66 + 8, 9); }},
        {"an unknown tolerance mode", [&](Bytes& r) { PutBig16(r, linear + 2 + 66 + 14, 4); }},
        {"a negative radius", [&](Bytes& r) { PutBig32(r, mark + 2 + 258, 0x80000000u); }},
    };
    {
        CKestraneDoc warm;
        warm.FillNewDocument(true);
        ASSERT_TRUE(Load(warm, good));
        ASSERT_EQ(warm.GetLayer(0)->GetShapes().GetCount(), 2);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bad = records;
        c.damage(bad);
        const Bytes file = WithLayerRecords(good, 0, bad, 2);
        // Built before the counters are read, so that its memory is part of both readings. The
        // count stays 2 even when the damage cuts a record off.
        const long before = LiveNewBlocks();
        const size_t pooledBefore = CShapePool::LiveBlocks();
        {
            CKestraneDoc target;
            target.FillNewDocument(true);
            EXPECT_FALSE(Load(target, file));
        }
        EXPECT_EQ(LiveNewBlocks(), before);
        EXPECT_EQ(CShapePool::LiveBlocks(), pooledBefore);
    }
}

// Seen from the corner at the origin, the two measured points lie at a right angle. The angle
// meant is thus a quarter turn or the remaining three quarters, and the arc's direction must tell
// which after loading.
TEST_F(NativeDimensionRecords, AnAngularDimensionMeasuresTheAngleItsStoredArcSpans) {
    for (uint8_t smaller : {1, 0}) {
        SCOPED_TRACE(smaller);
        CKestraneDoc source;
        source.FillNewDocument(true);
        auto* dim = new CVxAngularDim(MetricStandard(), FormatOf(2), 6, 6, smaller);
        const DimensionFile written = SaveDimension(
            source, LaidOut(source, dim, {{12, P(0, 0)}, {0, P(100, 0)}, {1, P(0, 100)}, {2, P(40, 40)}}, "90"));
        EXPECT_EQ(Big16(written.records, 0), 382);
        // The low byte of slot 6's tag is the same for both choices, so it cannot be what tells
        // them apart.
        EXPECT_EQ(written.records[SlotAt(6) + 1], 0x91);

        CKestraneDoc target;
        target.FillNewDocument(true);
        ASSERT_TRUE(Load(target, written.file));
        const auto* read = dynamic_cast<const CVxAngularDim*>(target.GetLayer(0)->GetShapes().GetHead());
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetSmallerAngle(), smaller);
        EXPECT_EQ(read->GetGeometry().arcDirection, dim->GetGeometry().arcDirection);
        EXPECT_EQ(read->GetGeometry().vertex, P(0, 0));
    }
}

// A circular arc's direction comes from comparing its stored start angle with its first point's,
// around the circle: a start point straight above the centre stored as just below a whole turn is
// the same angle as 0, and the arc keeps its direction.
TEST_F(NativeShapeRecords, AnArcsStoredStartAngleIsComparedAroundTheCircle) {
    // The arc starts straight above its centre, at angle 0. The values tried are that angle, 100
    // below a whole turn and 100 past zero. Plain subtraction would see the second as almost a
    // whole turn away, although it is as near as the third.
    for (const int32_t stored : {0, kFullTurn - 100, 100}) {
        SCOPED_TRACE(stored);
        CKestraneDoc doc;
        doc.FillNewDocument(true);
        Add(doc, 0, Make<CVxArcShape>({P(50, 50), P(50, 40), P(60, 50)}, CVxArcShape::kCentreArc));
        Bytes file = Save(doc);
        const LayerData data = DataOf(file, 0);
        // Adds up the way from the start of the file to the angle: the layer's data, 4 bytes of
        // count, 2 of record length, the start of the body and the angles' place in it.
        const size_t angle = data.offset + 4 + 2 + BodyStart(RecordForm::kNative, true) + ArcLayout::kAngles;
        // Confirms that the sum above has reached a field holding the expected angle of 0 before
        // it is overwritten. The patch keeps the size, so the directory needs no change.
        ASSERT_EQ(BigEndian32(file, angle), 0u);
        PutBig32(file, angle, static_cast<uint32_t>(stored));
        CKestraneDoc back;
        back.FillNewDocument(true);
        ASSERT_TRUE(Load(back, file));
        const auto* arc = dynamic_cast<const CVxArcShape*>(back.GetLayer(0)->GetShapes().GetHead());
        ASSERT_NE(arc, nullptr);
        EXPECT_EQ(arc->GetDirection(), 1);
    }
}
