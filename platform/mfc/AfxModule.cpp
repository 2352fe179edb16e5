/*
 * Keeps one module state for the program and reads its handles and name through it, falling back
 * to the executable's module or an empty name where nothing was set.
 */
#include "AfxModule.h"

AFX_MODULE_STATE* AFXAPI AfxGetModuleState() {
    // Built at the first call, so static initialisers elsewhere can use it too.
    static AFX_MODULE_STATE state;
    return &state;
}

HINSTANCE AFXAPI AfxGetInstanceHandle() {
    AFX_MODULE_STATE* state = AfxGetModuleState();
    if (state->m_hCurrentInstanceHandle == nullptr) state->m_hCurrentInstanceHandle = ::GetModuleHandleA(nullptr);
    return state->m_hCurrentInstanceHandle;
}

HINSTANCE AFXAPI AfxGetResourceHandle() {
    AFX_MODULE_STATE* state = AfxGetModuleState();
    return state->m_hCurrentResourceHandle != nullptr ? state->m_hCurrentResourceHandle : AfxGetInstanceHandle();
}

void AFXAPI AfxSetResourceHandle(HINSTANCE hInstResource) {
    // Null brings back the fallback to AfxGetInstanceHandle.
    AfxGetModuleState()->m_hCurrentResourceHandle = hInstResource;
}

LPCSTR AFXAPI AfxGetAppName() {
    LPCSTR name = AfxGetModuleState()->m_lpszCurrentAppName;
    return name != nullptr ? name : "";
}
