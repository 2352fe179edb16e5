// CPrintCommands: printing and the slides of one drawing view. Print Active Layer and Print
// Slides print as Print does, with what prints set for the one run; the view's printing
// overrides come here for the sheet count and each sheet: one drawing page on each sheet,
// scaled from points to printer pixels, with optional registration marks. Slide Show opens the
// slides of the drawing over the whole screen. Printing only reads the drawing; the group holds
// the context to edit because Slide Show writes the drawing's slide-show settings and hands the
// drawing to the show's window. The group does not own its view: the view owns its groups.
#pragma once

#include <afxwin.h>

#include <cstdint>

class CEditingContext;
class IDrawingWindow;
class CPrintInfo;

class CPrintCommands : public CCmdTarget {
public:
    CPrintCommands(IDrawingWindow& window, CEditingContext& edit) : m_window(window), m_edit(edit) {}

    // What the view's OnPreparePrinting, OnPrint and OnEndPrinting do.
    BOOL PreparePrinting(CPrintInfo* pInfo);
    void PrintSheet(CDC* pDC, CPrintInfo* pInfo);
    void EndPrinting();

    afx_msg void OnPrintActiveLayer();
    afx_msg void OnPrintSlides();
    afx_msg void OnSlideShow();
    // The slide-show window over the whole screen, on this drawing; null when it could not open.
    CFrameWnd* OpenSlideShow();

    // What prints (a PrintKind), and for slides whether each is reduced to fit and whether a
    // master sheet comes first.
    int32_t GetPrintKind() const { return m_printKind; }
    void SetPrintKind(int32_t kind) { m_printKind = kind; }
    uint8_t GetSlidesFit() const { return m_slidesFit; }
    void SetSlidesFit(uint8_t fit) { m_slidesFit = fit; }
    uint8_t GetSlidesMaster() const { return m_slidesMaster; }
    void SetSlidesMaster(uint8_t master) { m_slidesMaster = master; }

private:
    IDrawingWindow& m_window;
    CEditingContext& m_edit;
    int32_t m_printKind = 0;  // every layer
    uint8_t m_slidesFit = 0;
    uint8_t m_slidesMaster = 0;

    DECLARE_MESSAGE_MAP()
};
