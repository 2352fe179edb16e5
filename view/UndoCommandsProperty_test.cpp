// Undo and redo against a model of the history: seeded random sequences of edits, each recorded
// before it is made, mixed with undos and redos. The history behaves as a line of states with a
// cursor: an edit cuts the line after the cursor and appends its result, Undo and Redo move the
// cursor. After every Undo and Redo the drawing's archive form and the selection must be those of
// the state under the cursor, byte for byte.
#include "view/KestraneView.h"

#include "platform/testing/ArchiveFuzzer.h"
#include "shapes/testing/TestVertexShape.h"
#include "view/testing/DrawingViewTest.h"
#include "view/testing/CommandGroup.h"

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kSequences = 10000;
constexpr int kMaxSteps = 12;

// A selected shape by where it lies: layer index and position in the layer's list.
using Place = std::pair<int, int>;

struct Recorded {
    Bytes drawing;
    std::vector<Place> selection;
};

class UndoModelTest : public DrawingViewTest {
protected:
    std::vector<Place> SelectionPlaces() {
        std::vector<Place> places;
        for (CVxShape* shape : Selected()) {
            Place place{-1, -1};
            for (int l = 0; l < m_doc.GetLayerCount() && place.first < 0; ++l) {
                int i = 0;
                for (POSITION pos = m_doc.GetLayer(l)->GetShapes().GetHeadPosition(); pos != nullptr; ++i) {
                    if (m_doc.GetLayer(l)->GetShapes().GetNext(pos) == shape) place = {l, i};
                }
            }
            places.push_back(place);
        }
        return places;
    }
    Recorded Now() { return {State(), SelectionPlaces()}; }

    // A fresh drawing with an empty history: walked back to the start, the whole history is
    // redo steps, which recording id 0 drops.
    void Restart() {
        while (History().GetIndex() > 0) UndoSteps().Undo();
        UndoSteps().Push(0);
        ASSERT_EQ(History().GetCount(), 0);
        m_view->GetSelection().RemoveAll();
        m_doc.DeleteContents();
        m_doc.MakeNewDrawing();
    }

    CVxShape* ShapeAt(int i) {
        POSITION pos = Layer().GetShapes().FindIndex(i);
        return pos != nullptr ? static_cast<CVxShape*>(Layer().GetShapes().GetAt(pos)) : nullptr;
    }

    // One random edit, recorded first; false when the drawing offered nothing to edit.
    bool Edit(std::mt19937& random) {
        const auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        const int shapes = static_cast<int>(Layer().GetShapes().GetCount());
        switch (below(8)) {
        case 0: {  // add
            UndoSteps().Push(IDS_ACTION_CREATION);
            auto* shape = new CTestVertexShape({{below(100) << 16, below(100) << 16}, {below(100) << 16, 5 << 16}});
            shape->UpdateExtent();
            m_doc.AddShape(shape, nullptr);
            break;
        }
        case 1:  // delete
            if (shapes == 0) return false;
            UndoSteps().Push(IDS_ACTION_CREATION + 1);
            if (CVxShape* shape = ShapeAt(below(shapes))) {
                m_view->DeselectShape(shape, true);
                m_doc.RemoveShape(shape);
            }
            break;
        case 2:  // move
            if (shapes == 0) return false;
            UndoSteps().Push(IDS_ACTION_CREATION + 12);
            ShapeAt(below(shapes))->Offset(LongPoint((below(9) - 4) << 16, (below(9) - 4) << 16));
            break;
        case 3:  // pen change
            if (shapes == 0) return false;
            UndoSteps().Push(IDS_ACTION_CREATION + 11);
            ShapeAt(below(shapes))->GetPen()->width = static_cast<uint8_t>(1 + below(20));
            break;
        case 4:  // layer add
            UndoSteps().Push(IDS_ACTION_CREATION);
            m_doc.NewLayer(nullptr);
            break;
        case 5:  // layer move
            if (m_doc.GetLayerCount() < 2) return false;
            UndoSteps().Push(IDS_ACTION_CREATION + 12);
            m_doc.MoveLayer(below(m_doc.GetLayerCount()), below(m_doc.GetLayerCount()));
            break;
        case 6:  // layer delete
            if (m_doc.GetLayerCount() < 2) return false;
            UndoSteps().Push(IDS_ACTION_CREATION + 1);
            m_doc.DeleteLayer(below(m_doc.GetLayerCount()));
            break;
        default:  // reselect
            UndoSteps().Push(IDS_ACTION_RESELECT);
            m_view->DeselectAll();
            for (int i = 0; i < shapes; ++i) {
                if (below(2) == 0) m_view->SelectShape(ShapeAt(i), true);
            }
            break;
        }
        return true;
    }
};

TEST_F(UndoModelTest, UndoAndRedoGiveBackEveryRecordedStateByteForByte) {
    std::mt19937 random(MutationSeed());
    int checked = 0;
    for (int sequence = 0; sequence < kSequences; ++sequence) {
        Restart();
        std::vector<Recorded> line{Now()};
        size_t cursor = 0;
        const int steps = 1 + static_cast<int>(random() % kMaxSteps);
        for (int step = 0; step < steps; ++step) {
            const unsigned what = random() % 4;
            if (what == 0) {
                UndoSteps().Undo();
                if (cursor > 0) --cursor;
            } else if (what == 1) {
                UndoSteps().Redo();
                if (cursor + 1 < line.size()) ++cursor;
            } else {
                if (!Edit(random)) continue;
                line.resize(cursor + 1);
                line.push_back(Now());
                cursor = line.size() - 1;
                continue;
            }
            const Recorded now = Now();
            if (now.drawing != line[cursor].drawing || now.selection != line[cursor].selection) {
                FAIL() << "sequence " << sequence << " step " << step << ": the state differs from the one recorded";
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, kSequences);
}

}  // namespace
