// CToolPalette: the floating tool bar from which the drawing tool is picked. Twenty buttons in two
// columns; a button stands for a group of tools with consecutive command ids and shows the group's
// current tool. Holding the mouse button on a group button offers the whole group in a pop-up.
//
// The palette owns its tool strips (one per button, 18 pixels high, 20 pixels per tool). It sends
// the current tool of a pressed button as a command to its frame and holds no drawing data.
#pragma once

#include "resources/palettes_resource.h"

#include <afxwin.h>

#include <array>

class CToolTipCtrl;

class CToolPalette : public CToolBar {
public:
    struct ToolGroup {
        UINT nFirstTool;
        UINT nBitmap;
    };
    static constexpr int kButtonCount = 20;
    // The buttons in order: the first tool of each group and its strip.
    static const std::array<ToolGroup, kButtonCount> kButtons;
    static constexpr int kToolWidth = 20;
    static constexpr int kToolHeight = 18;
    static constexpr UINT_PTR kHoldTimer = 254;
    static constexpr UINT kHoldDelay = 300;
    // Tools whose buttons offer their group on press and hold.
    static constexpr UINT kFirstGroupTool = ID_TOOL_MARQUEE;
    static constexpr UINT kLastGroupTool = ID_TOOL_GROUPS_LAST;

    CToolPalette() = default;

    // Creates the bar under the frame, sharing the frame's tooltip control when one is given.
    BOOL Create(CFrameWnd* pFrame, CToolTipCtrl* pToolTip = nullptr);
    // Makes the button of the tool's group show that tool; tools outside the groups change nothing.
    void SelectToolButton(UINT nTool);

    // The button of a tool's group: the last whose first tool is not above it; -1 before the first.
    static int ButtonOfTool(UINT nTool);
    // The number of tools of a button's group (its strip's width over 20), 0 before creation.
    int ToolCount(int nButton) const;
    // The first image of a button in the bar's image list.
    int FirstImage(int nButton) const { return m_firstImage[static_cast<size_t>(nButton)]; }

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

private:
    bool AddButtons();
    void MarkGroup(CBitmap& strip, int nTools, CDC& mask, CDC& marker);
    UINT ToolAt(CPoint point) const;
    void ShowGroupTool(int nButton, int nTool);
    // Shows the group's strip as a pop-up at a screen point (through the cursor menus); the
    // chosen tool's index, or -1.
    int ChooseTool(CBitmap& strip, CPoint screenPoint);

    int m_xPress = 0;
    int m_yPress = 0;
    UINT m_nPressFlags = 0;
    UINT m_nPressedTool = 0;
    std::array<CBitmap, kButtonCount> m_strips;
    std::array<int, kButtonCount> m_firstImage{};
};
