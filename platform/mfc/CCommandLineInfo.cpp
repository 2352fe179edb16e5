/*
 * Turns a command line into a shell command plus file and printer names. AfxSplitCommandLine cuts
 * the raw text into arguments; ParseParam takes one parameter at a time, sorted by bFlag into
 * switches and names, and collects the outcome in the members. Parameters must come in their
 * original order, with bLast set on the final one, because the meaning of a name depends on what
 * came before it and the closing step runs only then.
 */
#include "CCommandLineInfo.h"

#include <string>

void CCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast) {
    if (bFlag) {
        ParseParamFlag(pszParam);
    } else {
        ParseParamNotFlag(pszParam);
    }
    ParseLast(bLast);
}

void CCommandLineInfo::ParseParamFlag(const char* pszParam) {
    // Comparison is on the whole word without regard to case, and an unknown flag changes nothing.
    if (lstrcmpiA(pszParam, "pt") == 0) {
        m_nShellCommand = FilePrintTo;
    } else if (lstrcmpiA(pszParam, "p") == 0) {
        m_nShellCommand = FilePrint;
    } else if (lstrcmpiA(pszParam, "Register") == 0 || lstrcmpiA(pszParam, "Regserver") == 0) {
        m_nShellCommand = AppRegister;
    } else if (lstrcmpiA(pszParam, "Unregister") == 0 || lstrcmpiA(pszParam, "Unregserver") == 0) {
        m_nShellCommand = AppUnregister;
    } else if (lstrcmpiA(pszParam, "dde") == 0) {
        m_nShellCommand = FileDDE;
    } else if (lstrcmpiA(pszParam, "Embedding") == 0) {
        m_bRunEmbedded = TRUE;
        m_bShowSplash = FALSE;
    } else if (lstrcmpiA(pszParam, "Automation") == 0) {
        m_bRunAutomated = TRUE;
        m_bShowSplash = FALSE;
    }
}

void CCommandLineInfo::ParseParamNotFlag(const char* pszParam) {
    // Names fill the first empty slot: "/pt a.txt Laser drv LPT1:" sets file, printer, driver and
    // port in turn. Without a preceding /pt a second name is dropped, as is any name beyond the
    // port.
    if (m_strFileName.IsEmpty()) {
        m_strFileName = pszParam;
    } else if (m_nShellCommand == FilePrintTo && m_strPrinterName.IsEmpty()) {
        m_strPrinterName = pszParam;
    } else if (m_nShellCommand == FilePrintTo && m_strDriverName.IsEmpty()) {
        m_strDriverName = pszParam;
    } else if (m_nShellCommand == FilePrintTo && m_strPortName.IsEmpty()) {
        m_strPortName = pszParam;
    }
}

void CCommandLineInfo::ParseLast(BOOL bLast) {
    // Decided only at the end, since a later flag may still choose the command; "a.txt /p" must
    // stay FilePrint.
    if (bLast && m_nShellCommand == FileNew && !m_strFileName.IsEmpty()) m_nShellCommand = FileOpen;
    if (bLast) m_bShowSplash = m_bShowSplash && !m_bRunEmbedded && !m_bRunAutomated;
}

void AfxSplitCommandLine(LPCSTR lpszCmdLine, std::vector<CString>& args) {
    args.clear();
    if (lpszCmdLine == nullptr) return;
    const char* p = lpszCmdLine;
    for (;;) {
        while (*p == ' ' || *p == '\t') ++p;
        if (*p == '\0') break;
        std::string arg;
        bool inQuotes = false;
        while (*p != '\0' && (inQuotes || (*p != ' ' && *p != '\t'))) {
            int backslashes = 0;
            while (*p == '\\') {
                ++backslashes;
                ++p;
            }
            // Before a quote, each pair of backslashes yields one, and an odd one left over makes
            // the quote literal. Three backslashes and a quote give 3 / 2 = 1 backslash and a
            // quote character.
            if (*p == '"') {
                arg.append(static_cast<size_t>(backslashes / 2), '\\');
                if (backslashes % 2 == 1) {
                    arg += '"';
                } else if (inQuotes && p[1] == '"') {
                    arg += '"';
                    ++p;
                } else {
                    inQuotes = !inQuotes;
                }
                ++p;
            } else {
                arg.append(static_cast<size_t>(backslashes), '\\');
                // After a run of backslashes p may stand on the end or on a separating blank;
                // neither may be taken into the argument.
                if (*p != '\0' && (inQuotes || (*p != ' ' && *p != '\t'))) arg += *p++;
            }
        }
        // Reached for a bare pair of quotes as well, which yields an empty argument.
        args.push_back(CString(arg.c_str()));
    }
}
