// The prompt and its image, and the pick modes, asked through the view's prompts and answered
// by presses on the view.
#include "view/ToolPrompts.h"

#include "shapes/VxRectangle.h"
#include "ui/ShapeSelectedNotify.h"
#include "view/KestraneView.h"
#include "view/Snapper.h"
#include "view/UndoSteps.h"
#include "view/testing/DrawingViewTest.h"
#include "view/testing/CommandGroup.h"

#include <vector>

namespace {

// Takes whole drawing units and shifts them into 16.16 form, so P(40, 40) holds 2621440 in each
// coordinate.
constexpr LongPoint P(int x, int y) { return {x << 16, y << 16}; }

class ToolPromptsTest : public DrawingViewToolTest {
protected:
    // SendMessage returns after the command has been handled, so the tool is in force when the
    // next line of a test runs.
    void Choose(UINT tool) { m_view->SendMessage(WM_COMMAND, tool, 0); }
    void Click(LongPoint p) { Press(Client(p)); }
    CToolPrompts& Prompts() { return m_view->GetToolPrompts(); }
};

TEST_F(ToolPromptsTest, APromptImageIsAtLeast32PixelsHighAndZeroRemovesIt) {
    Prompts().SetPrompt(IDS_PROMPT_CLICK_POINT);
    CImageList* image = Prompts().GetPromptImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetImageCount(), 1);
    IMAGEINFO info{};
    ASSERT_TRUE(image->GetImageInfo(0, &info));
    EXPECT_GE(info.rcImage.bottom - info.rcImage.top, 32);
    EXPECT_GT(info.rcImage.right - info.rcImage.left, 32);
    Prompts().SetPrompt(0);
    // The image is asked for again because the earlier pointer leads to a member of the prompts
    // object and would not turn null by itself.
    EXPECT_EQ(Prompts().GetPromptImage(), nullptr);
    EXPECT_EQ(Prompts().GetPrompt(), 0);
}

TEST_F(ToolPromptsTest, APickModeRestoresThePromptAndSnapModeItFound) {
    // This tool supplies the state to come back to: the line and arc prompt and snap mode 0, both
    // different from what the pick brings.
    Choose(ID_TOOL_LINE_OFF_EDGE);
    Prompts().EnterPickMode(kPickModeAlignPoint, IDS_PROMPT_REFERENCE_POINT, 2);
    EXPECT_EQ(Prompts().GetPickMode(), kPickModeAlignPoint);
    EXPECT_EQ(Prompts().GetPrompt(), IDS_PROMPT_REFERENCE_POINT);
    EXPECT_EQ(m_view->GetSnapper().GetSnapMode(), 2);
    Prompts().EndPickMode();
    EXPECT_EQ(Prompts().GetPickMode(), kPickModeNone);
    EXPECT_EQ(Prompts().GetPrompt(), IDS_PROMPT_LINE_ARC);
    EXPECT_EQ(m_view->GetSnapper().GetSnapMode(), 0);
    EXPECT_EQ(m_view->GetCurrentTool(), ID_TOOL_LINE_OFF_EDGE);
    // Choosing a tool ends a pending mode too.
    Prompts().EnterPickMode(kPickModeAlignPoint, IDS_PROMPT_REFERENCE_POINT, 2);
    Choose(ID_TOOL_RECT);
    EXPECT_EQ(Prompts().GetPickMode(), kPickModeNone);
}

class CRecordingReceiver : public IShapeSelectedNotify {
public:
    // Records a null as well, so a pick that ended without a shape would leave an entry and could
    // not pass for no call.
    void OnShapeSelected(CVxShape* shape) override { picked.push_back(shape); }
    std::vector<CVxShape*> picked;
};

TEST_F(ToolPromptsTest, AShapePickSurvivesAMissAndAnswersTheHit) {
    // The box covers 20 to 60 on both axes, so the click at 100 misses it and the one at 40 lands
    // inside.
    CVxRectangle* box = AddFilledBox(20, 20, 60, 60);
    CRecordingReceiver receiver;
    Prompts().OnCommandFromSymbolTool(&receiver);
    ASSERT_EQ(Prompts().GetPickMode(), kPickModeShape);
    Click(P(100, 100));
    EXPECT_TRUE(receiver.picked.empty());
    EXPECT_EQ(Prompts().GetPickMode(), kPickModeShape);
    Click(P(40, 40));
    EXPECT_EQ(receiver.picked, std::vector<CVxShape*>{box});
    EXPECT_EQ(Prompts().GetPickMode(), kPickModeNone);
    EXPECT_TRUE(Selected().empty());  // the pick is not the arrow tool's
}

TEST_F(ToolPromptsTest, LinkModesEndAtTheFirstClickAndDropTheRedoSteps) {
    for (PickMode mode : {kPickModeLink, kPickModeUnlink}) {
        UndoSteps().Push(IDS_ACTION_CREATION);
        UndoSteps().Push(IDS_ACTION_CREATION);
        // Two steps pushed and one undone leave one step to redo, which makes the count greater
        // than the index.
        UndoSteps().Undo();
        ASSERT_GT(History().GetCount(), History().GetIndex());
        const Bytes before = State();
        Prompts().EnterPickMode(mode, 0, 0);
        Click(P(40, 40));
        EXPECT_EQ(Prompts().GetPickMode(), kPickModeNone);
        EXPECT_EQ(History().GetCount(), History().GetIndex());
        // The click falls on an empty spot, so dropping the redo steps must leave the drawing's
        // bytes as they were.
        EXPECT_EQ(State(), before);
    }
}

TEST_F(ToolPromptsTest, AnUnknownPickModeEndsAtTheClickAndReachesNoTool) {
    // With the rectangle tool current, a press that got past the pick mode could start a shape,
    // which the empty layer below rules out.
    Choose(ID_TOOL_RECT);
    Prompts().EnterPickMode(kPickModeAlignPoint, 0, 2);
    Click(P(40, 40));
    EXPECT_EQ(Prompts().GetPickMode(), kPickModeNone);
    EXPECT_EQ(Layer().GetShapes().GetCount(), 0);
    EXPECT_EQ(m_view->GetCurrentTool(), ID_TOOL_RECT);
}

}  // namespace
