// CAttributeEditorDialogs: the attribute editors of the drawing document's commands done by the
// shell's dialogs. The application installs one at start-up. The colour chooser is the program's
// colour dialog; the pattern editor is the "Edit Pattern" dialog, with the active drawing's
// palette and patterns in its menus; the dash style and gradient editors are not part of the
// program yet and answer as cancelled.
#pragma once

#include "document/AttributeEditors.h"

class CAttributeEditorDialogs : public CAttributeEditors {
public:
    bool ChooseColor(COLORREF& color) override;
    bool EditLineStyle(CKestraneDoc& doc, uint8_t* record) override;
    bool EditPattern(HBITMAP& bitmap) override;
    int EditGradient(CKestraneDoc& doc, CGradientPack& gradient, int mode) override;
};
