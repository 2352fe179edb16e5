// The drawing's saved views: the order the shortcuts keep, the shortcut a new view is offered,
// deleting one or all.
#include "document/KestraneDoc.h"

// Takes the view (owned from then on). A view with a shortcut goes before the first view without
// one or with a higher one, so that the views with shortcuts lead in rising order; a view without
// one goes last.
void CKestraneDoc::AddSavedView(CSavedView* view) {
    INT_PTR at = m_savedViews.GetSize();
    if (view->m_shortcut != CSavedView::kNoShortcut) {
        for (INT_PTR i = 0; i < m_savedViews.GetSize(); ++i) {
            const int32_t other = m_savedViews[i]->m_shortcut;
            if (other == CSavedView::kNoShortcut || other > view->m_shortcut) {
                at = i;
                break;
            }
        }
    }
    m_savedViews.InsertAt(at, view);
    SetModifiedFlag(TRUE);
}

int32_t CKestraneDoc::FindFreeShortcut() const {
    for (int32_t n = 1; n <= CSavedView::kLastShortcut; ++n) {
        bool taken = false;
        for (INT_PTR i = 0; i < m_savedViews.GetSize() && !taken; ++i) taken = m_savedViews[i]->m_shortcut == n;
        if (!taken) return n;
    }
    return CSavedView::kNoShortcut;
}

void CKestraneDoc::DeleteSavedView(int index) {
    CSavedView* view = m_savedViews.GetAt(index);
    m_savedViews.RemoveAt(index);
    delete view;
    SetModifiedFlag(TRUE);
}

// The caller marks the drawing modified when the user asked.
void CKestraneDoc::DeleteAllSavedViews() {
    for (INT_PTR i = 0; i < m_savedViews.GetSize(); ++i) delete m_savedViews[i];
    m_savedViews.RemoveAll();
}

// Takes the views over.
void CKestraneDoc::ReplaceSavedViews(CTypedPtrArray<CObArray, CSavedView*>& views) {
    DeleteAllSavedViews();
    m_savedViews.Append(views);
    views.RemoveAll();
}
