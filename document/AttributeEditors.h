// The attribute editors that the drawing document's commands run: the colour dialog, the dash
// style editor, the pattern editor and the gradient dialog. They are dialogs of the shell, above
// the document: the application installs them at start-up. Until one is installed every editor
// answers as if the user cancelled.
#pragma once

#include "shapes/InstalledService.h"

#include <windows.h>

#include <cstdint>

class CGradientPack;
class CKestraneDoc;

class CAttributeEditors : public CInstalledService<CAttributeEditors> {
public:
    // The gradient dialog's result that asks for the gradient to be applied to the selection.
    static constexpr int kApplyResult = 0xA100;

    virtual ~CAttributeEditors() = default;

    // The colour dialog starting at color; true with the chosen colour when confirmed.
    virtual bool ChooseColor(COLORREF& color) = 0;
    // Edits the 16-byte dash record in place; true when confirmed.
    virtual bool EditLineStyle(CKestraneDoc& doc, uint8_t* record) = 0;
    // The pattern editor on a copy of a pattern. When confirmed: true, and bitmap is the edited
    // bitmap (the caller deletes it; the editor deletes the one it was given if it replaced it).
    virtual bool EditPattern(HBITMAP& bitmap) = 0;
    // The gradient dialog on gradient, in mode 0 (a new gradient) or 1 (editing one in place);
    // the dialog's result (IDOK, kApplyResult or another).
    virtual int EditGradient(CKestraneDoc& doc, CGradientPack& gradient, int mode) = 0;
};
