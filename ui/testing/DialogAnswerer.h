// Answers the modal dialogs a test opens: while it lives, every dialog the thread activates is
// handed to the answer (which reads it and posts its closing command) and counted.
#pragma once

#include <windows.h>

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
    HHOOK m_hook = nullptr;
};
