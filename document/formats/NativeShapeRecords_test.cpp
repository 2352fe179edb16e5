#include "annotation/VxText.h"
#include "document/KestraneDoc.h"
#include "document/Layer.h"
#include "document/formats/DrawingFileContainer.h"
#include "shapes/FixedGeometry.h"
#include "shapes/VxArcShape.h"
#include "shapes/VxBezierShape.h"
#include "shapes/VxCircle.h"
#include "shapes/VxCubicShape.h"
#include "shapes/VxEllipse.h"
#include "shapes/VxLineShape.h"
#include "shapes/VxPolygonShape.h"
#include "shapes/VxRectangle.h"
#include "shapes/VxRndRectangle.h"
#include "shapes/testing/RecordTesting.h"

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

// Every block the program holds, so that a refused file can be shown to leave nothing behind.
namespace {
std::atomic<long> g_liveBlocks{0};
}  // namespace

void* operator new(std::size_t n) {
    void* p = std::malloc(n != 0 ? n : 1);
    if (p == nullptr) throw std::bad_alloc();
    ++g_liveBlocks;
    return p;
}
void operator delete(void* p) noexcept {
    if (p == nullptr) return;
    --g_liveBlocks;
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

constexpr int32_t kUnit = 0x10000;

LongPoint P(int x, int y) { return {x * kUnit, y * kUnit}; }

class CQuietDrawing : public CKestraneDoc {
public:
    CQuietDrawing() { FillNewDocument(true); }
    int ShowMessage(UINT, UINT, LPCSTR) override { return IDOK; }
};

Bytes Save(CKestraneDoc& doc) {
    CMemFile file;
    doc.WriteNativeFile(file);
    return Contents(file);
}

bool Load(CKestraneDoc& doc, const Bytes& bytes) {
    Bytes copy(bytes);
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    return doc.ReadNativeFile(file);
}

uint16_t Big16(const Bytes& b, size_t at) { return static_cast<uint16_t>((b[at] << 8) | b[at + 1]); }

void PutBig16(Bytes& b, size_t at, uint16_t v) {
    b[at] = static_cast<uint8_t>(v >> 8);
    b[at + 1] = static_cast<uint8_t>(v);
}

void PutBig32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

// Where the layer list's element of a layer lies in the file.
size_t LayerElementAt(const Bytes& b, int layer) {
    size_t at = b.size() - BigEndian32(b, b.size() - 28);
    while (std::memcmp(&b[at + 8], "LAYI", 4) != 0) at += BigEndian32(b, at);
    return at + 16 + b[at + 15] + 30 + 34 * static_cast<size_t>(layer);
}

struct LayerData {
    size_t offset;    // of the count field
    uint32_t length;  // count field included
    uint32_t count;
};

LayerData DataOf(const Bytes& b, int layer) {
    const size_t element = LayerElementAt(b, layer);
    return {BigEndian32(b, element + 26), BigEndian32(b, element + 30), BigEndian32(b, element + 22)};
}

// The file with the layer's records replaced (the element's count and length follow).
Bytes WithLayerRecords(const Bytes& file, int layer, const Bytes& records, uint32_t count) {
    const LayerData data = DataOf(file, layer);
    Bytes out(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(data.offset));
    Bytes head(4);
    PutBig32(head, 0, count);
    out.insert(out.end(), head.begin(), head.end());
    out.insert(out.end(), records.begin(), records.end());
    out.insert(out.end(), file.begin() + static_cast<std::ptrdiff_t>(data.offset + data.length), file.end());
    const size_t element = LayerElementAt(out, layer);
    PutBig32(out, element + 22, count);
    PutBig32(out, element + 30, static_cast<uint32_t>(records.size() + 4));
    return out;
}

Bytes RecordsOf(const Bytes& file, int layer) {
    const LayerData data = DataOf(file, layer);
    return Bytes(file.begin() + static_cast<std::ptrdiff_t>(data.offset + 4),
                 file.begin() + static_cast<std::ptrdiff_t>(data.offset + data.length));
}

// The records of a layer's data (their offsets in it), stepping over the blocks that follow
// records other than texts.
std::vector<size_t> RecordStarts(const Bytes& records, uint32_t count) {
    std::vector<size_t> starts;
    size_t at = 0;
    for (uint32_t i = 0; i < count && at + 2 <= records.size(); ++i) {
        starts.push_back(at);
        const size_t record = at + 2;
        at = record + Big16(records, at);
        if (BigEndian32(records, record + 38) == 1) at += 2 + Big16(records, at);
        if (BigEndian32(records, record + 14) == 1) at += 2 + Big16(records, at);
    }
    return starts;
}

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

CStyledTextStyle Style(BYTE charset, COLORREF color = RGB(0, 0, 0)) {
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
CVxText* MakeText(LongPoint a, LongPoint b, const std::string& chars, const std::vector<BYTE>& charsets = {0},
                  int32_t angle = 0) {
    auto* text = new CVxText(0);
    const LongRect frame = LongRect::FromPoints(a, b);
    for (int i = 0; i < 4; ++i) text->SetVertex(i, RotatePoint(frame.GetCorner(i), angle, a));
    text->SetAngle(angle);
    for (size_t i = 0; i < chars.size(); ++i) {
        const BYTE charset = charsets[std::min(i, charsets.size() - 1)];
        text->GetText().AppendChar(static_cast<uint8_t>(chars[i]), Style(charset, RGB(0, 0, i % 2 ? 255 : 0)));
    }
    text->UpdateExtent();
    text->SetDatumIndex(CVxShape::kDatumDefault);
    return text;
}

void Add(CKestraneDoc& doc, int layer, CVxShape* shape) { doc.GetLayer(layer)->m_shapes.AddHead(shape); }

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
    arc->SetDirection(1);
    Add(doc, layer, arc);
    auto* reversed = Make<CVxArcShape>({P(50, 50), P(60, 50), P(50, 40)}, CVxArcShape::kCentreArc);
    reversed->SetDirection(2);
    Add(doc, layer, reversed);
    auto* three = Make<CVxArcShape>({P(0, 0), P(10, 10), P(20, 0)}, CVxArcShape::kThreePointArc);
    three->SetDirection(1);
    Add(doc, layer, three);
    auto* elliptic = Make<CVxArcShape>({P(50, 50), P(70, 50), P(50, 40), P(70, 60)}, CVxArcShape::kEllipticalArc);
    elliptic->SetDirection(1);
    Add(doc, layer, elliptic);
    for (int32_t kind : {CVxPolygonShape::kFreehand, CVxPolygonShape::kPolygon, CVxPolygonShape::kSmoothedFreehand,
                         CVxPolygonShape::kSmoothedPolygon}) {
        for (bool closed : {false, true}) {
            Add(doc, layer, Make<CVxPolygonShape>({P(0, 0), P(20, 5), P(30, 30), P(5, 25)}, kind, 4, closed));
        }
    }
    Add(doc, layer, Make<CVxBezierShape>({P(0, 0), P(5, 10), P(15, 10), P(20, 0)}, 4));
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
}

}  // namespace

TEST(NativeShapeRecords, EveryShapeKindReadsBackAndSavesToTheSameBytes) {
    CQuietDrawing source;
    source.NewLayer("Second");
    AddEveryShape(source, 0);
    AddEveryShape(source, 1);
    const Bytes first = Save(source);

    CQuietDrawing target;
    ASSERT_TRUE(Load(target, first));
    ASSERT_EQ(target.GetLayerCount(), 2);
    for (int layer = 0; layer < 2; ++layer) {
        const CLayer& read = *target.GetLayer(layer);
        const CLayer& written = *source.GetLayer(layer);
        ASSERT_EQ(read.m_shapes.GetCount(), written.m_shapes.GetCount());
        POSITION a = read.m_shapes.GetHeadPosition();
        POSITION b = written.m_shapes.GetHeadPosition();
        while (a != nullptr) {
            const CVxShape* got = read.m_shapes.GetNext(a);
            const CVxShape* want = written.m_shapes.GetNext(b);
            EXPECT_STREQ(got->GetRuntimeClass()->m_lpszClassName, want->GetRuntimeClass()->m_lpszClassName);
        }
    }
    const CVxShape* informed = target.GetLayer(0)->m_shapes.GetHead();
    EXPECT_EQ(informed->GetInfo(2), CString("oak"));
    EXPECT_TRUE(informed->IsLocked());

    const Bytes second = Save(target);
    ASSERT_EQ(second.size(), first.size());
    const auto differs = std::mismatch(second.begin(), second.end(), first.begin()).first;
    EXPECT_EQ(differs - second.begin(), static_cast<std::ptrdiff_t>(second.size()));  // the first differing byte
}

TEST(NativeShapeRecords, TheTopShapeIsWrittenLastAndReadBackOnTop) {
    CQuietDrawing source;
    Add(source, 0, Make<CVxLineShape>({}, P(1, 2), P(30, 40), 0));
    Add(source, 0, Make<CVxRectangle>({P(10, 10), P(60, 10), P(60, 40), P(10, 40)}, CVxRectangle::kCornerKind));
    const Bytes file = Save(source);
    const Bytes records = RecordsOf(file, 0);
    const std::vector<size_t> starts = RecordStarts(records, 2);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(Big16(records, starts[0] + 6), 0x8001);
    EXPECT_EQ(Big16(records, starts[0]), 64);
    EXPECT_EQ(Big16(records, starts[1] + 6), 10);
    EXPECT_EQ(Big16(records, starts[1]), 88);

    CQuietDrawing target;
    ASSERT_TRUE(Load(target, file));
    EXPECT_TRUE(target.GetLayer(0)->m_shapes.GetHead()->IsKindOf(RUNTIME_CLASS(CVxRectangle)));
    EXPECT_TRUE(target.GetLayer(0)->m_shapes.GetTail()->IsKindOf(RUNTIME_CLASS(CVxLineShape)));
}

struct LengthCase {
    const char* name;
    std::function<CVxShape*()> make;
    uint16_t type;
    uint16_t length;
};

TEST(NativeShapeRecords, RecordLengthsFollowTheirCounts) {
    const LengthCase cases[] = {
        {"open cubic of 4 vertices: 3 segments",
         [] { return Make<CVxCubicShape>({P(0, 0), P(10, 10), P(20, 0), P(30, 10)}, 4, false); }, 31, 152},
        {"closed kind-3 polygon of 5 vertices: 5 segments",
         [] {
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
        CQuietDrawing doc;
        Add(doc, 0, c.make());
        const Bytes records = RecordsOf(Save(doc), 0);
        ASSERT_GE(records.size(), 6u);
        EXPECT_EQ(Big16(records, 6), c.type);
        EXPECT_EQ(Big16(records, 0), c.length);
    }
}

TEST(NativeShapeRecords, AnInformationStringIsCutToThirtyCharacters) {
    CQuietDrawing doc;
    CVxShape* line = Make<CVxLineShape>({}, P(1, 2), P(30, 40), 0);
    line->SetInfoStrings("0123456789012345678901234567890123456789", "", "", "", "");
    Add(doc, 0, line);
    const Bytes records = RecordsOf(Save(doc), 0);
    const size_t block = 2 + 64;
    EXPECT_EQ(Big16(records, block), 4 + 32 + 4 * 2);
    EXPECT_EQ(records[block + 6], 30);

    CQuietDrawing target;
    ASSERT_TRUE(Load(target, Save(doc)));
    EXPECT_EQ(target.GetLayer(0)->m_shapes.GetHead()->GetInfo(0), CString("012345678901234567890123456789"));
}

TEST(NativeShapeRecords, ADatumKindComesBackFromTheHeadFlags) {
    CQuietDrawing doc;
    CVxShape* centroid = Make<CVxRectangle>({P(0, 0), P(8, 0), P(8, 4), P(0, 4)}, CVxRectangle::kCornerKind);
    centroid->SetDatumIndex(CVxShape::kDatumCentroid);
    CVxShape* free = Make<CVxRectangle>({P(0, 0), P(8, 0), P(8, 4), P(0, 4)}, CVxRectangle::kCornerKind);
    free->SetDatum(P(100, 3));
    CVxShape* vertex = Make<CVxLineShape>({}, P(1, 2), P(30, 40), 0);
    vertex->SetDatumIndex(vertex->GetDefaultDatum());
    Add(doc, 0, centroid);
    Add(doc, 0, free);
    Add(doc, 0, vertex);
    CQuietDrawing target;
    ASSERT_TRUE(Load(target, Save(doc)));
    POSITION pos = target.GetLayer(0)->m_shapes.GetHeadPosition();
    EXPECT_EQ(target.GetLayer(0)->m_shapes.GetNext(pos)->GetDatumKind(), vertex->GetDatumKind());
    const CVxShape* freeRead = target.GetLayer(0)->m_shapes.GetNext(pos);
    EXPECT_EQ(freeRead->GetDatumKind(), CVxShape::kDatumFree);
    LongPoint datum;
    EXPECT_EQ(freeRead->GetDatum(datum), P(100, 3));
    EXPECT_EQ(target.GetLayer(0)->m_shapes.GetNext(pos)->GetDatumKind(), CVxShape::kDatumCentroid);
}

TEST(NativeTextRecords, AnEmptyTextWritesNoRecord) {
    CQuietDrawing doc;
    Add(doc, 0, MakeText(P(0, 0), P(10, 10), ""));
    Add(doc, 0, Make<CVxLineShape>({}, P(1, 2), P(30, 40), 0));
    const Bytes file = Save(doc);
    EXPECT_EQ(DataOf(file, 0).count, 1u);
}

TEST(NativeTextRecords, RunCharacterSetsTravelInTheExtraDataBlock) {
    CQuietDrawing doc;
    const std::vector<BYTE> charsets = {0, 128, 2, 161, 204};
    Add(doc, 0, MakeText(P(0, 0), P(40, 10), "abcde", charsets));
    const Bytes file = Save(doc);
    const Bytes records = RecordsOf(file, 0);
    EXPECT_EQ(Big16(records, 0), 104);
    const size_t block = 2 + 104;
    EXPECT_EQ(Big16(records, block), 30 + 2 * 6);
    EXPECT_EQ(Big16(records, block + 2 + 6), 2);  // the list's count
    const size_t element = block + 2 + 30;
    EXPECT_EQ(Big16(records, element), 600);
    EXPECT_EQ(BigEndian32(records, element + 2), 0xA1028000u);
    EXPECT_EQ(Big16(records, element + 6), 601);
    EXPECT_EQ(BigEndian32(records, element + 8), 0x000000CCu);

    CQuietDrawing target;
    ASSERT_TRUE(Load(target, file));
    const auto* text = static_cast<CVxText*>(target.GetLayer(0)->m_shapes.GetHead());
    ASSERT_EQ(text->GetText().GetLength(), 5);
    for (int i = 0; i < 5; ++i) {
        CStyledTextStyle style;
        uint8_t c = 0;
        text->GetText().GetCharAt(i, c, style);
        EXPECT_EQ(style.font.lfCharSet, charsets[static_cast<size_t>(i)]);
        EXPECT_EQ(static_cast<COLORREF>(style.color), RGB(0, 0, i % 2 ? 255 : 0));
    }
}

TEST(NativeTextRecords, AlignmentLineEndsAndTurnedBoxes) {
    struct Case {
        const char* name;
        uint8_t hJustify;
        int32_t angle;
        uint8_t at62;
        uint8_t at63;
        bool box;
    };
    const Case cases[] = {
        {"right", 2, 0, 0xFF, 0xFF, true},
        {"centred", 1, 0, 0x00, 0x01, true},
        {"turned", 0, 30 * kUnit, 0x00, 0x00, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQuietDrawing doc;
        CVxText* text = MakeText(P(10, 10), P(40, 20), "A\nB", {0}, c.angle);
        text->GetTextAttr()->hJustify = c.hJustify;
        Add(doc, 0, text);
        const Bytes file = Save(doc);
        const Bytes records = RecordsOf(file, 0);
        EXPECT_EQ(records[2 + 62], c.at62);
        EXPECT_EQ(records[2 + 63], c.at63);
        const size_t header = 2 + 104 + 2 + Big16(records, 2 + 104);
        bool zero = true;
        for (size_t i = 0; i < 16; ++i) zero = zero && records[header + i] == 0;
        EXPECT_EQ(zero, !c.box);
        EXPECT_EQ(Big16(records, header + 16), 3);
        EXPECT_EQ(records[header + 22 + 1], 0x0D);

        CQuietDrawing target;
        ASSERT_TRUE(Load(target, file));
        auto* read = static_cast<CVxText*>(target.GetLayer(0)->m_shapes.GetHead());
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

TEST(NativeShapeRecords, DamagedLayersAreRefusedAndLeaveNothingBehind) {
    CQuietDrawing source;
    CVxShape* rect = Make<CVxRectangle>({P(10, 10), P(60, 10), P(60, 40), P(10, 40)}, CVxRectangle::kCornerKind);
    rect->SetInfoStrings("a", "", "", "", "");
    Add(source, 0, rect);
    Add(source, 0, Make<CVxPolygonShape>({P(0, 0), P(20, 5), P(30, 30)}, 1, 3, true));
    Add(source, 0, MakeText(P(0, 0), P(40, 10), "abcdefgh", {0, 128}));
    const Bytes good = Save(source);
    const Bytes records = RecordsOf(good, 0);
    const std::vector<size_t> starts = RecordStarts(records, 3);  // the text's blocks end the data
    ASSERT_EQ(starts.size(), 3u);

    const auto withRecords = [](const Bytes& file, const Bytes& r, uint32_t count) {
        return WithLayerRecords(file, 0, r, count);
    };
    const DamageCase cases[] = {
        {"cut inside a record",
         [&](const Bytes& f, const Bytes& r, const std::vector<size_t>& s) {
             return withRecords(f, Bytes(r.begin(), r.begin() + static_cast<std::ptrdiff_t>(s[1] + 30)), 3);
         }},
        {"cut inside a text",
         [&](const Bytes& f, const Bytes& r, const std::vector<size_t>&) {
             return withRecords(f, Bytes(r.begin(), r.end() - 25), 3);
         }},
        {"a record count of 0xFFFFFFFF",
         [&](const Bytes& f, const Bytes& r, const std::vector<size_t>&) { return withRecords(f, r, 0xFFFFFFFF); }},
        {"a length below the head",
         [&](const Bytes& f, Bytes r, const std::vector<size_t>& s) {
             PutBig16(r, s[1], 20);
             return withRecords(f, r, 3);
         }},
        {"a polygon count larger than its record",
         [&](const Bytes& f, Bytes r, const std::vector<size_t>& s) {
             PutBig16(r, s[1] + 2 + 50, 1000);
             return withRecords(f, r, 3);
         }},
        {"60,000 characters in a short text",
         [&](const Bytes& f, Bytes r, const std::vector<size_t>& s) {
             size_t at = s[2] + 2 + 104;
             at += 2 + Big16(r, at);  // the extra-data block
             PutBig16(r, at + 16, 60000);
             return withRecords(f, r, 3);
         }},
        {"an unknown code whose length runs past the data",
         [&](const Bytes& f, Bytes r, const std::vector<size_t>&) {
             Bytes unknown(44, 0);
             PutBig16(unknown, 0, 2000);
             PutBig16(unknown, 2 + 4, 0x7777);
             r.insert(r.end(), unknown.begin(), unknown.end());
             return withRecords(f, r, 4);
         }},
        {"a shape that owns itself",
         [&](const Bytes& f, Bytes r, const std::vector<size_t>& s) {
             PutBig32(r, s[0] + 2 + 6, BigEndian32(r, s[0] + 2));
             return withRecords(f, r, 3);
         }},
        {"two shapes owning each other",
         [&](const Bytes& f, Bytes r, const std::vector<size_t>& s) {
             PutBig32(r, s[0] + 2 + 6, BigEndian32(r, s[1] + 2));
             PutBig32(r, s[1] + 2 + 6, BigEndian32(r, s[0] + 2));
             return withRecords(f, r, 3);
         }},
        {"two records with one identity",
         [&](const Bytes& f, Bytes r, const std::vector<size_t>& s) {
             PutBig32(r, s[1] + 2, BigEndian32(r, s[0] + 2));
             return withRecords(f, r, 3);
         }},
    };
    {
        // The sound file is read, and the first reading's lasting allocations are made.
        CQuietDrawing warm;
        ASSERT_TRUE(Load(warm, withRecords(good, records, 3)));
    }
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes bad = c.damage(good, records, starts);
        const long before = g_liveBlocks.load();
        {
            CQuietDrawing target;
            EXPECT_FALSE(Load(target, bad));
        }
        EXPECT_EQ(g_liveBlocks.load(), before);
    }
}

TEST(NativeShapeRecords, AnUnknownCodeWithASoundLengthIsSkipped) {
    CQuietDrawing source;
    Add(source, 0, Make<CVxLineShape>({}, P(1, 2), P(30, 40), 0));
    Add(source, 0, Make<CVxRectangle>({P(10, 10), P(60, 10), P(60, 40), P(10, 40)}, CVxRectangle::kCornerKind));
    const Bytes good = Save(source);
    Bytes records = RecordsOf(good, 0);
    const std::vector<size_t> starts = RecordStarts(records, 2);
    Bytes unknown(2 + 50, 0);
    PutBig16(unknown, 0, 50);
    PutBig16(unknown, 2 + 4, 0x8059);
    PutBig32(unknown, 2, 1000);
    records.insert(records.begin() + static_cast<std::ptrdiff_t>(starts[1]), unknown.begin(), unknown.end());

    CQuietDrawing target;
    ASSERT_TRUE(Load(target, WithLayerRecords(good, 0, records, 3)));
    ASSERT_EQ(target.GetLayer(0)->m_shapes.GetCount(), 2);
    EXPECT_TRUE(target.GetLayer(0)->m_shapes.GetHead()->IsKindOf(RUNTIME_CLASS(CVxRectangle)));
}
