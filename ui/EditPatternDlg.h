// CEditPatternDlg: the "Edit Pattern" dialog (template 999) on one fill pattern. It works on its
// own copy of the caller's bitmap (the working bitmap, a DIB section of 8, 16 or 32 pixels per
// side, one or 32 bits deep; see PatternBitmap.h for how any bitmap opens) and keeps one undo
// step (the undo bitmap). A one-bit pattern becomes 32 bits deep as soon as a colour other than
// black or white is painted; "B && W" turns it back.
//
// Ownership: the dialog owns the working and undo bitmaps and every GDI object it makes, and
// frees them when it goes. OK deletes the bitmap the caller's handle held and stores the working
// bitmap there (the caller owns it from then on); Cancel leaves the caller's handle untouched.
// The document (its palette and packed items, for the colour and pattern menus) is not owned and
// may be null: the menus then offer nothing.
#pragma once

#include "resources/resource.h"
#include "ui/EditPatternWnd.h"

#include <afxwin.h>

class CShapeDocument;

class CEditPatternDlg : public CDialog {
public:
    enum { IDD = IDD_EDIT_PATTERN };
    // What TransformBitmap does besides copying.
    enum Operation { kCopy, kResize, kToOneBit, kTo32Bits, kFlipHorizontal, kFlipVertical, kRasterOp };
    struct Transform {
        Operation operation = kCopy;
        int argument = 0;  // the side for kResize, the raster operation for kRasterOp
    };

    CEditPatternDlg(HBITMAP* pTarget, CWnd* pParent = nullptr, const CShapeDocument* pDoc = nullptr);
    ~CEditPatternDlg() override;

    // A new DIB section made from source by the transform, into destination (left as it was when
    // none could be made); whether one was made.
    bool TransformBitmap(HBITMAP& destination, HBITMAP source, Transform transform) const;
    // Keeps the state before a change as the undo step: a copy of the working bitmap (copy), or
    // the working bitmap itself, which the caller then replaces. False (and a beep) when no copy
    // could be made; nothing changes then.
    bool SaveUndo(bool copy);
    // Turns a one-bit pattern 32 bits deep when color is neither black nor white; false (and a
    // beep) when that was needed and failed.
    bool EnsureColor(COLORREF color);
    void SetColor(COLORREF color);
    // Reads size and depth from the working bitmap and brings the controls, preview and editor
    // up to date.
    void Refresh();
    // Repaints the editor's cells and the preview after the working bitmap changed in place.
    void RepaintPattern();
    // The working bitmap is the undo bitmap shifted cyclically by (dx, dy) pixels.
    void ShiftFromUndo(int dx, int dy);
    // What choosing index i of the colour menu or of the pattern menu does (0 is "N": nothing).
    void ChooseColorIndex(int index);
    void MergePattern(int index);
    void Beep() const;
    // Ctrl+Z undoes; Alt over the editor switches its cursor at once.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    COLORREF m_color = RGB(0, 0, 0);
    bool m_oneBit = false;
    HBITMAP* m_pTarget;
    HBITMAP m_working = nullptr;
    HBITMAP m_undo = nullptr;
    int m_tool = IDC_EP_PENCIL;
    int m_size = 8;
    CEditPatternWnd m_editor;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

    // Replaces the working bitmap by its transform, keeping the old one as the undo step.
    void ApplyTransform(Transform transform);
    // Loads a copy of the caller's bitmap as the working bitmap; false when it holds none.
    bool LoadTarget();
    void SetPictures();
    void CreateEditor();
    bool PointerOverEditor() const;
    void EnableItem(int id, bool enable);

    afx_msg void OnSize(UINT nID);
    afx_msg void OnClear();
    afx_msg void OnFill();
    afx_msg void OnInvert();
    afx_msg void OnFlipHorizontal();
    afx_msg void OnFlipVertical();
    afx_msg void OnBlackWhite();
    afx_msg void OnUndo();
    afx_msg void OnRevert();
    afx_msg void OnTool(UINT nID);
    afx_msg void OnColorMenu();
    afx_msg void OnOtherColor();
    afx_msg void OnPatternMenu();
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    DECLARE_MESSAGE_MAP()

private:
    const CShapeDocument* m_pDoc;
    CBitmap m_pictures[7];
    // The pattern menu's picture; set by the dialog (not loaded by the static from the template)
    // so that it is freed with the dialog.
    CBitmap m_menuPicture;
};
