// Message maps: static tables that bind window messages, commands, command-update requests
// and notifications to member functions. Each class with a map declares DECLARE_MESSAGE_MAP()
// and defines its table between BEGIN_MESSAGE_MAP(Class, Base) and END_MESSAGE_MAP(); a
// lookup walks the class's table and then its base's, so a derived entry wins.
//
// Every entry carries a small function (a captureless lambda written by the entry macro in the
// class's own scope) that unpacks the message and calls the handler with the documented
// arguments; a handler of the wrong shape is a compile error at the entry.
#pragma once

#include <windows.h>

// Declarations are enough here because the macros need the full types only where they are
// expanded. A source file with a map must have the classes its entries name, such as CWnd, CDC,
// CMenu or CPoint, defined by then.
class CCmdTarget;
class CCmdUI;
class CWnd;

// One dispatch: the raw message, and for commands the id, code and routing extra.
struct AFX_MSGCALL {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    // Range handlers are given this id, not the bounds stored in the entry.
    UINT nID;
    // A CCmdUI for update entries and an AFX_NOTIFY for WM_NOTIFY entries. The entries cast it
    // without a check, so whoever fills the call must match it to the kind of entry it runs.
    void* pExtra;
    // Written only by entries whose handler has an answer to give. The others leave it as it was,
    // so it needs a value before the dispatch.
    LRESULT result;
};

// Calls the handler; returns FALSE only when an _EX handler declines, so routing goes on.
using AFX_THUNK = BOOL (*)(CCmdTarget*, AFX_MSGCALL&);

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;           // window message, WM_COMMAND or WM_NOTIFY (reflected: + WM_REFLECT_BASE)
    UINT nCode;              // control or notification code; CN_UPDATE_COMMAND_UI for update handlers
    UINT nID;                // first command or control id
    UINT nLastID;            // last id of a range (== nID otherwise)
    // Null in entries other than ON_REGISTERED_MESSAGE. The address is kept, not the number,
    // because the number is known only once the program has registered the message at run time.
    const UINT* pRegistered; // registered message: the global that holds its number
    AFX_THUNK pfn;
};

struct AFX_MSGMAP {
    // A function rather than a pointer to the base's map: each map is a static local of its own
    // function, so asking for it builds it and no order of initialisation between source files
    // matters.
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    // There is no count; a walk has to stop at the all-zero entry that END_MESSAGE_MAP appends.
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Result of a handler query made with OnCmdMsg(..., pHandlerInfo): who would handle it.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
    AFX_THUNK pfn;
};

// Routing extra of WM_NOTIFY handlers.
struct AFX_NOTIFY {
    // Notification handlers answer through this pointer; their entries do not write
    // AFX_MSGCALL::result themselves.
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

#define CN_COMMAND 0
// As 0xFFFFFFFF it lies above every 16-bit notification code, so an update entry cannot be
// mistaken for a control notification with the same id.
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))
#define CN_EVENT ((UINT)(-100))
// Moves a reflected message away from the original: WM_COMMAND 0x0111 becomes 0xBD11 and WM_NOTIFY
// 0x004E becomes 0xBC4E. Both stay below 0xC000, where registered messages begin, but lie in the
// WM_APP range, so a private message must not take these numbers.
#define WM_REFLECT_BASE 0xBC00

#define afx_msg

// GetThisMessageMap is static, so a derived class's table can name its base's map without an
// object; GetMessageMap is virtual and gives the map of the object's real class. The macro leaves
// the access at protected, so members declared after it need their own specifier.
#define DECLARE_MESSAGE_MAP()                          \
protected:                                             \
    static const AFX_MSGMAP* GetThisMessageMap();      \
    const AFX_MSGMAP* GetMessageMap() const override;

// Opens a function body and an array that END_MESSAGE_MAP closes, so only entry macros, which
// expand to array elements, belong between the two. Since the lambdas are written inside a member
// function, they can call private and protected handlers. The entries rely on the ThisClass alias
// set up here.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                  \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }          \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                           \
        using ThisClass [[maybe_unused]] = theClass;                                            \
        using TheBaseClass = baseClass;                                                         \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

// The zero row ends the table and also keeps the array from being empty when a class has no
// entries. Table and map are static, so the returned pointer stays good after the function
// returns.
#define END_MESSAGE_MAP()                                                                       \
        {0, 0, 0, 0, nullptr, nullptr}};                                                        \
        static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
        return &messageMap;                                                                     \
    }

// --- entry builders -------------------------------------------------------------------------
#define AFX_ENTRY(msg, code, id, last, reg, ...)                                                \
    {(UINT)(msg), (UINT)(code), (UINT)(id), (UINT)(last), reg,                                 \
     [](CCmdTarget* p_, AFX_MSGCALL& c_) -> BOOL {                                              \
         [[maybe_unused]] ThisClass* t_ = static_cast<ThisClass*>(p_);                         \
         (void)c_;                                                                              \
         __VA_ARGS__;                                                                           \
         return TRUE;                                                                           \
     }},
// The handler's own return value decides: nonzero becomes TRUE, zero becomes FALSE and declines
// the call. AFX_ENTRY, by contrast, returns TRUE whatever the handler returned. The static_cast to
// ThisClass is unchecked in both, so a thunk may be run only on an object of the class whose table
// holds it.
#define AFX_ENTRY_EX(msg, code, id, last, ...)                                                  \
    {(UINT)(msg), (UINT)(code), (UINT)(id), (UINT)(last), nullptr,                             \
     [](CCmdTarget* p_, AFX_MSGCALL& c_) -> BOOL {                                              \
         ThisClass* t_ = static_cast<ThisClass*>(p_);                                           \
         (void)c_;                                                                              \
         return (__VA_ARGS__) ? TRUE : FALSE;                                                   \
     }},
// For entries found by message number alone, so code and ids are zero. The variadic part is pasted
// as statements, which lets an entry do something more after its handler has run.
#define AFX_WM(msg, ...) AFX_ENTRY(msg, 0, 0, 0, nullptr, __VA_ARGS__)
// Usable only inside an entry's lambda, as it reads c_, and only for calls whose pExtra is an
// AFX_NOTIFY.
#define AFX_NMHDR_ (static_cast<AFX_NOTIFY*>(c_.pExtra)->pNMHDR)
#define AFX_NMRES_ (static_cast<AFX_NOTIFY*>(c_.pExtra)->pResult)

// --- commands -------------------------------------------------------------------------------
#define ON_COMMAND(id, memberFxn) AFX_ENTRY(WM_COMMAND, CN_COMMAND, id, id, nullptr, (t_->*(memberFxn))())
// One entry serves the whole range and the handler is told which id came: with a range of 100 to
// 109, command 103 calls the handler with 103.
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
    AFX_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, nullptr, (t_->*(memberFxn))(c_.nID))
// Unlike an ON_COMMAND handler, this one takes the id and returns whether it dealt with the
// command.
#define ON_COMMAND_EX(id, memberFxn) AFX_ENTRY_EX(WM_COMMAND, CN_COMMAND, id, id, (t_->*(memberFxn))(c_.nID))
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn) \
    AFX_ENTRY_EX(WM_COMMAND, CN_COMMAND, id, idLast, (t_->*(memberFxn))(c_.nID))
// Has the same message and id as the ON_COMMAND entry for the item and differs only in its code,
// so both can stand in one table.
#define ON_UPDATE_COMMAND_UI(id, memberFxn) \
    AFX_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id, nullptr, (t_->*(memberFxn))(static_cast<CCmdUI*>(c_.pExtra)))
// The handler gets no id argument, unlike one of ON_COMMAND_RANGE; it has to tell the items apart
// through the CCmdUI.
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn) \
    AFX_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, idLast, nullptr, (t_->*(memberFxn))(static_cast<CCmdUI*>(c_.pExtra)))

// --- control notifications through WM_COMMAND -------------------------------------------------
#define ON_CONTROL(code, id, memberFxn) AFX_ENTRY(WM_COMMAND, code, id, id, nullptr, (t_->*(memberFxn))())
// The code comes before the ids here, while the shorthands below take the id first and supply the
// code themselves.
#define ON_CONTROL_RANGE(code, id, idLast, memberFxn) \
    AFX_ENTRY(WM_COMMAND, code, id, idLast, nullptr, (t_->*(memberFxn))(c_.nID))
// BN_CLICKED is 0, the same as CN_COMMAND, so this builds the same key as ON_COMMAND for that id.
// Using both for one id in one table gives two entries that match the same click.
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(CBN_DBLCLK, id, memberFxn)
// Codes are unique only within one kind of control: LBN_SELCHANGE and CBN_SELCHANGE are both 1, so
// it is the id that keeps a list box's entry apart from a combo box's.
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SELCANCEL(id, memberFxn) ON_CONTROL(LBN_SELCANCEL, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)
// STN_CLICKED is 0 as well, and a static control sends it only if it has the SS_NOTIFY style.
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_STN_DBLCLK(id, memberFxn) ON_CONTROL(STN_DBLCLK, id, memberFxn)

// --- notifications through WM_NOTIFY (code matched as its low 16 bits) -------------------------
#define ON_NOTIFY(code, id, memberFxn) \
    AFX_ENTRY(WM_NOTIFY, (WORD)(code), id, id, nullptr, (t_->*(memberFxn))(AFX_NMHDR_, AFX_NMRES_))
// The handler gets the id ahead of the two pointers. NM_CLICK, 0xFFFFFFFE, is stored as 0xFFFE, so
// an incoming code must be cut to 16 bits before it is compared.
#define ON_NOTIFY_RANGE(code, id, idLast, memberFxn) \
    AFX_ENTRY(WM_NOTIFY, (WORD)(code), id, idLast, nullptr, (t_->*(memberFxn))(c_.nID, AFX_NMHDR_, AFX_NMRES_))
// The handler takes the id even though the entry covers a single one, so an ON_NOTIFY handler does
// not fit here. Its return value says whether it took the notification.
#define ON_NOTIFY_EX(code, id, memberFxn) \
    AFX_ENTRY_EX(WM_NOTIFY, (WORD)(code), id, id, (t_->*(memberFxn))(c_.nID, AFX_NMHDR_, AFX_NMRES_))
#define ON_NOTIFY_EX_RANGE(code, id, idLast, memberFxn) \
    AFX_ENTRY_EX(WM_NOTIFY, (WORD)(code), id, idLast, (t_->*(memberFxn))(c_.nID, AFX_NMHDR_, AFX_NMRES_))

// --- reflected to the control itself ---------------------------------------------------------
#define ON_CONTROL_REFLECT(code, memberFxn) \
    AFX_ENTRY(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0, nullptr, (t_->*(memberFxn))())
// The id is 0 because the control is handling its own notification; for the same reason the
// handler takes no arguments, unlike one of ON_COMMAND_EX.
#define ON_CONTROL_REFLECT_EX(code, memberFxn) \
    AFX_ENTRY_EX(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0, (t_->*(memberFxn))())
#define ON_NOTIFY_REFLECT(code, memberFxn) \
    AFX_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, (WORD)(code), 0, 0, nullptr, (t_->*(memberFxn))(AFX_NMHDR_, AFX_NMRES_))
// The handler takes the same two pointers as with ON_NOTIFY_REFLECT and no id, which sets it apart
// from ON_NOTIFY_EX.
#define ON_NOTIFY_REFLECT_EX(code, memberFxn) \
    AFX_ENTRY_EX(WM_REFLECT_BASE + WM_NOTIFY, (WORD)(code), 0, 0, (t_->*(memberFxn))(AFX_NMHDR_, AFX_NMRES_))

// --- user and registered messages ---------------------------------------------------------------
#define ON_MESSAGE(message, memberFxn) AFX_WM(message, c_.result = (t_->*(memberFxn))(c_.wParam, c_.lParam))
// All registered messages share 0xC000 as their entry number, and the real one is read through the
// pointer. The variable must therefore be a UINT that outlives the table, and it may be given its
// number after the table is built.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn) \
    AFX_ENTRY(0xC000, 0, 0, 0, &(nMessageVariable), c_.result = (t_->*(memberFxn))(c_.wParam, c_.lParam))
// Takes the same arguments as ON_MESSAGE but drops what the handler returns, since a message
// posted to a thread has no sender waiting for an answer.
#define ON_THREAD_MESSAGE(message, memberFxn) AFX_WM(message, (t_->*(memberFxn))(c_.wParam, c_.lParam))

// --- window messages with the framework's handler names and arguments ---------------------------
#define AFX_PT_(lp) CPoint((short)LOWORD(lp), (short)HIWORD(lp))
// The result has to be passed back: Windows gives up creating the window when it is -1.
#define ON_WM_CREATE() AFX_WM(WM_CREATE, c_.result = t_->OnCreate(reinterpret_cast<LPCREATESTRUCT>(c_.lParam)))
#define ON_WM_DESTROY() AFX_WM(WM_DESTROY, t_->OnDestroy())
#define ON_WM_NCDESTROY() AFX_WM(WM_NCDESTROY, t_->OnNcDestroy())
#define ON_WM_CLOSE() AFX_WM(WM_CLOSE, t_->OnClose())
#define ON_WM_SIZE() AFX_WM(WM_SIZE, t_->OnSize((UINT)c_.wParam, (short)LOWORD(c_.lParam), (short)HIWORD(c_.lParam)))
// The casts to short keep the sign, which matters on a monitor left of or above the primary one:
// lParam 0x0010FF38 gives x = -200 and y = 16.
#define ON_WM_MOVE() AFX_WM(WM_MOVE, t_->OnMove((short)LOWORD(c_.lParam), (short)HIWORD(c_.lParam)))
#define ON_WM_PAINT() AFX_WM(WM_PAINT, t_->OnPaint())
#define ON_WM_ERASEBKGND() \
    AFX_WM(WM_ERASEBKGND, c_.result = t_->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(c_.wParam))))
#define ON_WM_NCPAINT() AFX_WM(WM_NCPAINT, t_->OnNcPaint())
#define ON_WM_NCACTIVATE() AFX_WM(WM_NCACTIVATE, c_.result = t_->OnNcActivate((BOOL)c_.wParam))
#define ON_WM_NCHITTEST() AFX_WM(WM_NCHITTEST, c_.result = t_->OnNcHitTest(AFX_PT_(c_.lParam)))
// In the non-client mouse entries the first argument is a hit-test code and the point is in screen
// coordinates; in the client button and move entries it is the MK_ flags and the point is in
// client coordinates.
#define ON_WM_NCLBUTTONDOWN() AFX_WM(WM_NCLBUTTONDOWN, t_->OnNcLButtonDown((UINT)c_.wParam, AFX_PT_(c_.lParam)))
#define ON_WM_NCLBUTTONUP() AFX_WM(WM_NCLBUTTONUP, t_->OnNcLButtonUp((UINT)c_.wParam, AFX_PT_(c_.lParam)))
#define ON_WM_NCLBUTTONDBLCLK() AFX_WM(WM_NCLBUTTONDBLCLK, t_->OnNcLButtonDblClk((UINT)c_.wParam, AFX_PT_(c_.lParam)))
#define ON_WM_NCMOUSEMOVE() AFX_WM(WM_NCMOUSEMOVE, t_->OnNcMouseMove((UINT)c_.wParam, AFX_PT_(c_.lParam)))
// The handler answers by changing the rectangles it is pointed to. When wParam is FALSE, lParam
// points to a single RECT, so only rgrc[0] may be touched then.
#define ON_WM_NCCALCSIZE() \
    AFX_WM(WM_NCCALCSIZE, t_->OnNcCalcSize((BOOL)c_.wParam, reinterpret_cast<NCCALCSIZE_PARAMS*>(c_.lParam)))
#define ON_WM_ACTIVATE() \
    AFX_WM(WM_ACTIVATE, t_->OnActivate(LOWORD(c_.wParam), CWnd::FromHandle(reinterpret_cast<HWND>(c_.lParam)), HIWORD(c_.wParam)))
#define ON_WM_ACTIVATEAPP() AFX_WM(WM_ACTIVATEAPP, t_->OnActivateApp((BOOL)c_.wParam, (DWORD)c_.lParam))
#define ON_WM_MOUSEACTIVATE()                                                                  \
    AFX_WM(WM_MOUSEACTIVATE, c_.result = t_->OnMouseActivate(CWnd::FromHandle(reinterpret_cast<HWND>(c_.wParam)), \
                                                             LOWORD(c_.lParam), HIWORD(c_.lParam)))
// The window passed is the one losing the focus, and for ON_WM_KILLFOCUS the one gaining it. The
// handle may be null in either message.
#define ON_WM_SETFOCUS() AFX_WM(WM_SETFOCUS, t_->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(c_.wParam))))
#define ON_WM_KILLFOCUS() AFX_WM(WM_KILLFOCUS, t_->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(c_.wParam))))
#define ON_WM_ENABLE() AFX_WM(WM_ENABLE, t_->OnEnable((BOOL)c_.wParam))
#define ON_WM_SHOWWINDOW() AFX_WM(WM_SHOWWINDOW, t_->OnShowWindow((BOOL)c_.wParam, (UINT)c_.lParam))
#define ON_WM_GETMINMAXINFO() AFX_WM(WM_GETMINMAXINFO, t_->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(c_.lParam)))
#define ON_WM_WINDOWPOSCHANGED() \
    AFX_WM(WM_WINDOWPOSCHANGED, t_->OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(c_.lParam)))
// Sent before the change, so the handler can still alter the position or size by writing to the
// structure; ON_WM_WINDOWPOSCHANGED reports what has already happened.
#define ON_WM_WINDOWPOSCHANGING() \
    AFX_WM(WM_WINDOWPOSCHANGING, t_->OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(c_.lParam)))
#define ON_WM_INITMENU() AFX_WM(WM_INITMENU, t_->OnInitMenu(CMenu::FromHandle(reinterpret_cast<HMENU>(c_.wParam))))
#define ON_WM_INITMENUPOPUP()                                                                   \
    AFX_WM(WM_INITMENUPOPUP, t_->OnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(c_.wParam)), \
                                                 LOWORD(c_.lParam), (BOOL)HIWORD(c_.lParam)))
// The menu is passed as a raw handle, not a CMenu. When a menu closes, the flags arrive as 0xFFFF
// and the handle as null.
#define ON_WM_MENUSELECT() \
    AFX_WM(WM_MENUSELECT, t_->OnMenuSelect(LOWORD(c_.wParam), HIWORD(c_.wParam), reinterpret_cast<HMENU>(c_.lParam)))
#define ON_WM_ENTERIDLE() \
    AFX_WM(WM_ENTERIDLE, t_->OnEnterIdle((UINT)c_.wParam, CWnd::FromHandle(reinterpret_cast<HWND>(c_.lParam))))
#define ON_WM_QUERYNEWPALETTE() AFX_WM(WM_QUERYNEWPALETTE, c_.result = t_->OnQueryNewPalette())
#define ON_WM_PALETTECHANGED() \
    AFX_WM(WM_PALETTECHANGED, t_->OnPaletteChanged(CWnd::FromHandle(reinterpret_cast<HWND>(c_.wParam))))
#define ON_WM_SYSCOLORCHANGE() AFX_WM(WM_SYSCOLORCHANGE, t_->OnSysColorChange())
// wParam is passed whole, and Windows uses its low four bits itself, so a handler must mask with
// 0xFFF0 before comparing with an SC_ value.
#define ON_WM_SYSCOMMAND() AFX_WM(WM_SYSCOMMAND, t_->OnSysCommand((UINT)c_.wParam, c_.lParam))
#define ON_WM_TIMER() AFX_WM(WM_TIMER, t_->OnTimer((UINT_PTR)c_.wParam))
// The position is meaningful only for the thumb codes and is a signed 16-bit number. lParam is
// null when the message comes from the window's own scroll bar rather than a control.
#define ON_WM_HSCROLL()                                                                         \
    AFX_WM(WM_HSCROLL, t_->OnHScroll(LOWORD(c_.wParam), (short)HIWORD(c_.wParam),              \
                                     reinterpret_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(c_.lParam)))))
#define ON_WM_VSCROLL()                                                                         \
    AFX_WM(WM_VSCROLL, t_->OnVScroll(LOWORD(c_.wParam), (short)HIWORD(c_.wParam),              \
                                     reinterpret_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(c_.lParam)))))
// While the mouse is captured the point can lie outside the client area, so its coordinates may be
// negative; the signed casts in AFX_PT_ preserve that.
#define ON_WM_MOUSEMOVE() AFX_WM(WM_MOUSEMOVE, t_->OnMouseMove((UINT)c_.wParam, AFX_PT_(c_.lParam)))
#define ON_WM_LBUTTONDOWN() AFX_WM(WM_LBUTTONDOWN, t_->OnLButtonDown((UINT)c_.wParam, AFX_PT_(c_.lParam)))
#define ON_WM_LBUTTONUP() AFX_WM(WM_LBUTTONUP, t_->OnLButtonUp((UINT)c_.wParam, AFX_PT_(c_.lParam)))
// Double-click messages reach only windows whose class has the CS_DBLCLKS style; others get a
// second button-down instead.
#define ON_WM_LBUTTONDBLCLK() AFX_WM(WM_LBUTTONDBLCLK, t_->OnLButtonDblClk((UINT)c_.wParam, AFX_PT_(c_.lParam)))
#define ON_WM_RBUTTONDOWN() AFX_WM(WM_RBUTTONDOWN, t_->OnRButtonDown((UINT)c_.wParam, AFX_PT_(c_.lParam)))
#define ON_WM_RBUTTONUP() AFX_WM(WM_RBUTTONUP, t_->OnRButtonUp((UINT)c_.wParam, AFX_PT_(c_.lParam)))
#define ON_WM_RBUTTONDBLCLK() AFX_WM(WM_RBUTTONDBLCLK, t_->OnRButtonDblClk((UINT)c_.wParam, AFX_PT_(c_.lParam)))
#define ON_WM_MBUTTONDOWN() AFX_WM(WM_MBUTTONDOWN, t_->OnMButtonDown((UINT)c_.wParam, AFX_PT_(c_.lParam)))
#define ON_WM_MBUTTONUP() AFX_WM(WM_MBUTTONUP, t_->OnMButtonUp((UINT)c_.wParam, AFX_PT_(c_.lParam)))
// The low word holds the MK_ flags and the high word a signed turn: wParam 0xFF880004 gives
// MK_SHIFT and -120, one notch towards the user. The point is in screen coordinates, unlike that
// of the button messages.
#define ON_WM_MOUSEWHEEL()                                                                      \
    AFX_WM(WM_MOUSEWHEEL, c_.result = t_->OnMouseWheel(LOWORD(c_.wParam), (short)HIWORD(c_.wParam), AFX_PT_(c_.lParam)))
// Windows sends this once for each TrackMouseEvent request, so tracking has to be asked for again
// after it.
#define ON_WM_MOUSELEAVE() AFX_WM(WM_MOUSELEAVE, t_->OnMouseLeave())
// A nonzero result tells Windows that the cursor is set and ends the processing; zero lets it go
// on.
#define ON_WM_SETCURSOR()                                                                       \
    AFX_WM(WM_SETCURSOR, c_.result = t_->OnSetCursor(CWnd::FromHandle(reinterpret_cast<HWND>(c_.wParam)), \
                                                     LOWORD(c_.lParam), HIWORD(c_.lParam)))
// The window gaining the capture comes in lParam, whereas the focus messages carry theirs in
// wParam.
#define ON_WM_CAPTURECHANGED() \
    AFX_WM(WM_CAPTURECHANGED, t_->OnCaptureChanged(CWnd::FromHandle(reinterpret_cast<HWND>(c_.lParam))))
// The low word is the repeat count and the high word the flags: lParam 0x401E0001 gives a count of
// 1 and flags 0x401E, that is scan code 0x1E with 0x4000 set because the key was already down.
#define ON_WM_KEYDOWN() \
    AFX_WM(WM_KEYDOWN, t_->OnKeyDown((UINT)c_.wParam, LOWORD(c_.lParam), HIWORD(c_.lParam)))
#define ON_WM_KEYUP() AFX_WM(WM_KEYUP, t_->OnKeyUp((UINT)c_.wParam, LOWORD(c_.lParam), HIWORD(c_.lParam)))
// The first argument is a character, not a virtual key: the A key gives 0x41 to OnKeyDown but 0x61
// to OnChar when it types a small a.
#define ON_WM_CHAR() AFX_WM(WM_CHAR, t_->OnChar((UINT)c_.wParam, LOWORD(c_.lParam), HIWORD(c_.lParam)))
#define ON_WM_SYSKEYDOWN() \
    AFX_WM(WM_SYSKEYDOWN, t_->OnSysKeyDown((UINT)c_.wParam, LOWORD(c_.lParam), HIWORD(c_.lParam)))
#define ON_WM_SYSKEYUP() AFX_WM(WM_SYSKEYUP, t_->OnSysKeyUp((UINT)c_.wParam, LOWORD(c_.lParam), HIWORD(c_.lParam)))
#define ON_WM_GETDLGCODE() AFX_WM(WM_GETDLGCODE, c_.result = t_->OnGetDlgCode())
// The point is in screen coordinates. A menu asked for by keyboard comes with lParam -1, which
// unpacks to (-1, -1), so the handler must choose a place itself.
#define ON_WM_CONTEXTMENU()                                                                     \
    AFX_WM(WM_CONTEXTMENU, t_->OnContextMenu(CWnd::FromHandle(reinterpret_cast<HWND>(c_.wParam)), AFX_PT_(c_.lParam)))
// The entry does not release the handle; the handler has to call DragFinish once it has read the
// files.
#define ON_WM_DROPFILES() AFX_WM(WM_DROPFILES, t_->OnDropFiles(reinterpret_cast<HDROP>(c_.wParam)))
// The handler returns nothing, so a second statement reports the message as processed after it has
// run.
#define ON_WM_DRAWITEM() \
    AFX_WM(WM_DRAWITEM, t_->OnDrawItem((int)c_.wParam, reinterpret_cast<LPDRAWITEMSTRUCT>(c_.lParam)); c_.result = TRUE)
#define ON_WM_MEASUREITEM() \
    AFX_WM(WM_MEASUREITEM, t_->OnMeasureItem((int)c_.wParam, reinterpret_cast<LPMEASUREITEMSTRUCT>(c_.lParam)); c_.result = TRUE)
// Expands to the bare call so that each entry below can cast the returned brush to the message
// result; it needs the t_ and c_ of the surrounding lambda.
#define AFX_CTLCOLOR_(kind) \
    t_->OnCtlColor(CDC::FromHandle(reinterpret_cast<HDC>(c_.wParam)), CWnd::FromHandle(reinterpret_cast<HWND>(c_.lParam)), kind)
// One line in a map yields six entries, because Windows has a separate message for each kind of
// control; the last argument tells the shared handler which it was. Read-only and disabled edit
// controls arrive as CTLCOLOR_STATIC.
#define ON_WM_CTLCOLOR()                                                                        \
    AFX_WM(WM_CTLCOLOREDIT, c_.result = (LRESULT)AFX_CTLCOLOR_(CTLCOLOR_EDIT))            \
    AFX_WM(WM_CTLCOLORSTATIC, c_.result = (LRESULT)AFX_CTLCOLOR_(CTLCOLOR_STATIC))        \
    AFX_WM(WM_CTLCOLORLISTBOX, c_.result = (LRESULT)AFX_CTLCOLOR_(CTLCOLOR_LISTBOX))      \
    AFX_WM(WM_CTLCOLORBTN, c_.result = (LRESULT)AFX_CTLCOLOR_(CTLCOLOR_BTN))              \
    AFX_WM(WM_CTLCOLORDLG, c_.result = (LRESULT)AFX_CTLCOLOR_(CTLCOLOR_DLG))              \
    AFX_WM(WM_CTLCOLORSCROLLBAR, c_.result = (LRESULT)AFX_CTLCOLOR_(CTLCOLOR_SCROLLBAR))
// The string may be null, so a handler must test it before comparing it.
#define ON_WM_SETTINGCHANGE() \
    AFX_WM(WM_SETTINGCHANGE, t_->OnSettingChange((UINT)c_.wParam, reinterpret_cast<LPCTSTR>(c_.lParam)))
#define ON_WM_CANCELMODE() AFX_WM(WM_CANCELMODE, t_->OnCancelMode())
#define ON_WM_QUERYENDSESSION() AFX_WM(WM_QUERYENDSESSION, c_.result = t_->OnQueryEndSession())
// The argument is FALSE when the session is not ending after all, so clean-up has to depend on it.
#define ON_WM_ENDSESSION() AFX_WM(WM_ENDSESSION, t_->OnEndSession((BOOL)c_.wParam))
#define ON_WM_CHILDACTIVATE() AFX_WM(WM_CHILDACTIVATE, t_->OnChildActivate())
// Windows sends wParam as the child being left and lParam as the one entered, and the handler gets
// them the other way round. On a switch from A to B, A is called with (FALSE, B, A) and B with
// (TRUE, B, A).
#define ON_WM_MDIACTIVATE()                                                                     \
    AFX_WM(WM_MDIACTIVATE, t_->OnMDIActivate(t_->m_hWnd == reinterpret_cast<HWND>(c_.lParam),   \
                                              CWnd::FromHandle(reinterpret_cast<HWND>(c_.lParam)), \
                                              CWnd::FromHandle(reinterpret_cast<HWND>(c_.wParam))))

// CTLCOLOR_* kinds passed to OnCtlColor.
#ifndef CTLCOLOR_MSGBOX
#define CTLCOLOR_MSGBOX 0
// Each kind equals its message number less WM_CTLCOLORMSGBOX, 0x0132: WM_CTLCOLORSTATIC, 0x0138,
// gives 6.
#define CTLCOLOR_EDIT 1
#define CTLCOLOR_LISTBOX 2
#define CTLCOLOR_BTN 3
#define CTLCOLOR_DLG 4
#define CTLCOLOR_SCROLLBAR 5
#define CTLCOLOR_STATIC 6
#endif
