// Prompts for tests: messages are recorded (their string, argument and words) and answered with answer, beeps counted, reported
// errors kept in their own words, Page Setup answered with pageSetupConfirmed, and file dialogs
// handed to fileDialog (none: cancelled). Installs itself for its lifetime and then puts back the
// prompts installed before it.
#pragma once

#include "document/Prompts.h"

#include <afxdlgs.h>

#include <functional>
#include <string>
#include <vector>

class CTestPrompts : public CPrompts {
public:
    struct Message {
        UINT id;
        std::string argument;
        UINT type = 0;  // the buttons and icon asked for
        std::string text;  // the words shown
    };

    CTestPrompts();
    ~CTestPrompts() override;
    CTestPrompts(const CTestPrompts&) = delete;
    CTestPrompts& operator=(const CTestPrompts&) = delete;

    int ShowMessage(UINT stringId, UINT type, LPCSTR argument) override;
    int ShowText(LPCSTR text, UINT type, UINT helpId) override;
    void ReportError(CException& e, UINT type) override;
    void Beep(UINT type) override;
    bool RunPageSetup(CPrinterSettings& settings) override;
    INT_PTR RunFileDialog(CFileDialog& dlg) override;

    // The words of the messages shown so far, in order.
    std::vector<std::string> Texts() const;

    std::vector<Message> messages;
    int answer = IDYES;
    int beeps = 0;
    std::vector<std::string> errors;
    bool pageSetupConfirmed = false;
    std::function<INT_PTR(CFileDialog&)> fileDialog;
    // Runs while each message is up, before it is answered.
    std::function<void()> onMessage;

private:
    CPrompts* m_previous;
};
