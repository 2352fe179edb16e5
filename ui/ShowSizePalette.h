// CShowSizePalette: the floating dialog bar of the four measurement fields. It holds no data: the
// active drawing view fills the fields through its update handlers.
#pragma once

#include <afxwin.h>
#include <afxext.h>

class CShowSizePalette : public CDialogBar {
public:
    // Creates the bar hidden under the frame.
    BOOL Create(CFrameWnd* pFrame);

    CStatic m_field4;
    CStatic m_field3;
    CStatic m_field2;
    CStatic m_field1;
};
