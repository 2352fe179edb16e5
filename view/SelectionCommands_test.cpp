// Select Special on a drawing view: the criteria of the dialog against the shapes of the active
// layer, by kind, pen, fill, line style and width and object information.
#include "view/SelectionCommands.h"
#include "document/testing/DocumentValueEdits.h"

#include "view/KestraneView.h"

#include "annotation/VxAngularDim.h"
#include "annotation/VxCenterDim.h"
#include "annotation/VxDimStr.h"
#include "annotation/VxLineDim.h"
#include "annotation/VxText.h"
#include "shapes/VxGroupShape.h"
#include "shapes/VxPolygonShape.h"
#include "shapes/VxRectangle.h"
#include "ui/testing/DialogAnswerer.h"
#include "view/testing/DrawingViewTest.h"
#include "view/testing/CommandGroup.h"

#include <set>
#include <vector>

namespace {

// The helpers put shapes on the active layer and read back what is selected. Run calls the command
// group directly, so a case that uses it needs no dialog; the cases about OK and Cancel send the
// menu command instead.
class SelectSpecialTest : public DrawingViewTest {
protected:
    template <class T>
    T* Add(T* shape) {
        // The extent is worked out before the layer takes the shape, because Rect sets the
        // vertices after construction.
        shape->UpdateExtent();
        Layer().AddShapeAtBottom(shape);
        return shape;
    }
    template <class T>
    T* Made() {
        // MFC's runtime class makes the object, so T has to be declared for dynamic creation with
        // a default constructor. CreateObject returns a CObject pointer, hence the cast.
        return Add(static_cast<T*>(T::GetThisClass()->CreateObject()));
    }
    CVxRectangle* Rect(int x) {
        auto* rect = new CVxRectangle(1);
        // Coordinates are 16.16, so whole units are shifted by 16. Rect(20) covers 20 to 30 across
        // and 0 to 10 down, which keeps rectangles at 0, 20 and 40 apart.
        const LongRect box(x << 16, 0, (x + 10) << 16, 10 << 16);
        for (int i = 0; i < 4; ++i) rect->SetVertex(i, box.GetCorner(i));
        return Add(rect);
    }
    // The result of SelectSpecial is dropped: a criterion that nothing meets shows as an empty
    // set, and as a beep in m_doc.beeps.
    std::set<CVxShape*> Run(const SelectCriteria& criteria) {
        GroupOf<CSelectionCommands>(*m_view).SelectSpecial(criteria);
        return Chosen();
    }
    // A set makes the comparisons independent of the order in which the shapes were selected.
    std::set<CVxShape*> Chosen() {
        const std::vector<CVxShape*> selected = Selected();
        return {selected.begin(), selected.end()};
    }
    // A subKind of 0 asks for the whole kind, as the "every" rows of the kinds test show.
    static SelectCriteria Kind(int kind, int subKind = 0) {
        SelectCriteria c;
        c.kind = kind;
        c.subKind = subKind;
        return c;
    }
};

TEST_F(SelectSpecialTest, EverythingOffSelectsEveryShapeGroupsIncluded) {
    CVxRectangle* rect = Rect(0);
    auto* group = Add(new CVxGroupShape(static_cast<CVxShape*>(new CVxRectangle(1))));
    CVxText* text = Made<CVxText>();
    // The dialog opens with everything off; the command selects by it on OK only.
    UINT close = IDCANCEL;
    // The lambda holds close by reference, so one answerer cancels the first dialog and confirms
    // the second. The answer is posted rather than sent, so the dialog takes it from its message
    // queue after the answerer has returned.
    DialogAnswerer answerer([&](HWND dlg) { ::PostMessageA(dlg, WM_COMMAND, close, 0); });
    m_view->SendMessage(WM_COMMAND, ID_EDIT_SELECT_SPECIAL);
    EXPECT_TRUE(Chosen().empty());
    close = IDOK;
    m_view->SendMessage(WM_COMMAND, ID_EDIT_SELECT_SPECIAL);
    EXPECT_EQ(answerer.m_shown, 2);
    // The rectangle inside the group is not expected: the group stands for its members.
    EXPECT_EQ(Chosen(), (std::set<CVxShape*>{rect, group, text}));
    EXPECT_EQ(Run(SelectCriteria{}), (std::set<CVxShape*>{rect, group, text}));
    EXPECT_EQ(m_doc.beeps, 0);
}

TEST_F(SelectSpecialTest, KindsPickTheirShapesOnly) {
    CVxRectangle* rect = Rect(0);
    // The three polygon shapes differ in their first argument and in being closed. Both open ones
    // count as polylines (11), whatever the first argument; the closed one is the polygon (10).
    auto* polyline = Add(new CVxPolygonShape(0, 3, false));
    auto* openPolygon = Add(new CVxPolygonShape(1, 3, false));
    auto* closedPolygon = Add(new CVxPolygonShape(1, 3, true));
    auto* centre = Made<CVxCenterDim>();
    auto* angular = Made<CVxAngularDim>();
    auto* linear = Made<CVxLineDim>();
    struct Case {
        const char* name;
        SelectCriteria criteria;
        std::set<CVxShape*> want;
    };
    // The wanted sets are exact and the cases run on one view, so a shape left selected by the
    // case before would fail the next one.
    const Case cases[] = {
        {"rectangles", Kind(SelectCriteria::kGeneralShape, 2), {rect}},
        {"polylines", Kind(SelectCriteria::kGeneralShape, 11), {polyline, openPolygon}},
        {"polygons", Kind(SelectCriteria::kGeneralShape, 10), {closedPolygon}},
        {"every general shape", Kind(SelectCriteria::kGeneralShape, 0), {rect, polyline, openPolygon, closedPolygon}},
        {"circle centres", Kind(SelectCriteria::kDimension, 7), {centre}},
        {"angular dimensions", Kind(SelectCriteria::kDimension, 8), {angular}},
        {"horizontal dimensions", Kind(SelectCriteria::kDimension, 1), {linear}},
        {"every dimension", Kind(SelectCriteria::kDimension, 0), {centre, angular, linear}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(c.criteria), c.want);
    }
}

TEST_F(SelectSpecialTest, HiddenTextSelectsNothingAndBeeps) {
    Made<CVxText>();
    // The rectangle keeps the layer from being empty, so the empty result comes from the criteria
    // and the hidden text.
    Rect(0);
    EditDisplaySettings(m_doc, [&](DisplaySettings& a) { a.m_hideText = 1; });
    EXPECT_TRUE(Run(Kind(SelectCriteria::kText)).empty());
    EXPECT_EQ(m_doc.beeps, 1);
}

TEST_F(SelectSpecialTest, PenAndFillCriteria) {
    CVxRectangle* red = Rect(0);
    PenModel pen = *red->GetPen();
    pen.kind = 1;
    // The criterion names this pen by the 5 alone, without the 0x01000000 that the stored value
    // carries.
    pen.value = 0x01000000 + 5;
    red->SetPen(pen);
    CVxRectangle* none = Rect(20);
    // Kind 0 is what the criterion index -1 looks for. The other fields stay as copied from the
    // first rectangle's pen.
    pen.kind = 0;
    pen.value = 0;
    none->SetPen(pen);
    CVxRectangle* filled = Rect(40);
    filled->SetFill(FillModel(2, 3));
    // This group is expected in none of the results below, although its member is a rectangle with
    // a pen.
    Add(new CVxGroupShape(static_cast<CVxShape*>(new CVxRectangle(1))));
    SelectCriteria c;
    c.pen = {true, false, 5};
    EXPECT_EQ(Run(c), std::set<CVxShape*>{red});
    c.pen.index = -1;  // no pen
    EXPECT_EQ(Run(c), std::set<CVxShape*>{none});
    SelectCriteria f;
    f.fill = {true, true, 3};
    EXPECT_EQ(Run(f), std::set<CVxShape*>{filled});
    f.fill.index = 200;  // beyond the drawing's patterns
    EXPECT_TRUE(Run(f).empty());
}

TEST_F(SelectSpecialTest, AnAttributeCriterionNeverSelectsAGroup) {
    auto* group = Add(new CVxGroupShape(static_cast<CVxShape*>(new CVxRectangle(1))));
    // The criteria are filled from the group's own pen. A differing value therefore cannot explain
    // the empty results; the shape being a group does.
    const int width = group->GetPen()->width;
    SelectCriteria c;
    c.useWidth = true;
    c.width = width;
    EXPECT_TRUE(Run(c).empty());
    SelectCriteria s;
    s.useDash = true;
    s.dash = group->GetPen()->style & 0x0F;
    EXPECT_TRUE(Run(s).empty());
    SelectCriteria f;
    f.fill = {true, false, -1};  // a group has no fill of its own
    EXPECT_TRUE(Run(f).empty());
}

TEST_F(SelectSpecialTest, ObjectInformationComparesTheWantedTextsExactly) {
    CVxRectangle* hall = Rect(0);
    hall->SetInfoStrings("Door", "", "Hall", "", "");
    // This rectangle differs from the wanted one only in case, and the next only by a longer text.
    // Either would be selected by a loose or a prefix comparison.
    Rect(20)->SetInfoStrings("door", "", "Hall", "", "");
    Rect(40)->SetInfoStrings("Doors", "", "Hall", "", "");
    SelectCriteria c;
    // Fields 0 and 2 are ticked and both have to match; the other fields are not compared.
    c.useInfo[0] = c.useInfo[2] = true;
    c.info[0] = "Door";
    c.info[2] = "Hall";
    EXPECT_EQ(Run(c), std::set<CVxShape*>{hall});
}

TEST_F(SelectSpecialTest, ATickedEmptyFieldMatchesTheShapesWhoseFieldIsEmpty) {
    CVxRectangle* unnamed = Rect(0);
    unnamed->SetInfoStrings("", "", "Hall", "", "");
    Rect(20)->SetInfoStrings("Door", "", "Hall", "", "");
    // This rectangle never had information strings set, and it still counts as having an empty
    // first field.
    CVxRectangle* alsoUnnamed = Rect(40);
    SelectCriteria c;
    c.useInfo[0] = true;
    EXPECT_EQ(Run(c), (std::set<CVxShape*>{unnamed, alsoUnnamed}));
    // An empty field that is not ticked asks nothing.
    EXPECT_EQ(Run(SelectCriteria{}).size(), 3u);
}

TEST_F(SelectSpecialTest, AnAttachedDimensionTextIsSelectedWithItsShape) {
    CVxRectangle* rect = Rect(0);
    // The tie is made from both sides: the text is constructed with its rectangle, and the
    // rectangle is then given the text. The criterion asks for rectangles only, so the text is
    // selected through this tie.
    auto* text = Add(new CVxDimStr(1, rect));
    rect->SetDimStr(text);
    const std::set<CVxShape*> selected = Run(Kind(SelectCriteria::kGeneralShape, 2));
    EXPECT_EQ(selected, (std::set<CVxShape*>{rect, text}));
}

TEST_F(SelectSpecialTest, NothingMatchingBeepsEmptiesTheSelectionAndDropsTheRedoSteps) {
    CVxRectangle* rect = Rect(0);
    m_view->SelectShape(rect, false);
    UndoSteps().Push(IDS_ACTION_CREATION);
    UndoSteps().Push(IDS_ACTION_CREATION);
    UndoSteps().Undo();
    // Two steps pushed and one undone leave a step to redo. Without this check the last
    // expectation could pass with nothing to drop.
    ASSERT_GT(History().GetCount(), History().GetIndex());
    // Selected again after the undo, so that the empty selection below is the command's doing.
    m_view->SelectShape(rect, false);
    EXPECT_TRUE(Run(Kind(SelectCriteria::kText)).empty());
    EXPECT_EQ(m_doc.beeps, 1);
    EXPECT_EQ(History().GetCount(), History().GetIndex());
}

TEST_F(SelectSpecialTest, CancelChangesNothing) {
    CVxRectangle* rect = Rect(0);
    m_view->SelectShape(rect, false);
    DialogAnswerer cancel([](HWND dlg) { ::PostMessageA(dlg, WM_COMMAND, IDCANCEL, 0); });
    m_view->SendMessage(WM_COMMAND, ID_EDIT_SELECT_SPECIAL);
    EXPECT_EQ(cancel.m_shown, 1);
    EXPECT_EQ(Selected(), std::vector<CVxShape*>{rect});
    EXPECT_EQ(m_doc.beeps, 0);
}

}  // namespace
