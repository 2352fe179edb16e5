// CAlignPalette: the floating tool bar of alignment and distribution commands, two rows of five
// buttons. It holds no data: the active drawing view handles its commands and their updates.
#pragma once

#include <afxwin.h>

#include <array>

class CToolTipCtrl;

class CAlignPalette : public CToolBar {
public:
    struct AlignButton {
        UINT nBitmap;
        UINT nCommand;
    };
    static constexpr int kButtonCount = 10;
    static const std::array<AlignButton, kButtonCount> kButtons;

    // Creates the bar hidden under the frame, sharing the frame's tooltip control when one is given.
    BOOL Create(CFrameWnd* pFrame, CToolTipCtrl* pToolTip = nullptr);
};
