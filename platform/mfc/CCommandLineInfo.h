// CCommandLineInfo: what the command line asks the program to do. ParseParam receives each
// parameter in order (flags without their leading '/' or '-'); the shell command starts as
// FileNew and becomes FileOpen with a file name, FilePrint with "/p", FilePrintTo with "/pt"
// (file, printer, driver, port), FileDDE with "/dde".
#pragma once

#include <afx.h>

#include <vector>

class CCommandLineInfo : public CObject {
public:
    CCommandLineInfo() = default;
    ~CCommandLineInfo() override = default;

    virtual void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast);

    BOOL m_bShowSplash = TRUE;
    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;
    enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppRegister, AppUnregister, FileNothing = -1 }
        m_nShellCommand = FileNew;
    CString m_strFileName;
    CString m_strPrinterName;
    CString m_strDriverName;
    CString m_strPortName;

protected:
    void ParseParamFlag(const char* pszParam);
    void ParseParamNotFlag(const char* pszParam);
    void ParseLast(BOOL bLast);
};

// Splits a command line as the C run-time does: blanks separate, double quotes group, and
// backslashes escape quotes only before one.
void AfxSplitCommandLine(LPCSTR lpszCmdLine, std::vector<CString>& args);
