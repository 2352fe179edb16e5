/*
 * Ties GDI handles to their C++ wrappers through one process-wide map. Attach enters a wrapper as
 * the permanent one for its handle, and Detach takes it out again; deletion goes through Detach.
 * FromHandle looks for a permanent wrapper, then a temporary one, and otherwise makes a temporary
 * one that does not own the handle.
 */
#include "CGdiObject.h"

#include "CBitmap.h"
#include "CBrush.h"
#include "CFont.h"
#include "CHandleMap.h"
#include "CPalette.h"
#include "CPen.h"
#include "CRgn.h"

#include <memory>

IMPLEMENT_DYNAMIC(CGdiObject, CObject)

namespace {

using GdiMap = CHandleMap<HGDIOBJ, CGdiObject>;

// Never destroyed: wrappers with static storage (global bitmaps) may be destroyed after any
// map we could destroy, and still detach themselves from it.
GdiMap& GdiHandles() {
    static GdiMap* map = new GdiMap;
    return *map;
}

// A temporary wrapper of the object's own class, so that the typed FromHandle functions can
// answer it.
std::unique_ptr<CGdiObject> MakeWrapper(HGDIOBJ hObject) {
    switch (::GetObjectType(hObject)) {
    case OBJ_PEN:
    case OBJ_EXTPEN:
        return std::make_unique<CPen>();
    case OBJ_BRUSH:
        return std::make_unique<CBrush>();
    case OBJ_FONT:
        return std::make_unique<CFont>();
    case OBJ_BITMAP:
        return std::make_unique<CBitmap>();
    case OBJ_REGION:
        return std::make_unique<CRgn>();
    case OBJ_PAL:
        return std::make_unique<CPalette>();
    // Other kinds of object get the plain base class, so a typed FromHandle answers null for them.
    default:
        return std::make_unique<CGdiObject>();
    }
}

}  // namespace

CGdiObject::~CGdiObject() {
    DeleteObject();
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject) {
    if (hObject == nullptr) return nullptr;
    GdiMap& map = GdiHandles();
    if (CGdiObject* permanent = map.LookupPermanent(hObject)) return permanent;
    if (CGdiObject* temporary = map.LookupTemporary(hObject)) return temporary;
    std::unique_ptr<CGdiObject> wrapper = MakeWrapper(hObject);
    wrapper->m_hObject = hObject;
    return map.AddTemporary(hObject, std::move(wrapper));
}

void CGdiObject::DeleteTempMap() {
    // The handle is cleared first because the wrapper's destructor would otherwise delete an
    // object it does not own.
    GdiHandles().DeleteTemp([](CGdiObject& temporary) { temporary.m_hObject = nullptr; });
}

BOOL CGdiObject::Attach(HGDIOBJ hObject) {
    if (hObject == nullptr) return FALSE;
    // Attaching the handle already held must not delete it.
    if (m_hObject != nullptr && m_hObject != hObject) DeleteObject();
    m_hObject = hObject;
    GdiHandles().SetPermanent(hObject, this);
    return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
    HGDIOBJ hObject = m_hObject;
    if (hObject != nullptr) GdiHandles().RemovePermanent(hObject, this);
    m_hObject = nullptr;
    return hObject;
}

BOOL CGdiObject::DeleteObject() {
    if (m_hObject == nullptr) return FALSE;
    // Detaching first clears the map entry before GDI can reuse the handle value.
    return ::DeleteObject(Detach());
}
