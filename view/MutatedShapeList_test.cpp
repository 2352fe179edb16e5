// The "Kestrane Shape List" reader fed mutated blocks of what the clipboard writer makes: each is
// pasted or refused with the framework's exceptions, never a crash, a hang or a memory blow-up; a
// refused block leaves the drawing as it was, no shape is deleted twice or left alive, no GDI
// object is left behind, and a pasted one leaves a drawing that opens again from its archive save.
// What is pasted is painted as the window paints it, at several zooms, under the same guards.
#include "document/testing/DrawingPaints.h"
#include "document/testing/DrawingRoundTrip.h"
#include "platform/mfc/GdiplusSession.h"
#include "platform/mfc/GlobalBlock.h"
#include "platform/testing/DibSurface.h"
#include "platform/testing/ArchiveFuzzer.h"
#include "platform/testing/CountedNew.h"
#include "platform/testing/GdiObjectCount.h"
#include "platform/testing/TestData.h"
#include "shapes/VxGroupShape.h"
#include "shapes/VxLineShape.h"
#include "shapes/VxRectangle.h"
#include "shapes/ShapePool.h"
#include "shapes/testing/TestVertexShape.h"
#include "view/ClipboardCommands.h"
#include "view/testing/DrawingViewTest.h"
#include "view/testing/CommandGroup.h"
#include "view/testing/UserEditSteps.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Each input that pastes is saved in every form and edited as a user edits it: a quarter of the
// inputs the paste alone took keeps the test command's time.
constexpr int kQuickInputs = 150;

class MutatedShapeList : public DrawingViewTest {};

// A shape that counts the live objects of its class: one deleted twice or left alive shows.
class CListedShape : public CTestVertexShape {
    DECLARE_SERIAL(CListedShape)

public:
    CListedShape() { ++live; }
    explicit CListedShape(std::vector<LongPoint> points) : CTestVertexShape(std::move(points)) { ++live; }
    ~CListedShape() override { --live; }
    static inline int live = 0;
};
IMPLEMENT_SERIAL(CListedShape, CTestVertexShape, 1)

CVxRectangle* AddBoxTo(CLayer& layer, int l, int t, int r, int b) {
    auto* rect = new CVxRectangle(1);
    const LongRect box(l << 16, t << 16, r << 16, b << 16);
    for (int i = 0; i < 4; ++i) rect->SetVertex(i, box.GetCorner(i));
    rect->UpdateExtent();
    layer.AddShape(rect);
    return rect;
}

TEST_F(MutatedShapeList, PastedOrRefusedWhole) {
    // A drawing as File > New makes it: what it saves in every form opens again as it is.
    m_doc.DeleteContents();
    m_doc.FillNewDocument(true);
    m_view->OnInitialUpdate();
    // A group, a line, a rectangle showing its area, and a link between the line and the rectangle.
    CVxRectangle* box = AddBoxTo(Layer(), 20, 20, 60, 60);
    box->ShowArea(TRUE, m_view->GetShapeView());
    auto* line = new CVxLineShape({10 << 16, 10 << 16}, {20 << 16, 20 << 16}, 0);
    line->UpdateExtent();
    Layer().AddShape(line);
    CObList members;
    members.AddTail(new CVxLineShape({0, 0}, {5 << 16, 0}, 0));
    members.AddTail(new CVxLineShape({0, 0}, {0, 5 << 16}, 0));
    auto* group = new CVxGroupShape(members);
    group->UpdateExtent();
    Layer().AddShape(group);
    auto* counted = new CListedShape({{30 << 16, 5 << 16}, {40 << 16, 15 << 16}});
    counted->UpdateExtent();
    Layer().AddShape(counted);
    Layer().AddLink(new CLinkVertex(1, line, 1));
    Layer().AddLink(new CLinkVertex(1, box, 0));
    Layer().AddLink(new CLinkVertex(2, counted, 0));
    Layer().AddLink(new CLinkVertex(2, line, 0));
    m_view->SelectShape(box, false);
    m_view->SelectShape(line, true);
    m_view->SelectShape(group, true);
    m_view->SelectShape(counted, true);
    Bytes sound;
    {
        const CGlobalBlock written = GroupOf<CClipboardCommands>(*m_view).MakeShapeListData(false);
        const CGlobalLock<const uint8_t> p(written);
        sound.assign(p.Get(), p.Get() + p.Size());
    }
    m_view->DeselectAll();

    // The drawing as it was before any paste: each input's paste is taken back as Undo takes it,
    // so that what a paste adds to the drawing's tables is not counted as left behind.
    CMemFile base;
    UndoSteps().SaveSnapshot(&base);
    std::string found;
    GdiplusSession gdiplus;
    ASSERT_TRUE(gdiplus.Startup());
    DibSurface window(400, 300);
    const auto paste = [&](CArchive& ar) {
        const CGlobalBlock block = GlobalBlockFromFile(*ar.GetFile());
        const Bytes before = State();
        const POINT none{0, 0};
        try {
            GroupOf<CClipboardCommands>(*m_view).ReadShapeListData(block.Get(), true, &none, true);
        } catch (CException*) {
            if (State() != before) ADD_FAILURE() << "a refused block changed the drawing";
            UndoSteps().RestoreSnapshot(&base);
            UndoSteps().Clear();
            m_doc.hints.clear();
            m_doc.messages.clear();
            m_app.m_messages.clear();
            throw;
        }
        // What a paste adds, the drawing saves in every form and opens again with (the native
        // and sibling files hold no shape of this test's own class: they save the drawing
        // without those).
        found = RoundTripDifferencesInEveryForm(m_doc, RUNTIME_CLASS(CListedShape));
        AtEachZoom(m_doc, [&] { m_view->PaintClient(window.Dc()); });
        // Then what a user does next with it.
        found += TakeUserEditSteps(*m_view, m_doc);
        // What was pasted is deleted, then the drawing taken back; the steps recorded and the
        // hints and messages sent on the way are the view's and the test's, not the paste's
        // leftovers.
        m_view->DeselectAll();
        UndoSteps().RestoreSnapshot(&base);
        UndoSteps().Clear();
        m_doc.hints.clear();
        m_doc.messages.clear();
        m_app.m_messages.clear();
    };
    // Once soundly first: what the process keeps from its first paste is no leak.
    LoadBytes(sound, paste, &m_doc);
    const LeftBehind leftBehind = [&found, live = CListedShape::live, gdi = ProcessGdiObjectCount()]() mutable {
        std::string left;
        left.swap(found);
        const int shapes = CListedShape::live - live;
        if (shapes < 0) left += std::to_string(-shapes) + " shapes deleted twice ";
        if (shapes > 0) left += std::to_string(shapes) + " shapes left alive ";
        const DWORD nowGdi = ProcessGdiObjectCount();
        if (nowGdi > gdi) left += std::to_string(nowGdi - gdi) + " GDI objects left";
        live = CListedShape::live;
        gdi = std::max(gdi, nowGdi);
        return left;
    };
    // Memory a paste keeps is found by pasting each input again.
    MutationGuards guards;
    guards.leaksByRepeat = true;
    guards.pooledBlocks = CShapePool::LiveBlocks;
    const MutationRun run = RunMutatedInputs("shape-list", sound, paste, MutationInputCount(kQuickInputs),
                                             MutationSeed(), &m_doc, leftBehind, guards);
    ExpectReadsAndRefusals(run);

    // The same from a block of every kind of shape the program copies: dimensions, texts and
    // groups, with links among them.
    const Bytes mixed = ReadTestData("view", "clip-seed-mixed.bin");
    ASSERT_FALSE(mixed.empty());
    // What the process keeps from the first paste of its texts and pictures (fonts, the section a
    // picture is painted through) is no leak either: the second paste leaves nothing.
    LoadBytes(mixed, paste, &m_doc);
    leftBehind();
    LoadBytes(mixed, paste, &m_doc);
    ASSERT_EQ(leftBehind(), "");
    ExpectReadsAndRefusals(RunMutatedInputs("shape-list-mixed", mixed, paste, MutationInputCount(kQuickInputs),
                                            MutationSeed(), &m_doc, leftBehind, guards));
}

// A block (from the run above, seed 62303) whose rectangle's area text holds an owner written
// inside it: refused, and the text taken with the rectangle goes with it, every time.
TEST_F(MutatedShapeList, AnAreaTextWithItsOwnerInsideIsRefusedLeavingNothing) {
    const Bytes bytes = ReadTestData("view", "shape-list-text-owner-inside.bin");
    ASSERT_FALSE(bytes.empty());
    const Bytes before = State();
    const int live = CListedShape::live;
    auto refused = [&] {
        const CGlobalBlock block = CGlobalBlock::CopyOf(bytes.data(), bytes.size(), GMEM_MOVEABLE);
        const POINT none{0, 0};
        bool wasRefused = false;
        try {
            GroupOf<CClipboardCommands>(*m_view).ReadShapeListData(block.Get(), true, &none, true);
        } catch (CArchiveException* e) {
            e->Delete();
            wasRefused = true;
        }
        return wasRefused;
    };
    EXPECT_TRUE(refused());
    const size_t heap = LiveNewBytes();
    EXPECT_TRUE(refused());
    EXPECT_EQ(LiveNewBytes(), heap);
    EXPECT_EQ(CListedShape::live, live);
    EXPECT_EQ(State(), before);
}

}  // namespace
