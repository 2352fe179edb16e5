// The drawing's saved views: adding and deleting one as the user does.
#include "document/KestraneDoc.h"

// Takes the view (owned from then on).
void CKestraneDoc::AddSavedView(CSavedView* view) {
    m_savedViews.InsertByShortcut(view);
    SetModifiedFlag(TRUE);
}

void CKestraneDoc::DeleteSavedView(int index) {
    m_savedViews.DeleteAt(index);
    SetModifiedFlag(TRUE);
}

void CKestraneDoc::DeleteAllSavedViews() {
    m_savedViews.DeleteAll();
    SetModifiedFlag(TRUE);
}
