// The program's entry: the one application object, and WinMain handing control to the
// framework, which runs InitInstance, the message loop and ExitInstance.
#include "app/KestraneApp.h"

CKestraneApp theApp;

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
    return AfxWinMain(hInstance, hPrevInstance, lpCmdLine, nCmdShow);
}
