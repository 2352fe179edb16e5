/*
 * Checks a document through its public calls: the values a new one starts with, which changes set
 * its modified flag, how a units change reaches the dimension settings, and what happens when a
 * layer name is already taken. Each test builds its own document, so no document state passes
 * between them. The rename prompt is the exception, being installed through a static call, so the
 * test that sets it also clears it.
 */
#include "document/KestraneDoc.h"
#include "document/testing/DocumentValueEdits.h"
#include "document/RenamePrompt.h"
#include "resources/shell_resource.h"
#include "shapes/testing/TestVertexShape.h"

#include "platform/testing/gtest_wine.h"

#include <memory>

namespace {

TEST(KestraneDocTest, ConstructionDefaults) {
    std::unique_ptr<CObject> object(RUNTIME_CLASS(CKestraneDoc)->CreateObject());
    ASSERT_NE(object, nullptr);
    auto* doc = static_cast<CKestraneDoc*>(object.get());
    EXPECT_EQ(doc->GetDocumentVersion(), 2);
    EXPECT_EQ(doc->GetPatternCount(), 71);
    EXPECT_EQ(doc->GetFillTables().GetGradientCount(), 8);
    EXPECT_EQ(doc->GetUnitsSettings().m_unitsCode, 0x4404);
    EXPECT_EQ(doc->GetUnitsSettings().m_english, 1);
    EXPECT_EQ(doc->GetUnitsSettings().m_resolution, 72);
    EXPECT_EQ(doc->GetZoomState().m_maxZoomShift, 5);
    EXPECT_EQ(doc->GetAttributes().m_parallel.fill.kind, 1);
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(doc->GetUnitsSettings().m_customRatio, (ScaleRatio{1, 1}));
    EXPECT_EQ(doc->GetUnitsSettings().m_angleSnap.m_divisions, 0);
    EXPECT_EQ(doc->GetUnitsSettings().m_angleSnap.m_names.GetSize(), 18);
}

TEST(KestraneDocTest, ChangesMarkTheDocumentModified) {
    CKestraneDoc doc;
    EditPageSetup(doc, [&](PageSetup& a) { a.m_pageSize = {558, 805}; });
    EditPageSetup(doc, [&](PageSetup& a) { a.m_pageCount = {1, 1}; });
    EXPECT_FALSE(doc.IsModified());
    doc.NewLayer(nullptr);
    EXPECT_TRUE(doc.IsModified());
    // Cleared so that the last check can pass only if AddShape sets the flag itself.
    doc.SetModifiedFlag(FALSE);
    doc.AddShape(new CTestVertexShape({{0, 0}}), nullptr);
    EXPECT_TRUE(doc.IsModified());
}

TEST(KestraneDocTest, UnitsReachTheDimensions) {
    CKestraneDoc doc;
    EditPageSetup(doc, [&](PageSetup& a) { a.m_pageSize = {558, 805}; });
    EditPageSetup(doc, [&](PageSetup& a) { a.m_pageCount = {1, 1}; });
    // Starts at an index other than the 6 requested below, so the call has a real scale change to
    // carry over.
    EditUnitsSettings(doc, [&](UnitsSettings& a) { a.m_scaleIndex = 4; });
    doc.NewLayer(nullptr);
    ScaleUnitsSettings r;
    r.unitsCode = 1;  // centimetres
    r.scaleIndex = 6;
    EXPECT_TRUE(doc.SetScaleAndUnits(r));
    EXPECT_EQ(doc.GetDimensionSettings().m_dimStandard.unitKind, 1);
    EXPECT_EQ(doc.GetDimensionSettings().m_dimUnit.kind, CDimUnit::kCentimetres);
    EXPECT_EQ(doc.GetDimensionSettings().m_dimUnit.scaleIndex, 6);
}

TEST(KestraneDocTest, ATakenLayerNameNeedsTheRenameDialog) {
    CKestraneDoc doc;
    doc.NewLayer("Walls");
    bool refused = false;
    try {
        doc.NewLayer("Walls");
    } catch (CNotSupportedException* e) {
        refused = true;
        // MFC exceptions caught by pointer belong to the handler, which frees them with Delete.
        e->Delete();
    }
    EXPECT_TRUE(refused);
    // The refused call must leave no second layer behind.
    EXPECT_EQ(doc.GetLayerCount(), 1);

    struct Prompt : CRenamePrompt {
        BOOL AskName(CString& name, UINT wordId) override {
            word = wordId;
            name = "Doors";
            return TRUE;
        }
        UINT word = 0;
    } prompt;
    CRenamePrompt::Install(&prompt);
    CLayer* layer = doc.NewLayer("Walls");
    // Uninstalled before the ASSERT, which returns from the test on failure and would leave a
    // pointer to the dead local prompt.
    CRenamePrompt::Install(nullptr);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->GetName(), CString("Doors"));
    EXPECT_EQ(prompt.word, static_cast<UINT>(IDS_KIND_LAYER));
}

}  // namespace
