// CSavedViewList: the drawing's saved views in order: the views with shortcuts lead in rising
// order of shortcut, the others follow in the order they came. The list owns its views: whatever
// it holds when it goes, or when DeleteAll or DeleteAt removes it, is deleted. Adding or deleting
// a view as the user does goes through the document, which marks the drawing modified.
#pragma once

#include "document/SavedView.h"

#include <afxtempl.h>

#include <cstdint>

class CSavedViewList : public CTypedPtrArray<CObArray, CSavedView*> {
public:
    CSavedViewList() = default;
    ~CSavedViewList() override { DeleteAll(); }
    CSavedViewList(const CSavedViewList&) = delete;
    CSavedViewList& operator=(const CSavedViewList&) = delete;

    // Deletes every view and empties the list.
    void DeleteAll();
    void DeleteAt(int index);
    // Takes the view (owned from then on) into its place in the shortcuts' order.
    void InsertByShortcut(CSavedView* view);
    // The lowest shortcut of 1 to 5 no view has, kNoShortcut when all are taken.
    int32_t FindFreeShortcut() const;
    // Deletes the views held and takes over those of views, which is left empty.
    void ReplaceAll(CSavedViewList& views);
};
