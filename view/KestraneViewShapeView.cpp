// The drawing view as its shapes and its editing context see it.
#include "view/KestraneView.h"

#include "view/ClipboardCommands.h"
#include "view/ViewShapeSite.h"

CShapeView& CKestraneView::GetShapeView() { return *m_shapeView; }

void CKestraneView::RepaintNow() {
    if (GetSafeHwnd() != nullptr) UpdateWindow();
}

// A new pick starts the duplicate offset over.
void CKestraneView::OnShapeSelectionChanged() { m_clipboard->ResetDuplicateOffset(); }
