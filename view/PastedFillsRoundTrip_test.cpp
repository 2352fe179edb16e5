// Shapes pasted with Edit > Paste come back from every form the drawing is saved in and paint as
// they did: gradients copied from another drawing (which the drawing adds as items of its own),
// and blocks whose values the drawing files hold otherwise (a dimension's value text struck out
// by a font byte of 0xD5, a value text with a pen of kind 0), which the paste takes in as the
// files hold them.
#include "annotation/ShapeParts.h"
#include "annotation/VxAssocDim.h"
#include "annotation/VxDimStr.h"
#include "document/testing/DrawingFixtures.h"
#include "document/testing/DrawingRoundTrip.h"
#include "document/testing/TestKestraneDoc.h"
#include "platform/mfc/GlobalBlock.h"
#include "platform/mfc/GdiplusSession.h"
#include "platform/testing/TestData.h"
#include "resources/resource.h"
#include "view/ClipboardCommands.h"
#include "view/testing/DrawingViewTest.h"
#include "view/testing/ViewOnHost.h"

#include <afxres.h>

#include <string>
#include <vector>

namespace {

class PastedFillsRoundTripTest : public DrawingViewTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_gdiplus.Startup());
        // A drawing as File > New makes it (its palette, patterns, gradients and fill items), as
        // the drawings its saves are read back into.
        m_doc.FillNewDocument(true);
        DrawingViewTest::SetUp();
        // At a new drawing's scale, that of the blocks: pasted unscaled.
        EditUnitsSettings(m_doc, [](UnitsSettings& a) { a.m_scaleIndex = ScaleUnitsSettings::kDefaultScaleIndex; });
        Layer().SetScaleIndex(ScaleUnitsSettings::kDefaultScaleIndex);
        Clear();
    }
    void Clear() {
        m_view->DeselectAll();
        while (!Layer().GetShapes().IsEmpty()) Layer().DeleteShape(Layer().GetShapes().GetHead());
    }
    void TearDown() override {
        if (::OpenClipboard(nullptr)) {
            ::EmptyClipboard();
            ::CloseClipboard();
        }
        DrawingViewTest::TearDown();
    }
    // Edit > Paste as the menu sends it; the messages the user was told.
    size_t Paste() {
        m_app.m_messages.clear();
        m_doc.messages.clear();
        m_view->SendMessage(WM_COMMAND, ID_EDIT_PASTE, 0);
        return m_app.m_messages.size() + m_doc.messages.size();
    }
    void PutShapeList(const Bytes& bytes) {
        ASSERT_TRUE(::OpenClipboard(m_view->m_hWnd));
        ::EmptyClipboard();
        CGlobalBlock::CopyOf(bytes.data(), bytes.size(), GMEM_MOVEABLE)
            .SetClipboardData(CClipboardCommands::GetShapeListFormat());
        ::CloseClipboard();
    }

    GdiplusSession m_gdiplus;
};

// Shapes filled with gradients of their drawing (linear and radial, one and several, a group's
// member among them), selected in that drawing's window and copied, pasted into this
// drawing: the gradients come in as items of its own, and every form gives the pasted drawing
// back with the same paint (the sibling file holding no gradient gives the colour its reader is
// made to give).
TEST_F(PastedFillsRoundTripTest, GradientsCopiedFromAnotherDrawingComeBackFromEveryForm) {
    CTestKestraneDoc source;
    source.FillNewDocument(true);
    source.SetActiveLayer(0);
    drawing_fixtures::AddGradientFills(source, 0);
    CKestraneView* sourceView = CreateViewOnHost(source, m_host, WS_CHILD);
    ASSERT_NE(sourceView, nullptr);
    sourceView->OnInitialUpdate();
    sourceView->SendMessage(WM_COMMAND, ID_EDIT_SELECT_ALL, 0);
    sourceView->SendMessage(WM_COMMAND, ID_EDIT_COPY, 0);
    sourceView->DestroyWindow();

    const int items = m_doc.GetPackedItemCount();
    EXPECT_EQ(Paste(), 0u);
    ASSERT_EQ(Layer().GetShapes().GetCount(), source.GetLayer(0)->GetShapes().GetCount());
    EXPECT_EQ(m_doc.GetPackedItemCount(), items + 3);
    EXPECT_EQ(RoundTripDifferencesInEveryForm(m_doc), "");
    EXPECT_EQ(RoundTripPaintDifferences(m_doc, nullptr, {kSiblingDimensionMarks, kSiblingGradients}), "");
}

// Each pasted dimension's value text as the files hold it: the font byte the files do not keep is
// plain, and the pen is its dimension's.
void ExpectValueTextsAsTheFilesHoldThem(CKestraneDoc& drawing) {
    int texts = 0;
    for (POSITION pos = drawing.GetActiveLayer()->GetShapes().GetHeadPosition(); pos != nullptr;) {
        ForShapeAndParts(*drawing.GetActiveLayer()->GetShapes().GetNext(pos), [&](CVxShape& shape) {
            const auto* dimension = dynamic_cast<CVxAssocDim*>(&shape);
            if (dimension == nullptr || dimension->GetValueText() == nullptr) return;
            ++texts;
            const CVxDimStr& text = *dimension->GetValueText();
            EXPECT_EQ(text.GetFont().lfStrikeOut, 0);
            const PenModel& pen = *const_cast<CVxDimStr&>(text).GetPen();
            const PenModel& own = *const_cast<CVxAssocDim*>(dimension)->GetPen();
            EXPECT_EQ(pen.kind, own.kind);
            EXPECT_EQ(pen.value, own.value);
        });
    }
    EXPECT_GT(texts, 0);
}

// Blocks whose dimension value texts hold what no drawing file holds, pasted: the paint is the
// one every save gives back.
TEST_F(PastedFillsRoundTripTest, ValueTextsPasteAsTheFilesHoldThem) {
    for (const char* file : {"paste-block-strikeout-0xD5-native-sibling-paint.bin",
                             "paste-block-value-text-no-pen-native-sibling-paint.bin"}) {
        SCOPED_TRACE(file);
        Clear();
        const Bytes block = ReadTestData("view", file);
        ASSERT_FALSE(block.empty());
        PutShapeList(block);
        EXPECT_EQ(Paste(), 0u);
        ASSERT_FALSE(Layer().GetShapes().IsEmpty());
        ExpectValueTextsAsTheFilesHoldThem(m_doc);
        EXPECT_EQ(RoundTripDifferencesInEveryForm(m_doc), "");
        EXPECT_EQ(RoundTripPaintDifferences(m_doc, nullptr, {kSiblingDimensionMarks}), "");
    }
}

}  // namespace
