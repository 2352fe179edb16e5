// The library window's clipboard: a symbol leaves as a shape list with its bitmap, and comes in
// from a shape list, a DIB, text or an enhanced metafile, whichever the clipboard offers first.
// Every form is read whole and checked before the library changes.
#include "symbols/SymbolLibraryView.h"

#include "platform/mfc/GlobalBlock.h"
#include "resources/symbols_resource.h"
#include "shapes/DrawingContext.h"
#include "shapes/Mapper.h"
#include "shapes/VxShape.h"
#include "symbols/SymLibEntry.h"
#include "symbols/SymbolLibraryDoc.h"
#include "symbols/SymbolPictures.h"
#include "symbols/SymbolShapeList.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>

namespace {

// Registering the same name gives the same number in every program of the session, so shape lists
// pass between them; the static keeps it to one call a run.
UINT SymbolShapeListFormat() {
    static const UINT format = ::RegisterClipboardFormatA("Kestrane Shape List");
    return format;
}

// Closes the clipboard however the paste ends.
struct OpenedClipboard {
    // True only if this object did the opening: a clipboard another window holds must not be
    // closed here. Copying is deleted because two copies would close it twice.
    bool open;
    explicit OpenedClipboard(HWND owner) : open(::OpenClipboard(owner) != FALSE) {}
    ~OpenedClipboard() {
        if (open) ::CloseClipboard();
    }
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;
};

}  // namespace

// Asks only what is on offer, without opening the clipboard, so the command can be enabled for
// data that PasteFromClipboard then refuses.
void CSymbolLibraryView::OnUpdateEditPaste(CCmdUI* pCmdUI) {
    pCmdUI->Enable(::IsClipboardFormatAvailable(SymbolShapeListFormat()) || ::IsClipboardFormatAvailable(CF_DIB) ||
                   ::IsClipboardFormatAvailable(CF_ENHMETAFILE) || ::IsClipboardFormatAvailable(CF_TEXT));
}

bool CSymbolLibraryView::PasteFromClipboard() {
    CSymbolLibraryDoc* library = GetLibrary();
    if (library == nullptr) return false;
    std::unique_ptr<CSymLibEntry> entry;
    {
        // The enclosing block ends before AddPasted runs, so the clipboard is already released
        // when the library changes.
        const OpenedClipboard clipboard(m_hWnd);
        if (!clipboard.open) return false;
        if (HGLOBAL block = ::GetClipboardData(SymbolShapeListFormat())) {
            try {
                entry.reset(ReadSymbolShapeList(*library, block));
            } catch (CException* e) {
                // Data another program left that does not read: nothing is added.
                e->Delete();
                ::MessageBeep(MB_ICONHAND);
                return false;
            }
        } else {
            CVxShape* shape = nullptr;
            // The first form present decides: a DIB that makes no shape leaves shape null, and
            // text or a metafile beside it is not tried.
            if (HGLOBAL dib = ::GetClipboardData(CF_DIB)) {
                shape = MakeDibSymbolShape(dib);
            } else if (HGLOBAL text = ::GetClipboardData(CF_TEXT)) {
                // The lock's size bounds the scan, so text without a closing zero is not read past
                // its block.
                const CGlobalLock<const char> chars(text);
                if (chars) {
                    CClientDC dc(this);
                    shape = MakeTextSymbolShape(chars.Get(), chars.Size(), dc);
                }
            } else if (auto picture = static_cast<HENHMETAFILE>(::GetClipboardData(CF_ENHMETAFILE))) {
                CWnd* main = AfxGetMainWnd();
                CClientDC screen(main != nullptr && main->m_hWnd != nullptr ? main : this);
                shape = MakeMetafileSymbolShape(picture, screen);
            }
            if (shape != nullptr) {
                CString name;
                CString format;
                format.LoadString(IDS_NEW_SYMBOL_NAME);
                // The count plus one: in a library of 4 symbols the new one is numbered 5.
                name.Format(format.GetString(), library->GetCount() + 1);
                shape->SetInfoStrings(name, "", "", "", "");
                entry = std::make_unique<CSymLibEntry>(shape, CSymLibEntry::kPlainResolution,
                                                       CSymLibEntry::kPlainScaleIndex);
            }
        }
    }
    if (entry == nullptr) return false;
    AddPasted(entry.release());
    return true;
}

bool CSymbolLibraryView::CopySelected() {
    CSymbolLibraryDoc* library = GetLibrary();
    CSymLibEntry* entry = GetSelectedEntry();
    if (library == nullptr || entry == nullptr) return false;
    if (!::OpenClipboard(m_hWnd)) return false;
    // Emptying makes this window the clipboard's owner, which placing data needs; from here the
    // earlier contents are gone, even if writing the shape list throws.
    if (!::EmptyClipboard()) {
        ::CloseClipboard();
        return false;
    }
    CGlobalBlock block;
    try {
        block = WriteSymbolShapeList(*library, *entry, true);
    } catch (...) {
        ::CloseClipboard();
        throw;
    }
    block.SetClipboardData(SymbolShapeListFormat());
    HBITMAP picture = RenderSymbolBitmap(entry->m_shape);
    // Once SetClipboardData takes the bitmap the system owns it, so it is deleted here only after
    // a refusal. A symbol without a picture still counts as copied.
    if (picture != nullptr && ::SetClipboardData(CF_BITMAP, picture) == nullptr) ::DeleteObject(picture);
    ::CloseClipboard();
    return true;
}

HBITMAP CSymbolLibraryView::RenderSymbolBitmap(CVxShape* shape) {
    if (shape == nullptr) return nullptr;
    LongRect extent;
    shape->CalcExtent(extent);
    shape->AdjustExtentForPen(extent);
    // One pixel a point, as the symbol shows in a drawing at 100%; a symbol wider or taller than
    // the picture's bound is drawn scaled down to fit it, about its extent's centre so that no
    // distance from it overflows a drawing coordinate.
    CMapper plain;
    std::optional<CFactorMapper> scaled;
    CMapper* mapper = &plain;
    // Taken in 64 bits, because two 32-bit edges can lie further apart than an int32_t holds.
    const int64_t longer = std::max(int64_t{extent.right} - extent.left, int64_t{extent.bottom} - extent.top);
    // Two pixels are held back for rounding and for the extra right and bottom pixel added below.
    // A shape 2044 points wide has longer = 2044 * 65536, so the factor is 0.5 and it spans about
    // 1022 pixels.
    if (longer > int64_t{kMaxClipboardPictureSide - 2} << 16) {
        const LongPoint centre(static_cast<int32_t>(extent.left + (int64_t{extent.right} - extent.left) / 2),
                               static_cast<int32_t>(extent.top + (int64_t{extent.bottom} - extent.top) / 2));
        scaled.emplace((kMaxClipboardPictureSide - 2) * 65536.0 / static_cast<double>(longer), centre);
        mapper = &*scaled;
    }
    RECT pixels{};
    mapper->DocToDeviceRect(&pixels, extent);
    ++pixels.right;
    ++pixels.bottom;
    const int cx = pixels.right - pixels.left;
    const int cy = pixels.bottom - pixels.top;
    if (cx <= 0 || cy <= 0 || cx > kMaxClipboardPictureSide || cy > kMaxClipboardPictureSide) return nullptr;
    CClientDC screen(nullptr);
    CDC memory;
    if (!memory.CreateCompatibleDC(&screen)) return nullptr;
    // Made from the screen: a new memory context holds a monochrome bitmap, and one compatible
    // with that would lose the colours.
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen.m_hDC, cx, cy);
    if (bitmap == nullptr) return nullptr;
    HGDIOBJ old = ::SelectObject(memory.m_hDC, bitmap);
    // Brings the shape's top-left pixel to the bitmap's (0, 0): with pixels.left at -3, column -3
    // lands in column 0.
    memory.SetViewportOrg(-pixels.left, -pixels.top);
    memory.FillSolidRect(&pixels, RGB(255, 255, 255));
    memory.IntersectClipRect(&pixels);
    {
        // Scoped so that the drawing context is gone before the bitmap is taken out of the memory
        // context.
        CDrawingContext context(&memory, mapper, GetLibrary());
        shape->Draw(context);
    }
    ::SelectObject(memory.m_hDC, old);
    return bitmap;
}
