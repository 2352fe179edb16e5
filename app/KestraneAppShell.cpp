// Registration of the program's document types under HKEY_CLASSES_ROOT, so that the shell shows
// their icons and opens and prints them through the running program by DDE. It runs at every
// start-up, so moving the program and starting it once repairs the shell commands.
#include "app/KestraneApp.h"
#include "app/ShellRegistration.h"

void CKestraneApp::RegisterDocumentType(CDocTemplate* pTemplate, int nIconIndex, UINT nVerbs, LPCSTR lpszDdeApp) {
    if (pTemplate == nullptr) return;
    DocTypeStrings strings;
    pTemplate->GetDocString(strings.windowTitle, CDocTemplate::windowTitle);
    pTemplate->GetDocString(strings.filterExt, CDocTemplate::filterExt);
    pTemplate->GetDocString(strings.fileTypeId, CDocTemplate::regFileTypeId);
    if (!pTemplate->GetDocString(strings.fileTypeName, CDocTemplate::regFileTypeName)) {
        strings.fileTypeName = strings.fileTypeId;
    }
    RegisterShellDocumentType(strings, nIconIndex, nVerbs, lpszDdeApp);
}

void CKestraneApp::RegisterExtraDocumentType(UINT nIDDocString, int nIconIndex, UINT nVerbs, LPCSTR lpszDdeApp) {
    CString docString;
    docString.LoadString(nIDDocString);
    DocTypeStrings strings;
    AfxExtractSubString(strings.windowTitle, docString, CDocTemplate::windowTitle);
    AfxExtractSubString(strings.filterExt, docString, CDocTemplate::filterExt);
    AfxExtractSubString(strings.fileTypeId, docString, CDocTemplate::regFileTypeId);
    if (!AfxExtractSubString(strings.fileTypeName, docString, CDocTemplate::regFileTypeName)) {
        strings.fileTypeName = strings.fileTypeId;
    }
    RegisterShellDocumentType(strings, nIconIndex, nVerbs, lpszDdeApp);
}
