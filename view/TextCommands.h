// CTextCommands: the Text menu of one drawing view. While a text is edited in place the
// formatting commands act on the editor; otherwise on the unlocked selected shapes that carry
// the part, or, with none, on the document's text model for new text. The group does not own
// its view: the view owns its groups.
#pragma once

#include <afxwin.h>

#include <cstdint>

class CEditingContext;
class IDrawingWindow;
class CTextEditingSession;
struct TextModel;

class CTextCommands : public CCmdTarget {
public:
    CTextCommands(IDrawingWindow& window, CEditingContext& edit, CTextEditingSession& textEditing)
        : m_window(window), m_edit(edit), m_textEditing(textEditing) {}

    // Text parts by mask (1 font, 2 justification, 4 vertical justification, 8 spacing, 16
    // case) go to the unlocked selected shapes that take them, else to the document's text model.
    // The caller's edit step records the change and marks the drawing.
    void ApplyTextToSelection(const TextModel& model, uint8_t mask);
    // The parts of the last selected shape that has them, else the document's.
    void GetCurrentTextModel(TextModel& out, uint8_t mask) const;

    afx_msg void OnTextFont();
    afx_msg void OnTextAlign(UINT nID);
    afx_msg void OnTextVertAlign(UINT nID);
    afx_msg void OnTextSpacing(UINT nID);
    afx_msg void OnTextCase(UINT nID);
    afx_msg void OnSelectAllText();
    afx_msg void OnHideText();
    afx_msg void OnUpdateTextAlign(CCmdUI* pCmdUI);
    afx_msg void OnUpdateTextVertAlign(CCmdUI* pCmdUI);
    afx_msg void OnUpdateTextSpacing(CCmdUI* pCmdUI);
    afx_msg void OnUpdateTextCase(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSelectAllText(CCmdUI* pCmdUI);
    afx_msg void OnUpdateHideText(CCmdUI* pCmdUI);

private:
    IDrawingWindow& m_window;
    CEditingContext& m_edit;
    CTextEditingSession& m_textEditing;

    DECLARE_MESSAGE_MAP()
};
