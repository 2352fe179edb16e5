// Answers the modal dialogs a test opens: while it lives, every dialog the thread activates is
// handed to the answer (which reads it and posts its closing command) and counted. Answerers
// nest: only the newest one living answers, and the one before answers again once it ends. One
// thread only.
#pragma once

#include <afxwin.h>

#include <functional>

class DialogAnswerer {
public:
    explicit DialogAnswerer(std::function<void(HWND)> answer);
    ~DialogAnswerer();
    DialogAnswerer(const DialogAnswerer&) = delete;
    DialogAnswerer& operator=(const DialogAnswerer&) = delete;

    int m_shown = 0;

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);

    std::function<void(HWND)> m_answer;
    DialogAnswerer* m_previous;
};

// The program's dialog object behind a window, or nullptr when the window is another kind.
template <class Dialog>
Dialog* DialogOf(HWND hWnd) {
    return dynamic_cast<Dialog*>(CWnd::FromHandlePermanent(hWnd));
}
