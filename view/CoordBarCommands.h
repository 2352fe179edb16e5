// CCoordBarCommands: the drawing view's side of the coordinate bar: which shape it shows, how each
// control is filled, the values typed into its fields, Abs/Rel, Select Pt. with its pick click, and
// Apply. The bar shows the most recently selected shape that is not a dimension text, when it is
// unlocked and has a coordinate descriptor; typed values wait in the record until Apply. Text a
// field could not read stays in view, and Apply refuses it ("Enter a number.") as a dialog
// refuses a field: the text stays, selected, in the field that takes the focus, and what was
// typed into the other fields stays for the next Apply. The group does not own its view (the view
// owns its groups) nor the shape it shows (its layer does).
#pragma once

#include <afxwin.h>

#include "shapes/CoordRecord.h"

#include <cstdint>

class CEditingContext;
class IToolRunner;
class CToolPrompts;
class CSelectionMover;
class CVxShape;

class CCoordBarCommands : public CCmdTarget {
public:
    CCoordBarCommands(IToolRunner& tools, CEditingContext& edit, CToolPrompts& prompts, CSelectionMover& mover)
        : m_tools(tools), m_edit(edit), m_prompts(prompts), m_mover(mover) {}

    afx_msg void OnUpdateCoordBar(CCmdUI* pCmdUI);
    afx_msg void OnCoordBarCommand(UINT nID);
    afx_msg void OnCoordFieldKillFocus(UINT nID);
    // The press of the coordinate-point pick mode: the vertex under it becomes the one edited.
    void OnCoordPointPick(const POINT& press);
    CVxShape* GetCoordShape() const { return m_coordShape; }
    CoordRecord& GetCoordRecord() { return m_coordRecord; }
    int GetCoordIndex() const { return m_coordIndex; }
    bool IsCoordRelative() const { return m_coordRelative != 0; }
    // The shapes changed under the bar (an undo step recorded or restored): it reads them again.
    void ForgetShape() { m_coordShape = nullptr; }

private:
    // Chooses the coordinate shape as the bar's update starts; the descriptor, or null.
    const int32_t* ChooseCoordShape();
    // The shape's present values (the edited vertex's for vertex editing).
    void ReadPresentCoords(CoordRecord& out) const;
    void ApplyCoordinates();
    // Says that a field holds text that is no number and hands that field the focus; false when
    // no field holds refused text.
    bool RefuseUnreadField();
    // Whether the update writes this field now: once for each field after the shape is read anew,
    // otherwise while the user is not typing in it and it holds no refused text.
    bool Refills(CCmdUI* pCmdUI);

    IToolRunner& m_tools;
    CEditingContext& m_edit;
    CToolPrompts& m_prompts;
    CSelectionMover& m_mover;
    CVxShape* m_coordShape = nullptr;
    CoordRecord m_coordRecord;
    int m_coordIndex = -1;
    uint8_t m_coordRelative = 0;
    // The field whose text was last left unread (0: none).
    UINT m_refusedField = 0;
    HWND m_refusedEdit = nullptr;
    // The fields (a bit each, from the first coordinate field) written at the next update even
    // with the focus.
    uint8_t m_refill = 0;

    DECLARE_MESSAGE_MAP()
};
