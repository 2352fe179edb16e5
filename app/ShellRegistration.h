// Writing one document type's shell entries under HKEY_CLASSES_ROOT: the type key with its
// name, the default icon, the open (and print and print-to) commands with their DDE forms, and
// the extension's association when the extension is free or already this type's.
#pragma once

#include <afxwin.h>

struct DocTypeStrings {
    CString windowTitle;   // empty: the DDE form of the commands
    CString filterExt;     // ".kd4"
    CString fileTypeId;    // "Kestrane.Drawing"; nothing is registered without it
    CString fileTypeName;  // "Kestrane v.4.x Drawing"
};

enum : UINT { kVerbOpen = 1, kVerbPrint = 2, kVerbNewFile = 4 };

// Sets a key's default value (no value name) or a named value of the key (created when
// missing, the text stored with its terminating zero). True on success.
bool SetClassesRootKey(LPCSTR lpszKey, LPCSTR lpszValue, LPCSTR lpszValueName = nullptr);

// The program path as registered: the module's full long path, in double quotes so that the
// shell reads a path with blanks as one word.
CString RegisteredProgramPath();

// Registers one type; the first failing write ends it silently.
void RegisterShellDocumentType(const DocTypeStrings& strings, int nIconIndex, UINT nVerbs, LPCSTR lpszDdeApp);
