// Registration of the program's document types under HKEY_CLASSES_ROOT, so that the shell shows
// their icons and opens and prints them through the running program by DDE. It runs at every
// start-up, so moving the program and starting it once repairs the shell commands.
#include "app/KestraneApp.h"
#include "app/ShellRegistration.h"

#include <string>

namespace {

// Field n of a newline-separated document string (empty when missing).
bool ExtractField(const CString& docString, int n, CString& field) {
    std::string s(docString.GetString());
    size_t start = 0;
    for (int i = 0; i < n; ++i) {
        size_t nl = s.find('\n', start);
        if (nl == std::string::npos) {
            field.Empty();
            return false;
        }
        start = nl + 1;
    }
    size_t end = s.find('\n', start);
    field = s.substr(start, end == std::string::npos ? std::string::npos : end - start).c_str();
    return true;
}

}  // namespace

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
    ExtractField(docString, CDocTemplate::windowTitle, strings.windowTitle);
    ExtractField(docString, CDocTemplate::filterExt, strings.filterExt);
    ExtractField(docString, CDocTemplate::regFileTypeId, strings.fileTypeId);
    if (!ExtractField(docString, CDocTemplate::regFileTypeName, strings.fileTypeName)) {
        strings.fileTypeName = strings.fileTypeId;
    }
    RegisterShellDocumentType(strings, nIconIndex, nVerbs, lpszDdeApp);
}
