/*
 * Edits a pattern bitmap in a working copy and hands it to the caller's HBITMAP only on OK.
 * Whole-picture commands go through ApplyTransform, which builds a new bitmap, moves the old one
 * into the single undo slot and installs the new one. Fill and MergePattern instead copy the
 * working bitmap to the undo slot and then draw in place, deepening a one-bit bitmap first when
 * the colour needs it. Refresh must follow a change of bitmap, because size, depth and button
 * states are derived from it. The dialog owns both the working and the undo bitmap.
 */
#include "ui/EditPatternDlg.h"

#include "document/Prompts.h"
#include "platform/input/KeyState.h"
#include "shapes/GDIGuards.h"
#include "shapes/PackedDIB.h"
#include "shapes/PackedItem.h"
#include "shapes/ShapeDocument.h"
#include "ui/ChooseColorDlg.h"
#include "ui/ColorMenu.h"
#include "ui/PatternBitmap.h"
#include "ui/PatternMenu.h"

#include <commctrl.h>

#include <algorithm>
#include <iterator>
#include <utility>

using PatternBitmap::CPixels;
using PatternBitmap::kBlack;
using PatternBitmap::kWhite;

namespace {

// The colour menu's commands; the dialog tracks it for the index, so they reach no window.
constexpr UINT kPatternColorBase = 33040;
// Forces a one-bit pattern deep when a coloured pattern is merged into it.
constexpr COLORREF kMergeGrey = RGB(0x80, 0x80, 0x80);

// Pairs a button with its picture. The row number is also the index into m_pictures, so a new row
// needs an element there.
struct ButtonPicture {
    int control;
    UINT bitmap;
};
constexpr ButtonPicture kButtonPictures[] = {
    {IDC_EP_INVERT, IDB_EP_INVERT},       {IDC_EP_FLIP_HORIZONTAL, IDB_EP_FLIP_HORIZONTAL},
    {IDC_EP_FLIP_VERTICAL, IDB_EP_FLIP_VERTICAL}, {IDC_EP_PENCIL, IDB_EP_PENCIL},
    {IDC_EP_BLEND, IDB_EP_BLEND},         {IDC_EP_FLOOD_FILL, IDB_EP_FLOOD_FILL},
    {IDC_EP_MOVE, IDB_EP_MOVE},
};

int SizeRadio(int size) {
    if (size <= 8) return IDC_EP_SIZE_8;
    return size <= 16 ? IDC_EP_SIZE_16 : IDC_EP_SIZE_32;
}

// Copies source over the whole of target through GDI with the raster operation; a stretch
// (halftone, averaging) when their sizes differ. For what the pixels cannot do themselves.
bool BlitInto(HBITMAP target, HBITMAP source, DWORD rop) {
    BITMAP from{};
    BITMAP to{};
    if (::GetObjectA(source, sizeof(from), &from) == 0 || ::GetObjectA(target, sizeof(to), &to) == 0) return false;
    CDC sourceDC;
    CDC targetDC;
    if (!sourceDC.CreateCompatibleDC(nullptr) || !targetDC.CreateCompatibleDC(nullptr)) return false;
    // GDI lets a bitmap be selected into only one DC at a time, so neither bitmap may be selected
    // elsewhere during the call. The guards are declared after the DCs and so are destroyed before
    // them.
    CGDIObject<CBitmap> sourceSelected(&sourceDC, CBitmap::FromHandle(source));
    CGDIObject<CBitmap> targetSelected(&targetDC, CBitmap::FromHandle(target));
    ::SetStretchBltMode(targetDC.m_hDC, HALFTONE);
    ::SetBrushOrgEx(targetDC.m_hDC, 0, 0, nullptr);
    return ::StretchBlt(targetDC.m_hDC, 0, 0, to.bmWidth, to.bmHeight, sourceDC.m_hDC, 0, 0, from.bmWidth, from.bmHeight,
                        rop) != FALSE;
}

}  // namespace

// The two command ranges need consecutive control IDs; OnSize even computes with the distance from
// the first. The swatch and the pattern picture are static controls, which send clicks only with
// the SS_NOTIFY style.
BEGIN_MESSAGE_MAP(CEditPatternDlg, CDialog)
    ON_COMMAND_RANGE(IDC_EP_SIZE_8, IDC_EP_SIZE_32, &CEditPatternDlg::OnSize)
    ON_BN_CLICKED(IDC_EP_CLEAR, &CEditPatternDlg::OnClear)
    ON_BN_CLICKED(IDC_EP_FILL, &CEditPatternDlg::OnFill)
    ON_BN_CLICKED(IDC_EP_INVERT, &CEditPatternDlg::OnInvert)
    ON_BN_CLICKED(IDC_EP_FLIP_HORIZONTAL, &CEditPatternDlg::OnFlipHorizontal)
    ON_BN_CLICKED(IDC_EP_FLIP_VERTICAL, &CEditPatternDlg::OnFlipVertical)
    ON_BN_CLICKED(IDC_EP_BLACK_WHITE, &CEditPatternDlg::OnBlackWhite)
    ON_BN_CLICKED(IDC_EP_UNDO, &CEditPatternDlg::OnUndo)
    ON_BN_CLICKED(IDC_EP_REVERT, &CEditPatternDlg::OnRevert)
    ON_COMMAND_RANGE(IDC_EP_PENCIL, IDC_EP_MOVE, &CEditPatternDlg::OnTool)
    ON_STN_CLICKED(IDC_EP_SWATCH, &CEditPatternDlg::OnColorMenu)
    ON_BN_CLICKED(IDC_EP_OTHER, &CEditPatternDlg::OnOtherColor)
    ON_STN_CLICKED(IDC_EP_PATTERN_MENU, &CEditPatternDlg::OnPatternMenu)
    ON_WM_DRAWITEM()
END_MESSAGE_MAP()

CEditPatternDlg::CEditPatternDlg(HBITMAP* pTarget, CWnd* pParent, const CShapeDocument* pDoc)
    : CDialog(IDD, pParent), m_pTarget(pTarget), m_pDoc(pDoc) {}

// After an accepted OK m_working is null because the caller has taken the bitmap; otherwise the
// edited copy is discarded here along with the undo bitmap.
CEditPatternDlg::~CEditPatternDlg() {
    if (m_editor.m_hWnd != nullptr) m_editor.DestroyWindow();
    if (m_working != nullptr) ::DeleteObject(m_working);
    if (m_undo != nullptr) ::DeleteObject(m_undo);
}

BOOL CEditPatternDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Set before CreateEditor, so the editor already knows its dialog when its window receives the
    // first messages.
    m_editor.SetDialog(this);
    SetPictures();
    CheckRadioButton(IDC_EP_PENCIL, IDC_EP_MOVE, IDC_EP_PENCIL);
    CheckDlgButton(IDC_EP_SCALE, BST_CHECKED);
    CreateEditor();
    if (!LoadTarget()) {
        // Nothing readable to edit: the caller's bitmap stays as it is.
        Beep();
        EndDialog(IDCANCEL);
        return TRUE;
    }
    m_editor.SyncColor();
    Refresh();
    return TRUE;
}

// The bitmaps stay in members because a button or static control does not take ownership of an
// image set this way; they must live as long as the controls show them.
void CEditPatternDlg::SetPictures() {
    for (size_t i = 0; i < std::size(kButtonPictures); ++i) {
        // Mapped so that the pictures' greys follow the button face of the user's colours.
        m_pictures[i].Attach(::CreateMappedBitmap(AfxGetResourceHandle(), kButtonPictures[i].bitmap, 0, nullptr, 0));
        if (CWnd* button = GetDlgItem(kButtonPictures[i].control))
            button->SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(static_cast<HBITMAP>(m_pictures[i])));
    }
    m_menuPicture.Attach(::CreateMappedBitmap(AfxGetResourceHandle(), IDB_ATTRIB_PATTERN_POPUP, 0, nullptr, 0));
    if (CWnd* picture = GetDlgItem(IDC_EP_PATTERN_MENU))
        picture->SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(static_cast<HBITMAP>(m_menuPicture)));
}

void CEditPatternDlg::CreateEditor() {
    // The fallback rectangle is in dialog units and needs MapDialogRect, while the placeholder's
    // comes in screen pixels and needs ScreenToClient.
    CRect place(55, 25, 55 + 129, 25 + 119);
    if (CWnd* placeholder = GetDlgItem(IDC_EP_EDITOR_PLACE)) {
        placeholder->GetWindowRect(&place);
        ScreenToClient(&place);
    } else {
        MapDialogRect(&place);
    }
    const LPCSTR windowClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS);
    m_editor.CreateEx(0, windowClass, "", WS_CHILD | WS_VISIBLE, place, this, IDC_EP_EDITOR);
}

bool CEditPatternDlg::LoadTarget() {
    // The new copy is made before the old one is deleted, so a failed load leaves the working
    // bitmap as it was.
    HBITMAP copy = PatternBitmap::OpenCopy(m_pTarget != nullptr ? *m_pTarget : nullptr);
    if (copy == nullptr) return false;
    if (m_working != nullptr) ::DeleteObject(m_working);
    m_working = copy;
    return true;
}

// Builds a new bitmap that the caller then owns; source is not changed. destination is assigned
// only on success, so a caller may start it with a handle it wants to keep on failure, as SaveUndo
// does.
bool CEditPatternDlg::TransformBitmap(HBITMAP& destination, HBITMAP source, Transform transform) const {
    const CPixels from(source);
    if (!from.IsValid()) return false;
    const int width = from.Width();
    const int height = from.Height();
    int newWidth = width;
    int newHeight = height;
    int bitCount = from.BitCount();
    const bool scale = transform.operation == kResize && m_hWnd != nullptr && IsDlgButtonChecked(IDC_EP_SCALE);
    switch (transform.operation) {
    case kResize:
        if (transform.argument != 8 && transform.argument != 16 && transform.argument != 32) return false;
        newWidth = newHeight = transform.argument;
        // Averaging produces in-between colours that one bit cannot hold, so a scaled resize
        // always gives 32 bits. Without scaling the depth stays, and the pixel loop tiles or
        // crops.
        if (scale) bitCount = 32;
        break;
    case kToOneBit: bitCount = 1; break;
    case kTo32Bits: bitCount = 32; break;
    default: break;
    }
    HBITMAP made = PatternBitmap::Create(newWidth, newHeight, bitCount);
    if (made == nullptr) return false;
    bool done = true;
    // The argument is a raster operation only for kRasterOp; for kResize it is the side length, so
    // each use of rop below also tests the operation.
    const DWORD rop = static_cast<DWORD>(transform.argument);
    if (scale) {
        done = BlitInto(made, source, SRCCOPY);
    } else if (transform.operation == kRasterOp && rop != WHITENESS && rop != NOTSRCCOPY && rop != SRCCOPY) {
        done = BlitInto(made, source, rop);
    } else {
        CPixels to(made);
        for (int y = 0; y < newHeight; ++y) {
            for (int x = 0; x < newWidth; ++x) {
                // The remainder repeats the source when the new size is larger: from 8 to 16, x =
                // 11 reads column 3. From 32 to 8 only the top left corner is read.
                int sx = x % width;
                int sy = y % height;
                if (transform.operation == kFlipHorizontal) sx = width - 1 - x;
                if (transform.operation == kFlipVertical) sy = height - 1 - y;
                COLORREF color = from.Get(sx, sy);
                if (transform.operation == kRasterOp && rop == WHITENESS) color = kWhite;
                // The mask clears the top byte that the complement sets, keeping a plain RGB
                // value: red 0x0000FF becomes cyan 0xFFFF00.
                if (transform.operation == kRasterOp && rop == NOTSRCCOPY) color = ~color & 0xFFFFFF;
                // Into one bit, white stays white and every other colour becomes black.
                to.Set(x, y, color);
            }
        }
    }
    if (!done) {
        ::DeleteObject(made);
        return false;
    }
    destination = made;
    return true;
}

// With copy the undo slot gets a duplicate, and the caller may draw in m_working. Without it the
// slot takes the handle of m_working itself, so the caller must put another bitmap into m_working
// at once, or both members would own the same one. A failed copy returns false and keeps the
// earlier undo bitmap.
bool CEditPatternDlg::SaveUndo(bool copy) {
    HBITMAP saved = m_working;
    if (copy && !TransformBitmap(saved, m_working, Transform{})) {
        Beep();
        return false;
    }
    if (m_undo != nullptr) {
        ::DeleteObject(m_undo);
    } else {
        EnableItem(IDC_EP_UNDO, true);
    }
    EnableItem(IDC_EP_REVERT, true);
    m_undo = saved;
    return true;
}

bool CEditPatternDlg::EnsureColor(COLORREF color) {
    color &= 0xFFFFFF;
    // A one-bit pattern holds just black and white, so any other colour first replaces it by a
    // 32-bit copy. Callers save the undo bitmap before this, so that Undo also brings back the
    // one-bit depth.
    if (!m_oneBit || color == kBlack || color == kWhite) return true;
    HBITMAP deeper = nullptr;
    if (!TransformBitmap(deeper, m_working, Transform{kTo32Bits, 0})) {
        Beep();
        return false;
    }
    ::DeleteObject(m_working);
    m_working = deeper;
    EnableItem(IDC_EP_BLACK_WHITE, true);
    m_oneBit = false;
    return true;
}

void CEditPatternDlg::SetColor(COLORREF color) {
    // Only the swatch is repainted here; ChooseColorIndex and OnOtherColor call SyncColor
    // afterwards for the editor.
    m_color = color & 0xFFFFFF;
    if (CWnd* swatch = GetDlgItem(IDC_EP_SWATCH)) swatch->Invalidate(FALSE);
}

void CEditPatternDlg::Refresh() {
    const int width = PatternBitmap::Width(m_working);
    // A bitmap of another width, say 12, counts as size 8 here, though the bitmap itself is not
    // resized.
    m_size = width == 8 || width == 16 || width == 32 ? width : 8;
    m_oneBit = PatternBitmap::BitCount(m_working) == 1;
    if (m_hWnd == nullptr) return;
    CheckRadioButton(IDC_EP_SIZE_8, IDC_EP_SIZE_32, SizeRadio(m_size));
    if (CWnd* preview = GetDlgItem(IDC_EP_PREVIEW)) preview->Invalidate(FALSE);
    if (m_editor.m_hWnd != nullptr) m_editor.Resize();
    EnableItem(IDC_EP_BLACK_WHITE, !m_oneBit);
}

void CEditPatternDlg::RepaintPattern() {
    if (m_editor.m_hWnd != nullptr) m_editor.Invalidate(FALSE);
    if (CWnd* preview = GetDlgItem(IDC_EP_PREVIEW)) preview->Invalidate(FALSE);
}

// Reads the undo bitmap and writes the working one, so dx and dy are the whole offset from the
// saved picture, not a step since the last call. Needs an undo copy of the same size; otherwise
// nothing happens.
void CEditPatternDlg::ShiftFromUndo(int dx, int dy) {
    const CPixels from(m_undo);
    CPixels to(m_working);
    if (!from.IsValid() || !to.IsValid() || from.Width() != to.Width() || from.Height() != to.Height()) return;
    const int width = from.Width();
    const int height = from.Height();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The remainder of a negative number is negative in C++, hence the added width: for
            // width 8, x = 1 and dx = 3, -2 becomes 6. Pixels pushed out at one edge come back at
            // the other.
            const int sx = ((x - dx) % width + width) % width;
            const int sy = ((y - dy) % height + height) % height;
            to.Set(x, y, from.Get(sx, sy));
        }
    }
}

void CEditPatternDlg::EnableItem(int id, bool enable) {
    if (m_hWnd == nullptr) return;
    if (CWnd* item = GetDlgItem(id)) item->EnableWindow(enable ? TRUE : FALSE);
}

void CEditPatternDlg::ApplyTransform(Transform transform) {
    // The new bitmap is complete before anything is replaced, so a failure loses neither the
    // pattern nor the undo step. Refresh then still has to run, because the click has already
    // moved the size button's check mark.
    HBITMAP next = nullptr;
    if (!TransformBitmap(next, m_working, transform)) {
        // The pattern stays as it was.
        Beep();
        Refresh();
        return;
    }
    SaveUndo(false);
    m_working = next;
    Refresh();
}

// The three consecutive IDs give shifts of 0, 1 and 2, hence 8, 16 and 32.
void CEditPatternDlg::OnSize(UINT nID) { ApplyTransform(Transform{kResize, 8 << (nID - IDC_EP_SIZE_8)}); }

void CEditPatternDlg::OnClear() { ApplyTransform(Transform{kRasterOp, static_cast<int>(WHITENESS)}); }

void CEditPatternDlg::OnFill() {
    // The undo copy comes first, since EnsureColor may replace the working bitmap and Fill
    // overwrites its pixels.
    if (!SaveUndo(true) || !EnsureColor(m_color)) return;
    CPixels(m_working).Fill(m_color);
    Refresh();
}

void CEditPatternDlg::OnInvert() { ApplyTransform(Transform{kRasterOp, static_cast<int>(NOTSRCCOPY)}); }

void CEditPatternDlg::OnFlipHorizontal() { ApplyTransform(Transform{kFlipHorizontal, 0}); }

void CEditPatternDlg::OnFlipVertical() { ApplyTransform(Transform{kFlipVertical, 0}); }

void CEditPatternDlg::OnBlackWhite() {
    EnableItem(IDC_EP_BLACK_WHITE, false);
    ApplyTransform(Transform{kToOneBit, 0});
    // With any other colour kept, the next fill would turn the pattern back to 32 bits.
    SetColor(kBlack);
}

void CEditPatternDlg::OnUndo() {
    if (m_undo == nullptr) return;
    // The two bitmaps change places, so a second Undo restores what the first took away.
    std::swap(m_working, m_undo);
    Refresh();
}

void CEditPatternDlg::OnRevert() {
    // The undo step is dropped, so Revert cannot itself be undone. The caller's bitmap still holds
    // the starting pattern because only OnOK replaces it.
    if (m_undo != nullptr) ::DeleteObject(m_undo);
    m_undo = nullptr;
    EnableItem(IDC_EP_UNDO, false);
    if (!LoadTarget()) Beep();
    Refresh();
}

void CEditPatternDlg::OnTool(UINT nID) {
    // Choosing the blend tool again while it is active resets its colour; the test must come
    // before m_tool is overwritten.
    if (nID == IDC_EP_BLEND && m_tool == IDC_EP_BLEND) m_editor.ResetBlendColor(m_color);
    m_tool = static_cast<int>(nID);
    if (m_hWnd != nullptr && !IsDlgButtonChecked(static_cast<int>(nID))) CheckRadioButton(IDC_EP_PENCIL, IDC_EP_MOVE, static_cast<int>(nID));
}

void CEditPatternDlg::OnColorMenu() {
    HPALETTE palette = m_pDoc != nullptr ? m_pDoc->GetPaletteHandle() : nullptr;
    if (palette == nullptr) return;
    CColorMenu menu;
    if (!menu.Create(CPalette::FromHandle(palette), IDS_PATTERN_COLOR_TITLE, kPatternColorBase)) return;
    ChooseColorIndex(menu.TrackReturnIndex(this));
}

void CEditPatternDlg::ChooseColorIndex(int index) {
    HPALETTE palette = m_pDoc != nullptr ? m_pDoc->GetPaletteHandle() : nullptr;
    PALETTEENTRY entry{};
    // The menu's index counts from 1, so index 1 is palette entry 0, and anything below 1 changes
    // nothing.
    if (index < 1 || palette == nullptr || ::GetPaletteEntries(palette, static_cast<UINT>(index - 1), 1, &entry) != 1) return;
    SetColor(RGB(entry.peRed, entry.peGreen, entry.peBlue));
    m_editor.SyncColor();
}

void CEditPatternDlg::OnOtherColor() {
    CChooseColorDlg dlg(m_color, this);
    if (dlg.DoModal() != IDOK) return;
    SetColor(dlg.GetColor());
    m_editor.SyncColor();
}

void CEditPatternDlg::OnPatternMenu() {
    if (m_pDoc == nullptr) return;
    CPatternMenu menu;
    if (!menu.Create(m_pDoc->GetPackedItem(0), m_pDoc->GetPackedItemCount(), IDS_FILL_PATTERN_TITLE, CPatternMenu::kTrackBase))
        return;
    MergePattern(menu.TrackReturnIndex(this));
}

void CEditPatternDlg::Beep() const { CPrompts::Current().Beep(MB_OK); }

void CEditPatternDlg::MergePattern(int index) {
    // The menu lists every packed item; only a pattern item has anything to merge.
    const CPackedItem* item = m_pDoc != nullptr && index >= 1 ? m_pDoc->GetPackedItem(index - 1) : nullptr;
    CPackedDIB* pattern = item != nullptr ? item->GetPattern() : nullptr;
    if (pattern == nullptr) return;
    HBITMAP packed = pattern->CreateBitmap();
    HBITMAP chosen = PatternBitmap::OpenCopy(packed);
    // OpenCopy has made its own bitmap, so the unpacked one can go before its result is checked.
    if (packed != nullptr) ::DeleteObject(packed);
    if (chosen == nullptr) {
        Beep();
        return;
    }
    const bool chosenOneBit = PatternBitmap::BitCount(chosen) == 1;
    // A coloured pattern passes grey to EnsureColor to force 32 bits, while a one-bit pattern
    // needs no more than the current colour does.
    if (SaveUndo(true) && EnsureColor(chosenOneBit ? m_color : kMergeGrey)) {
        const CPixels from(chosen);
        CPixels to(m_working);
        for (int y = 0; y < to.Height(); ++y) {
            for (int x = 0; x < to.Width(); ++x) {
                const COLORREF color = from.Get(x % from.Width(), y % from.Height());
                // White is transparent and leaves the pixel below, black takes the current colour,
                // and other colours are copied. With red chosen, a black and white pattern is thus
                // drawn in red over the existing picture.
                if (color == kWhite) continue;
                to.Set(x, y, color == kBlack ? m_color : color);
            }
        }
    }
    ::DeleteObject(chosen);
    Refresh();
}

void CEditPatternDlg::OnOK() {
    if (m_working == nullptr) return;
    if (m_pTarget != nullptr) {
        // Ownership changes hands: the caller's old bitmap is deleted, and clearing m_working
        // afterwards keeps the destructor from deleting the one just handed over.
        if (*m_pTarget != nullptr) ::DeleteObject(*m_pTarget);
        *m_pTarget = m_working;
        m_working = nullptr;
    }
    EndDialog(IDOK);
}

bool CEditPatternDlg::PointerOverEditor() const {
    if (m_editor.m_hWnd == nullptr) return false;
    POINT point{};
    ::GetCursorPos(&point);
    return ::WindowFromPoint(point) == m_editor.m_hWnd;
}

BOOL CEditPatternDlg::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == 'Z' && IsKeyDown(VK_CONTROL)) {
        OnUndo();
        return TRUE;
    }
    // Releasing Alt may arrive as WM_SYSKEYUP or as WM_KEYUP, so both are accepted; only
    // WM_SYSKEYDOWN turns the eyedropper on.
    const bool altKey = (pMsg->message == WM_SYSKEYDOWN || pMsg->message == WM_SYSKEYUP || pMsg->message == WM_KEYUP) &&
                        pMsg->wParam == VK_MENU;
    if (altKey && PointerOverEditor()) {
        // Shows or drops the eyedropper at once; the key goes no further, so that it does not
        // open the window menu while the user picks a colour.
        ::SetCursor(m_editor.ChooseCursor(pMsg->message == WM_SYSKEYDOWN));
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CEditPatternDlg::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) {
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    const CRect item(lpDrawItemStruct->rcItem);
    if (nIDCtl == IDC_EP_SWATCH) {
        pDC->FillSolidRect(&item, m_color);
        return;
    }
    if (nIDCtl != IDC_EP_PREVIEW) {
        CDialog::OnDrawItem(nIDCtl, lpDrawItemStruct);
        return;
    }
    pDC->FillSolidRect(&item, kWhite);
    CDC memory;
    if (m_working == nullptr || !memory.CreateCompatibleDC(pDC)) return;
    const int side = PatternBitmap::Width(m_working);
    CGDIObject<CBitmap> selected(&memory, CBitmap::FromHandle(m_working));
    // GDI paints a monochrome bitmap in the destination's text and background colours, so both are
    // set for the blits.
    CGDIBackColor back(pDC, kWhite);
    CGDITextColor text(pDC, kBlack);
    for (int y = item.top; y < item.bottom; y += side) {
        for (int x = item.left; x < item.right; x += side) {
            // The last tile in each direction is cut to the item: with side 8 and 20 pixels of
            // width the tiles are 8, 8 and 4 wide. A full tile would run past the item's edge.
            pDC->BitBlt(x, y, std::min(side, item.right - x), std::min(side, item.bottom - y), &memory, 0, 0, SRCCOPY);
        }
    }
}
