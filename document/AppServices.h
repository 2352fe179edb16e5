// What a drawing document asks of the application while it builds a new drawing: the memory
// check, the next untitled name, the "DocumentDefaults" values (category flags and display
// switches) and the loading of a category's stored data block; and, for its files, the
// remove-links-on-open preference and the Save As dialog. The application object
// implements it and installs it at start-up (Install(this)); tests install a double.
//
// Until one is installed a new drawing takes no stored defaults: the memory check passes, the
// framework's title stays, every category and switch reads as unset except "SnapToObject",
// which reads as set, as in an empty profile.
#pragma once

#include "document/DocumentDefaults.h"
#include "shapes/InstalledService.h"

#include <afx.h>

class CKestraneDoc;

// A category serializer of the drawing document (DocumentDefaults.h): stores or loads the
// category's settings by the archive's direction.
using DocumentDefaultSerializer = void (*)(CKestraneDoc& doc, CArchive& ar);

class CAppServices : public CInstalledService<CAppServices> {
public:
    virtual ~CAppServices() = default;

    // False (after telling the user) when there is too little memory to make a drawing.
    virtual bool CheckMemory() = 0;
    // "Untitled-1", "Untitled-2", ...
    virtual CString GetNextUntitledName() = 0;
    // Whether the "DocumentDefaults" value of this name is set: a category's flag ("LineSettings",
    // ...) or a switch ("HideGridLines", "HidePageBreaks", "ShowRulers", "SnapToObject").
    virtual bool IsDocumentDefaultSet(LPCSTR valueName) = 0;
    // Runs the serializer over the stored data block of the category (value category + "Data")
    // on a loading archive; false when no block is stored. A damaged block raises the
    // serializer's archive exception.
    virtual bool LoadDocumentDefault(LPCSTR category, CKestraneDoc* doc, DocumentDefaultSerializer serializer) = 0;
    // Whether a drawing read from the archive form drops its links (the preference is on at
    // every start).
    virtual bool RemoveLinksOnOpen() { return true; }
    // The Save As dialog showing path and the types of filter ("name|*.ext|...||"), titled title
    // (null: the dialog's own "Save As"); true, with the chosen path and the 1-based index of the
    // chosen type, when confirmed.
    virtual bool RunSaveAsDialog(CString& /*path*/, int& /*type*/, LPCSTR /*filter*/, LPCSTR /*title*/ = nullptr) {
        return false;
    }
};
