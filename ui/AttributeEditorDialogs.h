// CAttributeEditorDialogs: the attribute editors of the drawing document's commands done by the
// shell's dialogs. The application installs one at start-up: the program's colour dialog, the
// dash style editor, the "Edit Pattern" dialog (with the active drawing's palette and patterns in
// its menus) and the gradient dialog.
#pragma once

#include "document/AttributeEditors.h"

class CAttributeEditorDialogs : public CAttributeEditors {
public:
    bool ChooseColor(COLORREF& color) override;
    bool EditLineStyle(CKestraneDoc& doc, uint8_t* record) override;
    bool EditPattern(HBITMAP& bitmap) override;
    int EditGradient(CKestraneDoc& doc, CGradientPack& gradient, int mode) override;
};
