// CTextEditingSession: a text shape open in the drawing view's in-place editor. While a text is
// open, the view hands the session its characters, the editing keys, presses and double clicks
// inside the editor's frame, and the focus; the commands groups send Copy, Cut, Paste, Undo and
// the text attributes to the editor. The layer leaves the open shape out when it draws, and the
// session draws the editor in its place. A text is edited upright: Begin turns a rotated text
// back about the centre of its extent and End turns it again.
//
// Points are device points of the view (client pixels plus the scroll offset). The session owns
// the editor; it owns neither the text (its layer does) nor the view (the view owns the session).
#pragma once

#include "annotation/InplaceEdit.h"
#include "shapes/LongPoint.h"
#include "shapes/StyledText.h"
#include "shapes/TextModel.h"

#include <afxwin.h>

#include <cstdint>
#include <memory>

class CEditingContext;
class IDrawingWindow;
class IScrollingWindow;
class IToolRunner;
class CVxShape;

class CTextEditingSession {
public:
    CTextEditingSession(IDrawingWindow& window, IScrollingWindow& scrolling, IToolRunner& tools,
                        CEditingContext& edit)
        : m_window(window), m_scrolling(scrolling), m_tools(tools), m_edit(edit) {}
    CTextEditingSession(const CTextEditingSession&) = delete;
    CTextEditingSession& operator=(const CTextEditingSession&) = delete;

    // Opens the text upright in the editor (the view's mapper, scroll origin and colours); a shape
    // that is not a text is left alone. A text just made comes with the snapshot of the drawing
    // before it was added; for a text that was there, the snapshot is taken now.
    void Begin(CVxShape* text, std::unique_ptr<CMemFile> before = nullptr);
    // Writes the edited text back (an emptied text is deleted) and closes the editor; nothing
    // when no text is open. What the editing changed is one undo step, named for what it undoes:
    // "Creation" for a text made for it, "Typing" for a text that was there.
    void End();
    // Lets go of the text without writing it back: the drawing it belonged to was read afresh.
    void Forget();
    // Closes the editor without writing the text back, its area repainted: the text is about to
    // leave the drawing (another window deleted it, or the drawing is read back).
    void Abandon();
    bool IsActive() const { return m_text != nullptr; }
    // The open text shape, null when none.
    CVxShape* GetText() const { return m_text; }
    CInplaceEdit& GetEditor() { return m_editor; }

    // The text tool's press: an unlocked text under it is opened, or with texts hidden the arrow
    // tool comes back; false when neither, and the tool draws a new text.
    bool OnTextToolPress(const POINT& press);
    // A press inside the editor's frame places the caret and drags a selection; false, doing
    // nothing, elsewhere or when no text is open.
    bool Press(const POINT& press);
    // A double click inside the editor's frame selects the word under it.
    void DoubleClick(const POINT& at);
    // A typed character: backspace, return and Escape (which ends the editing) act, a printable
    // character goes in, the other control characters are dropped. False when no text is open.
    bool TypeChar(UINT nChar);
    // An input method's character, its lead byte (if any) in the high byte; false when no text is open.
    bool TypeImeChar(WPARAM wParam);
    // The editing keys (true: a text is open and the key belonged to the editor).
    bool OnEditingKey(UINT nChar);
    // The caret shows while the view has the focus.
    void OnFocusChange(bool focused);
    void Draw(CDC* pDC);

private:
    IDrawingWindow& m_window;
    IScrollingWindow& m_scrolling;
    IToolRunner& m_tools;
    CEditingContext& m_edit;
    // Null while no text is open.
    CVxShape* m_text = nullptr;
    CInplaceEdit m_editor;
    // The open text's rotation when editing began and the centre it is turned back about.
    int32_t m_savedAngle = 0;
    LongPoint m_savedCentre{0, 0};
    // The drawing before the text was made or opened, the step's name, and the text and its
    // attributes as they were (an opened text left as it was records no step).
    std::unique_ptr<CMemFile> m_before;
    UINT m_stepName = 0;
    CStyledText m_textBefore;
    TextModel m_modelBefore;
};
