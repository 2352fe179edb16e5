// Any dialog with a script that runs once the dialog is up (after its initialisation, from its
// own message queue): the script acts through the controls as the user would. Run() closes the
// dialog with Cancel after the script unless the script closed it, and returns how it closed.
#pragma once

#include <afxwin.h>

#include <functional>
#include <string>
#include <utility>

template <class Dialog>
class ScriptedDialog : public Dialog {
public:
    template <class... Args>
    explicit ScriptedDialog(Args&&... args) : Dialog(std::forward<Args>(args)...) {}

    INT_PTR Run(std::function<void(ScriptedDialog&)> script) {
        m_script = std::move(script);
        return this->DoModal();
    }

    void Click(int id) {
        this->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Item(id)));
    }
    // A radio or check box set as a click would leave it, with its notification.
    void Check(int id, bool on = true) {
        ::SendMessageA(Item(id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
        Click(id);
    }
    bool Checked(int id) const { return ::SendMessageA(Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    // Replaces the text as typing would (the edit tells the dialog of the change).
    void Type(int id, const char* text) { ::SetWindowTextA(Item(id), text); }
    // The edit loses the focus, as when the user moves on.
    void Leave(int id) {
        this->SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), reinterpret_cast<LPARAM>(Item(id)));
    }
    std::string Text(int id) const {
        char text[256] = {0};
        ::GetWindowTextA(Item(id), text, sizeof(text));
        return text;
    }
    std::string Title() const {
        char text[256] = {0};
        ::GetWindowTextA(this->m_hWnd, text, sizeof(text));
        return text;
    }
    // The control's own visibility (the dialog itself may not be shown yet).
    bool Shown(int id) const { return (::GetWindowLongA(Item(id), GWL_STYLE) & WS_VISIBLE) != 0; }
    bool Enabled(int id) const { return ::IsWindowEnabled(Item(id)) != FALSE; }
    bool Focused(int id) const { return ::GetFocus() == Item(id); }
    // Whether OK left the dialog open.
    bool StillOpen() { return ::IsWindow(this->m_hWnd) && this->ContinueModal(); }
    HWND Item(int id) const { return ::GetDlgItem(this->m_hWnd, id); }

protected:
    BOOL OnInitDialog() override {
        const BOOL result = Dialog::OnInitDialog();
        this->PostMessage(WM_APP);
        return result;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_APP && m_script) {
            auto script = std::move(m_script);
            m_script = nullptr;
            script(*this);
            this->PostMessage(WM_COMMAND, IDCANCEL);
            return 0;
        }
        return Dialog::WindowProc(message, wParam, lParam);
    }

private:
    std::function<void(ScriptedDialog&)> m_script;
};
