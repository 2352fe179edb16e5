// CClipboardCommands: the clipboard and the edit commands of one drawing view (Cut, Copy, Paste,
// Paste Unscaled, Repeated Paste, Clear, Duplicate), reached through the view's command routing.
// Between drawings the shapes travel as a shape list: a global block holding copies of the
// selection with the pattern and gradient entries and the links they use; its reference point
// is the single shape's datum or, for several shapes or with useExtent, their extents' top-left
// corner. While a text is open in the view's editor, Copy, Cut, Paste and Clear serve the editor.
// The group does not own its view: the view owns its groups.
#pragma once

#include <afxwin.h>

#include "platform/mfc/GlobalBlock.h"
#include "shapes/FixedGeometry.h"

class CEditingContext;
class IDrawingWindow;
class IToolRunner;
class CTextEditingSession;
class CSnapper;

class CClipboardCommands : public CCmdTarget {
public:
    CClipboardCommands(IDrawingWindow& window, IToolRunner& tools, CEditingContext& edit,
                       CTextEditingSession& textEditing, CSnapper& snapper)
        : m_window(window), m_tools(tools), m_edit(edit), m_textEditing(textEditing), m_snapper(snapper) {}

    static UINT GetShapeListFormat();
    // The block of the selection.
    CGlobalBlock MakeShapeListData(bool useExtent);
    // Adds the block's shapes to the active layer, rescaled to its scale unless unscaled, placed
    // at a client point (or moved by a pixel offset, asOffset) and selected; answers 0. A damaged
    // block raises the archive exception before anything is added (the block is only read). Shapes
    // that the rescale would take past what a drawing holds are not added: the answer is the
    // message that tells the user why, for the caller to show.
    UINT ReadShapeListData(HGLOBAL data, bool unscaled, const POINT* point, bool asOffset);
    // A picture of the selection at 100 % for other programs (the caller owns it).
    HENHMETAFILE MakeSelectionMetafile();
    bool CopySelection();
    // Deletes the unlocked selected shapes (an area read-out leaves its owner first).
    void DeleteSelection();
    // Pastes at the point (view pixels) or the last click: a shape list, else text, a bitmap or
    // a picture. False when the clipboard could not be opened.
    bool PasteClipboard(bool unscaled, const POINT* point);

    afx_msg void OnEditCopy();
    afx_msg void OnEditCut();
    afx_msg void OnEditPaste();
    afx_msg void OnEditClear();
    afx_msg void OnEditPasteUnscaled();
    // Makes repeated pasting the current tool: each click pastes there.
    afx_msg void OnEditRepeatedPaste();
    afx_msg void OnEditDuplicate();
    afx_msg void OnUpdateEditCopyCut(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditPaste(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditClear(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePasteUnscaled(CCmdUI* pCmdUI);

    // Duplicate's offset (16.16): one grid step, to which a drag of the copies adds its move
    // while the offset is learning (from a Duplicate until the selection or the grid changes).
    uint8_t GetLearnedOffset() const { return m_learnedOffset; }
    void SetLearnedOffset(uint8_t learned) { m_learnedOffset = learned; }
    const LongPoint& GetDuplicateOffset() const { return m_duplicateOffset; }
    void SetDuplicateOffset(const LongPoint& offset) { m_duplicateOffset = offset; }
    void LearnMove(const LongPoint& move) {
        if (m_learnedOffset != 0) m_duplicateOffset = m_duplicateOffset + move;
    }
    // Forgets the learned offset: the next Duplicate goes one grid step.
    void ResetDuplicateOffset();

private:
    // Pastes the clipboard's text, bitmap or picture at a view pixel (the clipboard is open).
    // The note to show once the clipboard is closed (a picture narrowed, or not pasted), or 0.
    UINT PasteForeignData(const POINT& at);

    IDrawingWindow& m_window;
    IToolRunner& m_tools;
    CEditingContext& m_edit;
    CTextEditingSession& m_textEditing;
    CSnapper& m_snapper;
    uint8_t m_learnedOffset = 0;
    LongPoint m_duplicateOffset{0x10000, 0x10000};

    DECLARE_MESSAGE_MAP()
};
