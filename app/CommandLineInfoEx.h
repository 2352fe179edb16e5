// CCommandLineInfoEx: the framework's command-line reading plus the list of every file argument
// in the order given (the framework keeps only the first), so that start-up can open them all.
#pragma once

#include <afxwin.h>
#include <afxcoll.h>

class CCommandLineInfoEx : public CCommandLineInfo {
public:
    CCommandLineInfoEx() = default;

    void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast) override;

    CStringArray m_fileNames;
};
