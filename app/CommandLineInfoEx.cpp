/*
 * Repeats the framework's own parsing steps, ending with ParseLast, which needs the file name
 * already stored.
 */
#include "app/CommandLineInfoEx.h"

void CCommandLineInfoEx::ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast) {
    if (bFlag) {
        ParseParamFlag(pszParam);
    } else {
        ParseParamNotFlag(pszParam);
        m_fileNames.Add(pszParam);
    }
    ParseLast(bLast);
}
