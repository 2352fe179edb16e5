// The coordinate bar as the view fills it and reads it back: which shape it shows, vertex
// editing, relative values, Apply and typed text that does not read.
#include "view/CoordBarCommands.h"
#include "document/testing/DocumentValueEdits.h"

#include "view/KestraneView.h"
#include "view/ToolPrompts.h"
#include "view/TransformCommands.h"

#include "annotation/VxDimStr.h"
#include "document/testing/DrawingFixtures.h"
#include "shapes/VxPolygonShape.h"
#include "shapes/VxRectangle.h"
#include "view/testing/DrawingViewTest.h"
#include "view/testing/CommandState.h"
#include "view/testing/CommandGroup.h"

#include <map>
#include <memory>

namespace {

// Test coordinates are small multiples of this, so 30 * kPoint is 1966080. Factors up to 32767 fit
// in int32_t.
constexpr int32_t kPoint = 0x10000;

// Gives the view real child windows for the bar's ids, because the code under test reads text,
// focus and control id from window handles.
class CoordBarTest : public DrawingViewTest {
protected:
    void SetUp() override {
        DrawingViewTest::SetUp();
        // decimal inches
        EditDimensionSettings(m_doc, [&](DimensionSettings& a) {
            a.m_dimUnit.SetUnits(0x4000, 0, 2, m_doc.GetUnitsSettings().m_resolution, 0, 0);
        });
        for (UINT id = IDC_COORD_ABS; id <= IDC_COORD_APPLY; ++id) {
            auto control = std::make_unique<CWnd>();
            // Only the six fields and two datum boxes need to be edits, since they alone are typed
            // into and send EN_KILLFOCUS.
            const bool edit = (id >= IDC_COORD_FIELD_FIRST && id <= IDC_COORD_DATUM_Y);
            // The id must be the window's own control id: the kill-focus handler compares it with
            // the id in the notification and returns early if they differ.
            ASSERT_TRUE(control->Create(edit ? "EDIT" : "STATIC", "", WS_CHILD, CRect(0, 0, 50, 12), &m_host, id));
            m_controls[id] = std::move(control);
        }
    }
    void TearDown() override {
        // The controls are children of m_host, so they are destroyed before the base fixture tears
        // down.
        for (auto& [id, control] : m_controls) control->DestroyWindow();
        DrawingViewTest::TearDown();
    }
    // Runs one control's update and returns the text it wrote, or the window's own text if it
    // wrote none, which is how refused text is seen. The update also chooses the shape, so some
    // tests call this only for that effect.
    CString Shown(UINT id) {
        CWnd* control = m_controls[id].get();
        const CommandState state = QueryCommand(m_view, id, control);
        if (!state.text.IsEmpty()) return state.text;
        CString text;
        control->GetWindowText(text);
        return text;
    }
    // Sends the notification an edit gives on losing the focus, with the window handle in lParam.
    // It has to be a real message, because the handler takes the handle from the current message.
    // The focus itself does not move.
    void Type(UINT id, const char* text) {
        CWnd* control = m_controls[id].get();
        control->SetWindowText(text);
        m_view->SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), reinterpret_cast<LPARAM>(control->m_hWnd));
    }
    void Command(UINT id) { m_view->SendMessage(WM_COMMAND, id, 0); }
    CVxRectangle* AddRect() {
        auto* rect = new CVxRectangle;
        // The box is 20 points wide and 10 high; later tests count on these numbers.
        const LongRect box(10 * kPoint, 10 * kPoint, 30 * kPoint, 20 * kPoint);
        for (int i = 0; i < 4; ++i) rect->SetVertex(i, box.GetCorner(i));
        rect->UpdateExtent();
        Layer().AddShape(rect);
        return rect;
    }
    // Expected texts come from the document's own formatter, so the tests do not depend on how a
    // length is spelled.
    CString Length(double units) {
        CString text;
        m_doc.GetDimensionSettings().m_dimUnit.FormatUnits(text, units, 0);
        return text;
    }

    std::map<UINT, std::unique_ptr<CWnd>> m_controls;
};

TEST_F(CoordBarTest, TheBarShowsTheLastShapeThatIsNotADimensionTextAndNothingLocked) {
    CVxRectangle* rect = AddRect();
    auto* dimText = new CVxDimStr(1, nullptr);
    Layer().AddShape(dimText);
    m_view->SelectShape(dimText, false);
    EXPECT_EQ(Shown(IDC_COORD_TITLE), "");
    m_view->SelectShape(rect, false);
    // The dimension text joins the selection last, yet the walk from the tail passes over it and
    // reaches the rectangle.
    m_view->SelectShape(dimText, true);
    EXPECT_EQ(Shown(IDC_COORD_TITLE), "Rectangle:");
    EXPECT_EQ(GroupOf<CCoordBarCommands>(*m_view).GetCoordShape(), rect);
    EXPECT_EQ(Shown(IDC_COORD_LABEL_FIRST + 1), "Height");
    rect->SetLocked(TRUE);
    EXPECT_EQ(Shown(IDC_COORD_TITLE), "");
    // The pointer is null only because the title's update just before it noticed the lock; locking
    // alone does not tell the bar.
    EXPECT_EQ(GroupOf<CCoordBarCommands>(*m_view).GetCoordShape(), nullptr);
    EXPECT_FALSE(QueryCommand(m_view, IDC_COORD_SELECT_PT).enabled);
}

// Every shape kind the bar can edit names itself and each of its fields: a title or label whose
// string is missing leaves the user an unlabelled box.
TEST_F(CoordBarTest, EveryEditableShapeShowsItsTitleAndALabelForEachField) {
    drawing_fixtures::AddEveryShape(m_doc, m_doc.GetActiveLayerIndex());
    drawing_fixtures::AddDimensions(m_doc, m_doc.GetActiveLayerIndex());
    std::vector<CVxShape*> shapes;
    // The shapes are gathered first, so that selecting them and running updates does not happen
    // during the walk of the layer's list.
    for (POSITION pos = Layer().GetShapes().GetHeadPosition(); pos != nullptr;)
        shapes.push_back(Layer().GetShapes().GetNext(pos));
    int editable = 0;
    for (CVxShape* shape : shapes) {
        const int32_t* fields = shape->GetCoordFields();
        // The same conditions under which the bar itself shows nothing.
        if (fields == nullptr || shape->IsLocked() || dynamic_cast<CVxDimStr*>(shape) != nullptr) continue;
        ++editable;
        m_view->SelectShape(shape, false);
        EXPECT_FALSE(Shown(IDC_COORD_TITLE).IsEmpty()) << "title " << fields[0];
        for (int k = 0; k < fields[1]; ++k) {
            EXPECT_FALSE(Shown(IDC_COORD_LABEL_FIRST + static_cast<UINT>(k)).IsEmpty())
                << "title " << fields[0] << " label " << fields[2 + 2 * k];
        }
    }
    // Without a lower bound the test would pass even if the loop skipped every shape.
    EXPECT_GE(editable, 12);
}

TEST_F(CoordBarTest, APolygonsFieldsStayEmptyUntilAVertexIsPicked) {
    auto* polygon = new CVxPolygonShape(CVxPolygonShape::kPolygon, 3, true);
    polygon->SetVertex(0, {10 * kPoint, 10 * kPoint});
    polygon->SetVertex(1, {40 * kPoint, 10 * kPoint});
    polygon->SetVertex(2, {40 * kPoint, 40 * kPoint});
    polygon->UpdateExtent();
    Layer().AddShape(polygon);
    m_view->SelectShape(polygon, false);
    EXPECT_EQ(Shown(IDC_COORD_TITLE), "Edit Coordinates:");
    // No vertex is picked yet, so the index is -1 and the field is written as empty text.
    EXPECT_EQ(Shown(IDC_COORD_FIELD_FIRST), "");
    Command(IDC_COORD_SELECT_PT);
    EXPECT_EQ(m_view->GetToolPrompts().GetPickMode(), kPickModeCoordPoint);
    POINT vertex;
    // The mouse message carries device coordinates, so the vertex is mapped from the document
    // first.
    m_view->GetMapper().DocToDevicePoint(&vertex, {40 * kPoint, 10 * kPoint});
    m_view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(vertex.x, vertex.y));
    EXPECT_EQ(m_view->GetToolPrompts().GetPickMode(), kPickModeNone);
    // Vertex 1 was placed at (40, 10), the point just clicked.
    EXPECT_EQ(GroupOf<CCoordBarCommands>(*m_view).GetCoordIndex(), 1);
    ScaleRatio scale{1, 1};
    m_doc.GetActiveLayerScale(scale);
    EXPECT_EQ(Shown(IDC_COORD_FIELD_FIRST),
              Length(static_cast<double>(m_doc.GetDimensionSettings().m_dimUnit.LengthToUnits(scale, 40 * kPoint))));
}

TEST_F(CoordBarTest, InRelativeModeAFieldShowsZeroAndTypingMovesByThatMuch) {
    CVxRectangle* rect = AddRect();
    m_view->SelectShape(rect, false);
    Command(IDC_COORD_REL);
    EXPECT_EQ(Shown(IDC_COORD_FIELD_FIRST), Length(0.0));
    EXPECT_EQ(Shown(IDC_COORD_DATUM_X), Length(0.0));
    // Read after the updates above, since the record is filled only when an update chooses the
    // shape.
    const int32_t width = GroupOf<CCoordBarCommands>(*m_view).GetCoordRecord().values[0].length;
    Type(IDC_COORD_FIELD_FIRST, "5");
    ScaleRatio scale{1, 1};
    m_doc.GetActiveLayerScale(scale);
    int32_t five = 0;
    m_doc.GetDimensionSettings().m_dimUnit.UnitsToLength(&five, scale, 5.0);
    EXPECT_EQ(GroupOf<CCoordBarCommands>(*m_view).GetCoordRecord().values[0].length, width + five);
    // The record now holds width + five and the shape still has width, so the difference shown is
    // 5 again.
    EXPECT_EQ(Shown(IDC_COORD_FIELD_FIRST), Length(5.0));
}

TEST_F(CoordBarTest, ApplyOutsideTheDrawingExplainsAndRestores) {
    CVxRectangle* rect = AddRect();
    m_view->SelectShape(rect, false);
    // An update has to choose the shape first; without one Apply would do nothing and no message
    // would come.
    Shown(IDC_COORD_TITLE);
    const Bytes before = State();
    Type(IDC_COORD_FIELD_FIRST, "100000");
    Command(IDC_COORD_APPLY);
    ASSERT_EQ(m_doc.messages.size(), 1u);
    EXPECT_EQ(m_doc.messages[0].id, static_cast<UINT>(IDS_OUTSIDE_DRAWING));
    // The width was already set on the shape when the drawing proved too small, so equal states
    // show that the step was given up in full.
    EXPECT_EQ(State(), before);
    EXPECT_EQ(GroupOf<CCoordBarCommands>(*m_view).GetCoordShape(), nullptr);
}

// Expand, Contract and Undo change the shape without changing the selection: the bar must show
// the shape as it is now, not the values it read when the shape was selected.
TEST_F(CoordBarTest, TheFieldsFollowAShapeChangedUnderTheSameSelection) {
    CVxRectangle* rect = AddRect();
    m_view->SelectShape(rect, false);
    ScaleRatio scale{1, 1};
    m_doc.GetActiveLayerScale(scale);
    auto length = [&](int32_t value) {
        return Length(static_cast<double>(m_doc.GetDimensionSettings().m_dimUnit.LengthToUnits(scale, value)));
    };
    const CString x = Shown(IDC_COORD_DATUM_X);
    EXPECT_EQ(Shown(IDC_COORD_FIELD_FIRST), length(20 * kPoint));

    // Doubling turns 20 by 10 into 40 by 20. The selection stays as it was, so the bar has to drop
    // its record for the new sizes to show.
    ASSERT_TRUE(GroupOf<CTransformCommands>(*m_view).ScaleSelection(2.0, 2.0, false));
    EXPECT_EQ(Shown(IDC_COORD_FIELD_FIRST), length(40 * kPoint));
    EXPECT_EQ(Shown(IDC_COORD_FIELD_FIRST + 1), length(20 * kPoint));
    EXPECT_NE(Shown(IDC_COORD_DATUM_X), x);

    // With the last argument true the factor divides: 40 / 4 gives 10.
    ASSERT_TRUE(GroupOf<CTransformCommands>(*m_view).ScaleSelection(4.0, 4.0, true));
    EXPECT_EQ(Shown(IDC_COORD_FIELD_FIRST), length(10 * kPoint));

    // Undo reads the drawing back, units included: the texts are compared in the units it has now.
    m_view->SendMessage(WM_COMMAND, ID_EDIT_UNDO, 0);
    m_view->SendMessage(WM_COMMAND, ID_EDIT_UNDO, 0);
    // Two undo steps lead from 10 back through 40 to the first width of 20. The test uses no
    // pointer to the rectangle after them.
    EXPECT_EQ(Shown(IDC_COORD_FIELD_FIRST), length(20 * kPoint));
    EXPECT_EQ(Shown(IDC_COORD_FIELD_FIRST + 1), length(10 * kPoint));
    EXPECT_EQ(GroupOf<CCoordBarCommands>(*m_view).GetCoordRecord().values[0].length, 20 * kPoint);
}

TEST_F(CoordBarTest, ABadLengthLeavesTheStoredValue) {
    CVxRectangle* rect = AddRect();
    m_view->SelectShape(rect, false);
    // Loads the record from the shape, so that there is a stored value to compare with.
    Shown(IDC_COORD_TITLE);
    const int32_t x = GroupOf<CCoordBarCommands>(*m_view).GetCoordRecord().values[CoordRecord::kDatumX].length;
    Type(IDC_COORD_DATUM_X, "not a length");
    EXPECT_EQ(GroupOf<CCoordBarCommands>(*m_view).GetCoordRecord().values[CoordRecord::kDatumX].length, x);
}

// Text that is no number, in a field of any kind, stays in view and stops Apply: "Enter a
// number.", the shape as it was, the refused text still in its field and a value typed elsewhere
// still waiting. Corrected, the field lets Apply through with both values.
TEST_F(CoordBarTest, ApplyRefusesAFieldThatIsNoNumberAndKeepsWhatWasTyped) {
    ScaleRatio scale{1, 1};
    m_doc.GetActiveLayerScale(scale);
    auto length = [&](double units) {
        int32_t out = 0;
        m_doc.GetDimensionSettings().m_dimUnit.UnitsToLength(&out, scale, units);
        return out;
    };
    // The two passes take different branches of the kill-focus handler: a field named by the
    // descriptor, then a datum box, which is handled ahead of it.
    for (const UINT field : {UINT{IDC_COORD_FIELD_FIRST}, UINT{IDC_COORD_DATUM_X}}) {
        SCOPED_TRACE(field);
        m_doc.messages.clear();
        CVxRectangle* rect = AddRect();
        rect->SetDatumIndex(CVxShape::kDatumDefault);
        m_view->SelectShape(rect, false);
        // The bar shows the shape, every field filled once.
        for (UINT id = IDC_COORD_TITLE; id <= IDC_COORD_APPLY; ++id) Shown(id);
        const Bytes before = State();
        // A good height goes in before the bad text, to show later that the refusal does not lose
        // it.
        Type(IDC_COORD_FIELD_FIRST + 1, "0.25");
        Type(field, "1.2.3");
        EXPECT_EQ(Shown(field), "1.2.3");
        Command(IDC_COORD_APPLY);
        ASSERT_EQ(m_doc.messages.size(), 1u);
        EXPECT_EQ(m_doc.messages[0].id, static_cast<UINT>(AFX_IDP_PARSE_REAL));
        EXPECT_EQ(State(), before);
        EXPECT_EQ(Shown(field), "1.2.3");
        // This text comes from the record, where 0.25 still waits; the shape itself has not
        // changed.
        EXPECT_EQ(Shown(IDC_COORD_FIELD_FIRST + 1), Length(0.25));

        // Applied again unchanged, it is refused again.
        Type(field, "1.2.3");
        Command(IDC_COORD_APPLY);
        // The messages were not cleared in between, so the second refusal brings the count to two.
        EXPECT_EQ(m_doc.messages.size(), 2u);
        EXPECT_EQ(State(), before);

        m_doc.messages.clear();
        Type(field, "0.5");
        Command(IDC_COORD_APPLY);
        EXPECT_TRUE(m_doc.messages.empty());
        // The height typed before both refusals arrives together with the corrected field.
        EXPECT_EQ(rect->GetExtent()->bottom - rect->GetExtent()->top, length(0.25));
        const LongRect& extent = *rect->GetExtent();
        if (field == IDC_COORD_FIELD_FIRST) {
            EXPECT_EQ(extent.right - extent.left, length(0.5));
        } else {
            EXPECT_NE(extent.left, 10 * kPoint) << "moved by its datum";
        }
        EXPECT_EQ(GroupOf<CCoordBarCommands>(*m_view).GetCoordShape(), nullptr);
        // Deselected before it is deleted, so that the selection does not keep a pointer to a
        // deleted shape when the next pass adds its own rectangle.
        m_view->DeselectAll();
        Layer().DeleteShape(rect);
    }
}

}  // namespace
