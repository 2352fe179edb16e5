// The clipboard: the shape-list block as written and read back, rescaling between scales,
// duplicates, Wine's real clipboard for copy, cut and paste of shapes and text, and damaged
// blocks that must change nothing.
#include "view/KestraneView.h"
#include "document/testing/DocumentValueEdits.h"
#include "view/ClipboardCommands.h"

#include "annotation/VxDimStr.h"
#include "annotation/VxText.h"
#include "document/ScaleTables.h"
#include "document/formats/DrawingFileForms.h"
#include "document/formats/SiblingDrawingWriter.h"
#include "document/testing/TestAppServices.h"
#include "document/testing/TestFiles.h"
#include "platform/mfc/GlobalBlock.h"
#include "platform/input/KeyState.h"
#include "shapes/DrawingContext.h"
#include "shapes/LinkVertex.h"
#include "shapes/OwnedBitmap.h"
#include "shapes/StyledText.h"
#include "shapes/VxRectangle.h"
#include "platform/testing/DibTesting.h"
#include "platform/testing/TestData.h"
#include "resources/resource.h"
#include "shapes/VxBitmap.h"
#include "shapes/VxGroupShape.h"
#include "shapes/testing/TestVertexShape.h"
#include "view/testing/DrawingViewTest.h"
#include "view/Snapper.h"
#include "view/testing/CommandGroup.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr LongPoint P(int x, int y) { return {x << 16, y << 16}; }

// A shape that counts the live objects of its class, so that a failed read shows no leak.
class CCountedShape : public CTestVertexShape {
    DECLARE_SERIAL(CCountedShape)

public:
    CCountedShape() { ++live; }
    explicit CCountedShape(std::vector<LongPoint> points) : CTestVertexShape(std::move(points)) { ++live; }
    ~CCountedShape() override { --live; }
    static inline int live = 0;
};
IMPLEMENT_SERIAL(CCountedShape, CTestVertexShape, 1)

Bytes BlockBytes(const CGlobalBlock& block) {
    const CGlobalLock<const uint8_t> p(block);
    return Bytes(p.Get(), p.Get() + p.Size());
}

// One byte for none, so that the reader can lock it.
CGlobalBlock BlockOf(const Bytes& bytes) {
    if (bytes.empty()) return CGlobalBlock(1);
    return CGlobalBlock::CopyOf(bytes.data(), bytes.size(), GMEM_MOVEABLE);
}

int32_t Int32At(const Bytes& bytes, size_t offset) {
    int32_t v = 0;
    std::memcpy(&v, bytes.data() + offset, 4);
    return v;
}

class ClipboardTest : public DrawingViewTest {
protected:
    void TearDown() override {
        if (::OpenClipboard(nullptr)) {
            ::EmptyClipboard();
            ::CloseClipboard();
        }
        DrawingViewTest::TearDown();
    }
    CCountedShape* Add(int x0, int y0, int x1, int y1) {
        auto* shape = new CCountedShape({P(x0, y0), P(x1, y1)});
        shape->UpdateExtent();
        Layer().AddShape(shape);
        return shape;
    }
    // The block of the present selection, as bytes.
    Bytes SelectionBlock() { return BlockBytes(GroupOf<CClipboardCommands>(*m_view).MakeShapeListData(false)); }
    // Reads a block back at no offset (unscaled unless asked).
    void ReadBack(const Bytes& bytes, bool unscaled = true) {
        const CGlobalBlock block = BlockOf(bytes);
        const POINT none{0, 0};
        EXPECT_EQ(GroupOf<CClipboardCommands>(*m_view).ReadShapeListData(block.Get(), unscaled,
                                                                          unscaled ? &none : nullptr, true),
                  0u);
    }
    int ShapeCount() { return static_cast<int>(Layer().GetShapes().GetCount()); }
};

TEST_F(ClipboardTest, TheReferencePointIsTheDatumOfOneShapeOrTheCornerOfSeveral) {
    CCountedShape* a = Add(20, 30, 40, 50);
    CCountedShape* b = Add(10, 60, 15, 70);
    m_view->SelectShape(a, false);
    LongPoint datum;
    a->GetDatum(datum);
    Bytes one = SelectionBlock();
    EXPECT_EQ(Int32At(one, 0), m_doc.GetUnitsSettings().m_resolution);
    EXPECT_EQ(Int32At(one, 8), datum.x);
    EXPECT_EQ(Int32At(one, 12), datum.y);
    m_view->SelectShape(b, true);
    Bytes two = SelectionBlock();
    EXPECT_EQ(Int32At(two, 8), P(10, 0).x);
    EXPECT_EQ(Int32At(two, 12), P(0, 30).y);
}

TEST_F(ClipboardTest, ABlockReadBackAddsUnlockedSelectedCopies) {
    CCountedShape* a = Add(20, 30, 40, 50);
    a->SetLocked(TRUE);
    m_view->SelectShape(a, false);
    const Bytes bytes = SelectionBlock();
    m_view->DeselectAll();
    ReadBack(bytes);
    ASSERT_EQ(ShapeCount(), 2);
    auto* copy = dynamic_cast<CCountedShape*>(Layer().GetShapes().GetHead());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, a);
    EXPECT_EQ(copy->m_points, a->m_points);
    EXPECT_FALSE(copy->IsLocked());
    EXPECT_EQ(Selected(), (std::vector<CVxShape*>{copy}));
}

TEST_F(ClipboardTest, PastingIntoAnotherScaleKeepsUserSizesAndUnscaledKeepsLengths) {
    EditUnitsSettings(m_doc, [&](UnitsSettings& a) { a.m_english = 1; });
    Layer().SetScaleIndex(kDefaultEnglishScale);
    CCountedShape* a = Add(0, 0, 40, 0);
    m_view->SelectShape(a, false);
    const Bytes bytes = SelectionBlock();
    // A scale with twice the user units per drawing unit, or half: any other ratio.
    int other = kDefaultEnglishScale + 1;
    ScaleRatio source;
    ScaleRatio target;
    m_doc.GetUnitsSettings().GetScaleRatio(kDefaultEnglishScale, source);
    m_doc.GetUnitsSettings().GetScaleRatio(other, target);
    ASSERT_NE(int64_t{source.first} * target.second, int64_t{source.second} * target.first);
    Layer().SetScaleIndex(other);
    m_view->DeselectAll();
    ReadBack(bytes, false);
    auto* scaled = dynamic_cast<CCountedShape*>(Layer().GetShapes().GetHead());
    ASSERT_NE(scaled, nullptr);
    const int64_t length = int64_t{40} * 0x10000 * source.second * target.first / (int64_t{source.first} * target.second);
    EXPECT_NEAR(scaled->m_points[1].x - scaled->m_points[0].x, length, 1);
    ReadBack(bytes, true);
    auto* raw = dynamic_cast<CCountedShape*>(Layer().GetShapes().GetHead());
    EXPECT_EQ(raw->m_points[1].x - raw->m_points[0].x, P(40, 0).x);
}

TEST_F(ClipboardTest, TwoDuplicatesPlaceTheSecondCopyOneOffsetFurther) {
    m_view->GetSnapper().SetGridRatio({1, 1});
    CCountedShape* a = Add(20, 20, 30, 30);
    m_view->SelectShape(a, false);
    GroupOf<CClipboardCommands>(*m_view).OnEditDuplicate();
    ASSERT_EQ(ShapeCount(), 2);
    auto* first = dynamic_cast<CCountedShape*>(Layer().GetShapes().GetHead());
    const LongPoint step = first->m_points[0] - a->m_points[0];
    EXPECT_NE(step, LongPoint(0, 0));
    GroupOf<CClipboardCommands>(*m_view).OnEditDuplicate();
    ASSERT_EQ(ShapeCount(), 3);
    auto* second = dynamic_cast<CCountedShape*>(Layer().GetShapes().GetHead());
    EXPECT_EQ(second->m_points[0] - first->m_points[0], step);
    EXPECT_EQ(History().GetActionId(History().GetCount() - 1), IDS_ACTION_DUPLICATE);
}

TEST_F(ClipboardTest, CopyCutAndPasteGoThroughTheClipboard) {
    CCountedShape* a = Add(20, 20, 30, 30);
    m_view->SelectShape(a, false);
    ASSERT_TRUE(GroupOf<CClipboardCommands>(*m_view).CopySelection());
    EXPECT_TRUE(::IsClipboardFormatAvailable(CClipboardCommands::GetShapeListFormat()));
    EXPECT_TRUE(::IsClipboardFormatAvailable(CF_ENHMETAFILE));
    GroupOf<CClipboardCommands>(*m_view).OnEditCut();
    EXPECT_EQ(ShapeCount(), 0);
    EXPECT_EQ(History().GetActionId(History().GetCount() - 1), IDS_ACTION_CUT);
    ASSERT_TRUE(GroupOf<CClipboardCommands>(*m_view).PasteClipboard(false, nullptr));
    ASSERT_EQ(ShapeCount(), 1);
    EXPECT_EQ(History().GetActionId(History().GetCount() - 1), IDS_ACTION_PASTE);
    EXPECT_EQ(Selected().size(), 1u);
}

TEST_F(ClipboardTest, TextWithATabAndALineEndPastesAsATwoLineText) {
    ASSERT_TRUE(::OpenClipboard(m_view->m_hWnd));
    ::EmptyClipboard();
    const char text[] = "a\tb\r\nc";
    CGlobalBlock::CopyOf(text, sizeof text, GMEM_MOVEABLE).SetClipboardData(CF_TEXT);
    ::CloseClipboard();
    ASSERT_TRUE(GroupOf<CClipboardCommands>(*m_view).PasteClipboard(false, nullptr));
    ASSERT_EQ(ShapeCount(), 1);
    auto* pasted = dynamic_cast<CVxText*>(Layer().GetShapes().GetHead());
    ASSERT_NE(pasted, nullptr);
    const CString chars = pasted->GetText().GetString();
    EXPECT_EQ(std::string(chars.GetString()), std::string("a b") + char(CStyledText::kLineEnd) + "c");
}

// A packed 1-bit DIB of width x 1 pixels on the clipboard, as another program puts a picture there.
void PutDibOnClipboard(HWND owner, int32_t width) {
    const size_t row = ((static_cast<size_t>(width) + 31) / 32) * 4;
    Bytes packed(sizeof(BITMAPINFOHEADER) + 2 * sizeof(RGBQUAD) + row, 0);
    BITMAPINFOHEADER header{sizeof(BITMAPINFOHEADER), width, 1, 1, 1, BI_RGB, 0, 0, 0, 2, 0};
    std::memcpy(packed.data(), &header, sizeof header);
    packed[sizeof header + 4] = packed[sizeof header + 5] = packed[sizeof header + 6] = 0xFF;
    ASSERT_TRUE(::OpenClipboard(owner));
    ::EmptyClipboard();
    BlockOf(packed).SetClipboardData(CF_DIB);
    ::CloseClipboard();
}

TEST_F(ClipboardTest, APastedPictureBecomesABitmapShapeUnlessTooWideForItsFrame) {
    PutDibOnClipboard(m_view->m_hWnd, 40);
    ASSERT_TRUE(GroupOf<CClipboardCommands>(*m_view).PasteClipboard(false, nullptr));
    ASSERT_EQ(ShapeCount(), 1);
    EXPECT_STREQ(Layer().GetShapes().GetHead()->GetRuntimeClass()->m_lpszClassName, "CVxBitmap");
    // 32768 pixels wide is past what a 16.16 frame holds: nothing is added.
    PutDibOnClipboard(m_view->m_hWnd, 32768);
    GroupOf<CClipboardCommands>(*m_view).PasteClipboard(false, nullptr);
    EXPECT_EQ(ShapeCount(), 1);
}

// A packed DIB of width x height pixels at bits a pixel (no colour table past 8 bits, a grey one
// up to it), every byte of its rows 0x5A.
Bytes PackedDib(int32_t width, int32_t height, uint16_t bits) {
    const size_t colours = bits <= 8 ? size_t{1} << bits : 0;
    const size_t row = (static_cast<size_t>(width) * bits + 31) / 32 * 4;
    Bytes packed(sizeof(BITMAPINFOHEADER) + colours * sizeof(RGBQUAD), 0);
    const BITMAPINFOHEADER header{sizeof(BITMAPINFOHEADER), width, height, 1, bits, BI_RGB, 0, 0, 0, 0, 0};
    std::memcpy(packed.data(), &header, sizeof header);
    for (size_t i = 0; i < colours; ++i) std::memset(&packed[sizeof header + 4 * i], static_cast<int>(i), 3);
    packed.insert(packed.end(), row * static_cast<size_t>(height), 0x5A);
    return packed;
}

// A picture on the clipboard wider than a drawing file holds at its depth (a screenshot of a
// wide display) is pasted narrowed to the widest a file holds, with a note, and the drawing then
// saves in both its forms; one just as wide as a file holds is pasted as it is.
TEST_F(ClipboardTest, APictureTooWideForADrawingFileIsPastedNarrowedAndTheDrawingSaves) {
    TempFolder folder;
    const struct {
        const char* name;
        Bytes block;
        LONG width;
        LONG height;
        bool told;
    } cases[] = {
        {"8 bits, 16384 wide", ReadTestData("document/formats", "paste-cf-dib-8bit-16384x2.bin"), 4095, 1, true},
        {"24 bits, 4096 wide", PackedDib(4096, 2, 24), 4095, 2, true},
        {"32 bits, 4096 wide", PackedDib(4096, 2, 32), 4095, 2, true},
        {"24 bits, 4095 wide", PackedDib(4095, 2, 24), 4095, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.block.empty());
        ASSERT_TRUE(::OpenClipboard(m_view->m_hWnd));
        ::EmptyClipboard();
        BlockOf(c.block).SetClipboardData(CF_DIB);
        ::CloseClipboard();
        m_doc.messages.clear();
        ASSERT_TRUE(GroupOf<CClipboardCommands>(*m_view).PasteClipboard(false, nullptr));
        auto* pasted = dynamic_cast<CVxBitmap*>(Layer().GetShapes().GetHead());
        ASSERT_NE(pasted, nullptr);
        BITMAP info{};
        ASSERT_NE(::GetObjectA(pasted->GetBitmap(), sizeof(info), &info), 0);
        EXPECT_EQ(info.bmWidth, c.width);
        EXPECT_EQ(std::abs(info.bmHeight), c.height);
        EXPECT_EQ(pasted->GetSource().right, c.width);
        const LongRect placed = pasted->GetDestination();
        EXPECT_EQ(placed.right - placed.left, c.width << 16);
        // Drawn where it is placed.
        const LongRect* extent = pasted->GetExtent();
        ASSERT_NE(extent, nullptr);
        EXPECT_LE(extent->left, placed.left);
        EXPECT_LE(extent->top, placed.top);
        EXPECT_GE(extent->right, placed.right);
        EXPECT_GE(extent->bottom, placed.bottom);
        ASSERT_EQ(m_doc.messages.size(), c.told ? 1u : 0u);
        if (c.told) {
            EXPECT_EQ(m_doc.messages[0].id, static_cast<UINT>(IDS_PASTE_SCALED_DOWN));
        }
        m_doc.messages.clear();
        EXPECT_TRUE(WriteNativeDrawing(m_doc, folder.Path("pasted.k55").c_str()));
        EXPECT_TRUE(WriteSiblingDrawing(m_doc, folder.Path("pasted.bvx").c_str()));
        EXPECT_TRUE(m_doc.messages.empty());
    }
}

// A rectangle (l, t)-(r, b) on top of a layer.
CVxRectangle* AddBoxTo(CLayer& layer, int l, int t, int r, int b, const FillModel& fill) {
    auto* rect = new CVxRectangle(1);
    const LongRect box(P(l, t).x, P(l, t).y, P(r, b).x, P(r, b).y);
    for (int i = 0; i < 4; ++i) rect->SetVertex(i, box.GetCorner(i));
    rect->SetFill(fill);
    rect->UpdateExtent();
    layer.AddShape(rect);
    return rect;
}

// An 8 x 8 pattern (a DIB section, as pattern entries are) of black and the colour in a checker.
HBITMAP Pattern(COLORREF colour) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = 8;
    info.bmiHeader.biHeight = 8;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* pixels = static_cast<uint32_t*>(bits);
    for (int i = 0; i < 64; ++i) pixels[i] = (i + i / 8) % 2 == 0 ? 0 : colour;
    return bitmap;
}

TEST_F(ClipboardTest, APatternAlreadyPresentIsReusedAndAnotherAppended) {
    HBITMAP stripes = Pattern(0x00FF00);
    HBITMAP other = Pattern(0x0000FF);
    const int item = m_doc.FindOrAddPatternItem(stripes);
    CVxRectangle* box = AddBoxTo(Layer(), 20, 20, 60, 60, FillModel(kKindPacked, item));
    m_view->SelectShape(box, false);
    const Bytes bytes = SelectionBlock();
    ASSERT_EQ(Int32At(bytes, 16), 1);  // the one entry the fill uses
    const int items = m_doc.GetPackedItemCount();
    const int patterns = m_doc.GetPatternCount();
    m_view->DeselectAll();
    ReadBack(bytes);
    auto* copy = dynamic_cast<CVxRectangle*>(Layer().GetShapes().GetHead());
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, box);
    EXPECT_EQ(copy->GetFill()->kind, kKindPacked);
    EXPECT_EQ(copy->GetFill()->value, item);
    EXPECT_EQ(m_doc.GetPackedItemCount(), items);
    EXPECT_EQ(m_doc.GetPatternCount(), patterns);

    // A drawing without the pattern gets a new entry for it.
    CTestKestraneDoc target;
    target.MakeNewDrawing();
    target.FindOrAddPatternItem(other);
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "target", WS_OVERLAPPEDWINDOW, 0, 0, 400, 400, nullptr, nullptr));
    auto* view = new CKestraneView;
    CCreateContext context{};
    context.m_pCurrentDoc = &target;
    const RECT rect = {0, 0, 300, 300};
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, &host, AFX_IDW_PANE_FIRST, &context));
    view->OnInitialUpdate();
    const int targetItems = target.GetPackedItemCount();
    GroupOf<CClipboardCommands>(*view).ReadShapeListData(BlockOf(bytes).Get(), true, nullptr, false);
    auto* pasted = dynamic_cast<CVxRectangle*>(target.GetActiveLayer()->GetShapes().GetHead());
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(target.GetPackedItemCount(), targetItems + 1);
    EXPECT_EQ(pasted->GetFill()->value, targetItems);
    EXPECT_GE(target.FindPattern(stripes), 0);
    host.DestroyWindow();
    ::DeleteObject(stripes);
    ::DeleteObject(other);
}

// The second of two equal gradients in one block finds the first one pasted: the drawing gains
// one item for both.
TEST_F(ClipboardTest, EqualGradientsOfOneBlockBecomeOneItem) {
    CFillTables& fills = m_doc.GetFillTables();
    const int items = fills.GetItemCount();
    const int gradients = fills.GetGradientCount();
    CGradientPack gradient;
    gradient.m_positions.Add(0.0);
    gradient.m_positions.Add(1.0);
    gradient.m_colors.Add(0x3366CC);
    gradient.m_colors.Add(0x00FF00);
    gradient.m_angle = 30.0;
    CVxRectangle* first = AddBoxTo(Layer(), 20, 20, 60, 60, FillModel(kKindPacked, fills.AddGradientItem(gradient)));
    CVxRectangle* second = AddBoxTo(Layer(), 80, 20, 120, 60, FillModel(kKindPacked, fills.AddGradientItem(gradient)));
    m_view->SelectShape(first, false);
    m_view->SelectShape(second, true);
    const Bytes bytes = SelectionBlock();
    ASSERT_EQ(Int32At(bytes, 16), 2);
    GroupOf<CClipboardCommands>(*m_view).DeleteSelection();
    fills.TruncateItems(items);
    fills.SetGradientCount(gradients);

    ReadBack(bytes);
    EXPECT_EQ(fills.GetItemCount(), items + 1);
    EXPECT_EQ(fills.GetGradientCount(), gradients + 1);
    ASSERT_EQ(ShapeCount(), 2);
    for (POSITION pos = Layer().GetShapes().GetHeadPosition(); pos != nullptr;) {
        auto* pasted = dynamic_cast<CVxRectangle*>(Layer().GetShapes().GetNext(pos));
        ASSERT_NE(pasted, nullptr);
        EXPECT_EQ(pasted->GetFill()->value, items);
    }
}

TEST_F(ClipboardTest, AnAreaReadOutTravelsInsideItsShapeAndComesBackAttached) {
    CVxRectangle* box = AddBoxTo(Layer(), 20, 20, 60, 60, FillModel());
    box->ShowArea(TRUE, m_view->GetShapeView());
    ASSERT_NE(box->GetAttachedText(), nullptr);
    ASSERT_EQ(ShapeCount(), 2);
    m_view->DeselectAll();
    m_view->SelectShape(box, false);
    const Bytes bytes = SelectionBlock();
    EXPECT_EQ(Int32At(bytes, 20), 1);  // the rectangle alone
    m_view->DeselectAll();
    ReadBack(bytes);
    ASSERT_EQ(ShapeCount(), 4);
    CVxRectangle* copy = nullptr;
    for (POSITION pos = Layer().GetShapes().GetHeadPosition(); pos != nullptr;) {
        auto* shape = dynamic_cast<CVxRectangle*>(Layer().GetShapes().GetNext(pos));
        if (shape != nullptr && shape != box) copy = shape;
    }
    ASSERT_NE(copy, nullptr);
    auto* area = dynamic_cast<CVxArea*>(copy->GetAttachedText());
    ASSERT_NE(area, nullptr);
    EXPECT_NE(area, box->GetAttachedText());
    EXPECT_EQ(area->GetOwner(), copy);
    EXPECT_NE(Layer().GetShapes().Find(area), nullptr);
}

TEST_F(ClipboardTest, RepeatedPastePastesAtEachClickUntilAltGivesTheArrowBack) {
    m_view->GetSnapper().SetGridRatio({0, 1});
    CCountedShape* a = Add(20, 20, 30, 30);
    m_view->SelectShape(a, false);
    ASSERT_TRUE(GroupOf<CClipboardCommands>(*m_view).CopySelection());
    m_view->SendMessage(WM_COMMAND, ID_EDIT_REPEATED_PASTE, 0);
    ASSERT_EQ(m_view->GetCurrentTool(), ID_TOOL_REPEATED_PASTE);
    std::optional<CKeyStateOverride> keys(std::in_place, std::initializer_list<int>{});
    CRect area;
    m_view->GetDrawingArea(area);
    for (int i = 1; i <= 2; ++i) {
        const POINT at = {area.left + 40 * i, area.top + 30};
        m_view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        ASSERT_EQ(ShapeCount(), 1 + i);
        LongPoint clicked;
        CPoint scroll;
        m_view->GetScrollOffset(scroll);
        m_view->GetMapper().DeviceToDocPoint(&clicked, POINT{at.x + scroll.x, at.y + scroll.y});
        LongPoint datum;
        Layer().GetShapes().GetHead()->GetDatum(datum);
        EXPECT_EQ(datum, clicked);
        EXPECT_EQ(History().GetActionId(History().GetCount() - 1), IDS_ACTION_PASTE);
    }
    keys.reset();
    {
        CKeyStateOverride alt{VK_MENU};
        m_view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(area.left + 10, area.top + 10));
    }
    EXPECT_EQ(ShapeCount(), 3);
    EXPECT_EQ(m_view->GetCurrentTool(), ID_TOOL_ARROW);
}

struct BadBlock {
    const char* name;
    // Changes a good block of one shape (the entries count sits at byte 16).
    void (*damage)(Bytes& bytes);
};

void PutInt32(Bytes& bytes, size_t offset, int32_t v) { std::memcpy(bytes.data() + offset, &v, 4); }

const BadBlock kBadBlocks[] = {
    {"1000 entries", [](Bytes& b) { PutInt32(b, 16, 1000); }},
    {"entry index 600",
     [](Bytes& b) {
         // One entry whose index is out of the table, then the rest as it was.
         Bytes tail(b.begin() + 20, b.end());
         b.resize(16);
         Bytes head(12, 0);
         PutInt32(head, 0, 1);
         PutInt32(head, 4, 600);
         b.insert(b.end(), head.begin(), head.begin() + 8);
         b.insert(b.end(), tail.begin(), tail.end());
     }},
    {"a cut shape", [](Bytes& b) { b.resize(b.size() - 12); }},
    {"a shape count beyond the data", [](Bytes& b) { PutInt32(b, 20, 0x7FFFFFFF); }},
    {"an unknown class",
     [](Bytes& b) {
         const char name[] = "CCountedShape";
         for (size_t i = 0; i + sizeof name - 1 <= b.size(); ++i) {
             if (std::memcmp(b.data() + i, name, sizeof name - 1) == 0) {
                 b[i + 1] = 'X';
                 return;
             }
         }
     }},
};

TEST_F(ClipboardTest, DamagedBlocksAddNothingAndLeakNothing) {
    CCountedShape* a = Add(20, 20, 30, 30);
    m_view->SelectShape(a, false);
    const Bytes good = SelectionBlock();
    ASSERT_EQ(Int32At(good, 16), 0);  // no table entries
    ASSERT_EQ(Int32At(good, 20), 1);  // one shape
    for (const BadBlock& c : kBadBlocks) {
        SCOPED_TRACE(c.name);
        Bytes bad = good;
        c.damage(bad);
        ASSERT_NE(bad, good);
        const int live = CCountedShape::live;
        const Bytes before = State();
        bool refused = false;
        try {
            ReadBack(bad);
        } catch (CArchiveException* e) {
            e->Delete();
            refused = true;
        }
        EXPECT_TRUE(refused);
        EXPECT_EQ(ShapeCount(), 1);
        EXPECT_EQ(CCountedShape::live, live);
        EXPECT_EQ(State(), before);
    }
}

// Shape lists made by damaging blocks this reader's writer made, each of which crashed the reader:
// a shape named twice, a list naming its first shape again, a link entry that is no link.
const char* const kCrashingBlocks[] = {
    "clipboard-double-delete.bin",
    "clipboard-shape-twice.bin",
    "clipboard-link-not-a-link.bin",
};

TEST_F(ClipboardTest, ShapeListsNamingAShapeTwiceAreRefusedLeavingTheClipboardClosed) {
    Add(20, 20, 30, 30);
    for (const char* name : kCrashingBlocks) {
        SCOPED_TRACE(name);
        const Bytes bytes = ReadTestData("view", name);
        ASSERT_FALSE(bytes.empty());
        const Bytes before = State();
        auto refused = [&] {
            try {
                ReadBack(bytes, false);
            } catch (CArchiveException* e) {
                e->Delete();
                return true;
            }
            return false;
        };
        EXPECT_TRUE(refused());
        // Once refused, a second refusal leaves the heap as it was.
        const size_t heap = HeapBytesInUse();
        EXPECT_TRUE(refused());
        EXPECT_EQ(HeapBytesInUse(), heap);
        EXPECT_EQ(ShapeCount(), 1);
        EXPECT_EQ(State(), before);

        // Pasted from the clipboard: refused the same way, and the clipboard is free again.
        ASSERT_TRUE(::OpenClipboard(m_view->m_hWnd));
        ::EmptyClipboard();
        ASSERT_TRUE(BlockOf(bytes).SetClipboardData(CClipboardCommands::GetShapeListFormat()));
        ::CloseClipboard();
        bool pasteRefused = false;
        try {
            GroupOf<CClipboardCommands>(*m_view).PasteClipboard(false, nullptr);
        } catch (CArchiveException* e) {
            e->Delete();
            pasteRefused = true;
        }
        EXPECT_TRUE(pasteRefused);
        EXPECT_EQ(ShapeCount(), 1);
        EXPECT_TRUE(Selected().empty());
        ASSERT_TRUE(::OpenClipboard(nullptr));
        ::CloseClipboard();
    }
    // Closing the drawing deletes each shape once.
    m_doc.DeleteContents();
}

// Draws nothing of its own; remembers how the drawing looked while the picture was drawn.
class CWitnessShape : public CTestVertexShape {
public:
    using CTestVertexShape::CTestVertexShape;
    void Draw(CDrawingContext& dc) override {
        const auto* drawing = static_cast<const CKestraneDoc*>(dc.GetDocument());
        zoomShifts.push_back(drawing->GetZoomState().m_zoomShift);
        fillsHidden.push_back(drawing->GetHideFills());
    }
    std::vector<int32_t> zoomShifts;
    std::vector<bool> fillsHidden;
};

Bytes PictureBytes(HENHMETAFILE picture) {
    Bytes bytes(::GetEnhMetaFileBits(picture, 0, nullptr));
    ::GetEnhMetaFileBits(picture, static_cast<UINT>(bytes.size()), bytes.data());
    ::DeleteEnhMetaFile(picture);
    return bytes;
}

// The picture is drawn at 100 % with fills shown through a mapper of its own: copied at another
// zoom with fills hidden, it is the picture copied at 100 %, and the drawing stays as it was.
TEST_F(ClipboardTest, APictureCopiedAtAnotherZoomIsTheOneAtFullSizeAndLeavesTheDrawingAlone) {
    PenModel red;
    red.value = RGB(255, 0, 0);
    CVxRectangle* box = AddBoxTo(Layer(), 20, 30, 61, 72, FillModel(kKindColor, RGB(0, 0, 255)));
    box->SetPen(red);
    auto* witness = new CWitnessShape({P(25, 35), P(50, 60)});
    witness->UpdateExtent();
    Layer().AddShape(witness);
    m_view->SelectShape(box, false);
    m_view->SelectShape(witness, true);
    const Bytes fullSize = PictureBytes(GroupOf<CClipboardCommands>(*m_view).MakeSelectionMetafile());
    ASSERT_FALSE(fullSize.empty());

    for (const int32_t shift : {2, -1}) {
        SCOPED_TRACE(shift);
        EditZoomState(m_doc, [&](ZoomState& zoom) { zoom.m_zoomShift = shift; });
        EditDisplaySettings(m_doc, [](DisplaySettings& display) { display.m_hideFills = 1; });
        m_doc.SetModifiedFlag(FALSE);
        m_doc.modified = 0;
        witness->zoomShifts.clear();
        witness->fillsHidden.clear();
        EXPECT_EQ(PictureBytes(GroupOf<CClipboardCommands>(*m_view).MakeSelectionMetafile()), fullSize);
        EXPECT_EQ(witness->zoomShifts, std::vector<int32_t>{shift});
        EXPECT_EQ(witness->fillsHidden, std::vector<bool>{true});
        EXPECT_FALSE(m_doc.IsModified());
        EXPECT_EQ(m_doc.modified, 0);
        EXPECT_EQ(m_doc.GetZoomState().m_zoomShift, shift);
        EXPECT_EQ(m_doc.GetDisplaySettings().m_hideFills, 1);
        EditDisplaySettings(m_doc, [](DisplaySettings& display) { display.m_hideFills = 0; });
    }
}

// -- What a paste adds, a drawing's own save gives back.

// The forms a drawing is saved in, as the save commands write them: the native file, the sibling
// file and stationery through Save As, the archive drawing by the document itself.
struct SaveForm {
    const char* name;
    const char* file;
    int saveAsType;   // -1: the archive drawing
    bool keepsLinks;  // the form holds vertex links
};
const SaveForm kSaveForms[] = {
    {"native", "pasted.k55", CKestraneDoc::kSaveNative, false},
    {"sibling", "pasted.bvx", CKestraneDoc::kSaveSibling, false},
    {"archive", "pasted.kd4", -1, true},
    {"stationery", "pasted.kst", CKestraneDoc::kSaveStationery, true},
};

// The drawing saved in the form, then opened again by File > Open into reopened; false when
// either fails.
bool SaveAndReopen(CKestraneDoc& drawing, const SaveForm& form, const TempFolder& folder, CKestraneDoc& reopened) {
    const std::string path = folder.Path(form.file);
    // Save As answered with the form; links kept when the drawing opens again.
    class CSaveServices : public CTestAppServices {
    public:
        bool RemoveLinksOnOpen() override { return false; }
    } services;
    services.saveAsPath = path;
    services.saveAsType = form.saveAsType;
    const BOOL saved = form.saveAsType < 0 ? drawing.OnSaveDocument(path.c_str()) : drawing.DoSave(nullptr);
    return saved && reopened.OnOpenDocument(path.c_str());
}

void PutOnClipboard(HWND owner, UINT format, const Bytes& bytes) {
    ASSERT_TRUE(::OpenClipboard(owner));
    ::EmptyClipboard();
    BlockOf(bytes).SetClipboardData(format);
    ::CloseClipboard();
}

// The shape's class, and a group's members in brackets after it.
void Describe(const CVxShape& shape, std::string& out) {
    out += shape.GetRuntimeClass()->m_lpszClassName;
    if (!shape.IsKindOf(RUNTIME_CLASS(CVxGroupShape))) return;
    const COwnedShapeList& members = static_cast<const CVxGroupShape&>(shape).GetMembers();
    out += " [";
    for (POSITION pos = members.GetHeadPosition(); pos != nullptr;) {
        Describe(*members.GetNext(pos), out);
        if (pos != nullptr) out += ", ";
    }
    out += "]";
}

// Each layer's shapes, head first, and the number of its links where asked.
std::string Contents(CKestraneDoc& drawing, bool withLinks) {
    std::string out;
    for (int i = 0; i < drawing.GetLayerCount(); ++i) {
        const CLayer& layer = *drawing.GetLayer(i);
        for (POSITION pos = layer.GetShapes().GetHeadPosition(); pos != nullptr;) {
            Describe(*layer.GetShapes().GetNext(pos), out);
            out += '\n';
        }
        if (withLinks) out += std::to_string(layer.GetLinks().GetCount()) + " links\n";
    }
    return out;
}

class PastedDrawingTest : public ClipboardTest {
protected:
    void Clear() {
        m_view->DeselectAll();
        while (!Layer().GetShapes().IsEmpty()) Layer().DeleteShape(Layer().GetShapes().GetHead());
    }
    // Edit > Paste as the menu gives it; the messages the user was told (the question whether to
    // scale texts pasted into another scale is answered, and not counted).
    size_t Paste() {
        m_app.m_messages.clear();
        m_doc.messages.clear();
        m_view->SendMessage(WM_COMMAND, ID_EDIT_PASTE, 0);
        const auto asked = std::count_if(m_doc.messages.begin(), m_doc.messages.end(),
                                         [](const auto& m) { return m.id == IDS_SCALE_TEXTS; });
        return m_app.m_messages.size() + m_doc.messages.size() - static_cast<size_t>(asked);
    }
    TempFolder m_folder;
};

// "Kestrane Shape List" blocks as damaged-input runs made them from sound ones: pasted shapes that
// the native and sibling saves would drop (a text without characters, a group without members),
// and ones with which the archive save made a drawing that did not open again (a dimension's text
// alignment past the kinds, a link to a vertex its shape lacks, a grouped shape whose area text is
// a dimension's value text, which the save wrote outside its dimension, a shape without vertices
// whose datum the paste's move made a vertex). A grouped shape whose area text is another shape's
// (pasted, it ended the program at the next Clear) and a centre mark of a negative radius (which
// the native file does not open with, and the sibling file drops) are refused too. Each is pasted
// and comes back from every form as pasted, or is refused at the paste with one message, changing
// nothing.
struct PastedBlock {
    const char* file;
    bool pasted;
    int32_t layerScaleIndex = 0;  // the active layer's scale while pasting; 0 keeps the drawing's
};
const PastedBlock kPastedBlocks[] = {
    {"clip-seed-dims.bin", true},
    {"clip-seed-links.bin", true},
    {"clip-seed-mixed.bin", true},
    {"clip-dimension-huge-extent-paint-227MB.bin", true},
    {"clip-mixed-dimension-paint-1.3s-413MB.bin", true},
    {"clip-dimension-text-alignment-archive-unreadable.bin", false},
    {"clip-link-vertex-archive-unreadable.bin", false},
    {"clip-text-dropped-native-sibling.bin", false},
    {"clip-empty-group-dropped-native-sibling.bin", false},
    {"clip-member-text-is-dimension-text-archive-unreadable.bin", false},
    {"paste-block-seed-dims-sound.clip", true},
    {"paste-then-clear-crash-one-byte.clip", false},
    {"paste-block-mixed-native-unreadable-398.clip", false},
    {"project-run-view-shape-list-seed9308-input5877.bin", false},
    // Into a layer of another scale (2.5 : 1, 1 : 2500, 1 : 10K), rescaled as they paste.
    {"paste-block-strikeout-0xD5-native-sibling-paint.bin", true, 4},
    {"paste-block-strikeout-0xD5-native-sibling-paint.bin", true, 22},
    {"paste-block-strikeout-0xD5-native-sibling-paint.bin", true, 20},
    {"paste-block-value-text-no-pen-native-sibling-paint.bin", true, 4},
    {"paste-block-seed-dims-sound.clip", true, 4},
    {"paste-block-scale-1-2500-native-unreadable-centre-mark-dropped.clip", false, 4},
    {"paste-block-mixed-native-unreadable-398.clip", false, 4},
    {"paste-then-clear-crash-one-byte.clip", false, 4},
};

TEST_F(PastedDrawingTest, APastedBlockComesBackFromEveryFormOrIsRefusedWithOneMessage) {
    const int32_t drawingScale = Layer().GetScaleIndex();
    for (const PastedBlock& c : kPastedBlocks) {
        SCOPED_TRACE(std::string(c.file) + " into a layer at scale " + std::to_string(c.layerScaleIndex));
        const Bytes block = ReadTestData("view", c.file);
        ASSERT_FALSE(block.empty());
        Clear();
        Layer().SetScaleIndex(c.layerScaleIndex != 0 ? c.layerScaleIndex : drawingScale);
        const Bytes before = State();
        PutOnClipboard(m_view->m_hWnd, CClipboardCommands::GetShapeListFormat(), block);
        const size_t told = Paste();
        if (!c.pasted) {
            EXPECT_EQ(told, 1u);
            EXPECT_EQ(State(), before);
            continue;
        }
        EXPECT_EQ(told, 0u);
        ASSERT_FALSE(Layer().GetShapes().IsEmpty());
        for (const SaveForm& form : kSaveForms) {
            SCOPED_TRACE(form.name);
            CTestKestraneDoc reopened;
            ASSERT_TRUE(SaveAndReopen(m_doc, form, m_folder, reopened));
            EXPECT_EQ(Contents(reopened, form.keepsLinks), Contents(m_doc, form.keepsLinks));
        }
    }
}

// An archive drawing can hold what the native and sibling files leave out: texts without
// characters and groups without members, on the layer and inside groups. File > Open lets them go
// as the other readers do, so that the drawing opened is the one every form saves and gives back.
TEST_F(PastedDrawingTest, AnArchiveDrawingOpensAsEveryFormSavesIt) {
    const auto box = [](int l, int t, int r, int b) {
        auto* rect = new CVxRectangle(1);
        const LongRect corners(P(l, t).x, P(l, t).y, P(r, b).x, P(r, b).y);
        for (int i = 0; i < 4; ++i) rect->SetVertex(i, corners.GetCorner(i));
        rect->SetFill(FillModel(kKindColor, RGB(0, 128, 255)));
        rect->UpdateExtent();
        return rect;
    };
    const auto group = [](std::initializer_list<CVxShape*> members) {
        CObList list;
        for (CVxShape* member : members) list.AddTail(member);
        auto* made = new CVxGroupShape(list);
        made->UpdateExtent();
        return made;
    };
    Clear();
    CVxRectangle* alone = box(10, 20, 110, 70);
    Layer().AddShape(alone);
    Layer().AddShape(new CVxText(0));
    Layer().AddShape(new CVxGroupShape());
    CVxRectangle* grouped = box(30, 40, 90, 95);
    auto* emptyText = new CVxText(1);
    Layer().AddShape(group({grouped, emptyText, new CVxGroupShape()}));
    Layer().AddShape(group({group({new CVxText(0)}), new CVxText(1)}));
    // A link joining the two rectangles and the grouped empty text: its entry for the text goes.
    for (auto [shape, vertex] : {std::pair<CVxShape*, int32_t>{alone, 2}, {grouped, 0}, {emptyText, -3}}) {
        ASSERT_TRUE(Layer().AddLink(new CLinkVertex(7, shape, vertex)));
    }
    const std::string path = m_folder.Path("left-out.kd4");
    ASSERT_TRUE(m_doc.OnSaveDocument(path.c_str()));

    CTestKestraneDoc opened;
    {
        class CKeepLinks : public CTestAppServices {
        public:
            bool RemoveLinksOnOpen() override { return false; }
        } keepLinks;
        ASSERT_TRUE(opened.OnOpenDocument(path.c_str()));
    }
    EXPECT_EQ(Contents(opened, true), "CVxGroupShape [CVxRectangle]\nCVxRectangle\n2 links\n");
    for (const SaveForm& form : kSaveForms) {
        SCOPED_TRACE(form.name);
        CTestKestraneDoc reopened;
        ASSERT_TRUE(SaveAndReopen(opened, form, m_folder, reopened));
        EXPECT_EQ(Contents(reopened, form.keepsLinks), Contents(opened, form.keepsLinks));
    }
}

// The pixels of the drawing's newest picture as its section holds them, alpha included, top row
// first; empty when there is none.
std::vector<uint32_t> NewestPixels(CKestraneDoc& drawing) {
    const CLayer& layer = *drawing.GetActiveLayer();
    const auto* shape = layer.GetShapes().IsEmpty() ? nullptr : dynamic_cast<CVxBitmap*>(layer.GetShapes().GetHead());
    BITMAP info{};
    if (shape == nullptr || ::GetObjectA(shape->GetBitmap(), sizeof info, &info) == 0) return {};
    const int height = std::abs(info.bmHeight);
    BITMAPINFO top{};
    top.bmiHeader = {sizeof(BITMAPINFOHEADER), info.bmWidth, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<uint32_t> pixels(static_cast<size_t>(info.bmWidth) * static_cast<size_t>(height));
    HDC dc = ::CreateCompatibleDC(nullptr);
    const int rows =
        ::GetDIBits(dc, shape->GetBitmap(), 0, static_cast<UINT>(height), pixels.data(), &top, DIB_RGB_COLORS);
    ::DeleteDC(dc);
    if (rows != height) return {};
    // A picture without alpha (fewer bits, or 32 bits whose alpha bytes are all 0) is opaque.
    if (std::none_of(pixels.begin(), pixels.end(), [](uint32_t p) { return (p >> 24) != 0; })) {
        for (uint32_t& p : pixels) p |= 0xFF000000u;
    }
    return pixels;
}

// A bitmap file's bytes after its 14-byte file header, put on the clipboard as a packed bitmap (as
// another program copies a picture), paste as the picture the file opens as: a 32-bit picture with
// an alpha mask keeps its alpha, a run-length one comes in; and every form the drawing is saved in
// gives the same pixels back.
TEST_F(PastedDrawingTest, APastedBitmapIsThePictureItsFileOpensAsInEveryForm) {
    for (const char* name : {"paste-v5-alpha-37x13.bmp", "paste-rle8-37x13.bmp"}) {
        SCOPED_TRACE(name);
        const Bytes file = ReadTestData("view", name);
        ASSERT_GT(file.size(), 14u);
        const std::string path = m_folder.Path(name);
        WriteBytes(path, std::string(file.begin(), file.end()));
        CTestKestraneDoc opened;
        ASSERT_TRUE(opened.OnOpenDocument(path.c_str()));
        const std::vector<uint32_t> want = NewestPixels(opened);
        ASSERT_EQ(want.size(), 37u * 13u);

        Clear();
        PutOnClipboard(m_view->m_hWnd, CF_DIB, Bytes(file.begin() + 14, file.end()));
        EXPECT_EQ(Paste(), 0u);
        EXPECT_EQ(PixelDifferences(NewestPixels(m_doc), want, 37), "");
        for (const SaveForm& form : kSaveForms) {
            SCOPED_TRACE(form.name);
            CTestKestraneDoc reopened;
            ASSERT_TRUE(SaveAndReopen(m_doc, form, m_folder, reopened));
            EXPECT_EQ(PixelDifferences(NewestPixels(reopened), want, 37), "");
        }
    }
}

// A packed bitmap that is no picture is not pasted, and the user is told.
TEST_F(PastedDrawingTest, ADamagedPackedBitmapIsRefusedWithAMessage) {
    const Bytes file = ReadTestData("view", "paste-rle8-37x13.bmp");
    ASSERT_GT(file.size(), 14u);
    Bytes cut(file.begin() + 14, file.end() - 40);
    PutOnClipboard(m_view->m_hWnd, CF_DIB, cut);
    m_view->SendMessage(WM_COMMAND, ID_EDIT_PASTE, 0);
    EXPECT_TRUE(Layer().GetShapes().IsEmpty());
    ASSERT_EQ(m_doc.messages.size(), 1u);
    EXPECT_EQ(m_doc.messages[0].id, static_cast<UINT>(IDS_PASTE_PICTURE_UNREADABLE));
}

}  // namespace

namespace {

// A block copied from a layer of another scale takes the drawing's scale as it is pasted. The seed
// of every dimension kind copied at 1:2 pastes at twice its lengths, and every form gives it back.
// Copied at 1:50, or at 1:2,500 (as a damaged-input run kept it: the block's scale index is all it
// changed), its lengths would reach past the largest drawing and past what the files hold: the
// paste is refused with the message that says so, and the drawing stays as it was.
struct RescaledBlock {
    const char* file;
    int32_t scaleIndex;  // written over the block's own; -1 keeps it
    bool pasted;
};
const RescaledBlock kRescaledBlocks[] = {
    {"paste-block-seed-dims-sound.clip", 7, true},
    {"paste-block-seed-dims-sound.clip", 13, false},
    {"paste-block-scale-1-2500-native-unreadable-centre-mark-dropped.clip", -1, false},
};

TEST_F(PastedDrawingTest, APasteRescaledPastWhatADrawingHoldsIsRefusedSayingWhy) {
    const Bytes seed = ReadTestData("view", "paste-block-seed-dims-sound.clip");
    ASSERT_GT(seed.size(), 8u);
    Clear();
    PutOnClipboard(m_view->m_hWnd, CClipboardCommands::GetShapeListFormat(), seed);
    ASSERT_EQ(Paste(), 0u);
    // The span of the last shape's first two defining points: a pasted dimension is laid out again in
    // the drawing, so its extent follows its text, which a rescale leaves as it is.
    const auto span = [](const CVxShape& shape) {
        LongPoint from, to;
        shape.GetVertex(from, 0);
        shape.GetVertex(to, 1);
        return std::abs(static_cast<int64_t>(to.x) - from.x) + std::abs(static_cast<int64_t>(to.y) - from.y);
    };
    const int64_t unscaled = span(*Layer().GetShapes().GetTail());
    ASSERT_GT(unscaled, 0);
    for (const RescaledBlock& c : kRescaledBlocks) {
        SCOPED_TRACE(std::string(c.file) + " at scale " + std::to_string(c.scaleIndex));
        Bytes block = ReadTestData("view", c.file);
        ASSERT_GT(block.size(), 8u);
        if (c.scaleIndex >= 0) std::memcpy(block.data() + 4, &c.scaleIndex, 4);
        Clear();
        const Bytes before = State();
        PutOnClipboard(m_view->m_hWnd, CClipboardCommands::GetShapeListFormat(), block);
        const size_t told = Paste();
        if (!c.pasted) {
            EXPECT_EQ(told, 1u);
            ASSERT_EQ(m_doc.messages.size(), 1u);
            EXPECT_EQ(m_doc.messages[0].id, static_cast<UINT>(IDS_PASTE_SHAPES_TOO_LARGE));
            EXPECT_EQ(State(), before);
            continue;
        }
        EXPECT_EQ(told, 0u);
        ASSERT_FALSE(Layer().GetShapes().IsEmpty());
        EXPECT_EQ(span(*Layer().GetShapes().GetTail()), 2 * unscaled);
        for (const SaveForm& form : kSaveForms) {
            SCOPED_TRACE(form.name);
            CTestKestraneDoc reopened;
            ASSERT_TRUE(SaveAndReopen(m_doc, form, m_folder, reopened));
            EXPECT_EQ(Contents(reopened, form.keepsLinks), Contents(m_doc, form.keepsLinks));
        }
    }
}

// Every area read-out the active layer holds and the shapes it belongs to, head first, members
// inside their groups.
std::vector<std::pair<const CVxShape*, const CVxShape*>> ReadOuts(const CLayer& layer) {
    std::vector<std::pair<const CVxShape*, const CVxShape*>> out;
    std::function<void(const CVxShape&)> visit = [&](const CVxShape& shape) {
        if (shape.GetAttachedText() != nullptr) out.emplace_back(&shape, shape.GetAttachedText());
        if (const auto* group = dynamic_cast<const CVxGroupShape*>(&shape)) {
            for (POSITION pos = group->GetMembers().GetHeadPosition(); pos != nullptr;) {
                visit(*group->GetMembers().GetNext(pos));
            }
        }
    };
    for (POSITION pos = layer.GetShapes().GetHeadPosition(); pos != nullptr;) visit(*layer.GetShapes().GetNext(pos));
    return out;
}

class GroupedReadOutTest : public PastedDrawingTest {
protected:
    void Command(UINT id) { m_view->SendMessage(WM_COMMAND, id, 0); }
    void SetUp() override {
        PastedDrawingTest::SetUp();
        Prepare();
    }
    // A 50 x 30 rectangle showing its area above a second rectangle, and a third on top, alone in
    // the layer.
    void Prepare() {
        Clear();
        m_other = AddFilledBox(70, 10, 90, 30);
        m_shown = AddFilledBox(10, 10, 60, 40);
        m_shown->ShowArea(TRUE, m_view->GetShapeView());
        m_third = AddFilledBox(100, 10, 120, 30);
        m_readOut = m_shown->GetAttachedText();
        ASSERT_NE(m_readOut, nullptr);
        ASSERT_TRUE(Layer().ContainsShape(m_readOut));
    }
    // Selects the shape alone, without its read-out.
    void SelectAlone(CVxShape* shape) { m_view->SelectShape(shape, false, true); }
    // Groups the shapes given, each selected without its read-out.
    CVxGroupShape* Group(std::initializer_list<CVxShape*> shapes) {
        m_view->DeselectAll();
        for (CVxShape* shape : shapes) m_view->SelectShape(shape, true, true);
        Command(ID_ARRANGE_GROUP);
        for (CVxShape* shape : Shapes()) {
            if (auto* group = dynamic_cast<CVxGroupShape*>(shape)) return group;
        }
        return nullptr;
    }
    CVxShape* m_shown = nullptr;
    CVxShape* m_other = nullptr;
    CVxShape* m_third = nullptr;
    CVxShape* m_readOut = nullptr;
};

// A group one of whose members shows its area, its read-out left beside the group: copied and
// pasted through the menus, the member's read-out comes with it into the layer, as a shape's own
// does; Select All and Clear then take everything, Undo gives it back and Redo takes it again, and
// every form gives the pasted drawing back.
TEST_F(GroupedReadOutTest, AMembersReadOutIsPastedBesideTheGroupAndClearsUndoesAndRedoes) {
    CVxGroupShape* group = Group({m_shown, m_other});
    ASSERT_NE(group, nullptr);
    SelectAlone(group);
    Command(ID_EDIT_COPY);
    EXPECT_EQ(Paste(), 0u);
    const auto pasted = ReadOuts(Layer());
    ASSERT_EQ(pasted.size(), 2u);
    for (const auto& [shape, text] : pasted) {
        EXPECT_TRUE(Layer().ContainsShape(text)) << "a read-out the layer holds";
        EXPECT_FALSE(Layer().ContainsShape(shape)) << "a member's";
    }
    EXPECT_NE(pasted[0].second, pasted[1].second);
    EXPECT_EQ(Layer().GetShapes().GetCount(), 5);
    for (const SaveForm& form : kSaveForms) {
        SCOPED_TRACE(form.name);
        CTestKestraneDoc reopened;
        ASSERT_TRUE(SaveAndReopen(m_doc, form, m_folder, reopened));
        EXPECT_EQ(Contents(reopened, form.keepsLinks), Contents(m_doc, form.keepsLinks));
    }

    const Bytes full = State();
    Command(ID_EDIT_SELECT_ALL);
    Command(ID_EDIT_CLEAR);
    EXPECT_TRUE(Layer().GetShapes().IsEmpty());
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(State(), full);
    EXPECT_EQ(ReadOuts(Layer()).size(), 2u);
    Command(ID_EDIT_REDO);
    EXPECT_TRUE(Layer().GetShapes().IsEmpty());
    EXPECT_TRUE(m_app.m_messages.empty());
}

// Clearing a grouped member's read-out with another shape leaves the member naming no text, so that
// the group then clears; a read-out grouped without its shape goes with its group, and its shape
// then names none.
TEST_F(GroupedReadOutTest, ClearingAReadOutOrTheGroupHoldingItLeavesNoShapeNamingIt) {
    CVxGroupShape* group = Group({m_shown, m_other});
    ASSERT_NE(group, nullptr);
    SelectAlone(m_readOut);
    m_view->SelectShape(m_third, true, true);
    Command(ID_EDIT_CLEAR);
    EXPECT_EQ(m_shown->GetAttachedText(), nullptr);
    EXPECT_EQ(Layer().GetShapes().GetCount(), 1);
    SelectAlone(group);
    Command(ID_EDIT_CLEAR);
    EXPECT_TRUE(Layer().GetShapes().IsEmpty());
    Command(ID_EDIT_UNDO);
    Command(ID_EDIT_UNDO);
    ASSERT_EQ(ReadOuts(Layer()).size(), 1u);
    EXPECT_EQ(Layer().GetShapes().GetCount(), 3);

    Prepare();
    group = Group({m_readOut, m_other});
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(m_shown->GetAttachedText(), m_readOut);
    SelectAlone(group);
    Command(ID_EDIT_CLEAR);
    EXPECT_EQ(m_shown->GetAttachedText(), nullptr);
    ASSERT_EQ(Layer().GetShapes().GetCount(), 2);
    EXPECT_EQ(Layer().GetShapes().GetTail(), m_shown);
    SelectAlone(m_shown);
    Command(ID_EDIT_CLEAR);
    EXPECT_EQ(Shapes(), std::vector<CVxShape*>{m_third});
}

}  // namespace
