// The document's readers fed mutated streams: a layer with its shapes and links, and every block
// of document defaults. Each is refused with the framework's exceptions, never with a crash, a
// hang or a memory blow-up; a refused defaults block leaves its category as it was, and no shape
// is deleted twice or left behind. A layer or drawing that opens is painted at several zooms
// under the same guards.
#include "document/KestraneDoc.h"
#include "document/testing/DocumentValueEdits.h"
#include "document/testing/DrawingPaints.h"
#include "document/Layer.h"
#include "document/testing/DrawingFixtures.h"
#include "document/testing/QuietPromptsTest.h"
#include "document/testing/TestAppServices.h"
#include "shapes/VxLineShape.h"
#include "shapes/VxPolygonShape.h"
#include "shapes/VxRectangle.h"
#include "reports/testing/CountedReport.h"
#include "platform/mfc/GdiplusSession.h"
#include "platform/testing/ArchiveFuzzer.h"
#include "shapes/testing/TestVertexShape.h"

#include "platform/testing/gtest_wine.h"

#include <set>

namespace {

constexpr int kQuickInputs = 2000;

class CMutatedShape : public CTestVertexShape {
    DECLARE_SERIAL(CMutatedShape)

public:
    CMutatedShape() { ++Live(); }
    explicit CMutatedShape(std::vector<LongPoint> points) : CTestVertexShape(std::move(points)) { ++Live(); }
    ~CMutatedShape() override { --Live(); }
    static int& Live() {
        static int n = 0;
        return n;
    }
};
IMPLEMENT_SERIAL(CMutatedShape, CTestVertexShape, 1)

void ExpectNoFaults(const MutationRun& run) {
    for (const std::string& fault : run.faults) ADD_FAILURE() << fault;
    EXPECT_GT(run.refused, 0);
}

// The drawings' messages are answered unseen: these tests are of what the drawings do.
using MutatedDocumentArchives = QuietPromptsTest;

TEST_F(MutatedDocumentArchives, LayerWithShapesAndLinks) {
    const int live = CMutatedShape::Live();
    Bytes sound;
    {
        CLayer layer;
        layer.SetName("Walls");
        layer.SetScaleIndex(3);
        auto* a = new CMutatedShape({{0, 0}, {0x10000, 0x20000}, {0x30000, 0}});
        auto* b = new CMutatedShape({{0x50000, 0x50000}});
        a->SetInfoStrings("Door", "", "", "", "");
        layer.AddShapeAtBottom(a);
        layer.AddShapeAtBottom(b);
        layer.AddShapeAtBottom(new CMutatedShape({{1, 2}, {3, 4}}));
        // Each shape class with an archive reader joins the run with one shape of its own.
        layer.AddShapeAtBottom(new CVxLineShape({0x10000, 0x10000}, {0x40000, 0x30000}, 0));
        auto* rectangle = new CVxRectangle(0);
        for (int i = 0; i < 4; ++i) rectangle->SetVertex(i, {(i == 1 || i == 2) ? 0x50000 : 0, i >= 2 ? 0x30000 : 0});
        layer.AddShapeAtBottom(rectangle);
        auto* polygon = new CVxPolygonShape(0, 3, true);
        for (int i = 0; i < 3; ++i) polygon->SetVertex(i, {i * 0x20000, (i % 2) * 0x40000});
        layer.AddShapeAtBottom(polygon);
        layer.AddLink(new CLinkVertex(1, a, 1));
        layer.AddLink(new CLinkVertex(1, b, 0));
        layer.SetExtraInt(5);
        sound = StoreBytes([&](CArchive& ar) { ar.WriteObject(&layer); });
    }
    ASSERT_EQ(CMutatedShape::Live(), live);
    GdiplusSession gdiplus;
    ASSERT_TRUE(gdiplus.Startup());
    CKestraneDoc drawing;
    drawing.FillNewDocument(true);
    const auto read = [&drawing](CArchive& ar) {
        auto* layer = static_cast<CLayer*>(ar.ReadObject(RUNTIME_CLASS(CLayer)));
        // A stream whose first tag is the null object reads no layer at all.
        if (layer == nullptr) return;
        PaintAtZooms(drawing, layer);
        // What was read is written out again, as saving would.
        StoreBytes([&](CArchive& out) { out.WriteObject(layer); });
        // Attached texts are owned through the layers' lists: one this layer does not list is
        // the document's to delete.
        std::set<CObject*> listed;
        for (POSITION pos = layer->GetShapes().GetHeadPosition(); pos != nullptr;)
            listed.insert(layer->GetShapes().GetNext(pos));
        for (POSITION pos = layer->GetLinks().GetHeadPosition(); pos != nullptr;)
            listed.insert(layer->GetLinks().GetNext(pos));
        std::set<CObject*> orphans;
        for (POSITION pos = layer->GetShapes().GetHeadPosition(); pos != nullptr;) {
            CVxShape* text = layer->GetShapes().GetNext(pos)->GetAttachedText();
            if (text != nullptr && listed.count(text) == 0) orphans.insert(text);
        }
        delete layer;
        for (CObject* orphan : orphans) delete orphan;
    };
    // A shape deleted twice is a fault, and so is a shape left alive, also by a refused stream:
    // one written inside another's record goes with it until a list takes it.
    const LeftBehind leftBehind = [before = live]() mutable {
        const int now = CMutatedShape::Live();
        const int left = now - before;
        before = now;
        if (left < 0) return std::to_string(-left) + " shapes deleted twice";
        if (left > 0) return std::to_string(left) + " shapes left alive";
        return std::string();
    };
    ExpectNoFaults(RunMutatedInputs("layer", sound, read, MutationInputCount(kQuickInputs), MutationSeed(), nullptr,
                                    leftBehind));
}

TEST_F(MutatedDocumentArchives, EveryDefaultsBlock) {
    CKestraneDoc source;
    source.FillNewDocument(true);
    source.NewLayer("Walls");
    EditFieldNames(source, [&](FieldNames& a) { a.m_fieldNames[2] = "Maker"; });
    EditDimensionSettings(source, [&](DimensionSettings& a) { a.m_dimFormats[2].roundOff = 2; });
    EditAttributes(source, [&](CurrentAttributes& a) { a.m_fill = FillModel(1, RGB(1, 2, 3), 128); });
    EditPageSetup(source, [&](PageSetup& a) { a.m_pageCount = {4, 2}; });
    for (const DefaultCategory& c : kDefaultCategories) {
        SCOPED_TRACE(c.name);
        const Bytes sound = StoreToBytes(source, c.serializer);
        CKestraneDoc target;
        target.FillNewDocument(true);
        const DocumentDefaultSerializer serializer = c.serializer;
        ExpectNoFaults(RunMutatedInputs(c.name, sound,
                                        [&](CArchive& ar) {
                                            const Bytes before = StoreToBytes(target, serializer);
                                            try {
                                                serializer(target, ar);
                                            } catch (CException*) {
                                                EXPECT_EQ(StoreToBytes(target, serializer), before);
                                                throw;
                                            }
                                        },
                                        MutationInputCount(kQuickInputs), MutationSeed()));
    }
}

TEST_F(MutatedDocumentArchives, WholeDrawing) {
    const int live = CMutatedShape::Live();
    const int liveReports = LiveCountedReportObjects();
    Bytes sound;
    {
        CKestraneDoc source;
        source.FillNewDocument(true);
        source.NewLayer("Walls");
        source.GetLayer(0)->AddShapeAtBottom(new CMutatedShape({{0, 0}, {0x10000, 0x20000}}));
        source.GetLayer(1)->AddShapeAtBottom(new CMutatedShape({{0x30000, 0x40000}}));
        EditUnitsSettings(source, [&](UnitsSettings& a) { a.m_scaleIndex = -1; });
        EditUnitsSettings(source, [&](UnitsSettings& a) { a.m_customRatio = ScaleRatio{3, 7}; });
        auto* report = new CCountedReport;
        report->m_strName = "Doors";
        report->AddCountedRow(CVxReportRow::kTextRow)->m_cells[1] = "DOOR";
        report->AddCountedRow(CVxReportRow::kCriteriaRow)->m_criteria[0] = CVxReportRow::kResults;
        report->AddCountedRow(CVxReportRow::kFunctionRow)->m_nFunction = CVxReportRow::kCount;
        source.AppendReport(report);
        sound = StoreBytes([&](CArchive& ar) { source.Serialize(ar); }, &source);
    }
    // Every input is read into a fresh prepared drawing, which is then deleted as the framework
    // deletes a drawing that failed to open.
    GdiplusSession gdiplus;
    ASSERT_TRUE(gdiplus.Startup());
    const auto read = [](CArchive& ar) {
        CKestraneDoc target;
        target.FillNewDocument(true);
        target.Serialize(ar);
        PaintAtZooms(target);
    };
    const LeftBehind leftBehind = [live, liveReports] {
        const int left = CMutatedShape::Live() - live;
        if (left < 0) return std::to_string(-left) + " shapes deleted twice";
        if (left > 0) return std::to_string(left) + " shapes left alive";
        const int reports = LiveCountedReportObjects() - liveReports;
        if (reports < 0) return std::to_string(-reports) + " reports or rows deleted twice";
        if (reports > 0) return std::to_string(reports) + " reports or rows left alive";
        return std::string();
    };
    ExpectNoFaults(RunMutatedInputs("drawing", sound, read, MutationInputCount(kQuickInputs / 4), MutationSeed(),
                                    nullptr, leftBehind));
}

// Reads a drawing as File > Open reads one, and deletes what a refused reading left as it does,
// both inside the run's guards: the deletion of the half-read drawing is timed and watched as the
// reading is (a crash there would end the run as one in the reading does).
void ReadAsOpenedThenCleanUp(CArchive& ar) {
    CKestraneDoc target;
    target.FillNewDocument(true);
    try {
        target.Serialize(ar);
    } catch (CException*) {
        target.DeleteContents();
        throw;
    }
}

// Every shape kind, dimensions and texts among them, and links inside a group: a drawing of lines,
// groups and links alone does not reach every clean-up.
TEST_F(MutatedDocumentArchives, WholeDrawingOfEveryShapeKindCleanedUpAsOpened) {
    using namespace drawing_fixtures;
    Bytes sound;
    {
        CKestraneDoc source;
        source.FillNewDocument(true);
        source.NewLayer("Linked");
        AddEveryShape(source, 0);
        AddLinkedGroup(source, 1);
        sound = StoreBytes([&](CArchive& ar) { source.Serialize(ar); }, &source);
    }
    MutationGuards guards;
    guards.leaksByRepeat = true;
    ExpectNoFaults(RunMutatedInputs("drawing-cleanup", sound, ReadAsOpenedThenCleanUp,
                                    MutationInputCount(kQuickInputs / 4), MutationSeed(), nullptr, LeftBehind(),
                                    guards));
}

}  // namespace
