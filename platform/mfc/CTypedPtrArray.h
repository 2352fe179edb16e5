// CTypedPtrArray: a CObArray or CPtrArray whose elements are pointers of one type, so that
// callers need no casts. It owns nothing, as its base owns nothing. The archive form is the
// base's; on loading, an object of another class than TYPE's raises CArchiveException::badClass.
#pragma once

#include "CObArray.h"
#include "CPtrArray.h"

template <class BASE_CLASS, class TYPE>
class CTypedPtrArray : public BASE_CLASS {
public:
    TYPE GetAt(INT_PTR nIndex) const { return static_cast<TYPE>(BASE_CLASS::GetAt(nIndex)); }
    TYPE& ElementAt(INT_PTR nIndex) { return reinterpret_cast<TYPE&>(BASE_CLASS::ElementAt(nIndex)); }
    void SetAt(INT_PTR nIndex, TYPE ptr) { BASE_CLASS::SetAt(nIndex, ptr); }
    void SetAtGrow(INT_PTR nIndex, TYPE newElement) { BASE_CLASS::SetAtGrow(nIndex, newElement); }
    INT_PTR Add(TYPE newElement) { return BASE_CLASS::Add(newElement); }
    INT_PTR Append(const CTypedPtrArray& src) { return BASE_CLASS::Append(src); }
    void Copy(const CTypedPtrArray& src) { BASE_CLASS::Copy(src); }
    void InsertAt(INT_PTR nIndex, TYPE newElement, INT_PTR nCount = 1) {
        BASE_CLASS::InsertAt(nIndex, newElement, nCount);
    }
    void InsertAt(INT_PTR nStartIndex, CTypedPtrArray* pNewArray) { BASE_CLASS::InsertAt(nStartIndex, pNewArray); }
    TYPE operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }
    TYPE* GetData() { return reinterpret_cast<TYPE*>(BASE_CLASS::GetData()); }
    const TYPE* GetData() const { return reinterpret_cast<const TYPE*>(BASE_CLASS::GetData()); }

    void Serialize(CArchive& ar) override {
        using Pointee = std::remove_cv_t<std::remove_pointer_t<TYPE>>;
        if constexpr (std::is_base_of_v<CObject, Pointee>) {
            if (ar.IsLoading()) {
                BASE_CLASS::RemoveAll();
                for (DWORD_PTR n = ar.ReadCount(); n > 0; --n) {
                    Add(static_cast<TYPE>(ar.ReadObject(Pointee::GetThisClass())));
                }
                return;
            }
        }
        BASE_CLASS::Serialize(ar);
    }
};
