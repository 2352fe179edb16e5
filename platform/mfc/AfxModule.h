// The module state the framework keeps for the running program: which module is the program
// (instance handle) and which module resources are loaded from (resource handle). Both default
// to the executable's module; the application object may replace them at start-up.
#pragma once

#include "AfxTypes.h"

struct AFX_MODULE_STATE {
    HINSTANCE m_hCurrentInstanceHandle = nullptr;
    HINSTANCE m_hCurrentResourceHandle = nullptr;
    LPCSTR m_lpszCurrentAppName = nullptr;
    CWinApp* m_pCurrentWinApp = nullptr;
    // Shows a message for CException::ReportError; the window layer routes it through the
    // application object. Null: a plain message box owned by no window.
    int (*m_pfnMessageBox)(LPCSTR lpszText, UINT nType, UINT nIDHelp) = nullptr;
};

AFX_MODULE_STATE* AFXAPI AfxGetModuleState();
HINSTANCE AFXAPI AfxGetInstanceHandle();
HINSTANCE AFXAPI AfxGetResourceHandle();
void AFXAPI AfxSetResourceHandle(HINSTANCE hInstResource);
LPCSTR AFXAPI AfxGetAppName();
