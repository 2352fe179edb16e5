// CPrompts: the messages, beeps and common dialogs of the drawing document and the shell, behind
// one seam. Each waits on or sounds for the user, so tests install a double that records them and
// answers as told. This class's own members are the real ones: the application installs one at
// start-up, and they answer too while nothing is installed.
#pragma once

#include "shapes/InstalledService.h"

#include <afx.h>

class CFileDialog;
class CPrinterSettings;

class CPrompts : public CInstalledService<CPrompts> {
public:
    virtual ~CPrompts() = default;
    // The installed prompts, else the program's own.
    static CPrompts& Current();

    // A message box of string stringId (formatted with argument when given) with type's buttons
    // and icon; the button pressed.
    virtual int ShowMessage(UINT stringId, UINT type, LPCSTR argument);
    // A message box of text already in its words (a question built of several strings, a
    // failure named by the framework); helpId names the string it was made from. The button
    // pressed.
    virtual int ShowText(LPCSTR text, UINT type, UINT helpId);
    // A failure reported to the user in the exception's own words.
    virtual void ReportError(CException& e, UINT type);
    // The beep of a command that cannot be carried out (a MessageBeep sound type).
    virtual void Beep(UINT type);
    // The Page Setup dialog on a drawing's printer settings; whether the user confirmed.
    virtual bool RunPageSetup(CPrinterSettings& settings);
    // A file dialog, open or save; IDOK when the user confirmed a name.
    virtual INT_PTR RunFileDialog(CFileDialog& dlg);
};
