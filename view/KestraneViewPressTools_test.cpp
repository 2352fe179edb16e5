// The tools that act at the press: marker, datum, handles, attribute tool and symbol placement,
// with damaged symbol blocks.
#include "view/KestraneView.h"
#include "view/CursorDecorations.h"
#include "view/ClipboardCommands.h"

#include "platform/mfc/GlobalBlock.h"
#include "shapes/LinkVertex.h"
#include "shapes/VxCircle.h"
#include "shapes/VxGroupShape.h"
#include "shapes/VxLineShape.h"
#include "shapes/VxParallelLine.h"
#include "shapes/VxRectangle.h"
#include "shapes/testing/TestVertexShape.h"
#include "ui/testing/DialogAnswerer.h"
#include "view/testing/DrawingViewTest.h"
#include "view/testing/ViewServicesDouble.h"
#include "view/Snapper.h"
#include "view/testing/CommandGroup.h"
#include "view/testing/ViewParts.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Drawing coordinates are 16.16 fixed point, with the whole units in the high 16 bits, so 20
// becomes 20 << 16 = 1310720. Raw distances in the tests, such as 36 << 16, are in the same scale.
constexpr LongPoint P(int x, int y) { return {x << 16, y << 16}; }

// A shape that becomes another one when a handle is deleted.
class CReplacedBox : public CTestVertexShape {
public:
    using CTestVertexShape::CTestVertexShape;
    BOOL CanDeleteHandle() const override { return TRUE; }
    // Builds the replacement from a copy of the points without the one at index and leaves this
    // shape's own points alone. index must name an existing point, because erase has no meaning
    // past the end. The new shape goes out through the pointer, its extent already up to date.
    void DeleteHandle(int index, CVxShape** replacement) override {
        std::vector<LongPoint> rest(m_points.begin(), m_points.end());
        rest.erase(rest.begin() + index);
        auto* shape = new CTestVertexShape(rest, true);
        shape->UpdateExtent();
        *replacement = shape;
    }
};

class PressToolTest : public DrawingViewTest {
protected:
    // A press at a drawing point with the current tool.
    void PressAt(const LongPoint& p) {
        // The press goes in as client pixels through the window procedure. SendMessage returns
        // only after the handler has run, so a test can check the result on its next line. No
        // mouse move is sent first.
        const POINT c = Client(p);
        m_view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.x, c.y));
    }
    static LongPoint Datum(const CVxShape* s) {
        LongPoint p;
        return s->GetDatum(p);
    }
    CViewServicesDouble m_services;
};

TEST_F(PressToolTest, TheMarkerIsCentredOnTheLastShownPosition) {
    m_view->GetSnapper().SetGridRatio({10, 1});
    m_view->SetTool(ID_TOOL_MARKER);
    // A press sends no mouse move, so the shown position has to be set here, before PressAt.
    CViewParts::Decorations(*m_view).ShowCursorPosition(CPoint(42, 47), false);
    PressAt(P(44, 49));
    ASSERT_EQ(Layer().GetShapes().GetCount(), 1);
    auto* marker = dynamic_cast<CVxGroupShape*>(Layer().GetShapes().GetHead());
    ASSERT_NE(marker, nullptr);
    ASSERT_EQ(marker->GetMembers().GetCount(), 3);
    auto* circle = dynamic_cast<CVxCircle*>(marker->GetMembers().GetHead());
    ASSERT_NE(circle, nullptr);
    LongPoint centre;
    circle->GetCenter(centre);
    // The remainder is taken in fixed point. A centre left at the raw press of 44, 49 would give 4
    // << 16 and 9 << 16 here, not 0.
    EXPECT_EQ(centre.x % (10 << 16), 0);  // a grid point, not the press
    EXPECT_EQ(centre.y % (10 << 16), 0);
    LongPoint radii;
    circle->GetRadii(radii);
    EXPECT_EQ(radii.x, 9 << 16);
    // GetNext hands back the current member and steps pos on, so the circle can be skipped without
    // stalling the loop. Each other member must be 36 long with its midpoint on the centre: it
    // reaches 18 to either side, twice the circle's radius of 9.
    for (POSITION pos = marker->GetMembers().GetHeadPosition(); pos != nullptr;) {
        CVxShape* part = marker->GetMembers().GetNext(pos);
        if (part == circle) continue;
        LongPoint a;
        LongPoint b;
        part->GetVertex(a, 0);
        part->GetVertex(b, 1);
        EXPECT_EQ(VectorLength({b.x - a.x, b.y - a.y}), 36 << 16);
        EXPECT_EQ(LongPoint((a.x + b.x) / 2, (a.y + b.y) / 2), centre);
    }
    EXPECT_EQ(Selected(), std::vector<CVxShape*>{marker});
    EXPECT_EQ(m_view->GetCurrentTool(), ID_TOOL_MARKER);
}

TEST_F(PressToolTest, ADatumPressOnAVertexTakesTheVertexAndOutsideTheExtentDoesNothing) {
    CVxRectangle* box = AddFilledBox(20, 20, 60, 40);
    m_view->SelectShape(box, true);
    m_view->SetTool(ID_TOOL_DATUM);
    const LongPoint before = Datum(box);
    // The box spans 20 to 60 and 20 to 40, so this press is outside it and the datum must stay as
    // it was, though the box is selected.
    PressAt(P(100, 100));
    EXPECT_EQ(Datum(box), before);
    PressAt(P(60, 40));
    // Counting the corners from 0 at (20, 20) by way of (60, 20), the pressed corner (60, 40) is
    // number 2.
    EXPECT_EQ(box->GetDatumKind(), 2);
    EXPECT_EQ(Datum(box), P(60, 40));
    // The middle of the box is on no corner, so the datum becomes a free one at the pressed point
    // itself.
    PressAt(P(40, 30));
    EXPECT_EQ(box->GetDatumKind(), CVxShape::kDatumFree);
    EXPECT_EQ(Datum(box), P(40, 30));
}

TEST_F(PressToolTest, DeletingAHandleReplacesTheShapeInItsLayerAndSelectionPlaces) {
    // Later shapes go in at the head of the list, so the order from the head is above, shape,
    // below. The neighbours on both sides show whether the replacement lands in the same place,
    // index 1.
    CVxRectangle* below = AddFilledBox(200, 200, 205, 205);
    auto* shape = new CReplacedBox({P(20, 20), P(60, 20), P(60, 40), P(20, 40)}, true);
    shape->UpdateExtent();
    Layer().AddShape(shape);
    CVxRectangle* above = AddFilledBox(0, 0, 5, 5);
    m_view->SetTool(ID_TOOL_HANDLES);
    // Alt turns a press on a handle into its deletion. The press at (60, 20) hits point 1, leaving
    // three of the four points.
    CViewServicesDouble::Hold(VK_MENU);
    PressAt(P(60, 20));
    ASSERT_EQ(Layer().GetShapes().GetCount(), 3);
    CVxShape* replacement = Layer().GetShapes().GetAt(Layer().GetShapes().FindIndex(1));
    EXPECT_EQ(Layer().GetShapes().GetHead(), above);
    EXPECT_EQ(Layer().GetShapes().GetTail(), below);
    EXPECT_EQ(replacement->GetVertexCount(), 3);
    EXPECT_EQ(Selected(), std::vector<CVxShape*>{replacement});
    EXPECT_EQ(History().GetActionId(History().GetCount() - 1), IDS_ACTION_RESELECT + 19);
}

// The deleted vertex's links go; those of the vertices after it move down with them, onto the
// replacement.
TEST_F(PressToolTest, ADeletedHandlesReplacementTakesTheShapesOtherLinksRenumbered) {
    CVxRectangle* below = AddFilledBox(200, 200, 205, 205);
    auto* shape = new CReplacedBox({P(20, 20), P(60, 20), P(60, 40), P(20, 40)}, true);
    shape->UpdateExtent();
    Layer().AddShape(shape);
    // Two entries with the same number make one link. Link 1 ties the shape's vertex 1 to below,
    // and link 2 ties its vertex 2 to below.
    ASSERT_TRUE(Layer().AddLink(new CLinkVertex(1, shape, 1)));
    ASSERT_TRUE(Layer().AddLink(new CLinkVertex(1, below, 0)));
    ASSERT_TRUE(Layer().AddLink(new CLinkVertex(2, shape, 2)));
    ASSERT_TRUE(Layer().AddLink(new CLinkVertex(2, below, 1)));
    m_view->SetTool(ID_TOOL_HANDLES);
    CViewServicesDouble::Hold(VK_MENU);
    PressAt(P(60, 20));
    ASSERT_EQ(Layer().GetShapes().GetCount(), 2);
    CVxShape* replacement = Layer().GetShapes().GetHead();
    ASSERT_NE(replacement, shape);
    // Deleting vertex 1 takes both ends of link 1, the one on below included, so four entries
    // become two. Link 2's end on the shape moves from vertex 2 to vertex 1 and must name the
    // replacement, while its end on below stays.
    ASSERT_EQ(Layer().GetLinks().GetCount(), 2);
    EXPECT_EQ(Layer().GetLinks().GetHead()->m_shape, replacement);
    EXPECT_EQ(Layer().GetLinks().GetHead()->m_vertex, 1);
    EXPECT_EQ(Layer().GetLinks().GetTail()->m_shape, below);
    EXPECT_TRUE(Layer().LinksNameOwnShapes());
}

TEST_F(PressToolTest, ChoosingTheAttributeToolWithAltOpensItsOptions) {
    // The cancel is posted, not sent, so it waits in the queue until the dialog's own message loop
    // takes it.
    DialogAnswerer options([](HWND dlg) { ::PostMessageA(dlg, WM_COMMAND, IDCANCEL, 0); });
    m_view->SetTool(ID_TOOL_ATTRIBUTE);
    EXPECT_EQ(options.m_shown, 0);
    // The tool is already current here, so choosing it again with Alt must still open the options.
    // Cancelling them leaves the tool chosen.
    CViewServicesDouble::Hold(VK_MENU);
    m_view->SetTool(ID_TOOL_ATTRIBUTE);
    EXPECT_EQ(options.m_shown, 1);
    EXPECT_EQ(m_view->GetCurrentTool(), ID_TOOL_ATTRIBUTE);
}

TEST_F(PressToolTest, TheAttributeToolAppliesTheSetOrLiftsItWithAlt) {
    CVxRectangle* box = AddFilledBox(20, 20, 60, 40);
    m_services.attributes.pen.width = 7;
    m_services.attributes.fillState = 0;  // the fill keeps the rectangle hit inside
    m_view->SetTool(ID_TOOL_ATTRIBUTE);
    PressAt(P(40, 30));
    EXPECT_EQ(box->GetPen()->width, 7);
    EXPECT_EQ(History().GetActionId(History().GetCount() - 1), IDS_ACTION_RESELECT + 60);
    // The same press with Alt held goes the other way: the box is handed to the services as the
    // source of the attributes.
    CViewServicesDouble::Hold(VK_MENU);
    PressAt(P(40, 30));
    EXPECT_EQ(m_services.pickedUp, box);
}

// Answers the break-up question and counts the times it was asked.
class CBreakUpAnswer : public CViewServicesDouble {
public:
    // Counting the calls lets a test tell a declined question from one that was never asked.
    bool AskBreakUpParallel() override {
        ++asked;
        return confirm;
    }
    int asked = 0;
};

TEST_F(PressToolTest, AnExtrusionOffAParallelLineOffersToBreakItUp) {
    CBreakUpAnswer answer;
    answer.confirm = false;
    auto* parallel = new CVxParallelLine(P(20, 40), P(120, 40), m_doc.GetAttributes().m_parallel);
    parallel->UpdateExtent();
    Layer().AddShape(parallel);
    CVxRectangle* other = AddFilledBox(200, 200, 210, 210);
    // Another shape is selected beforehand so that a declined break-up can be seen to leave the
    // selection alone.
    m_view->SelectShape(other, true);
    m_view->SetTool(ID_TOOL_EXTRUDE);

    // Declined: nothing changes.
    PressAt(P(70, 40));
    EXPECT_EQ(Selected(), std::vector<CVxShape*>{other});
    EXPECT_EQ(Layer().GetShapes().GetCount(), 2);

    // Confirmed: the double line is broken up into its parts, which are selected.
    answer.confirm = true;
    PressAt(P(70, 40));
    // One question for each press, the declined one included.
    EXPECT_EQ(answer.asked, 2);
    EXPECT_EQ(Layer().GetShapes().Find(parallel), nullptr);
    const std::vector<CVxShape*> parts = Selected();
    ASSERT_FALSE(parts.empty());
    EXPECT_EQ(std::count(parts.begin(), parts.end(), other), 0);
    // The extra one is the other box, which stays in the layer but loses its selection. If the
    // line broke into two parts, the layer would hold three shapes.
    EXPECT_EQ(Layer().GetShapes().GetCount(), static_cast<INT_PTR>(parts.size()) + 1);
}

class SymbolPlacementTest : public PressToolTest {
protected:
    // A shape-list block of one rectangle; the drawing is emptied afterwards.
    std::vector<BYTE> BlockBytes() {
        CVxRectangle* box = AddFilledBox(20, 20, 60, 40);
        m_view->SelectShape(box, true);
        std::vector<BYTE> out;
        {
            // The bytes are copied out while the block is locked. Leaving the scope ends the lock
            // before the block, as locals are destroyed in reverse order.
            const CGlobalBlock block = GroupOf<CClipboardCommands>(*m_view).MakeShapeListData(false);
            const CGlobalLock<const BYTE> bytes(block);
            out.assign(bytes.Get(), bytes.Get() + bytes.Size());
        }
        // The selection is emptied first, so that it doesn't go on naming a shape that DeleteAll
        // takes away.
        m_view->DeselectAll();
        Layer().DeleteAll();
        return out;
    }
    static CGlobalBlock Block(const std::vector<BYTE>& bytes) {
        return CGlobalBlock::CopyOf(bytes.data(), bytes.size(), GMEM_MOVEABLE);
    }
};

TEST_F(SymbolPlacementTest, EveryPressPlacesOneCopy) {
    m_view->BeginSymbolPlacement(Block(BlockBytes()), 0);
    PressAt(P(100, 100));
    PressAt(P(200, 100));
    EXPECT_EQ(Layer().GetShapes().GetCount(), 2);
    // Only the newest copy is selected, and the tool stays active for further presses without
    // another BeginSymbolPlacement.
    EXPECT_EQ(m_view->GetSelection().GetCount(), 1);
    EXPECT_EQ(m_view->GetCurrentTool(), ID_TOOL_SYMBOL_PLACEMENT);
    EXPECT_TRUE(m_app.m_messages.empty());
}

TEST_F(SymbolPlacementTest, ADamagedBlockPlacesNothingAndIsReported) {
    const std::vector<BYTE> good = BlockBytes();
    std::vector<BYTE> unknown = good;
    const char name[] = "CVxRectangle";
    // sizeof counts the terminating zero, so the array has 13 bytes and the search uses the 12
    // letters.
    auto at = std::search(unknown.begin(), unknown.end(), name, name + sizeof name - 1);
    ASSERT_NE(at, unknown.end());
    // Index 13 - 2 = 11 is the last letter, giving "CVxRectanglQ". The length stays the same, so
    // everything after the name keeps its place and only the class name is wrong.
    at[sizeof name - 2] = 'Q';
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
    };
    const Case cases[] = {{"cut short", std::vector<BYTE>(good.begin(), good.begin() + good.size() / 2)},
                          {"unknown class", unknown}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages are cleared for each case, so the count of one below belongs to this block
        // alone.
        m_app.m_messages.clear();
        m_view->BeginSymbolPlacement(Block(c.bytes), 0);
        // Taken after the placement has begun, so the comparison covers only what the press does.
        const Bytes before = State();
        PressAt(P(100, 100));
        EXPECT_EQ(Layer().GetShapes().GetCount(), 0);
        EXPECT_EQ(State(), before);
        EXPECT_EQ(m_app.m_messages.size(), 1u);
    }
}

}  // namespace
