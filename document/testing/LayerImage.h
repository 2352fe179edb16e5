// Test support: a layer as a damaged file may hold it. Stored, it writes what a layer writes
// (the layer's class record, its settings, the shape count and shapes, the link list, the extra
// value), but from lists the test fills as it likes: a shape listed twice or also held by a
// group, a link to a shape the layer does not list, an object in the link list that is no link.
// A layer's own operations keep it from ever holding such lists. The image owns nothing it
// lists; it only stores.
#pragma once

#include "document/Layer.h"

#include <afx.h>
#include <afxcoll.h>

class CLayerImage : public CObject {
public:
    CRuntimeClass* GetRuntimeClass() const override { return RUNTIME_CLASS(CLayer); }

    void Serialize(CArchive& ar) override {
        if (!ar.IsStoring()) AfxThrowArchiveException(CArchiveException::genericException);
        settings.SerializeSettings(ar);
        ar.WriteCount(static_cast<DWORD_PTR>(shapes.GetCount()));
        for (POSITION pos = shapes.GetHeadPosition(); pos != nullptr;) ar.WriteObject(shapes.GetNext(pos));
        links.Serialize(ar);
        ar << settings.GetExtraInt();
    }

    // The name, scale, grid step, flags and extra value stored.
    CLayer settings;
    CObList shapes;
    CObList links;
};
