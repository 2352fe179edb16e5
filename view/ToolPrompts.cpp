/*
 * Shows what the current tool or pick mode waits for, as a picture beside the cursor and as status
 * bar text, and takes pick modes from entry to end. Entering a pick first ends typing and any
 * earlier pick, then saves the prompt and snap mode that EndPickMode puts back. A shape pick also
 * holds one receiver, which is cleared before it is called, so a request gets a single answer: the
 * shape clicked, or null. Picture changes are made while the cursor decorations are hidden.
 */
#include "view/ToolPrompts.h"

#include "document/Layer.h"
#include "resources/resource.h"
#include "shapes/VxShape.h"
#include "ui/ShapeSelectedNotify.h"
#include "view/EditStep.h"
#include "view/CursorDecorations.h"
#include "document/KestraneDoc.h"
#include "view/DrawingWindow.h"
#include "view/ToolRunner.h"
#include "view/EditingContext.h"
#include "view/Snapper.h"
#include "view/TextEditingSession.h"

#include <algorithm>
#include <utility>

namespace {

// What a pick mode or tool that shows no prompt beside the cursor waits for, said on the status
// bar only (the cursor keeps its plain picture); 0 when it waits for nothing of its own.
int StatusPromptOf(int32_t pickMode, int32_t tool, int32_t extendOption) {
    // The pick mode outranks the tool: only kPickModeNone goes on to the second switch. A mode not
    // listed gives 0 even when the tool has a text of its own.
    switch (pickMode) {
    case kPickModeNone: break;
    case kPickModeFillet: return IDS_STATUS_PICK_FILLET;
    case kPickModeChamfer: return IDS_STATUS_PICK_CHAMFER;
    case kPickModeMirror: return IDS_STATUS_PICK_MIRROR;
    case kPickModeExtend: return extendOption == 1 ? IDS_STATUS_PICK_EXTEND_REFERENCE : IDS_STATUS_PICK_EXTEND_LINE;
    case kPickModeDistribute: return IDS_STATUS_PICK_DISTRIBUTE;
    case kPickModeShape: return IDS_STATUS_PICK_SHAPE;
    default: return 0;
    }
    switch (tool) {
    case ID_TOOL_ZOOM: return IDS_STATUS_ZOOM;
    case ID_TOOL_SYMBOL_PLACEMENT: return IDS_STATUS_SYMBOL_PLACEMENT;
    case ID_TOOL_REPEATED_PASTE: return IDS_STATUS_REPEATED_PASTE;
    case ID_TOOL_TEXT: return IDS_STATUS_TEXT;
    case ID_TOOL_GRABBER: return IDS_STATUS_GRABBER;
    case ID_TOOL_ATTRIBUTE: return IDS_STATUS_ATTRIBUTE;
    case ID_TOOL_ROTATE: return IDS_STATUS_ROTATE;
    case ID_TOOL_HANDLES: return IDS_STATUS_HANDLES;
    default: return 0;
    }
}

}  // namespace

// The most passing prompt wins: the tracking one, then the one beside the cursor, then the
// fallback for mode and tool. Setting the track prompt back to 0 uncovers the one below it.
int CToolPrompts::GetStatusPrompt() const {
    if (m_trackPrompt != 0) return m_trackPrompt;
    if (m_prompt != 0) return m_prompt;
    return StatusPromptOf(m_pickMode, m_tools.GetCurrentTool(), m_extendOption);
}

void CToolPrompts::SetPrompt(int id) {
    // The image cursor is dragged from the image list: it goes away before the list changes.
    const CCursorDecorations::Hidden hidden(m_decorations);
    BuildPromptImage(id);
}

void CToolPrompts::ShowStatusPrompt() {
    // Without a window there is no frame to ask for, so the prompt is merely remembered.
    if (m_window.GetHwnd() == nullptr) return;
    if (CFrameWnd* frame = m_window.GetWnd().GetTopLevelFrame()) frame->SetMessageText(AFX_IDS_IDLEMESSAGE);
}

void CToolPrompts::SetTrackPrompt(int id) {
    m_trackPrompt = id;
    ShowStatusPrompt();
}

void CToolPrompts::BuildPromptImage(int id) {
    if (m_promptImageExists) {
        // The decorations hold a pointer to m_promptImage, so it is withdrawn before the list is
        // destroyed.
        m_decorations.SetPromptImage(nullptr);
        m_promptImage.DeleteImageList();
        m_promptImageExists = false;
    }
    // Stored and shown before any drawing is tried: if a later step fails, the status bar still
    // has the prompt and only the picture is lacking.
    m_prompt = id;
    ShowStatusPrompt();
    if (id == 0) return;
    CString text;
    text.LoadString(static_cast<UINT>(id));
    LOGFONTA logFont{};
    ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof logFont, &logFont);
    logFont.lfWeight = FW_BOLD;
    CFont bold;
    if (!bold.CreateFontIndirect(&logFont)) return;
    CClientDC screen(nullptr);
    CDC dc;
    if (!dc.CreateCompatibleDC(&screen)) return;
    CFont* oldFont = dc.SelectObject(&bold);
    const CSize extent = dc.GetTextExtent(text);
    // The words start at x = 24, past most of the cursor, which leaves 8 pixels to their right;
    // the height is at least 32 for the icon. A text of 100 by 16 gives a picture of 132 by 32.
    const int width = extent.cx + 32;
    const int height = std::max<int>(extent.cy, 32);
    CBitmap bitmap;
    // Made compatible with the screen, not with dc: a new memory DC holds a monochrome bitmap, and
    // one matched to it would lose the red mask.
    if (!bitmap.CreateCompatibleBitmap(&screen, width, height)) {
        dc.SelectObject(oldFont);
        return;
    }
    CBitmap* oldBitmap = dc.SelectObject(&bitmap);
    const CRect whole(0, 0, width, height);
    dc.PatBlt(0, 0, width, height, WHITENESS);
    // Red everywhere but the glyphs and the cursor: the mask colour makes it transparent.
    constexpr COLORREF kMaskColour = RGB(255, 0, 0);
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetBkColor(kMaskColour);
    dc.ExtTextOut(24, 8, ETO_OPAQUE | ETO_CLIPPED, &whole, text, nullptr);
    ::DrawIcon(dc.GetSafeHdc(), 0, 0, m_decorations.GetToolCursor(false));
    // The bitmap must be out of the DC before the image list reads it, and the font before bold is
    // destroyed.
    dc.SelectObject(oldBitmap);
    dc.SelectObject(oldFont);
    if (!m_promptImage.Create(width, height, ILC_COLOR24 | ILC_MASK, 1, 0)) return;
    if (m_promptImage.Add(static_cast<HBITMAP>(bitmap.GetSafeHandle()), kMaskColour) < 0) {
        m_promptImage.DeleteImageList();
        return;
    }
    m_promptImageExists = true;
    m_decorations.SetPromptImage(&m_promptImage);
}

void CToolPrompts::EnterPickMode(PickMode mode, int prompt, int snapMode, std::function<void()> onEnd) {
    const CCursorDecorations::Hidden hidden(m_decorations);
    EndTypingAndPick();
    // Saved only after the earlier pick has ended and put its own saved values back. With tool
    // prompt 5 and a first pick showing 7, a second pick saves 5; saving sooner would leave 7
    // behind for good.
    m_savedPrompt = m_prompt;
    m_savedSnapMode = m_snapper.GetSnapMode();
    SetPickMode(mode);
    m_onPickEnd = std::move(onEnd);
    SetPrompt(prompt);
    m_snapper.SetSnapMode(snapMode);
}

void CToolPrompts::EnterExtendPick(int32_t option) {
    const CCursorDecorations::Hidden hidden(m_decorations);
    // Set before the mode is entered, so the status text chosen on entry already goes by the new
    // option.
    m_extendOption = option;
    m_decorations.SetExtendOption(option);
    EnterPickMode(kPickModeExtend, 0, kSnapNone);
}

void CToolPrompts::EndTypingAndPick() {
    m_textEditing.End();
    EndPickMode();
}

void CToolPrompts::EndPickMode() {
    // With no pick running there is nothing saved to restore, so repeated calls change nothing.
    if (m_pickMode == kPickModeNone) return;
    const CCursorDecorations::Hidden hidden(m_decorations);
    // The callback is taken out before it runs; if it ends the pick again, it is not called a
    // second time.
    if (m_onPickEnd) std::exchange(m_onPickEnd, nullptr)();
    const bool shapePick = m_pickMode == kPickModeShape;
    SetPickMode(kPickModeNone);
    SetPrompt(m_savedPrompt);
    m_snapper.SetSnapMode(m_savedSnapMode);
    // Whoever asked for a shape learns that none comes (Escape, another tool, a new request).
    if (IShapeSelectedNotify* receiver = shapePick ? m_symbolRequest : nullptr) {
        // Cleared before the call, so a receiver that asks again from inside OnShapeSelected keeps
        // its new request.
        m_symbolRequest = nullptr;
        receiver->OnShapeSelected(nullptr);
    }
}

void CToolPrompts::SetPickMode(PickMode mode) {
    m_pickMode = mode;
    m_decorations.SetPickMode(mode);
}

void CToolPrompts::OnCommandFromSymbolTool(IShapeSelectedNotify* receiver) {
    // The same receiver asking again keeps waiting; another one is told its pick ended.
    if (m_symbolRequest == receiver) m_symbolRequest = nullptr;
    EndPickMode();
    // Stored after EndPickMode, which would otherwise answer the new receiver with null. The mode
    // is none by now, so the EndPickMode inside EnterPickMode returns at once and leaves the
    // receiver alone.
    m_symbolRequest = receiver;
    EnterPickMode(kPickModeShape, 0, kSnapNone);
}

void CToolPrompts::AbandonShapePick() {
    if (m_pickMode != kPickModeShape) return;
    IShapeSelectedNotify* receiver = m_symbolRequest;
    // The request and the mode are both cleared before the receiver hears null, so it finds no
    // pick running.
    m_symbolRequest = nullptr;
    SetPickMode(kPickModeNone);
    if (receiver != nullptr) receiver->OnShapeSelected(nullptr);
}

void CToolPrompts::OnPickModeClick(const POINT& press) {
    switch (m_pickMode) {
    case kPickModeLink:
    case kPickModeUnlink:
        // Linking is chosen in the dialog; the click only closes the question.
        CEditStep::DropRedoSteps(m_edit);
        EndPickMode();
        return;
    case kPickModeShape: {
        CKestraneDoc* doc = m_edit.GetDocument();
        CLayer* layer = doc != nullptr ? doc->GetActiveLayer() : nullptr;
        CVxShape* hit = layer != nullptr ? layer->HitTest(press, m_edit.GetMapper(),
                                                          doc->GetDisplaySettings().m_hideText != 0, nullptr)
                                         : nullptr;
        if (hit == nullptr) return;  // a miss leaves the question open
        IShapeSelectedNotify* receiver = m_symbolRequest;
        // Emptied before EndPickMode, which would report null to the receiver; it then gets only
        // the shape that was hit.
        m_symbolRequest = nullptr;
        EndPickMode();
        if (receiver != nullptr) receiver->OnShapeSelected(hit);
        return;
    }
    default:
        EndPickMode();
        return;
    }
}
