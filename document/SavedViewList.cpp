#include "document/SavedViewList.h"

void CSavedViewList::DeleteAll() {
    for (INT_PTR i = 0; i < GetSize(); ++i) delete GetAt(i);
    RemoveAll();
}

void CSavedViewList::DeleteAt(int index) {
    CSavedView* view = GetAt(index);
    RemoveAt(index);
    delete view;
}

// A view with a shortcut goes before the first view without one or with a higher one; a view
// without one goes last.
void CSavedViewList::InsertByShortcut(CSavedView* view) {
    INT_PTR at = GetSize();
    if (view->m_shortcut != CSavedView::kNoShortcut) {
        for (INT_PTR i = 0; i < GetSize(); ++i) {
            const int32_t other = GetAt(i)->m_shortcut;
            if (other == CSavedView::kNoShortcut || other > view->m_shortcut) {
                at = i;
                break;
            }
        }
    }
    InsertAt(at, view);
}

int32_t CSavedViewList::FindFreeShortcut() const {
    for (int32_t n = 1; n <= CSavedView::kLastShortcut; ++n) {
        bool taken = false;
        for (INT_PTR i = 0; i < GetSize() && !taken; ++i) taken = GetAt(i)->m_shortcut == n;
        if (!taken) return n;
    }
    return CSavedView::kNoShortcut;
}

void CSavedViewList::ReplaceAll(CSavedViewList& views) {
    DeleteAll();
    Append(views);
    views.RemoveAll();
}
