// Element helpers of the collection templates, which a program may specialise for its own
// element types:
//  - SerializeElements: plain values go to the archive as their bytes; other classes through
//    their archive operators; pointers to CObject-derived classes as objects (WriteObject and
//    ReadObject, checked against the pointer's class). Other pointers have no archive form.
//  - CompareElements: equality of an element and a search argument.
//  - HashKey: the hash of a map key (strings by their characters, numbers and pointers by value).
#pragma once

#include "CArchive.h"
#include "CArchiveException.h"
#include "CString.h"

#include <algorithm>
#include <type_traits>

template <class TYPE>
void AFXAPI SerializeElements(CArchive& ar, TYPE* pElements, INT_PTR nCount) {
    if (nCount <= 0) return;
    if constexpr (std::is_pointer_v<TYPE>) {
        using Pointee = std::remove_cv_t<std::remove_pointer_t<TYPE>>;
        if constexpr (std::is_base_of_v<CObject, Pointee>) {
            for (INT_PTR i = 0; i < nCount; ++i) {
                if (ar.IsStoring()) {
                    ar.WriteObject(pElements[i]);
                } else {
                    pElements[i] = static_cast<TYPE>(ar.ReadObject(Pointee::GetThisClass()));
                }
            }
        } else {
            // An address means nothing in another process.
            AfxThrowNotSupportedException();
        }
    } else if constexpr (std::is_trivially_copyable_v<TYPE>) {
        // In steps, so that a count is never multiplied past the 32-bit block sizes.
        constexpr INT_PTR kStep = 0x10000;
        for (INT_PTR done = 0; done < nCount; done += kStep) {
            const INT_PTR n = std::min(kStep, nCount - done);
            const UINT bytes = static_cast<UINT>(static_cast<size_t>(n) * sizeof(TYPE));
            if (ar.IsStoring()) {
                ar.Write(pElements + done, bytes);
            } else {
                ar.EnsureRead(pElements + done, bytes);
            }
        }
    } else {
        for (INT_PTR i = 0; i < nCount; ++i) {
            if (ar.IsStoring()) {
                ar << pElements[i];
            } else {
                ar >> pElements[i];
            }
        }
    }
}

template <class TYPE, class ARG_TYPE>
BOOL AFXAPI CompareElements(const TYPE* pElement1, const ARG_TYPE* pElement2) {
    return *pElement1 == *pElement2;
}

template <class ARG_KEY>
inline UINT AFXAPI HashKey(ARG_KEY key) {
    if constexpr (std::is_pointer_v<ARG_KEY>) {
        return static_cast<UINT>(reinterpret_cast<DWORD_PTR>(key) >> 4);
    } else {
        return static_cast<UINT>(static_cast<DWORD_PTR>(key) >> 4);
    }
}

inline UINT AFXAPI HashString(LPCSTR key) {
    UINT nHash = 0;
    if (key != nullptr) {
        while (*key) nHash = (nHash << 5) + nHash + static_cast<BYTE>(*key++);
    }
    return nHash;
}

template <>
inline UINT AFXAPI HashKey<LPCSTR>(LPCSTR key) {
    return HashString(key);
}
template <>
inline UINT AFXAPI HashKey<const CString&>(const CString& key) {
    return HashString(key);
}
