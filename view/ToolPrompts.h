// CToolPrompts: the drawing view's prompt and pick modes. The prompt is a string id shown beside
// the cursor (an image of the tool's cursor followed by the text, which takes the system cursor's
// place) and on the status bar. A pick mode is a one-off question a command asks with the next
// click in the drawing, answered before the current tool sees it; it brings its own prompt and
// snap mode, and the ones in force come back when it ends.
//
// The object owns the prompt image. It does not own its view (the view owns it), nor whoever
// asked for a shape (told of the shape, or of none when the pick ends without one). The picks a
// command group asks for are the view's to hand to that group; this object serves the rest.
#pragma once

#include "view/PickMode.h"
#include "view/ToolPrompt.h"

#include <afxwin.h>
#include <afxcmn.h>

#include <cstdint>
#include <functional>

class CEditingContext;
class IDrawingWindow;
class IToolRunner;
class CTextEditingSession;
class CSnapper;
class CCursorDecorations;
class IShapeSelectedNotify;

class CToolPrompts : public IToolPrompt {
public:
    CToolPrompts(IDrawingWindow& window, IToolRunner& tools, CEditingContext& edit,
                 CTextEditingSession& textEditing, CSnapper& snapper, CCursorDecorations& decorations)
        : m_window(window), m_tools(tools), m_edit(edit), m_textEditing(textEditing), m_snapper(snapper),
          m_decorations(decorations) {}
    CToolPrompts(const CToolPrompts&) = delete;
    CToolPrompts& operator=(const CToolPrompts&) = delete;

    // The prompt beside the cursor: a string id, 0 for none. The image it builds is the tool's
    // cursor followed by the text on a transparent ground.
    void SetPrompt(int id) override;
    int GetPrompt() const { return m_prompt; }
    // The image, or null when there is none (no prompt, or it could not be made).
    CImageList* GetPromptImage() { return m_promptImageExists ? &m_promptImage : nullptr; }
    // What the status bar says while the view waits for a click: the prompt of a click tracked
    // in place (Zoom In), else the prompt beside the cursor, else what the pick mode or the tool
    // waits for when it shows nothing beside the cursor (the extend pick's by its option); 0 for
    // none (the arrow tool).
    int GetStatusPrompt() const;
    // Has the frame show the idle text again, which is the active view's status prompt.
    void ShowStatusPrompt();
    // The prompt of a click tracked in place (0: none), shown on the status bar at once.
    void SetTrackPrompt(int id);

    // Asks for a one-off click with its prompt and snap mode; the prompt and snap mode in force
    // come back when it ends, and onEnd (when given) runs as it ends, however it ends.
    void EnterPickMode(PickMode mode, int prompt, int snapMode, std::function<void()> onEnd = nullptr);
    // Asks for the click that extends lines, unsnapped and without a prompt of its own: on an
    // existing line (option 0) or where a reference line for them starts (1); the cursor shows
    // which.
    void EnterExtendPick(int32_t option);
    void EndPickMode();
    // Before an edit that a text being typed or a pick would stand in the way of: the text goes
    // back into its shape (its own undo step) and the pick mode ends.
    void EndTypingAndPick();
    PickMode GetPickMode() const { return m_pickMode; }
    // Asks for a click on a shape of the active layer, reported to the receiver (not owned).
    void OnCommandFromSymbolTool(IShapeSelectedNotify* receiver);
    // The view is closing: a shape pick in progress ends without a shape, nothing else changes.
    void AbandonShapePick();
    // Serves a press while a pick mode other than a command group's is pending; the press point
    // in view pixels.
    void OnPickModeClick(const POINT& press);

private:
    // The prompt image: the tool's cursor followed by the prompt's text (none for 0).
    void BuildPromptImage(int id);
    // The pick mode, here and in the cursor decorations that show it.
    void SetPickMode(PickMode mode);

    IDrawingWindow& m_window;
    IToolRunner& m_tools;
    CEditingContext& m_edit;
    CTextEditingSession& m_textEditing;
    CSnapper& m_snapper;
    CCursorDecorations& m_decorations;
    int32_t m_prompt = 0;
    int32_t m_trackPrompt = 0;
    int32_t m_savedPrompt = 0;
    // What the pick in progress asked to run as it ends.
    std::function<void()> m_onPickEnd;
    int32_t m_savedSnapMode = 0;
    // The target of the last extend pick asked for.
    int32_t m_extendOption = 0;
    CImageList m_promptImage;
    bool m_promptImageExists = false;
    PickMode m_pickMode = kPickModeNone;
    IShapeSelectedNotify* m_symbolRequest = nullptr;
};
