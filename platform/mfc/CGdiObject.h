// CGdiObject: the base of the GDI object wrappers. Owns its handle: no copies; DeleteObject and
// the destructor delete the handle it holds (Detach first to keep a handle alive).
//
// FromHandle answers the wrapper that attached a handle, or else a temporary wrapper of the
// object's own class (CPen for a pen, CBrush for a brush, ...). Temporary wrappers do not own
// their handles and are deleted by DeleteTempMap, which the application's idle processing calls;
// do not keep their pointers beyond the message being handled.
#pragma once

#include <afx.h>

class CGdiObject : public CObject {
    DECLARE_DYNAMIC(CGdiObject)

public:
    HGDIOBJ m_hObject = nullptr;

    CGdiObject() = default;
    ~CGdiObject() override;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    operator HGDIOBJ() const { return m_hObject; }
    HGDIOBJ GetSafeHandle() const { return m_hObject; }

    static CGdiObject* FromHandle(HGDIOBJ hObject);
    static void DeleteTempMap();

    // Takes ownership of hObject (a handle already held is deleted first). False for a null handle.
    BOOL Attach(HGDIOBJ hObject);
    // Gives up ownership and answers the handle.
    HGDIOBJ Detach();
    // Deletes the owned handle; false when there is none or GDI refuses (e.g. still selected).
    BOOL DeleteObject();

    int GetObject(int nCount, LPVOID lpObject) const { return ::GetObjectA(m_hObject, nCount, lpObject); }
    UINT GetObjectType() const { return ::GetObjectType(m_hObject); }
    BOOL CreateStockObject(int nIndex) { return Attach(::GetStockObject(nIndex)); }
    BOOL UnrealizeObject() { return ::UnrealizeObject(m_hObject); }

    BOOL operator==(const CGdiObject& other) const { return m_hObject == other.m_hObject; }
    BOOL operator!=(const CGdiObject& other) const { return m_hObject != other.m_hObject; }

protected:
    // Typed FromHandle of the subclasses: the wrapper of hObject when it is a T, else null.
    template <class T>
    static T* FromHandleAs(HGDIOBJ hObject) {
        return dynamic_cast<T*>(FromHandle(hObject));
    }
};
