// COwnedShapeList: a list that owns its shapes. Whatever is still in it when it goes is
// deleted, so that shapes made for a while (explosion pieces, copies on their way to the
// clipboard, the results of a geometry command) are neither lost nor leaked when an exception
// passes. Taking a shape out (RemoveHead, RemoveTail, RemoveAt, RemoveAll) hands it to the
// taker; a shape must stand in the list once.
#pragma once

#include "shapes/VxShape.h"

#include <afxtempl.h>

class COwnedShapeList : public CTypedPtrList<CObList, CVxShape*> {
public:
    explicit COwnedShapeList(INT_PTR blockSize = 10) : CTypedPtrList<CObList, CVxShape*>(blockSize) {}
    ~COwnedShapeList() override { DeleteAll(); }
    COwnedShapeList(const COwnedShapeList&) = delete;
    COwnedShapeList& operator=(const COwnedShapeList&) = delete;

    // Deletes every shape and empties the list.
    void DeleteAll() {
        while (!IsEmpty()) delete RemoveHead();
    }
};
