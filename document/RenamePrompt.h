// The shell's rename dialog as the document asks it for a free name (of a layer or a report):
// the application installs the dialog at start-up. Until one is installed, asking raises
// CNotSupportedException rather than inventing a name.
#pragma once

#include "shapes/InstalledService.h"

#include <afx.h>

class CRenamePrompt : public CInstalledService<CRenamePrompt> {
public:
    virtual ~CRenamePrompt() = default;
    // Shows name for editing with the word of string wordId; false when the user cancels.
    virtual BOOL AskName(CString& name, UINT wordId) = 0;
};
